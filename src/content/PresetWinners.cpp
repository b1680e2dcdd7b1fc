#include "content/PresetWinners.h"

#include "content/PhotoImporter.h"
#include "context/StoreMessages.h"
#include "store/AwardLevelStore.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"
#include "store/PresetStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"

#include <QFileInfo>

PresetWinners::PresetWinners(DrawStore &store) : m_store(store)
{
}

QStringList PresetWinners::awardLevels(Messages *messages)
{
    const StoreResult<QStringList> levels = m_store.levels().awardLevels();
    if (!levels) {
        if (messages != nullptr)
            *messages += StoreMessages::runQuery(levels.error());
        return {};
    }
    return levels.value();
}

PresetWinners::Outcome PresetWinners::presetPhoto(const QString &path, const QString &level)
{
    Outcome outcome;
    if (!QFileInfo(path).isFile()) {
        outcome.messages.append(Message::plain(tr("Photos do not exist!")));
        return outcome;
    }
    QString readError;
    const std::optional<QString> md5 = PhotoImporter::fileMd5Hex(path, &readError);
    if (!md5) {
        outcome.messages.append(Message::error(readError));
        return outcome;
    }
    // Presetting a picture that has already won would take its win away: refuse instead.
    const StoreResult<std::optional<QString>> won = m_store.winners().photoWonLevelByMd5(*md5);
    if (!won) {
        outcome.messages += StoreMessages::runQuery(won.error());
        return outcome;
    }
    if (won.value()) {
        outcome.messages.append(Message::warning(
            tr("This photo has already won %1. A recorded winner cannot be preset.")
                .arg(*won.value())));
        return outcome;
    }
    outcome.attempted = true;
    // The preset, its pool's clean-up and its journal row: together or not at all.
    DrawStore::Transaction transaction(m_store);
    if (const StoreStatus inserted = m_store.presets().insertPresetPhoto(path, level, *md5);
        !inserted) {
        outcome.messages += StoreMessages::runStatement(inserted.error());
        return outcome;
    }
    // Every entry of this picture leaves the pool, whatever its name or compressed copy; the
    // files themselves stay, and so does an entry that has won since the check above.
    if (const StoreStatus removed = m_store.photos().deletePoolPhotosByMd5(*md5); !removed) {
        outcome.messages += StoreMessages::runStatement(removed.error());
        return outcome;
    }
    outcome.stored = journalPreset(PoolKind::Photos, {0, path, *md5, level, true}, transaction,
                                   outcome.messages);
    return outcome;
}

PresetWinners::Outcome PresetWinners::presetText(const QString &text, const QString &level)
{
    Outcome outcome;
    const StoreResult<std::optional<QString>> won = m_store.winners().textWonLevel(text);
    if (!won) {
        outcome.messages += StoreMessages::runQuery(won.error());
        return outcome;
    }
    if (won.value()) {
        outcome.messages.append(
            Message::warning(tr("\"%1\" has already won %2. A recorded winner cannot be preset.")
                                 .arg(text, *won.value())));
        return outcome;
    }
    outcome.attempted = true;
    DrawStore::Transaction transaction(m_store);
    if (const StoreStatus inserted = m_store.presets().insertPresetText(text, level); !inserted) {
        outcome.messages += StoreMessages::runStatement(inserted.error());
        return outcome;
    }
    if (const StoreStatus removed = m_store.texts().deletePoolTexts(text); !removed) {
        outcome.messages += StoreMessages::direct(removed.error());
        return outcome;
    }
    outcome.stored = journalPreset(PoolKind::Texts, {0, text, QString(), level, true}, transaction,
                                   outcome.messages);
    return outcome;
}

PresetWinners::Outcome PresetWinners::removePreset(PoolKind pool, qint64 id)
{
    Outcome outcome;
    outcome.attempted = true;
    DrawStore::Transaction transaction(m_store);
    const StoreResult<std::optional<PresetStore::StoredPreset>> preset =
        m_store.presets().presetById(pool, id);
    if (!preset) {
        outcome.messages += StoreMessages::runQuery(preset.error());
        return outcome;
    }
    if (!preset.value())
        return outcome; // already gone: nothing to record
    if (const StoreStatus removed = m_store.presets().deletePresetById(pool, id); !removed) {
        outcome.messages += StoreMessages::runStatement(removed.error());
        return outcome;
    }
    const PresetStore::StoredPreset &removed = *preset.value();
    const JournalWinner winner{0, removed.name, removed.md5, removed.level, true};
    StoreStatus status = DrawJournal(m_store).appendPoolChange(DrawJournal::presetRemoved, pool,
                                                               removed.level, {winner});
    if (status)
        status = transaction.commit();
    if (!status)
        outcome.messages += StoreMessages::direct(status.error());
    outcome.stored = status.ok();
    return outcome;
}

bool PresetWinners::journalPreset(PoolKind pool, const JournalWinner &preset,
                                  DrawStore::Transaction &transaction, Messages &messages)
{
    StoreStatus status = DrawJournal(m_store).appendPoolChange(DrawJournal::presetAdded, pool,
                                                               preset.level, {preset});
    if (status)
        status = transaction.commit();
    if (!status)
        messages += StoreMessages::direct(status.error());
    return status.ok();
}
