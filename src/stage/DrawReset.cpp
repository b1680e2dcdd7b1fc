/*
 * Puts one draw mode back to its start in a single store transaction: initDraw runs resetText or
 * resetPhoto, journals a reset of the matching pool and only then commits. Each step reports a
 * failure by returning its messages at once, so no later step runs and nothing is committed.
 */
#include "stage/DrawReset.h"

#include "context/StoreMessages.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"
#include "store/PresetStore.h"
#include "store/RepeatWins.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"

DrawReset::DrawReset(DrawStore &store) : m_store(store)
{
}

Messages DrawReset::initDraw(DrawMode mode)
{
    DrawStore::Transaction transaction(m_store);
    // An empty Messages means every reset step succeeded; otherwise the first failing step's
    // message is the whole answer.
    Messages messages = mode == DrawMode::Text ? resetText() : resetPhoto();
    if (!messages.isEmpty())
        return messages; // the transaction rolls back
    const PoolKind pool = mode == DrawMode::Text ? PoolKind::Texts : PoolKind::Photos;
    // The journal entry is written inside the same transaction, so the reset and its record are
    // committed together or not at all.
    if (StoreStatus journaled = DrawJournal(m_store).appendPoolChange(DrawJournal::reset, pool);
        !journaled)
        return StoreMessages::direct(journaled.error());
    const StoreStatus committed = transaction.commit();
    if (!committed.ok())
        return StoreMessages::direct(committed.error());
    return {};
}

Messages DrawReset::resetText()
{
    // Repeat wins' copies first: with their levels gone they would be candidates twice.
    if (StoreStatus status = RepeatWins(m_store).removeAll(PoolKind::Texts); !status.ok())
        return StoreMessages::direct(status.error());
    if (StoreStatus status = m_store.winners().resetTextWinners(); !status.ok())
        return StoreMessages::direct(status.error());
    // The preset texts are listed before resetPresetTexts runs, and each one is passed to
    // deleteTexts in turn; a failure partway leaves the earlier deletions to the uncommitted
    // transaction.
    const StoreResult<QStringList> presets = m_store.presets().presetTexts();
    if (!presets.ok())
        return StoreMessages::direct(presets.error());
    for (const QString &text : presets.value()) {
        if (StoreStatus status = m_store.texts().deleteTexts(text); !status.ok())
            return StoreMessages::direct(status.error());
    }
    if (StoreStatus status = m_store.presets().resetPresetTexts(); !status.ok())
        return StoreMessages::direct(status.error());
    return {};
}

Messages DrawReset::resetPhoto()
{
    if (StoreStatus status = RepeatWins(m_store).removeAll(PoolKind::Photos); !status.ok())
        return StoreMessages::direct(status.error());
    if (StoreStatus status = m_store.winners().resetPhotoWinners(); !status.ok())
        return StoreMessages::direct(status.error());
    if (StoreStatus status = m_store.presets().resetPresetPhotos(); !status.ok())
        return StoreMessages::direct(status.error());
    // Here the preset filenames are listed after resetPresetPhotos, and each is passed to
    // deletePhotosByFilename; the first failure ends the loop.
    const StoreResult<QStringList> presets = m_store.presets().presetPhotoFilenames();
    if (!presets.ok())
        return StoreMessages::runQuery(presets.error());
    for (const QString &path : presets.value()) {
        if (StoreStatus status = m_store.photos().deletePhotosByFilename(path); !status.ok())
            return StoreMessages::runStatement(status.error());
    }
    return {};
}
