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
    const JournalWinner entry{id.value(), text.toString(), QString(), QString(), false};
    return committed(transaction, DrawJournal(m_store).appendPoolChange(
                                      DrawJournal::entryAdded, PoolKind::Texts, {}, {entry}));
}

EntryEdits::Outcome EntryEdits::rename(PoolKind pool, qint64 id, const QVariant &name)
{
    DrawStore::Transaction transaction(m_store);
    DrawJournal journal(m_store);
    const StoreResult<std::optional<DrawJournal::StoredEntry>> entry = journal.entry(pool, id);
    if (!entry)
        return failed(entry.error());
    if (!entry.value())
        return {true, {}}; // gone meanwhile: nothing to rename
    const JournalWinner &before = entry.value()->entry;
    if (entry.value()->won)
        return {false, {Message::warning(winnerRefusal(before.name, before.level))}, true};
    JournalWinner after = before;
    after.name = name.toString();
    if (after.name == before.name)
        return {true, {}};
    const StoreStatus renamed = pool == PoolKind::Texts
                                    ? m_store.texts().renameText(id, name)
                                    : m_store.photos().renamePhoto(id, after.name);
    if (!renamed)
        return failed(renamed.error());
    return committed(transaction, journal.appendPoolChange(DrawJournal::entryRenamed, pool, {},
                                                           {before, after}));
}

EntryEdits::Outcome EntryEdits::remove(PoolKind pool, qint64 id)
{
    DrawStore::Transaction transaction(m_store);
    DrawJournal journal(m_store);
    const StoreResult<std::optional<DrawJournal::StoredEntry>> entry = journal.entry(pool, id);
    if (!entry)
        return failed(entry.error());
    if (!entry.value())
        return {true, {}}; // gone meanwhile: nothing to delete
    const JournalWinner &gone = entry.value()->entry;
    if (entry.value()->won)
        return {false, {Message::warning(winnerRefusal(gone.name, gone.level))}, true};
    const StoreStatus deleted = pool == PoolKind::Texts ? m_store.texts().deleteTextById(id)
                                                        : m_store.photos().deletePhotoById(id);
    if (!deleted)
        return failed(deleted.error());
    return committed(transaction,
                     journal.appendPoolChange(DrawJournal::entryDeleted, pool, {}, {gone}));
}
