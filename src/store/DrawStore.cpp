#include "store/DrawStore.h"

#include "store/AwardLevelStore.h"
#include "store/BoundStatement.h"
#include "store/DrawJournal.h"
#include "store/PairingKeyStore.h"
#include "store/PhotoStore.h"
#include "store/PresetStore.h"
#include "store/StoreQuery.h"
#include "store/StoreSchema.h"
#include "store/TextStore.h"
#include "store/UnitOfWork.h"
#include "store/WinnerStore.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace {

const QString driverName = QStringLiteral("QSQLITE");
// The engine's result codes for a damaged file and for a file that is no database.
constexpr int sqliteCorrupt = 11;
constexpr int sqliteNotADatabase = 26;

// data_version: commits of other connections; total_changes(): this connection's own rows.
const QString changeStampStatement =
    QStringLiteral("select data_version,total_changes() from pragma_data_version");
const QString beginImmediate = QStringLiteral("BEGIN IMMEDIATE");
const QString commitStatement = QStringLiteral("COMMIT");
const QString rollbackStatement = QStringLiteral("ROLLBACK");

std::atomic<quint64> connectionCounter{0};
std::atomic<quint64> openingCounter{0};

} // namespace

DrawStore::DrawStore()
    : m_connectionName(QStringLiteral("DrawStore-%1").arg(++connectionCounter)),
      m_photos(std::make_unique<PhotoStore>(*this)), m_texts(std::make_unique<TextStore>(*this)),
      m_levels(std::make_unique<AwardLevelStore>(*this)),
      m_presets(std::make_unique<PresetStore>(*this)),
      m_winners(std::make_unique<WinnerStore>(*this)),
      m_pairing(std::make_unique<PairingKeyStore>(*this))
{
}

DrawStore::~DrawStore()
{
    close();
}

StoreStatus DrawStore::open(const QString &databaseFile)
{
    Q_ASSERT(StoreSchema::currentVersion() == schemaVersion);
    close();
    m_file = databaseFile;
    m_opening = ++openingCounter;
    const QString shownFile = QFileInfo(databaseFile).absoluteFilePath();

    // The engine opens a file it may not write read-only without a word, and in WAL mode it
    // needs to create its working files beside the database; either way the first write would
    // fail with a puzzling message (or a healthy file would look damaged). Say which it is.
    const QFileInfo fileInfo(databaseFile);
    if (fileInfo.exists() && !fileInfo.isWritable()) {
        return SqlError{
            StoreQuery::tr("The database file %1 is read-only: the program cannot record "
                           "anything in it. Make the file writable for this user.")
                .arg(shownFile),
            QString()};
    }
    if (const QFileInfo folder(fileInfo.absolutePath()); folder.exists() && !folder.isWritable()) {
        return SqlError{
            StoreQuery::tr("The folder %1 is not writable: the database file %2 needs to "
                           "keep its working files there. Make the folder writable for "
                           "this user.")
                .arg(folder.absoluteFilePath(), shownFile),
            QString()};
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(driverName, m_connectionName);
    db.setDatabaseName(databaseFile);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    const auto fail = [&](const QString &text, const QString &statement) {
        db = QSqlDatabase();
        close();
        return StoreStatus(SqlError{text, statement});
    };
    if (!db.open()) {
        return fail(StoreQuery::tr("The database file %1 cannot be opened: %2")
                        .arg(shownFile, db.lastError().text()),
                    QString());
    }

    // Reading anything from a file that is not a database, or whose pages are broken, fails
    // or yields findings here; either way the file is unusable.
    const QString quickCheck = QStringLiteral("PRAGMA quick_check");
    QStringList findings;
    std::optional<SqlError> checkError;
    bool engineSaysDamaged = false;
    {
        BoundStatement check(db, quickCheck);
        StoreStatus ran = check.exec();
        while (ran && check.query().next())
            findings.append(check.query().value(0).toString());
        if (ran && check.query().lastError().isValid())
            ran = check.error(check.query().lastError());
        if (!ran) {
            checkError = ran.error();
            const QString code = check.query().lastError().nativeErrorCode();
            engineSaysDamaged = code == QString::number(sqliteCorrupt) ||
                                code == QString::number(sqliteNotADatabase);
        }
    }
    // Only the engine's own verdict makes a file damaged; a lock, a permission or a failing
    // disk says nothing about the file.
    if (checkError && !engineSaysDamaged) {
        return fail(StoreQuery::tr("The database file %1 cannot be read: %2")
                        .arg(shownFile, checkError->reason),
                    quickCheck);
    }
    if (checkError || findings != QStringList{QStringLiteral("ok")}) {
        const QString details = checkError ? checkError->reason : findings.join(QLatin1Char('\n'));
        return fail(StoreQuery::tr("The database file %1 is damaged: %2").arg(shownFile, details),
                    quickCheck);
    }

    const QString readVersion = QStringLiteral("PRAGMA user_version");
    auto version = StoreQuery::count(db, readVersion);
    if (!version)
        return fail(version.error().reason, readVersion);
    if (version.value() > schemaVersion) {
        return fail(
            StoreQuery::tr("The database file %1 was made by a newer version of the program "
                           "(schema %2; this program knows up to %3).")
                .arg(shownFile)
                .arg(version.value())
                .arg(schemaVersion),
            readVersion);
    }
    if (version.value() == 0) {
        const QString countTables = QStringLiteral("select count(*) from sqlite_master");
        auto objects = StoreQuery::count(db, countTables);
        if (!objects)
            return fail(objects.error().reason, countTables);
        if (objects.value() > 0) {
            return fail(StoreQuery::tr("The file %1 is a database, but not a draw database of this "
                                       "program.")
                            .arg(shownFile),
                        countTables);
        }
    }

    // WAL keeps a crash from tearing a stop's winners apart, and FULL sync makes a recorded
    // winner survive a power cut. A file system without WAL support keeps its old journal;
    // that is slower and still safe, so it does not stop the program.
    for (const QString &pragma :
         {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=FULL")}) {
        if (auto set = StoreQuery::texts(db, pragma); !set)
            return fail(set.error().reason, pragma);
    }

    if (version.value() < schemaVersion) {
        if (StoreStatus migrated = StoreSchema::migrate(db, int(version.value())); !migrated) {
            return fail(StoreQuery::tr("The database file %1 could not be brought up to date: %2")
                            .arg(shownFile, migrated.error().reason),
                        migrated.error().statement);
        }
    }
    if (StoreResult<QString> key = m_pairing->remoteKey(); !key)
        return fail(key.error().reason, key.error().statement);
    // A file that had no journal yet starts it with the winners and pools it holds now.
    if (StoreStatus started = DrawJournal(*this).startIfEmpty(); !started)
        return fail(started.error().reason, started.error().statement);
    // The journal's triggers dropped around the program come back, and the journal says so.
    if (StoreResult<bool> guarded = DrawJournal(*this).restoreGuard(); !guarded)
        return fail(guarded.error().reason, guarded.error().statement);
    return storeSuccess();
}

bool DrawStore::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && database().isOpen();
}

StoreStatus DrawStore::reopen()
{
    const QString file = m_file;
    close();
    if (file.isEmpty())
        return SqlError{StoreQuery::tr("No database file has been opened."), QString()};
    return open(file);
}

void DrawStore::close()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase DrawStore::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

// --- Transaction ---------------------------------------------------------------------------

DrawStore::Transaction::Transaction(DrawStore &store) : m_store(store)
{
    // IMMEDIATE takes the write lock now, so a stop's writes cannot fail half-way for want of it.
    StoreStatus begun = StoreQuery::run(m_store.database(), beginImmediate);
    m_unit = std::make_unique<UnitOfWork>(
        m_store.m_connectionName, begun ? std::nullopt : std::optional<SqlError>(begun.error()));
}

DrawStore::Transaction::~Transaction()
{
    const bool open = active();
    m_unit.reset();
    if (open)
        StoreQuery::run(m_store.database(), rollbackStatement);
}

bool DrawStore::Transaction::active() const
{
    return !m_committed && !m_unit->failure();
}

StoreStatus DrawStore::Transaction::commit()
{
    if (m_committed)
        return SqlError{StoreQuery::tr("No transaction is open."), commitStatement};
    if (m_unit->failure())
        return *m_unit->failure();
    // A failed COMMIT ends the unit like any other failed statement: it is rolled back.
    StoreStatus committed = StoreQuery::run(m_store.database(), commitStatement);
    m_committed = committed.ok();
    return committed;
}

// --- change tracking -----------------------------------------------------------------------

StoreResult<PoolStamp> DrawStore::changeStamp()
{
    const quint64 opening = m_opening;
    auto rows = StoreQuery::rows<PoolStamp>(
        database(), changeStampStatement, {}, [opening](const QSqlQuery &q) {
            return PoolStamp{opening, q.value(0).toLongLong(), q.value(1).toLongLong()};
        });
    if (!rows)
        return rows.error();
    if (rows.value().isEmpty())
        return SqlError{StoreQuery::tr("The database gave no change counters."),
                        changeStampStatement};
    return rows.value().constFirst();
}

StoreResult<QList<qint64>> DrawStore::readPoolIds(const QString &databaseFile, PoolKind pool)
{
    const QString name = QStringLiteral("PoolReader-%1").arg(++connectionCounter);
    StoreResult<QList<qint64>> ids = QList<qint64>();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driverName, name);
        db.setDatabaseName(databaseFile);
        // Read only: this connection must never create the file or take a write lock.
        db.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
        if (!db.open()) {
            ids = SqlError{
                StoreQuery::tr("The database file %1 cannot be opened: %2")
                    .arg(QFileInfo(databaseFile).absoluteFilePath(), db.lastError().text()),
                QString()};
        } else {
            const QString &statement = pool == PoolKind::Photos ? PhotoStore::poolIdsStatement()
                                                                : TextStore::poolIdsStatement();
            ids = StoreQuery::ids(db, statement);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ids;
}
