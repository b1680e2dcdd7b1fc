/*
 * Records winners of a level in the text pool (table wz, column prize) or the photo pool (table
 * photo, column class). record() first tries to give the level to the entry itself, which only
 * succeeds while the entry holds no level. Failing that, copy() inserts a duplicate entry that
 * holds the level, copies its candidate_fields row under the new id and links the copy to its
 * original in repeat_wins. The remove statements delete only entries listed in repeat_wins.
 */
#include "store/RepeatWins.h"

#include "store/BoundStatement.h"
#include "store/DrawJournal.h"
#include "store/StoreQuery.h"

namespace {

namespace sql {
// The is-null test limits the update to an entry still in the pool, so the affected row count
// tells whether the entry took the level itself.
const QString fromPoolText = QStringLiteral("update wz set prize=? where id=? and prize is null");
const QString fromPoolPhoto =
    QStringLiteral("update photo set class=? where id=? and class is null");
// Only a candidate's own entry that holds another level, and holds no copy of this one.
const QString copyText = QStringLiteral(
    "insert into wz(wz,prize) select wz,? from wz e where id=? and prize is not null and "
    "prize<>? and id not in (select entry_id from repeat_wins where mode='text') and not exists "
    "(select 1 from repeat_wins r join wz w on w.id=r.entry_id where r.mode='text' and "
    "r.of_entry=e.id and w.prize=?)");
// Bound as level, id, level, level. These are the new class, the entry, the level it must not
// already hold, and the level no existing copy of it may hold.
const QString copyPhoto = QStringLiteral(
    "insert into photo(xm,class,photo,filename,md5) select xm,?,photo,filename,md5 from photo e "
    "where id=? and class is not null and class<>? and id not in (select entry_id from "
    "repeat_wins where mode='photo') and not exists (select 1 from repeat_wins r join photo w on "
    "w.id=r.entry_id where r.mode='photo' and r.of_entry=e.id and w.class=?)");
const QString copyFields = QStringLiteral(
    "insert into candidate_fields(mode,entry_id,staff_id,name,grp,phone,photo,masked) select "
    "mode,?,staff_id,name,grp,phone,photo,masked from candidate_fields where mode=? and "
    "entry_id=?");
const QString link =
    QStringLiteral("insert into repeat_wins(mode,entry_id,of_entry) values(?,?,?)");
const QString original =
    QStringLiteral("select of_entry from repeat_wins where mode=? and entry_id=?");
// The id must also be listed as a text copy, so passing a candidate's own id deletes nothing.
const QString removeText = QStringLiteral("delete from wz where id=? and id in (select entry_id "
                                          "from repeat_wins where mode='text')");
const QString removePhoto = QStringLiteral("delete from photo where id=? and id in (select "
                                           "entry_id from repeat_wins where mode='photo')");
const QString removeAllText = QStringLiteral(
    "delete from wz where id in (select entry_id from repeat_wins where mode='text')");
const QString removeAllPhoto = QStringLiteral(
    "delete from photo where id in (select entry_id from repeat_wins where mode='photo')");
} // namespace sql

// Any kind other than Texts takes the photo statements.
bool texts(PoolKind pool)
{
    return pool == PoolKind::Texts;
}

} // namespace

StoreResult<QList<qint64>> RepeatWins::record(PoolKind pool, const QString &level,
                                              const QList<qint64> &ids)
{
    // Example: ids 5, 7 and 9, where 5 is in the pool, 7 holds another level and 9 holds this one.
    // 5 takes the level, 7 gets a copy (say id 12) and 9 gets nothing, so the result is [5, 12].
    QList<qint64> holders;
    for (const qint64 id : ids) {
        BoundStatement fromPool(m_store.database(),
                                texts(pool) ? sql::fromPoolText : sql::fromPoolPhoto, {level, id});
        if (StoreStatus done = fromPool.exec(); !done)
            return done.error();
        if (fromPool.query().numRowsAffected() > 0) {
            holders.append(id);
            continue;
        }
        const StoreResult<std::optional<qint64>> copied = copy(pool, level, id);
        if (!copied)
            return copied.error();
        if (copied.value())
            holders.append(*copied.value());
    }
    return holders;
}

StoreResult<std::optional<qint64>> RepeatWins::copy(PoolKind pool, const QString &level, qint64 id)
{
    BoundStatement insert(m_store.database(), texts(pool) ? sql::copyText : sql::copyPhoto,
                          {level, id, level, level});
    if (StoreStatus done = insert.exec(); !done)
        return done.error();
    // Zero rows means the insert's conditions failed: the entry is gone, is a copy, holds this
    // level, or already has a copy holding it.
    if (insert.query().numRowsAffected() == 0)
        return std::optional<qint64>();
    const qint64 copyId = insert.query().lastInsertId().toLongLong();
    const QString mode = DrawJournal::modeName(pool);
    // The fields are read from the original's (mode, id) row and inserted under the copy's id.
    if (StoreStatus fields =
            StoreQuery::run(m_store.database(), sql::copyFields, {copyId, mode, id});
        !fields)
        return fields.error();
    // This link is what marks the entry as a copy for originalOf, the remove statements and the
    // copy checks.
    if (StoreStatus linked = StoreQuery::run(m_store.database(), sql::link, {mode, copyId, id});
        !linked)
        return linked.error();
    return std::optional<qint64>(copyId);
}

StoreResult<std::optional<qint64>> RepeatWins::originalOf(PoolKind pool, qint64 entryId)
{
    const StoreResult<QList<qint64>> found =
        StoreQuery::ids(m_store.database(), sql::original, {DrawJournal::modeName(pool), entryId});
    if (!found)
        return found.error();
    if (found.value().isEmpty())
        return std::optional<qint64>();
    // Only the first original found is returned.
    return std::optional<qint64>(found.value().constFirst());
}

StoreStatus RepeatWins::remove(PoolKind pool, qint64 copyId)
{
    return StoreQuery::run(m_store.database(), texts(pool) ? sql::removeText : sql::removePhoto,
                           {copyId});
}

StoreStatus RepeatWins::removeAll(PoolKind pool)
{
    return StoreQuery::run(m_store.database(),
                           texts(pool) ? sql::removeAllText : sql::removeAllPhoto);
}
