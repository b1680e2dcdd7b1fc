/*
 * Keeps the draw journal, a hash-chained table of rows that records each change to winners,
 * presets and pools, and reads its rows back. append finds the next seq from sqlite_sequence and
 * the previous row's hash, stamps UTC and local times, hashes the length-prefixed canonical bytes
 * and inserts the row. It then lets WinnerVoids and PoolSnapshot follow that row on the same
 * connection. appendPoolChange takes the pool's digest first, while startIfEmpty and restoreGuard
 * open their own DrawStore::Transaction; append relies on the caller's. The readers turn query
 * rows into JournalEntry and JournalWinner values, and digestOf hashes a pool's id and name pairs,
 * on any connection or on a private read-only one.
 */
#include "store/DrawJournal.h"

#include "store/BoundStatement.h"
#include "store/PoolSnapshot.h"
#include "store/StoreSchema.h"
#include "store/WinnerVoids.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

// These texts are written into the kind column, go into each row's hash and are the keys of
// shownKind's table, so changing one leaves older rows under the old word, which shownKind then
// shows untranslated.
const QString DrawJournal::journalStarted = QStringLiteral("journal started");
const QString DrawJournal::stop = QStringLiteral("stop");
const QString DrawJournal::reset = QStringLiteral("reset");
const QString DrawJournal::import = QStringLiteral("import");
const QString DrawJournal::generate = QStringLiteral("generate");
const QString DrawJournal::empty = QStringLiteral("empty");
const QString DrawJournal::presetAdded = QStringLiteral("preset added");
const QString DrawJournal::presetRemoved = QStringLiteral("preset removed");
const QString DrawJournal::presetChanged = QStringLiteral("preset changed");
const QString DrawJournal::entryAdded = QStringLiteral("entry added");
const QString DrawJournal::entryRenamed = QStringLiteral("entry renamed");
const QString DrawJournal::entryDeleted = QStringLiteral("entry deleted");
const QString DrawJournal::guardRestored = QStringLiteral("guard restored");
const QString DrawJournal::levelChanged = QStringLiteral("level changed");
const QString DrawJournal::voided = QStringLiteral("void");
const QString DrawJournal::voidedToPool = QStringLiteral("void, back to the pool");
const QString DrawJournal::voidUndone = QStringLiteral("void undone");
const QString DrawJournal::voidUndoneFromPool = QStringLiteral("void undone, out of the pool");

QString DrawJournal::kindWithNote(const QString &kind, const QString &note)
{
    // An empty note gives the bare kind; otherwise, for example, ("void", "wrong ticket") gives
    // "void: wrong ticket".
    return note.isEmpty() ? kind : kind + QStringLiteral(": ") + note;
}

QString DrawJournal::baseKind(const QString &kind)
{
    // Splits at the first ": " only, so "void: a: b" gives "void", and a kind with no ": " is
    // returned whole.
    const qsizetype colon = kind.indexOf(QStringLiteral(": "));
    return colon < 0 ? kind : kind.left(colon);
}

QString DrawJournal::shownKind(const QString &kind)
{
    // QT_TRANSLATE_NOOP only marks the source words for extraction. The lookup below translates
    // them each time it is called, so the table is built once but follows the current language.
    static const QHash<QString, const char *> names{
        // The operator's word for what the row records: the winners of a draw.
        {stop, QT_TRANSLATE_NOOP("DrawJournal", "draw")},
        {journalStarted, QT_TRANSLATE_NOOP("DrawJournal", "journal started")},
        {reset, QT_TRANSLATE_NOOP("DrawJournal", "reset")},
        {import, QT_TRANSLATE_NOOP("DrawJournal", "import")},
        {generate, QT_TRANSLATE_NOOP("DrawJournal", "generate")},
        {empty, QT_TRANSLATE_NOOP("DrawJournal", "empty")},
        {presetAdded, QT_TRANSLATE_NOOP("DrawJournal", "preset added")},
        {presetRemoved, QT_TRANSLATE_NOOP("DrawJournal", "preset removed")},
        {presetChanged, QT_TRANSLATE_NOOP("DrawJournal", "preset changed")},
        {entryAdded, QT_TRANSLATE_NOOP("DrawJournal", "entry added")},
        {entryRenamed, QT_TRANSLATE_NOOP("DrawJournal", "entry renamed")},
        {entryDeleted, QT_TRANSLATE_NOOP("DrawJournal", "entry deleted")},
        {guardRestored, QT_TRANSLATE_NOOP("DrawJournal", "append-only guard restored")},
        {levelChanged, QT_TRANSLATE_NOOP("DrawJournal", "award level changed")},
        {voided, QT_TRANSLATE_NOOP("DrawJournal", "void")},
        {voidedToPool, QT_TRANSLATE_NOOP("DrawJournal", "void, back to the pool")},
        {voidUndone, QT_TRANSLATE_NOOP("DrawJournal", "void undone")},
        {voidUndoneFromPool, QT_TRANSLATE_NOOP("DrawJournal", "void undone, out of the pool")},
    };
    const QString base = baseKind(kind);
    const auto found = names.constFind(base);
    if (found == names.cend())
        return kind;
    // Only the base kind is translated. The remainder from base.size() on, such as ": typo" in
    // "void: typo", is appended unchanged, and an unknown kind is returned as stored.
    return QCoreApplication::translate("DrawJournal", found.value()) + kind.mid(base.size());
}

QString DrawJournal::shownMode(const QString &mode)
{
    // Compares with modeName so that only the two stored words are translated; an empty or unknown
    // mode is returned as is.
    if (mode == modeName(PoolKind::Photos))
        return QCoreApplication::translate("DrawJournal", "photo");
    if (mode == modeName(PoolKind::Texts))
        return QCoreApplication::translate("DrawJournal", "text");
    return mode;
}

QString DrawJournal::shownEvent(const JournalEntry &entry)
{
    const QString kind = shownKind(entry.kind);
    // A row with no mode shows as the bare kind, for example "reset"; a photo stop shows as "draw
    // (photo)".
    return entry.mode.isEmpty() ? kind : QStringLiteral("%1 (%2)").arg(kind, shownMode(entry.mode));
}

namespace {

// Gives each readPoolDigest connection a distinct name. The counter is atomic because that
// function is meant for worker threads.
std::atomic<quint64> readerCounter{0};

namespace sql {
const QString lastHash = QStringLiteral("select hash from journal order by seq desc limit 1");
// sqlite_sequence keeps the highest AUTOINCREMENT value ever issued, so seq numbers freed by
// deleting the last rows are not given out again. The table has no row for the journal before its
// first insert.
const QString highestSeq = QStringLiteral("select seq from sqlite_sequence where name='journal'");
const QString insert = QStringLiteral(
    "insert into journal(seq,utc,local,kind,mode,level,winners,pool_size,pool_digest,"
    "random_source,prev_hash,hash) values(?,?,?,?,?,?,?,?,?,?,?,?)");
const QString entries = QStringLiteral(
    "select seq,utc,local,kind,mode,level,winners,pool_size,pool_digest,random_source,"
    "prev_hash,hash from journal order by seq");
const QString countRows = QStringLiteral("select count(*) from journal");
// A pool is every entry without a prize (texts) or class (photos). The id order makes the digest
// depend only on content.
const QString textPool = QStringLiteral("select id,wz from wz where prize is null order by id");
const QString photoPool = QStringLiteral("select id,xm from photo where class is null order by id");
const QString textWinners =
    QStringLiteral("select id,wz,prize from wz where prize is not null order by id");
const QString photoWinners =
    QStringLiteral("select id,xm,md5,class from photo where class is not null order by id");
const QString textWinnerIds =
    QStringLiteral("select id from wz where wz=? and prize=? order by id");
const QString textOfEntry = QStringLiteral("select wz from wz where id=?");
// The '' column stands in for md5 so that text and photo rows share one column layout. The last
// column counts an empty-string prize as won, since only null means not won.
const QString textEntry = QStringLiteral("select wz,'',prize,prize is not null from wz where id=?");
const QString photoEntry =
    QStringLiteral("select xm,md5,class,class is not null from photo where id=?");
const QString photoPresets = QStringLiteral("select filename,md5,class from zb order by id");
const QString textPresets = QStringLiteral("select wz,'',prize from zb1 order by id");
const QString photoMd5 = QStringLiteral("select md5 from photo where id=?");
} // namespace sql

// Each value is fed to the hash length-prefixed, exactly as canonical writes its fields.
void addField(QCryptographicHash &hash, const QByteArray &bytes)
{
    hash.addData(DrawJournal::field(bytes));
}

QList<JournalWinner> winnersFromJson(const QString &text)
{
    QList<JournalWinner> winners;
    const QJsonArray array = QJsonDocument::fromJson(text.toUtf8()).array();
    for (const auto &value : array) {
        const QJsonObject o = value.toObject();
        winners.append({qint64(o.value(QStringLiteral("id")).toDouble()),
                        o.value(QStringLiteral("name")).toString(),
                        o.value(QStringLiteral("md5")).toString(),
                        o.value(QStringLiteral("level")).toString(),
                        o.value(QStringLiteral("preset")).toBool(),
                        qint64(o.value(QStringLiteral("repeat_of")).toDouble())});
    }
    return winners;
}

} // namespace

QJsonArray DrawJournal::winnersJson(const QList<JournalWinner> &winners)
{
    QJsonArray array;
    for (const JournalWinner &w : winners) {
        QJsonObject winner{{QStringLiteral("id"), w.id},
                           {QStringLiteral("name"), w.name},
                           {QStringLiteral("md5"), w.md5},
                           {QStringLiteral("level"), w.level},
                           {QStringLiteral("preset"), w.preset}};
        // repeat_of is written only when it is set, matching canonical, so a row read back through
        // winnersFromJson hashes as it did when appended.
        if (w.repeatOf)
            winner.insert(QStringLiteral("repeat_of"), w.repeatOf);
        array.append(winner);
    }
    return array;
}

QString DrawJournal::modeName(PoolKind pool)
{
    // Any value other than Texts counts as photo.
    return pool == PoolKind::Texts ? QStringLiteral("text") : QStringLiteral("photo");
}

DrawJournal::DrawJournal(DrawStore &store) : m_store(store)
{
}

QByteArray DrawJournal::field(const QByteArray &bytes)
{
    // The byte count, not the character count: "abc" gives "3:abc", "é" gives "2:" and its two
    // UTF-8 bytes. The prefix keeps ("ab","c") → "2:ab1:c" apart from ("a","bc") → "1:a2:bc".
    return QByteArray::number(bytes.size()) + ':' + bytes;
}

const QString &DrawJournal::poolStatement(PoolKind pool)
{
    return pool == PoolKind::Texts ? sql::textPool : sql::photoPool;
}

// The field order here defines every stored hash. Reordering or adding a field makes existing rows
// fail verification. The hash field itself is left out, since it is computed over these bytes.
QByteArray DrawJournal::canonical(const JournalEntry &e)
{
    QByteArray out;
    const auto text = [&out](const QString &s) { out += field(s.toUtf8()); };
    const auto number = [&out](qint64 n) { out += field(QByteArray::number(n)); };
    number(e.seq);
    text(e.utc);
    text(e.local);
    text(e.kind);
    text(e.mode);
    text(e.level);
    number(e.poolSize);
    text(e.poolDigest);
    text(e.randomSource);
    text(e.prevHash);
    // The winner count comes before the winners, so the end of the list cannot be confused with
    // the fields that follow.
    number(e.winners.size());
    for (const JournalWinner &w : e.winners) {
        number(w.id);
        text(w.name);
        text(w.md5);
        text(w.level);
        text(w.preset ? QStringLiteral("1") : QStringLiteral("0"));
        // Only a repeat win has this field, so rows from before it hash as they did; no id is
        // spelt so, so the fields still read one way.
        if (w.repeatOf)
            text(QStringLiteral("repeat of %1").arg(w.repeatOf));
    }
    return out;
}

QString DrawJournal::hashOf(const JournalEntry &entry)
{
    // toHex gives lowercase hex, the form stored in the hash and prevHash columns.
    return QString::fromLatin1(
        QCryptographicHash::hash(canonical(entry), QCryptographicHash::Sha256).toHex());
}

StoreResult<QString> DrawJournal::lastHash()
{
    BoundStatement statement(m_store.database(), sql::lastHash);
    if (StoreStatus ran = statement.exec(); !ran)
        return ran.error();
    // With no rows this gives an empty string, so the first row's prevHash is empty.
    return statement.query().next() ? statement.query().value(0).toString() : QString();
}

StoreResult<qint64> DrawJournal::highestSeq()
{
    BoundStatement statement(m_store.database(), sql::highestSeq);
    if (StoreStatus ran = statement.exec(); !ran)
        return ran.error();
    // With no sqlite_sequence row yet the result is 0, so the first appended row gets seq 1.
    return statement.query().next() ? statement.query().value(0).toLongLong() : qint64(0);
}

StoreStatus DrawJournal::useEntryTexts(JournalEntry &stop)
{
    // Only preset winners have their name replaced by the entry's stored text, looked up by id. If
    // no entry has that id, the name stays as given.
    for (JournalWinner &winner : stop.winners) {
        if (!winner.preset)
            continue;
        BoundStatement text(m_store.database(), sql::textOfEntry, {winner.id});
        if (StoreStatus ran = text.exec(); !ran)
            return ran;
        if (text.query().next())
            winner.name = text.query().value(0).toString();
    }
    return storeSuccess();
}

StoreResult<JournalEntry> DrawJournal::append(JournalEntry entry)
{
    // baseKind lets a stop carrying a note count too. Names are replaced before hashing, so the
    // hash covers the entries' own texts.
    if (baseKind(entry.kind) == stop && entry.mode == modeName(PoolKind::Texts)) {
        if (StoreStatus named = useEntryTexts(entry); !named)
            return named.error();
    }
    // Both reads happen before the insert. In the caller's transaction, which Transaction begins
    // IMMEDIATE and so holds the write lock, no other connection can append between them and the
    // insert.
    const StoreResult<qint64> seq = highestSeq();
    if (!seq)
        return seq.error();
    const StoreResult<QString> previous = lastHash();
    if (!previous)
        return previous.error();
    // Both times come from one instant: UTC ends in "Z", and local carries the same moment with
    // the machine's offset written out, for example "+02:00".
    const QDateTime now = QDateTime::currentDateTimeUtc();
    entry.seq = seq.value() + 1;
    entry.utc = now.toString(Qt::ISODateWithMs);
    entry.local =
        now.toOffsetFromUtc(now.toLocalTime().offsetFromUtc()).toString(Qt::ISODateWithMs);
    entry.prevHash = previous.value();
    // The hash is taken only after seq, the times and prevHash are filled in, because canonical
    // includes all of them.
    entry.hash = hashOf(entry);
    // The winners are stored as compact JSON. Verification re-hashes the parsed values through
    // canonical, so the JSON formatting does not matter.
    const QString winners =
        QString::fromUtf8(QJsonDocument(winnersJson(entry.winners)).toJson(QJsonDocument::Compact));
    BoundStatement insert(m_store.database(), sql::insert,
                          {entry.seq, entry.utc, entry.local, entry.kind, entry.mode, entry.level,
                           winners, entry.poolSize, entry.poolDigest, entry.randomSource,
                           entry.prevHash, entry.hash});
    if (StoreStatus inserted = insert.exec(); !inserted)
        return inserted.error();
    // Stops refill voided places and resets clear the voids, in the row's own transaction.
    if (StoreStatus followed = WinnerVoids(m_store).follow(entry); !followed)
        return followed.error();
    if (StoreStatus followed = PoolSnapshot(m_store).follow(entry); !followed)
        return followed.error();
    // The returned entry carries the filled-in seq, times and hashes.
    return entry;
}

StoreStatus DrawJournal::appendPoolChange(const QString &kind, PoolKind pool, const QString &level,
                                          const QList<JournalWinner> &winners)
{
    // keep reads the pool on the store's connection, so inside the caller's transaction the digest
    // reflects the pool as this change leaves it.
    const StoreResult<PoolDigest> digest = PoolSnapshot(m_store).keep(pool);
    if (!digest)
        return digest.error();
    JournalEntry entry;
    entry.kind = kind;
    entry.mode = modeName(pool);
    entry.level = level;
    entry.winners = winners;
    entry.poolSize = digest.value().size;
    entry.poolDigest = digest.value().sha256;
    // Only a failure of append is passed on; the appended row itself is not needed here.
    const StoreResult<JournalEntry> appended = append(entry);
    if (!appended)
        return appended.error();
    return storeSuccess();
}

StoreStatus DrawJournal::startIfEmpty()
{
    DrawStore::Transaction transaction(m_store);
    BoundStatement count(m_store.database(), sql::countRows);
    if (StoreStatus ran = count.exec(); !ran)
        return ran;
    if (count.query().next() && count.query().value(0).toLongLong() > 0)
        return storeSuccess(); // the transaction rolls back having changed nothing
    // Texts come before photos, so an empty journal starts with the text row as seq 1 and the
    // photo row as seq 2. Each row lists that mode's winners followed by its presets, with no
    // level.
    for (const PoolKind pool : {PoolKind::Texts, PoolKind::Photos}) {
        const StoreResult<QList<JournalWinner>> winners = currentWinners(pool);
        if (!winners)
            return winners.error();
        const StoreResult<QList<JournalWinner>> presets = currentPresets(pool);
        if (!presets)
            return presets.error();
        if (StoreStatus appended =
                appendPoolChange(journalStarted, pool, {}, winners.value() + presets.value());
            !appended)
            return appended;
    }
    // Nothing is saved unless both rows were appended; each early return leaves the Transaction
    // destructor to roll back.
    return transaction.commit();
}

StoreResult<bool> DrawJournal::restoreGuard()
{
    const StoreResult<QStringList> missing = StoreSchema::missingJournalGuards(m_store.database());
    if (!missing)
        return missing.error();
    // Nothing missing means no transaction is opened and no row is written.
    if (missing.value().isEmpty())
        return false;
    DrawStore::Transaction transaction(m_store);
    if (StoreStatus restored =
            StoreSchema::restoreJournalGuards(m_store.database(), missing.value());
        !restored)
        return restored.error();
    JournalEntry entry;
    // The note names every guard that was restored, joined by ", ". The row has no mode and no
    // pool figures.
    entry.kind = kindWithNote(guardRestored, missing.value().join(QStringLiteral(", ")));
    if (const StoreResult<JournalEntry> appended = append(entry); !appended)
        return appended.error();
    if (StoreStatus committed = transaction.commit(); !committed)
        return committed.error();
    return true;
}

// Rows come back in ascending seq order, with each winner list parsed back from its JSON.
StoreResult<QList<JournalEntry>> DrawJournal::entries()
{
    BoundStatement statement(m_store.database(), sql::entries);
    if (StoreStatus ran = statement.exec(); !ran)
        return ran.error();
    QList<JournalEntry> rows;
    QSqlQuery &q = statement.query();
    while (q.next()) {
        JournalEntry e;
        e.seq = q.value(0).toLongLong();
        e.utc = q.value(1).toString();
        e.local = q.value(2).toString();
        e.kind = q.value(3).toString();
        e.mode = q.value(4).toString();
        e.level = q.value(5).toString();
        e.winners = winnersFromJson(q.value(6).toString());
        e.poolSize = q.value(7).toLongLong();
        e.poolDigest = q.value(8).toString();
        e.randomSource = q.value(9).toString();
        e.prevHash = q.value(10).toString();
        e.hash = q.value(11).toString();
        rows.append(e);
    }
    // next() also returns false on a failed read, so the error is checked after the loop to tell
    // the end of the rows from a failure.
    if (q.lastError().isValid())
        return statement.error(q.lastError());
    return rows;
}

StoreResult<QList<JournalWinner>> DrawJournal::currentWinners(PoolKind pool)
{
    const bool texts = pool == PoolKind::Texts;
    BoundStatement statement(m_store.database(), texts ? sql::textWinners : sql::photoWinners);
    if (StoreStatus ran = statement.exec(); !ran)
        return ran.error();
    QList<JournalWinner> winners;
    QSqlQuery &q = statement.query();
    while (q.next()) {
        // Text winners get an empty md5, and winners from the tables are never marked preset or
        // repeat.
        if (texts)
            winners.append({q.value(0).toLongLong(), q.value(1).toString(), QString(),
                            q.value(2).toString(), false});
        else
            winners.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), false});
    }
    if (q.lastError().isValid())
        return statement.error(q.lastError());
    return winners;
}

StoreResult<std::optional<DrawJournal::StoredEntry>> DrawJournal::entry(PoolKind pool, qint64 id)
{
    BoundStatement statement(m_store.database(),
                             pool == PoolKind::Texts ? sql::textEntry : sql::photoEntry, {id});
    if (StoreStatus ran = statement.exec(); !ran)
        return ran.error();
    QSqlQuery &q = statement.query();
    // No row is nullopt only when the query did not fail; a failed read is returned as an error.
    if (!q.next()) {
        if (q.lastError().isValid())
            return statement.error(q.lastError());
        return std::optional<StoredEntry>();
    }
    return std::optional<StoredEntry>(StoredEntry{
        {id, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), false},
        q.value(3).toBool()});
}

StoreResult<QList<JournalWinner>> DrawJournal::currentPresets(PoolKind pool)
{
    BoundStatement statement(m_store.database(),
                             pool == PoolKind::Texts ? sql::textPresets : sql::photoPresets);
    if (StoreStatus ran = statement.exec(); !ran)
        return ran.error();
    QList<JournalWinner> presets;
    QSqlQuery &q = statement.query();
    // Presets carry id 0 and preset true, as a "preset added" row lists them.
    while (q.next())
        presets.append(
            {0, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), true});
    if (q.lastError().isValid())
        return statement.error(q.lastError());
    return presets;
}

StoreResult<QList<qint64>> DrawJournal::textWinnerIds(const QString &text, const QString &level)
{
    BoundStatement statement(m_store.database(), sql::textWinnerIds, {text, level});
    if (StoreStatus ran = statement.exec(); !ran)
        return ran.error();
    QList<qint64> ids;
    while (statement.query().next())
        ids.append(statement.query().value(0).toLongLong());
    return ids;
}

StoreResult<QStringList> DrawJournal::photoMd5s(const QList<qint64> &ids)
{
    QStringList md5s;
    for (const qint64 id : ids) {
        BoundStatement statement(m_store.database(), sql::photoMd5, {id});
        if (StoreStatus ran = statement.exec(); !ran)
            return ran.error();
        // An id without a photo gives "", so the list stays aligned position by position with ids.
        md5s.append(statement.query().next() ? statement.query().value(0).toString() : QString());
    }
    return md5s;
}

StoreResult<PoolDigest> DrawJournal::poolDigest(const QSqlDatabase &database, PoolKind pool)
{
    return digestOf(database, pool == PoolKind::Texts ? sql::textPool : sql::photoPool);
}

// Each row feeds its id in decimal and its second column as UTF-8, both length-prefixed, and size
// counts the rows. An empty pool gives size 0 and the SHA-256 of no input.
StoreResult<PoolDigest> DrawJournal::digestOf(const QSqlDatabase &database, const QString &sql,
                                              const QVariantList &values)
{
    BoundStatement statement(database, sql, values);
    if (StoreStatus ran = statement.exec(); !ran)
        return ran.error();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    PoolDigest digest;
    QSqlQuery &q = statement.query();
    while (q.next()) {
        addField(hash, QByteArray::number(q.value(0).toLongLong()));
        addField(hash, q.value(1).toString().toUtf8());
        ++digest.size;
    }
    if (q.lastError().isValid())
        return statement.error(q.lastError());
    digest.sha256 = QString::fromLatin1(hash.result().toHex());
    return digest;
}

StoreResult<PoolDigest> DrawJournal::readPoolDigest(const QString &databaseFile, PoolKind pool)
{
    // The connection lives in the inner block so that its last handle is gone before
    // removeDatabase runs; Qt warns when a connection is removed while still in use.
    const QString name = QStringLiteral("PoolDigest-%1").arg(++readerCounter);
    StoreResult<PoolDigest> digest = PoolDigest();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databaseFile);
        // Read only: this connection must never create the file or take a write lock.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1")
                                 .arg(DrawStore::busyTimeoutMs));
        if (!db.open()) {
            digest = SqlError{
                QStringLiteral("The database file %1 cannot be opened: %2")
                    .arg(QFileInfo(databaseFile).absoluteFilePath(), db.lastError().text()),
                QString()};
        } else {
            digest = poolDigest(db, pool);
            db.close();
        }
    }
    // The connection is removed on both paths, whether or not the open succeeded.
    QSqlDatabase::removeDatabase(name);
    return digest;
}
