/*
 * Keeps table pool_seen as a per-mode copy of a pool, and hashes pools. keep() reads the pool and
 * the copy side by side in ascending id order and hashes the pool as it reads it. Only after that
 * read does it write the differences to the copy. follow() drops a stop's winners from the copy.
 * digestOf() hashes a list the same way keep() does, so both give the same digest for the same
 * entries.
 */
#include "store/PoolSnapshot.h"

#include "store/BoundStatement.h"
#include "store/StoreQuery.h"

#include <QCryptographicHash>
#include <QSqlError>

namespace {

namespace sql {
const QString copy = QStringLiteral("select id,name from pool_seen where mode=? order by id");
const QString removeAll = QStringLiteral("delete from pool_seen where mode=?");
const QString remove = QStringLiteral("delete from pool_seen where mode=? and id in (%1)");
const QString write = QStringLiteral("insert or replace into pool_seen(mode,id,name) values %1");
} // namespace sql

// Rows per statement when the copy changes by many entries at once (an import, an empty).
constexpr qsizetype chunk = 200;

PoolEntry entryOf(const QSqlQuery &query)
{
    // A missing name is hashed, and kept, as the empty text.
    return {query.value(0).toLongLong(), query.value(1).toString()};
}

StoreResult<QList<PoolEntry>> readAll(const QSqlDatabase &database, const QString &statement,
                                      const QVariantList &values)
{
    return StoreQuery::rows<PoolEntry>(database, statement, values, entryOf);
}

} // namespace

QString PoolSnapshot::digestOf(const QList<PoolEntry> &entries)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const PoolEntry &entry : entries) {
        // Each id and then its name pass through DrawJournal::field in this order. keep() hashes
        // the same way, byte for byte.
        hash.addData(DrawJournal::field(QByteArray::number(entry.id)));
        hash.addData(DrawJournal::field(entry.name.toUtf8()));
    }
    return QString::fromLatin1(hash.result().toHex());
}

StoreResult<QList<PoolEntry>> PoolSnapshot::pool(PoolKind pool)
{
    return readAll(m_store.database(), DrawJournal::poolStatement(pool), {});
}

StoreResult<QList<PoolEntry>> PoolSnapshot::copy(PoolKind pool)
{
    return readAll(m_store.database(), sql::copy, {DrawJournal::modeName(pool)});
}

StoreResult<PoolDigest> PoolSnapshot::keep(PoolKind pool)
{
    const QString mode = DrawJournal::modeName(pool);
    QList<qint64> removed;
    QList<PoolEntry> written;
    PoolDigest digest;
    {
        // Both reads live in this block, so both statements are closed before pool_seen, which one
        // of them reads, is written below.
        BoundStatement current(m_store.database(), DrawJournal::poolStatement(pool));
        BoundStatement seen(m_store.database(), sql::copy, {mode});
        if (StoreStatus ran = current.exec(); !ran)
            return ran.error();
        if (StoreStatus ran = seen.exec(); !ran)
            return ran.error();
        QSqlQuery &now = current.query();
        QSqlQuery &before = seen.query();
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // This merge relies on both reads ascending by id. Example: the pool holds 1, 3 and 4, and
        // the copy holds 1, 2 and 4 with 4 renamed. 1 matches and is skipped. 2 is passed on the
        // way to 3 and goes to removed. 3 has no match and is written. 4 matches by id but not by
        // name and is written. The result is removed [2], written [3,4], size 3.
        bool more = before.next();
        while (now.next()) {
            const PoolEntry entry = entryOf(now);
            hash.addData(DrawJournal::field(QByteArray::number(entry.id)));
            hash.addData(DrawJournal::field(entry.name.toUtf8()));
            ++digest.size;
            for (; more && before.value(0).toLongLong() < entry.id; more = before.next())
                removed.append(before.value(0).toLongLong());
            if (more && before.value(0).toLongLong() == entry.id) {
                if (before.value(1).toString() != entry.name)
                    written.append(entry);
                more = before.next();
            } else {
                written.append(entry);
            }
        }
        // Copy rows past the pool's last id have left the pool too.
        for (; more; more = before.next())
            removed.append(before.value(0).toLongLong());
        // next() returns false both at the end and on failure, so errors are checked only once the
        // loops are done.
        if (now.lastError().isValid())
            return current.error(now.lastError());
        if (before.lastError().isValid())
            return seen.error(before.lastError());
        digest.sha256 = QString::fromLatin1(hash.result().toHex());
    }
    // An emptied pool clears the whole mode with one statement instead of deleting its ids in
    // chunks.
    if (digest.size == 0 && !removed.isEmpty()) {
        if (StoreStatus cleared = StoreQuery::run(m_store.database(), sql::removeAll, {mode});
            !cleared)
            return cleared.error();
    } else if (StoreStatus gone = removeFromCopy(mode, removed); !gone) {
        return gone.error();
    }
    if (StoreStatus kept = writeToCopy(mode, written); !kept)
        return kept.error();
    return digest;
}

StoreStatus PoolSnapshot::follow(const JournalEntry &entry)
{
    // Only a stop takes winners out of the pool; every other kind leaves the copy as it is.
    if (DrawJournal::baseKind(entry.kind) != DrawJournal::stop)
        return storeSuccess();
    QList<qint64> ids;
    for (const JournalWinner &winner : entry.winners)
        ids.append(winner.id);
    return removeFromCopy(entry.mode, ids);
}

StoreStatus PoolSnapshot::removeFromCopy(const QString &mode, const QList<qint64> &ids)
{
    // Each chunk is one statement: the mode, then one placeholder per id. For example, 450 ids
    // make three statements of 200, 200 and 50. An empty list runs none. The first failing chunk
    // stops the loop, and the chunks before it have already run.
    for (qsizetype from = 0; from < ids.size(); from += chunk) {
        const QList<qint64> part = ids.mid(from, chunk);
        QVariantList values{mode};
        values += StoreQuery::idValues(part);
        if (StoreStatus ran = StoreQuery::run(
                m_store.database(), sql::remove.arg(StoreQuery::placeholders(part.size())), values);
            !ran)
            return ran;
    }
    return storeSuccess();
}

StoreStatus PoolSnapshot::writeToCopy(const QString &mode, const QList<PoolEntry> &entries)
{
    // One statement prepared once and run per entry: a statement of many rows is parsed anew
    // each time, which made the copy of a large import cost more than the import itself.
    BoundStatement write(m_store.database(), sql::write.arg(QStringLiteral("(?,?,?)")));
    for (const PoolEntry &entry : entries) {
        // The same prepared statement serves new entries and renamed ones; insert or replace
        // overwrites a conflicting row instead of failing.
        if (StoreStatus ran = write.execWith({mode, entry.id, entry.name}); !ran)
            return ran;
    }
    return storeSuccess();
}
