#include "stage/DrawReset.h"

#include "context/StoreMessages.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"

DrawReset::DrawReset(DrawStore &store) : m_store(store)
{
}

Messages DrawReset::initDraw(DrawMode mode)
{
    DrawStore::Transaction transaction(m_store);
    Messages messages = mode == DrawMode::Text ? resetText() : resetPhoto();
    if (!messages.isEmpty())
        return messages; // the transaction rolls back
    const PoolKind pool = mode == DrawMode::Text ? PoolKind::Texts : PoolKind::Photos;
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
    if (StoreStatus status = m_store.resetTextWinners(); !status.ok())
        return StoreMessages::direct(status.error());
    const StoreResult<QStringList> presets = m_store.presetTexts();
    if (!presets.ok())
        return StoreMessages::direct(presets.error());
    for (const QString &text : presets.value()) {
        if (StoreStatus status = m_store.deleteTexts(text); !status.ok())
            return StoreMessages::direct(status.error());
    }
    if (StoreStatus status = m_store.resetPresetTexts(); !status.ok())
        return StoreMessages::direct(status.error());
    return {};
}

Messages DrawReset::resetPhoto()
{
    if (StoreStatus status = m_store.resetPhotoWinners(); !status.ok())
        return StoreMessages::direct(status.error());
    if (StoreStatus status = m_store.resetPresetPhotos(); !status.ok())
        return StoreMessages::direct(status.error());
    const StoreResult<QStringList> presets = m_store.presetPhotoFilenames();
    if (!presets.ok())
        return StoreMessages::runQuery(presets.error());
    for (const QString &path : presets.value()) {
        if (StoreStatus status = m_store.deletePhotosByFilename(path); !status.ok())
            return StoreMessages::runStatement(status.error());
    }
    return {};
}
