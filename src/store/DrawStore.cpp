#include "store/DrawStore.h"

#include "store/BoundStatement.h"
#include "store/DrawJournal.h"
#include "store/StoreSchema.h"
#include "store/UnitOfWork.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

namespace {

const QString driverName = QStringLiteral("QSQLITE");
// The engine's result codes for a damaged file and for a file that is no database.
constexpr int sqliteCorrupt = 11;
constexpr int sqliteNotADatabase = 26;

QString trStore(const char *text)
{
    return QCoreApplication::translate("DrawStore", text);
}

// Runs a statement that yields no rows.
StoreStatus run(const QSqlDatabase &database, const QString &sql, const QVariantList &values = {})
{
    return BoundStatement(database, sql, values).exec();
}

// Runs a query and turns each row into a T with `read`.
template <typename T, typename Read>
StoreResult<QList<T>> selectRows(const QSqlDatabase &database, const QString &sql,
                                 const QVariantList &values, Read read)
{
    BoundStatement statement(database, sql, values);
    if (StoreStatus status = statement.exec(); !status)
        return status.error();
    QList<T> rows;
    QSqlQuery &query = statement.query();
    while (query.next())
        rows.append(read(query));
    // A damaged page can stop the walk half-way; that is a failure, not a short list.
    if (query.lastError().isValid())
        return statement.error(query.lastError());
    return rows;
}

StoreResult<QStringList> selectTexts(const QSqlDatabase &database, const QString &sql,
                                     const QVariantList &values = {})
{
    auto rows = selectRows<QString>(database, sql, values,
                                    [](const QSqlQuery &q) { return q.value(0).toString(); });
    if (!rows)
        return rows.error();
    return QStringList(rows.value());
}

// The first column of the first row as a number; 0 when there is no row.
StoreResult<qint64> selectCount(const QSqlDatabase &database, const QString &sql,
                                const QVariantList &values = {})
{
    auto rows = selectRows<qint64>(database, sql, values,
                                   [](const QSqlQuery &q) { return q.value(0).toLongLong(); });
    if (!rows)
        return rows.error();
    return rows.value().isEmpty() ? qint64(0) : rows.value().constFirst();
}

// Every statement's text in one place, so that the schema and its uses can be read together.
namespace sql {
const QString countPhotoPool = QStringLiteral("select count(*) from photo where class is null");
const QString randomPoolPhotos = QStringLiteral(
    "select id,filename,xm from photo where class is null order by random() limit ?");
const QString recordPhotoWinners = QStringLiteral("update photo set class=? where ");
const QString photosByFilename = QStringLiteral("select id,xm from photo where filename=?");
const QString insertWinnerPhoto =
    QStringLiteral("insert into photo(xm,class,md5,filename) values(?,?,?,?)");
const QString photoIdsByFilename = QStringLiteral("select id from photo where filename=?");
const QString setPhotoLevelByFilename = QStringLiteral("update photo set class=? where filename=?");
const QString countPhotoWinners =
    QStringLiteral("select count(*) from photo where class=? and id not in (select entry_id "
                   "from voids where mode='photo' and returned=0)");
const QString resetPhotoWinners = QStringLiteral("update photo set class=null");
const QString deletePhotosByFilename = QStringLiteral("delete from photo where filename=?");
const QString insertPhoto = QStringLiteral("insert into photo(xm,filename,md5) values(?,?,?)");
const QString photoFilenames = QStringLiteral("select filename from photo");
const QString deleteAllPhotos = QStringLiteral("delete from photo");
// A voided winner keeps its level but not its place: the counts leave it out. One that went
// back to the pool is listed from its void.
const QString photoWinners = QStringLiteral(
    "select p.xm,p.class,p.photo,p.filename,p.id,v.id is not null,coalesce(v.reason,'') "
    "from photo p left join voids v on v.mode='photo' and v.returned=0 and v.entry_id=p.id "
    "where p.class is not null "
    "union all select v.name,v.level,null,coalesce(p.filename,''),v.entry_id,1,v.reason "
    "from voids v left join photo p on p.id=v.entry_id where v.mode='photo' and v.returned=1 "
    "order by 2");
const QString photoWinnersPerLevel =
    QStringLiteral("select class,count(*) as winners from photo where class is not null and id "
                   "not in (select entry_id from voids where mode='photo' and returned=0) group "
                   "by class  order by class");

const QString countTextPool = QStringLiteral("select count(*) from wz where prize is null");
const QString countTexts = QStringLiteral("select count(*) from wz where wz=?");
const QString setTextLevel = QStringLiteral("update wz set prize=? where wz=?");
const QString insertWinnerText = QStringLiteral("insert into wz(wz,prize) values(?,?)");
const QString countTextWinners =
    QStringLiteral("select count(*) from wz where prize=? and id not in (select entry_id from "
                   "voids where mode='text' and returned=0)");
const QString resetTextWinners = QStringLiteral("update wz set prize=null where prize is not null");
const QString deleteTexts = QStringLiteral("delete from wz where wz=?");
const QString insertText = QStringLiteral("insert into wz(wz) values(?)");
const QString deleteAllTexts = QStringLiteral("delete from wz");
const QString textWinners = QStringLiteral(
    "select w.id,w.wz,w.prize,v.id is not null,coalesce(v.reason,'') from wz w left join voids "
    "v on v.mode='text' and v.returned=0 and v.entry_id=w.id where w.prize is not null "
    "union all select entry_id,name,level,1,reason from voids where mode='text' and returned=1 "
    "order by 3");
// The winners list binds the count by the name the old engine gave an unnamed aggregate.
const QString textWinnersPerLevel =
    QStringLiteral("select prize,count(*) as Expr1001 from wz where prize is not null and id not "
                   "in (select entry_id from voids where mode='text' and returned=0) group by "
                   "prize order by prize");

const QString awardLevelsDescending = QStringLiteral("select name from jxmc order by name desc");
const QString awardQuota = QStringLiteral("select amount from jxmc where name=?");
const QString awardLevels = QStringLiteral("select name from jxmc");

const QString pendingPresetPhotos =
    QStringLiteral("select filename,md5 from zb where class=? and done=0");
const QString markPresetPhotoDone = QStringLiteral("update zb set done=1 where filename=?");
const QString resetPresetPhotos = QStringLiteral("update zb set done=0");
const QString presetPhotoFilenames = QStringLiteral("select filename from zb");
const QString insertPresetPhoto =
    QStringLiteral("insert into zb(filename,class,md5) values(?,?,?)");
const QString countPresetPhotosByMd5 = QStringLiteral("select count(*) from zb where md5=?");
const QString presetPhotoMd5s = QStringLiteral("select md5 from zb where md5 is not null");

const QString nextPendingPresetText =
    QStringLiteral("select wz from zb1 where prize=? and done=0 limit 1");
const QString markPresetTextDone = QStringLiteral("update zb1 set done=1 where wz=?");
const QString presetTexts = QStringLiteral("select wz from zb1");
const QString resetPresetTexts = QStringLiteral("update zb1 set done=0");
const QString insertPresetText = QStringLiteral("insert into zb1(wz,prize) values(?,?)");

const QString photoPoolIds = QStringLiteral("select id from photo where class is null");
const QString photosByIds = QStringLiteral("select id,filename,xm from photo where id in (%1)");
const QString countPhotos = QStringLiteral("select count(*) from photo");
const QString textPoolIds = QStringLiteral("select id from wz where prize is null");
const QString textsByIds = QStringLiteral("select id,wz from wz where id in (%1)");
const QString recordPoolPhotos =
    QStringLiteral("update photo set class=? where class is null and id in (%1)");
const QString recordPoolTexts =
    QStringLiteral("update wz set prize=? where prize is null and id in (%1)");
// data_version: commits of other connections; total_changes(): this connection's own rows.
const QString changeStamp =
    QStringLiteral("select data_version,total_changes() from pragma_data_version");

const QString beginImmediate = QStringLiteral("BEGIN IMMEDIATE");
const QString commit = QStringLiteral("COMMIT");
const QString rollback = QStringLiteral("ROLLBACK");

// Views wz1..wz9 serve 1..9 lines per draw; any other count reads wz10.
const QString &randomPoolTexts(int count)
{
    static const QString byView[] = {
        QStringLiteral("select wz from wz10"), QStringLiteral("select wz from wz1"),
        QStringLiteral("select wz from wz2"),  QStringLiteral("select wz from wz3"),
        QStringLiteral("select wz from wz4"),  QStringLiteral("select wz from wz5"),
        QStringLiteral("select wz from wz6"),  QStringLiteral("select wz from wz7"),
        QStringLiteral("select wz from wz8"),  QStringLiteral("select wz from wz9"),
    };
    return byView[count >= 1 && count <= 9 ? count : 0];
}
} // namespace sql

std::atomic<quint64> connectionCounter{0};
std::atomic<quint64> openingCounter{0};

// "?,?,?" for an in-list of `count` bound values.
QString placeholders(qsizetype count)
{
    QString list;
    list.reserve(2 * count);
    for (qsizetype i = 0; i < count; ++i)
        list += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    return list;
}

QVariantList idValues(const QList<qint64> &ids)
{
    QVariantList values;
    values.reserve(ids.size());
    for (const qint64 id : ids)
        values.append(id);
    return values;
}

// `rows` (each with its id) put in the order of `ids`; an id without a row is left out.
template <typename T, typename IdOf>
QList<T> inIdOrder(const QList<qint64> &ids, const QList<T> &rows, IdOf idOf)
{
    QHash<qint64, qsizetype> rowOf;
    rowOf.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        rowOf.insert(idOf(rows.at(i)), i);
    QList<T> ordered;
    ordered.reserve(ids.size());
    for (const qint64 id : ids) {
        if (const auto found = rowOf.constFind(id); found != rowOf.cend())
            ordered.append(rows.at(found.value()));
    }
    return ordered;
}

} // namespace

DrawStore::DrawStore() : m_connectionName(QStringLiteral("DrawStore-%1").arg(++connectionCounter))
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
        return SqlError{trStore("The database file %1 is read-only: the program cannot record "
                                "anything in it. Make the file writable for this user.")
                            .arg(shownFile),
                        QString()};
    }
    if (const QFileInfo folder(fileInfo.absolutePath()); folder.exists() && !folder.isWritable()) {
        return SqlError{trStore("The folder %1 is not writable: the database file %2 needs to "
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
        return fail(trStore("The database file %1 cannot be opened: %2")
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
        return fail(trStore("The database file %1 cannot be read: %2")
                        .arg(shownFile, checkError->engineText),
                    quickCheck);
    }
    if (checkError || findings != QStringList{QStringLiteral("ok")}) {
        const QString details =
            checkError ? checkError->engineText : findings.join(QLatin1Char('\n'));
        return fail(trStore("The database file %1 is damaged: %2").arg(shownFile, details),
                    quickCheck);
    }

    const QString readVersion = QStringLiteral("PRAGMA user_version");
    auto version = selectCount(db, readVersion);
    if (!version)
        return fail(version.error().engineText, readVersion);
    if (version.value() > schemaVersion) {
        return fail(trStore("The database file %1 was made by a newer version of the program "
                            "(schema %2; this program knows up to %3).")
                        .arg(shownFile)
                        .arg(version.value())
                        .arg(schemaVersion),
                    readVersion);
    }
    if (version.value() == 0) {
        const QString countTables = QStringLiteral("select count(*) from sqlite_master");
        auto objects = selectCount(db, countTables);
        if (!objects)
            return fail(objects.error().engineText, countTables);
        if (objects.value() > 0) {
            return fail(trStore("The file %1 is a database, but not a draw database of this "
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
        if (auto set = selectTexts(db, pragma); !set)
            return fail(set.error().engineText, pragma);
    }

    if (version.value() < schemaVersion) {
        if (StoreStatus migrated = StoreSchema::migrate(db, int(version.value())); !migrated) {
            return fail(trStore("The database file %1 could not be brought up to date: %2")
                            .arg(shownFile, migrated.error().engineText),
                        migrated.error().statement);
        }
    }
    if (StoreResult<QString> key = remoteKey(); !key)
        return fail(key.error().engineText, key.error().statement);
    // A file that had no journal yet starts it with the winners and pools it holds now.
    if (StoreStatus started = DrawJournal(*this).startIfEmpty(); !started)
        return fail(started.error().engineText, started.error().statement);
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
        return SqlError{trStore("No database file has been opened."), QString()};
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
    StoreStatus begun = run(m_store.database(), sql::beginImmediate);
    m_unit = std::make_unique<UnitOfWork>(
        m_store.m_connectionName, begun ? std::nullopt : std::optional<SqlError>(begun.error()));
}

DrawStore::Transaction::~Transaction()
{
    const bool open = active();
    m_unit.reset();
    if (open)
        run(m_store.database(), sql::rollback);
}

bool DrawStore::Transaction::active() const
{
    return !m_committed && !m_unit->failure();
}

StoreStatus DrawStore::Transaction::commit()
{
    if (m_committed)
        return SqlError{trStore("No transaction is open."), sql::commit};
    if (m_unit->failure())
        return *m_unit->failure();
    // A failed COMMIT ends the unit like any other failed statement: it is rolled back.
    StoreStatus committed = run(m_store.database(), sql::commit);
    m_committed = committed.ok();
    return committed;
}

// --- photo ---------------------------------------------------------------------------------

StoreResult<qint64> DrawStore::countPhotoPool()
{
    return selectCount(database(), sql::countPhotoPool);
}

StoreResult<QList<PhotoRow>> DrawStore::randomPoolPhotos(int count)
{
    // A negative limit means "no limit" to the engine; no rows is the honest answer.
    return selectRows<PhotoRow>(
        database(), sql::randomPoolPhotos, {qMax(count, 0)}, [](const QSqlQuery &q) {
            return PhotoRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
        });
}

StoreStatus DrawStore::recordPhotoWinners(const QString &level, const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return storeSuccess();
    QString statement = sql::recordPhotoWinners;
    QVariantList values{level};
    for (qsizetype i = 0; i < ids.size(); ++i) {
        statement += i == 0 ? QStringLiteral("id=?") : QStringLiteral(" or id=?");
        values.append(ids.at(i));
    }
    return run(database(), statement, values);
}

StoreResult<QList<PhotoIdName>> DrawStore::photosByFilename(const QString &path)
{
    return selectRows<PhotoIdName>(
        database(), sql::photosByFilename, {path}, [](const QSqlQuery &q) {
            return PhotoIdName{q.value(0).toLongLong(), q.value(1).toString()};
        });
}

StoreStatus DrawStore::insertWinnerPhoto(const QString &name, const QString &level,
                                         const QString &md5, const QString &path)
{
    return run(database(), sql::insertWinnerPhoto, {name, level, md5, path});
}

StoreResult<QList<qint64>> DrawStore::photoIdsByFilename(const QString &path)
{
    return selectRows<qint64>(database(), sql::photoIdsByFilename, {path},
                              [](const QSqlQuery &q) { return q.value(0).toLongLong(); });
}

StoreStatus DrawStore::setPhotoLevelByFilename(const QString &level, const QString &path)
{
    return run(database(), sql::setPhotoLevelByFilename, {level, path});
}

StoreResult<qint64> DrawStore::countPhotoWinners(const QString &level)
{
    return selectCount(database(), sql::countPhotoWinners, {level});
}

StoreStatus DrawStore::resetPhotoWinners()
{
    return run(database(), sql::resetPhotoWinners);
}

StoreStatus DrawStore::deletePhotosByFilename(const QString &path)
{
    return run(database(), sql::deletePhotosByFilename, {path});
}

StoreStatus DrawStore::insertPhoto(const QString &name, const QString &filename, const QString &md5)
{
    return run(database(), sql::insertPhoto, {name, filename, md5});
}

StoreResult<QStringList> DrawStore::photoFilenames()
{
    return selectTexts(database(), sql::photoFilenames);
}

StoreStatus DrawStore::deleteAllPhotos()
{
    return run(database(), sql::deleteAllPhotos);
}

StoreResult<QList<PhotoWinner>> DrawStore::photoWinners()
{
    return selectRows<PhotoWinner>(database(), sql::photoWinners, {}, [](const QSqlQuery &q) {
        return PhotoWinner{q.value(0).toString(),   q.value(1).toString(),   q.value(3).toString(),
                           q.value(4).toLongLong(), q.value(5).toInt() != 0, q.value(6).toString()};
    });
}

StoreResult<QList<LevelCount>> DrawStore::photoWinnersPerLevel()
{
    return selectRows<
        LevelCount>(database(), sql::photoWinnersPerLevel, {}, [](const QSqlQuery &q) {
        return LevelCount{q.value(0).toString(), q.value(QStringLiteral("winners")).toLongLong()};
    });
}

StoreResult<QList<qint64>> DrawStore::photoPoolIds()
{
    return selectRows<qint64>(database(), sql::photoPoolIds, {},
                              [](const QSqlQuery &q) { return q.value(0).toLongLong(); });
}

StoreResult<QList<PhotoRow>> DrawStore::photosByIds(const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return QList<PhotoRow>();
    auto rows = selectRows<PhotoRow>(
        database(), sql::photosByIds.arg(placeholders(ids.size())), idValues(ids),
        [](const QSqlQuery &q) {
            return PhotoRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
        });
    if (!rows)
        return rows.error();
    return inIdOrder(ids, rows.value(), [](const PhotoRow &row) { return row.id; });
}

StoreResult<qint64> DrawStore::countPhotos()
{
    return selectCount(database(), sql::countPhotos);
}

// --- wz ------------------------------------------------------------------------------------

StoreResult<qint64> DrawStore::countTextPool()
{
    return selectCount(database(), sql::countTextPool);
}

StoreResult<QStringList> DrawStore::randomPoolTexts(int count)
{
    return selectTexts(database(), sql::randomPoolTexts(count));
}

StoreResult<qint64> DrawStore::countTexts(const QString &text)
{
    return selectCount(database(), sql::countTexts, {text});
}

StoreStatus DrawStore::setTextLevel(const QString &level, const QString &text)
{
    return run(database(), sql::setTextLevel, {level, text});
}

StoreStatus DrawStore::insertWinnerText(const QString &text, const QString &level)
{
    return run(database(), sql::insertWinnerText, {text, level});
}

StoreResult<qint64> DrawStore::countTextWinners(const QString &level)
{
    return selectCount(database(), sql::countTextWinners, {level});
}

StoreStatus DrawStore::resetTextWinners()
{
    return run(database(), sql::resetTextWinners);
}

StoreStatus DrawStore::deleteTexts(const QString &text)
{
    return run(database(), sql::deleteTexts, {text});
}

StoreStatus DrawStore::insertText(const QString &text)
{
    return run(database(), sql::insertText, {text});
}

StoreStatus DrawStore::deleteAllTexts()
{
    return run(database(), sql::deleteAllTexts);
}

StoreResult<QList<TextWinner>> DrawStore::textWinners()
{
    return selectRows<TextWinner>(database(), sql::textWinners, {}, [](const QSqlQuery &q) {
        return TextWinner{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toInt() != 0, q.value(4).toString()};
    });
}

StoreResult<QList<LevelCount>> DrawStore::textWinnersPerLevel()
{
    return selectRows<LevelCount>(database(), sql::textWinnersPerLevel, {}, [](const QSqlQuery &q) {
        return LevelCount{q.value(0).toString(), q.value(QStringLiteral("Expr1001")).toLongLong()};
    });
}

StoreResult<QList<qint64>> DrawStore::textPoolIds()
{
    return selectRows<qint64>(database(), sql::textPoolIds, {},
                              [](const QSqlQuery &q) { return q.value(0).toLongLong(); });
}

StoreResult<QStringList> DrawStore::textsByIds(const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return QStringList();
    using IdText = std::pair<qint64, QString>;
    auto rows =
        selectRows<IdText>(database(), sql::textsByIds.arg(placeholders(ids.size())), idValues(ids),
                           [](const QSqlQuery &q) {
                               return IdText{q.value(0).toLongLong(), q.value(1).toString()};
                           });
    if (!rows)
        return rows.error();
    QStringList texts;
    texts.reserve(ids.size());
    for (const IdText &row : inIdOrder(ids, rows.value(), [](const IdText &r) { return r.first; }))
        texts.append(row.second);
    return texts;
}

StoreResult<QList<TextRow>> DrawStore::textRowsByIds(const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return QList<TextRow>();
    auto rows =
        selectRows<TextRow>(database(), sql::textsByIds.arg(placeholders(ids.size())),
                            idValues(ids), [](const QSqlQuery &q) {
                                return TextRow{q.value(0).toLongLong(), q.value(1).toString()};
                            });
    if (!rows)
        return rows.error();
    return inIdOrder(ids, rows.value(), [](const TextRow &row) { return row.id; });
}

// --- recording a stop ----------------------------------------------------------------------

namespace {
StoreResult<qint64> recordPoolEntries(const QSqlDatabase &database, const QString &statement,
                                      const QString &level, const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return qint64(0);
    QVariantList values{level};
    values += idValues(ids);
    BoundStatement update(database, statement.arg(placeholders(ids.size())), values);
    if (StoreStatus done = update.exec(); !done)
        return done.error();
    return qint64(update.query().numRowsAffected());
}
} // namespace

StoreResult<qint64> DrawStore::recordPoolPhotos(const QString &level, const QList<qint64> &ids)
{
    return recordPoolEntries(database(), sql::recordPoolPhotos, level, ids);
}

StoreResult<qint64> DrawStore::recordPoolTexts(const QString &level, const QList<qint64> &ids)
{
    return recordPoolEntries(database(), sql::recordPoolTexts, level, ids);
}

// --- change tracking -----------------------------------------------------------------------

StoreResult<PoolStamp> DrawStore::changeStamp()
{
    const quint64 opening = m_opening;
    auto rows =
        selectRows<PoolStamp>(database(), sql::changeStamp, {}, [opening](const QSqlQuery &q) {
            return PoolStamp{opening, q.value(0).toLongLong(), q.value(1).toLongLong()};
        });
    if (!rows)
        return rows.error();
    if (rows.value().isEmpty())
        return SqlError{trStore("The database gave no change counters."), sql::changeStamp};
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
                trStore("The database file %1 cannot be opened: %2")
                    .arg(QFileInfo(databaseFile).absoluteFilePath(), db.lastError().text()),
                QString()};
        } else {
            const QString &statement =
                pool == PoolKind::Photos ? sql::photoPoolIds : sql::textPoolIds;
            ids = selectRows<qint64>(db, statement, {},
                                     [](const QSqlQuery &q) { return q.value(0).toLongLong(); });
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ids;
}

// --- remote key ----------------------------------------------------------------------------

namespace {
QString freshRemoteKey()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}
} // namespace

StoreResult<QString> DrawStore::remoteKey()
{
    StoreResult<QStringList> keys =
        selectTexts(database(), QStringLiteral("select key from remote_key limit 1"));
    if (!keys)
        return keys.error();
    if (!keys.value().isEmpty() && !keys.value().constFirst().isEmpty())
        return keys.value().constFirst();
    return renewRemoteKey();
}

StoreResult<QString> DrawStore::renewRemoteKey()
{
    const QString key = freshRemoteKey();
    Transaction transaction(*this);
    if (StoreStatus cleared = run(database(), QStringLiteral("delete from remote_key")); !cleared)
        return cleared.error();
    if (StoreStatus added =
            run(database(), QStringLiteral("insert into remote_key(key) values(?)"), {key});
        !added)
        return added.error();
    if (StoreStatus committed = transaction.commit(); !committed)
        return committed.error();
    return key;
}

// --- jxmc ----------------------------------------------------------------------------------

StoreResult<QStringList> DrawStore::awardLevelsDescending()
{
    return selectTexts(database(), sql::awardLevelsDescending);
}

StoreResult<std::optional<qint64>> DrawStore::awardQuota(const QString &level)
{
    auto rows = selectRows<std::optional<qint64>>(
        database(), sql::awardQuota, {level}, [](const QSqlQuery &q) {
            return q.isNull(0) ? std::nullopt : std::optional<qint64>(q.value(0).toLongLong());
        });
    if (!rows)
        return rows.error();
    return rows.value().isEmpty() ? std::nullopt : rows.value().constFirst();
}

StoreResult<QStringList> DrawStore::awardLevels()
{
    return selectTexts(database(), sql::awardLevels);
}

// --- zb ------------------------------------------------------------------------------------

StoreResult<QList<PresetPhoto>> DrawStore::pendingPresetPhotos(const QString &level)
{
    return selectRows<PresetPhoto>(
        database(), sql::pendingPresetPhotos, {level}, [](const QSqlQuery &q) {
            return PresetPhoto{q.value(0).toString(), q.value(1).toString()};
        });
}

StoreStatus DrawStore::markPresetPhotoDone(const QString &path)
{
    return run(database(), sql::markPresetPhotoDone, {path});
}

StoreStatus DrawStore::resetPresetPhotos()
{
    return run(database(), sql::resetPresetPhotos);
}

StoreResult<QStringList> DrawStore::presetPhotoFilenames()
{
    return selectTexts(database(), sql::presetPhotoFilenames);
}

StoreStatus DrawStore::insertPresetPhoto(const QString &path, const QString &level,
                                         const QString &md5)
{
    return run(database(), sql::insertPresetPhoto, {path, level, md5});
}

StoreResult<qint64> DrawStore::countPresetPhotosByMd5(const QString &md5)
{
    return selectCount(database(), sql::countPresetPhotosByMd5, {md5});
}

StoreResult<QStringList> DrawStore::presetPhotoMd5s()
{
    return selectTexts(database(), sql::presetPhotoMd5s);
}

// --- zb1 -----------------------------------------------------------------------------------

StoreResult<std::optional<QString>> DrawStore::nextPendingPresetText(const QString &level)
{
    auto texts = selectTexts(database(), sql::nextPendingPresetText, {level});
    if (!texts)
        return texts.error();
    return texts.value().isEmpty() ? std::nullopt
                                   : std::optional<QString>(texts.value().constFirst());
}

StoreStatus DrawStore::markPresetTextDone(const QString &text)
{
    return run(database(), sql::markPresetTextDone, {text});
}

StoreResult<QStringList> DrawStore::presetTexts()
{
    return selectTexts(database(), sql::presetTexts);
}

StoreStatus DrawStore::resetPresetTexts()
{
    return run(database(), sql::resetPresetTexts);
}

StoreStatus DrawStore::insertPresetText(const QString &text, const QString &level)
{
    return run(database(), sql::insertPresetText, {text, level});
}

StoreResult<std::optional<DrawStore::StoredPreset>> DrawStore::presetById(PoolKind pool, qint64 id)
{
    const QString statement =
        pool == PoolKind::Photos
            ? QStringLiteral("select filename, md5, class from zb where id = ?")
            : QStringLiteral("select wz, '', prize from zb1 where id = ?");
    auto rows = selectRows<StoredPreset>(database(), statement, {id}, [](const QSqlQuery &q) {
        return StoredPreset{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    });
    if (!rows)
        return rows.error();
    if (rows.value().isEmpty())
        return std::optional<StoredPreset>();
    return std::optional<StoredPreset>(rows.value().first());
}

StoreStatus DrawStore::deletePresetById(PoolKind pool, qint64 id)
{
    return run(database(),
               pool == PoolKind::Photos ? QStringLiteral("delete from zb where id = ?")
                                        : QStringLiteral("delete from zb1 where id = ?"),
               {id});
}

// --- grid viewer statements ----------------------------------------------------------------

QString DrawStore::photoPrintListStatement()
{
    // A printed list is for handing out prizes: voided winners are left out.
    return QStringLiteral("select class as AwardLevel,xm as WinnerName from photo where class "
                          "is not null and id not in (select entry_id from voids where "
                          "mode='photo' and returned=0) order by class");
}

QString DrawStore::textPrintListStatement()
{
    return QStringLiteral("select wz as winner,prize from wz where prize is not null and id not "
                          "in (select entry_id from voids where mode='text' and returned=0) order "
                          "by prize");
}

QString DrawStore::photoExportStatement(bool withVoided)
{
    if (withVoided)
        return QStringLiteral("select class,xm as name,filename from photo where class is not "
                              "null union all select v.level,v.name,coalesce(p.filename,'') from "
                              "voids v left join photo p on p.id=v.entry_id where v.mode='photo' "
                              "and v.returned=1 order by 1");
    return QStringLiteral("select class,xm as name,filename from photo where class is not null "
                          "and id not in (select entry_id from voids where mode='photo' and "
                          "returned=0) order by class");
}

// --- award levels as the options dialog edits them -----------------------------------------

namespace {
namespace levelSql {
const QString rows = QStringLiteral("select id,name,amount from jxmc order by id");
const QString add = QStringLiteral("insert into jxmc(name,amount) values(?,?)");
const QString rename = QStringLiteral("update jxmc set name=? where id=?");
const QString quota = QStringLiteral("update jxmc set amount=? where id=?");
const QString remove = QStringLiteral("delete from jxmc where id=?");
const QString countNamed = QStringLiteral("select count(*) from jxmc where name=? and id<>?");
} // namespace levelSql

QVariant amountValue(std::optional<qint64> amount)
{
    return amount ? QVariant(*amount) : QVariant(QMetaType::fromType<qint64>());
}
} // namespace

StoreResult<QList<DrawStore::AwardLevelRow>> DrawStore::awardLevelRows()
{
    return selectRows<AwardLevelRow>(database(), levelSql::rows, {}, [](const QSqlQuery &q) {
        return AwardLevelRow{q.value(0).toLongLong(), q.value(1).toString(),
                             q.isNull(2) ? std::nullopt
                                         : std::optional<qint64>(q.value(2).toLongLong())};
    });
}

StoreResult<qint64> DrawStore::addAwardLevel(const QString &name, std::optional<qint64> amount)
{
    BoundStatement statement(database(), levelSql::add, {name, amountValue(amount)});
    if (StoreStatus status = statement.exec(); !status)
        return status.error();
    return statement.query().lastInsertId().toLongLong();
}

StoreStatus DrawStore::renameAwardLevel(qint64 id, const QString &name)
{
    return run(database(), levelSql::rename, {name, id});
}

StoreStatus DrawStore::setAwardLevelQuota(qint64 id, std::optional<qint64> amount)
{
    return run(database(), levelSql::quota, {amountValue(amount), id});
}

StoreStatus DrawStore::deleteAwardLevel(qint64 id)
{
    return run(database(), levelSql::remove, {id});
}

StoreResult<qint64> DrawStore::countAwardLevelsNamed(const QString &name, qint64 exceptId)
{
    return selectCount(database(), levelSql::countNamed, {name, exceptId});
}

// --- result tables of the grid viewer ------------------------------------------------------

StoreResult<QueryTable> DrawStore::queryTable(const QString &statement)
{
    BoundStatement bound(database(), statement);
    if (StoreStatus status = bound.exec(); !status)
        return status.error();
    QSqlQuery &query = bound.query();
    QueryTable table;
    const QSqlRecord record = query.record();
    for (int column = 0; column < record.count(); ++column)
        table.columns.append(record.fieldName(column));
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int column = 0; column < record.count(); ++column)
            row.append(query.value(column));
        table.rows.append(row);
    }
    if (query.lastError().isValid())
        return bound.error(query.lastError());
    return table;
}

// --- the photo library as the photo tab edits it -------------------------------------------

namespace {
namespace librarySql {
const QString entries = QStringLiteral("select id,xm,filename,md5 from photo order by id");
const QString filenameById = QStringLiteral("select filename from photo where id=?");
const QString deleteById = QStringLiteral("delete from photo where id=?");
} // namespace librarySql
} // namespace

StoreResult<QList<DrawStore::PhotoEntry>> DrawStore::photoEntries()
{
    return selectRows<PhotoEntry>(database(), librarySql::entries, {}, [](const QSqlQuery &q) {
        return PhotoEntry{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString()};
    });
}

StoreResult<std::optional<QString>> DrawStore::photoFilenameById(qint64 id)
{
    auto names = selectTexts(database(), librarySql::filenameById, {id});
    if (!names)
        return names.error();
    return names.value().isEmpty() ? std::nullopt
                                   : std::optional<QString>(names.value().constFirst());
}

StoreStatus DrawStore::deletePhotoById(qint64 id)
{
    return run(database(), librarySql::deleteById, {id});
}

// --- winners a preset must leave alone -----------------------------------------------------

namespace {
namespace presetGuardSql {
const QString photoWonLevel =
    QStringLiteral("select class from photo where md5=? and class is not null limit 1");
const QString textWonLevel =
    QStringLiteral("select prize from wz where wz=? and prize is not null limit 1");
const QString deletePoolPhotos = QStringLiteral("delete from photo where md5=? and class is null");
const QString deletePoolTexts = QStringLiteral("delete from wz where wz=? and prize is null");
const QString countAllTexts = QStringLiteral("select count(*) from wz");
} // namespace presetGuardSql

StoreResult<std::optional<QString>> firstText(const QSqlDatabase &database, const QString &sql,
                                              const QVariantList &values)
{
    auto texts = selectTexts(database, sql, values);
    if (!texts)
        return texts.error();
    return texts.value().isEmpty() ? std::nullopt
                                   : std::optional<QString>(texts.value().constFirst());
}
} // namespace

StoreResult<std::optional<QString>> DrawStore::photoWonLevelByMd5(const QString &md5)
{
    return firstText(database(), presetGuardSql::photoWonLevel, {md5});
}

StoreResult<std::optional<QString>> DrawStore::textWonLevel(const QString &text)
{
    return firstText(database(), presetGuardSql::textWonLevel, {text});
}

StoreStatus DrawStore::deletePoolPhotosByMd5(const QString &md5)
{
    return run(database(), presetGuardSql::deletePoolPhotos, {md5});
}

StoreStatus DrawStore::deletePoolTexts(const QString &text)
{
    return run(database(), presetGuardSql::deletePoolTexts, {text});
}

StoreResult<qint64> DrawStore::countAllTexts()
{
    return selectCount(database(), presetGuardSql::countAllTexts);
}
