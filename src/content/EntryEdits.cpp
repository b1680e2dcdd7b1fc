/*
 * Makes each edit inside one DrawStore::Transaction: it changes the store, then appends a journal
 * row through DrawJournal. `committed` commits only when the append succeeded, so a change is
 * never committed without its journal row. rename and remove first go through `editable`. It reads
 * the entry's journaled fields and stops early when the read fails, the entry is missing, or the
 * entry has won. Database errors reach the operator as messages built by StoreMessages.
 */
#include "content/EntryEdits.h"

#include "context/StoreMessages.h"
#include "store/DrawJournal.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"

namespace {

EntryEdits::Outcome failed(const SqlError &error)
{
    return {false, StoreMessages::direct(error)};
}

EntryEdits::Outcome committed(DrawStore::Transaction &transaction, const StoreStatus &journaled)
{
    // A failed journal append is passed on as it is, and the commit is skipped. Otherwise the
    // commit's own status decides. Either failure becomes the returned message.
    const StoreStatus status = journaled ? transaction.commit() : journaled;
    if (!status)
        return failed(status.error());
    return {true, {}};
}

} // namespace

EntryEdits::EntryEdits(DrawStore &store) : m_store(store)
{
}

QString EntryEdits::winnerRefusal(const QString &name, const QString &level)
{
    return tr("\"%1\" has won %2: a recorded winner cannot be renamed or deleted. To take the "
              "prize back, void the winner in the winners list.")
        .arg(name, level);
}

EntryEdits::Outcome EntryEdits::addText(const QVariant &text)
{
    DrawStore::Transaction transaction(m_store);
    const StoreResult<qint64> id = m_store.texts().addText(text);
    if (!id)
        return failed(id.error());
    // The journal record of a new text carries its id and text as a string, with the other fields
    // empty and false.
    const JournalWinner entry{id.value(), text.toString(), QString(), QString(), false};
    return committed(transaction, DrawJournal(m_store).appendPoolChange(
                                      DrawJournal::entryAdded, PoolKind::Texts, {}, {entry}));
}

std::optional<EntryEdits::Outcome> EntryEdits::editable(DrawJournal &journal, PoolKind pool,
                                                        qint64 id, JournalWinner &entry)
{
    const StoreResult<std::optional<DrawJournal::StoredEntry>> stored = journal.entry(pool, id);
    if (!stored)
        return failed(stored.error());
    // An id with no stored entry counts as done. Nothing is written and no message is returned.
    if (!stored.value())
        return Outcome{true, {}}; // gone meanwhile: nothing to change
    entry = stored.value()->entry;
    if (stored.value()->won)
        return Outcome{false, {Message::warning(winnerRefusal(entry.name, entry.level))}, true};
    return std::nullopt;
}

EntryEdits::Outcome EntryEdits::rename(PoolKind pool, qint64 id, const QVariant &name)
{
    DrawStore::Transaction transaction(m_store);
    DrawJournal journal(m_store);
    JournalWinner before;
    if (std::optional<Outcome> early = editable(journal, pool, id, before))
        return *early;
    JournalWinner after = before;
    after.name = name.toString();
    // An unchanged name returns before any write. No journal row is added and the transaction is
    // not committed.
    if (after.name == before.name)
        return {true, {}};
    // The text store gets the QVariant as posted, and the photo store gets the converted string.
    const StoreStatus renamed = pool == PoolKind::Texts
                                    ? m_store.texts().renameText(id, name)
                                    : m_store.photos().renamePhoto(id, after.name);
    if (!renamed)
        return failed(renamed.error());
    // The journal row holds the entry before the change and after it, in that order.
    return committed(transaction, journal.appendPoolChange(DrawJournal::entryRenamed, pool, {},
                                                           {before, after}));
}

EntryEdits::Outcome EntryEdits::remove(PoolKind pool, qint64 id)
{
    DrawStore::Transaction transaction(m_store);
    DrawJournal journal(m_store);
    JournalWinner gone;
    if (std::optional<Outcome> early = editable(journal, pool, id, gone))
        return *early;
    const StoreStatus deleted = pool == PoolKind::Texts ? m_store.texts().deleteTextById(id)
                                                        : m_store.photos().deletePhotoById(id);
    if (!deleted)
        return failed(deleted.error());
    // The fields `editable` read before the delete go into the journal, so the row records what
    // was removed.
    return committed(transaction,
                     journal.appendPoolChange(DrawJournal::entryDeleted, pool, {}, {gone}));
}
