/*
 * Voids winners and undoes voids, keeping the voids table, the entry's level column and the
 * journal in step within one DrawStore transaction per change. readEntry reads an entry's name,
 * level and MD5, and activeVoid decides from the entry's newest void row whether that void is
 * still in force. voidWinner records a void and can send the entry back to the pool; undoVoid
 * reverses it unless a later stop has refilled the place. follow updates the refilled flags, or
 * clears the voids, after a stop, reset or empty journal row.
 */
#include "store/WinnerVoids.h"

#include "store/BoundStatement.h"
#include "store/DrawJournal.h"
#include "store/RepeatWins.h"

#include <QSqlError>

// Stored as plain text in voids.reason; voidWinner also accepts any other reason and stores it
// trimmed.
const QString WinnerVoids::absent = QStringLiteral("absent");
const QString WinnerVoids::ineligible = QStringLiteral("ineligible");
const QString WinnerVoids::declined = QStringLiteral("declined");

namespace {

namespace sql {
const QString photoWinner = QStringLiteral("select xm,class,md5 from photo where id=?");
// Texts have no MD5, so an empty third column gives both statements the same layout for readEntry.
const QString textWinner = QStringLiteral("select wz,prize,'' from wz where id=?");
// The highest id is the entry's newest void, and only that one is examined.
const QString lastVoid = QStringLiteral(
    "select id,entry_id,level,name,reason,returned,refilled from voids where mode=? and "
    "entry_id=? order by id desc limit 1");
const QString all = QStringLiteral(
    "select id,entry_id,level,name,reason,returned,refilled from voids where mode=? order by id");
const QString insert = QStringLiteral(
    "insert into voids(mode,entry_id,level,name,reason,returned) values(?,?,?,?,?,?)");
const QString remove = QStringLiteral("delete from voids where id=?");
const QString photoToPool = QStringLiteral("update photo set class=null where id=?");
const QString textToPool = QStringLiteral("update wz set prize=null where id=?");
const QString photoFromPool =
    QStringLiteral("update photo set class=? where id=? and class is null");
const QString textFromPool = QStringLiteral("update wz set prize=? where id=? and prize is null");
const QString openPlaces =
    QStringLiteral("select count(*) from voids where mode=? and level=? and refilled=0");
// The subquery takes the oldest open places first, and the limit is the number to fill. With 3
// open places and a stop of 2 winners, the two oldest are marked refilled.
const QString refill = QStringLiteral(
    "update voids set refilled=1 where id in (select id from voids where mode=? and level=? "
    "and refilled=0 order by id limit ?)");
// Deletes every void of the mode, whatever its state.
const QString clear = QStringLiteral("delete from voids where mode=?");
} // namespace sql

// The entry as the journal names it, with the level its row holds (empty in the pool).
struct Entry {
    JournalWinner winner;
    bool found = false;
};

StoreResult<Entry> readEntry(DrawStore &store, PoolKind pool, qint64 id)
{
    BoundStatement statement(store.database(),
                             pool == PoolKind::Texts ? sql::textWinner : sql::photoWinner, {id});
    if (StoreStatus ran = statement.exec(); !ran)
        return ran.error();
    QSqlQuery &q = statement.query();
    Entry entry;
    // An id with no row is not an error: found stays false and the winner keeps its default
    // values.
    if (q.next()) {
        entry.found = true;
        entry.winner = {id, q.value(0).toString(), q.value(2).toString(), q.value(1).toString(),
                        false};
    }
    // next() returning false can also mean a failed read, so the error is checked whether or not a
    // row was found.
    if (q.lastError().isValid())
        return statement.error(q.lastError());
    return entry;
}

StoreStatus run(DrawStore &store, const QString &text, const QVariantList &values)
{
    return BoundStatement(store.database(), text, values).exec();
}

} // namespace

WinnerVoids::WinnerVoids(DrawStore &store) : m_store(store)
{
}

StoreResult<QList<VoidedWinner>> WinnerVoids::all(PoolKind pool)
{
    BoundStatement statement(m_store.database(), sql::all, {DrawJournal::modeName(pool)});
    if (StoreStatus ran = statement.exec(); !ran)
        return ran.error();
    QList<VoidedWinner> voids;
    QSqlQuery &q = statement.query();
    while (q.next()) {
        voids.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(),
                      q.value(3).toString(), q.value(4).toString(), q.value(5).toInt() != 0,
                      q.value(6).toInt() != 0});
    }
    if (q.lastError().isValid())
        return statement.error(q.lastError());
    return voids;
}

StoreResult<std::optional<VoidedWinner>> WinnerVoids::activeVoid(PoolKind pool, qint64 entryId)
{
    BoundStatement statement(m_store.database(), sql::lastVoid,
                             {DrawJournal::modeName(pool), entryId});
    if (StoreStatus ran = statement.exec(); !ran)
        return ran.error();
    QSqlQuery &q = statement.query();
    // No void row at all yields nullopt, unless the read itself failed.
    if (!q.next()) {
        if (q.lastError().isValid())
            return statement.error(q.lastError());
        return std::optional<VoidedWinner>();
    }
    const VoidedWinner last{q.value(0).toLongLong(), q.value(1).toLongLong(),
                            q.value(2).toString(),   q.value(3).toString(),
                            q.value(4).toString(),   q.value(5).toInt() != 0,
                            q.value(6).toInt() != 0};
    // A void that kept the entry's level stays in force until it is undone or cleared.
    if (!last.returned)
        return std::optional<VoidedWinner>(last);
    // A void that sent the entry back to the pool is over once a later draw has taken it.
    const StoreResult<Entry> entry = readEntry(m_store, pool, entryId);
    if (!entry)
        return entry.error();
    // For example, entry 5 voided with return stays active while its class is null. Once a stop
    // gives it a level again, or its row no longer exists, the same void row stops counting.
    if (entry.value().found && entry.value().winner.level.isEmpty())
        return std::optional<VoidedWinner>(last);
    return std::optional<VoidedWinner>();
}

WinnerVoids::Result::Result(const StoreStatus &status)
{
    if (!status)
        m_error = status.error();
}

WinnerVoids::Result WinnerVoids::voidWinner(PoolKind pool, qint64 entryId, const QString &reason,
                                            bool returnToPool)
{
    // The checks run inside the transaction too, so the state they read is the state that gets
    // changed. Only the commit at the end keeps the writes; every earlier return skips it.
    DrawStore::Transaction transaction(m_store);
    const StoreResult<Entry> entry = readEntry(m_store, pool, entryId);
    if (!entry)
        return entry.error();
    // A missing entry, or one in the pool with an empty level, is not a winner.
    if (!entry.value().found || entry.value().winner.level.isEmpty())
        return Refusal::NotAWinner;
    const StoreResult<std::optional<VoidedWinner>> active = activeVoid(pool, entryId);
    if (!active)
        return active.error();
    if (active.value())
        return Refusal::AlreadyVoided;

    const JournalWinner &winner = entry.value().winner;
    const QString mode = DrawJournal::modeName(pool);
    // The void row saves the level and name before any pool move, so the void can still be listed
    // and undone after the entry's level is cleared.
    if (StoreStatus inserted =
            run(m_store, sql::insert,
                {mode, entryId, winner.level, winner.name, reason.trimmed(), returnToPool ? 1 : 0});
        !inserted)
        return inserted;
    if (returnToPool) {
        if (StoreStatus back = toPool(pool, entryId); !back)
            return back;
    }
    // The journal kind records whether the entry went back to the pool, with the trimmed reason as
    // its note.
    const QString kind = DrawJournal::kindWithNote(
        returnToPool ? DrawJournal::voidedToPool : DrawJournal::voided, reason.trimmed());
    if (StoreStatus journaled =
            DrawJournal(m_store).appendPoolChange(kind, pool, winner.level, {winner});
        !journaled)
        return journaled;
    return transaction.commit();
}

StoreStatus WinnerVoids::toPool(PoolKind pool, qint64 entryId)
{
    // A repeat win's copy is not the candidate: it goes, and the candidate's own entry, which
    // holds another level, may win this one again.
    const StoreResult<std::optional<qint64>> original =
        RepeatWins(m_store).originalOf(pool, entryId);
    if (!original)
        return original.error();
    if (original.value())
        return RepeatWins(m_store).remove(pool, entryId);
    return run(m_store, pool == PoolKind::Texts ? sql::textToPool : sql::photoToPool, {entryId});
}

WinnerVoids::Result WinnerVoids::undoVoid(PoolKind pool, qint64 entryId)
{
    DrawStore::Transaction transaction(m_store);
    const StoreResult<std::optional<VoidedWinner>> active = activeVoid(pool, entryId);
    if (!active)
        return active.error();
    if (!active.value())
        return Refusal::NotVoided;
    const VoidedWinner &voided = *active.value();
    // Once a later stop has counted this place as free and filled it, the undo is refused.
    if (voided.refilled)
        return Refusal::PlaceRefilled;
    // A returned entry gets back the level saved in its void, since its row lost that level when
    // it was voided.
    if (voided.returned) {
        if (StoreStatus back =
                run(m_store, pool == PoolKind::Texts ? sql::textFromPool : sql::photoFromPool,
                    {voided.level, entryId});
            !back)
            return back;
    }
    if (StoreStatus removed = run(m_store, sql::remove, {voided.id}); !removed)
        return removed;
    // Read after restoring, so the journal gets the entry's current name; when the entry's row is
    // gone, the name comes from the void instead.
    const StoreResult<Entry> entry = readEntry(m_store, pool, entryId);
    if (!entry)
        return entry.error();
    JournalWinner winner = entry.value().winner;
    // The id and level come from the void, whatever the read found.
    winner.id = entryId;
    winner.level = voided.level;
    if (!entry.value().found)
        winner.name = voided.name;
    const QString kind =
        voided.returned ? DrawJournal::voidUndoneFromPool : DrawJournal::voidUndone;
    if (StoreStatus journaled =
            DrawJournal(m_store).appendPoolChange(kind, pool, voided.level, {winner});
        !journaled)
        return journaled;
    return transaction.commit();
}

StoreResult<qint64> WinnerVoids::openPlaces(PoolKind pool, const QString &level)
{
    BoundStatement statement(m_store.database(), sql::openPlaces,
                             {DrawJournal::modeName(pool), level});
    if (StoreStatus ran = statement.exec(); !ran)
        return ran.error();
    // A missing result row reads as 0 open places.
    return statement.query().next() ? statement.query().value(0).toLongLong() : qint64(0);
}

StoreStatus WinnerVoids::follow(const JournalEntry &entry)
{
    const QString kind = DrawJournal::baseKind(entry.kind);
    // A stop with n winners marks up to n of the level's oldest open places as refilled; a stop
    // without winners refills nothing.
    if (kind == DrawJournal::stop && !entry.winners.isEmpty())
        return run(m_store, sql::refill, {entry.mode, entry.level, qint64(entry.winners.size())});
    // A reset or an empty deletes every void of the journal row's mode.
    if (kind == DrawJournal::reset || kind == DrawJournal::empty)
        return run(m_store, sql::clear, {entry.mode});
    // Other journal kinds leave the voids unchanged.
    return storeSuccess();
}
