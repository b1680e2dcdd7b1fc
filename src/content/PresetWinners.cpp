#include "content/PresetWinners.h"

#include "content/PhotoImporter.h"
#include "context/StoreMessages.h"
#include "store/AwardLevelStore.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/EligiblePool.h"
#include "store/PhotoEntryName.h"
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
    const StoreResult<QStringList> levels = m_store.levels().levelNamesInOrder();
    if (!levels) {
        if (messages != nullptr)
            *messages += StoreMessages::runQuery(levels.error());
        return {};
    }
    return levels.value();
}

std::optional<QString> PresetWinners::presettableMd5(const QString &path, Messages &messages)
{
    if (!QFileInfo(path).isFile()) {
        messages.append(Message::plain(tr("Photos do not exist!")));
        return std::nullopt;
    }
    QString readError;
    std::optional<QString> md5 = PhotoImporter::fileMd5Hex(path, &readError);
    if (!md5) {
        messages.append(Message::error(readError));
        return std::nullopt;
    }
    // Presetting a picture that has already won would take its win away: refuse instead.
    const StoreResult<std::optional<QString>> won = m_store.winners().photoWonLevelByMd5(*md5);
    if (!won) {
        messages += StoreMessages::runQuery(won.error());
        return std::nullopt;
    }
    if (won.value()) {
        messages.append(Message::warning(
            tr("This photo has already won %1. A recorded winner cannot be preset.")
                .arg(*won.value())));
        return std::nullopt;
    }
    return md5;
}

bool PresetWinners::presettableText(const QString &text, Messages &messages)
{
    const StoreResult<std::optional<QString>> won = m_store.winners().textWonLevel(text);
    if (!won) {
        messages += StoreMessages::runQuery(won.error());
        return false;
    }
    if (won.value()) {
        messages.append(
            Message::warning(tr("\"%1\" has already won %2. A recorded winner cannot be preset.")
                                 .arg(text, *won.value())));
        return false;
    }
    return true;
}

bool PresetWinners::fitsRule(PoolKind pool, const QString &candidate, const QVariant &level,
                             Messages &messages)
{
    if (level.isNull())
        return true;
    const StoreResult<std::optional<AwardLevelStore::Level>> stored =
        m_store.levels().level(level.toString());
    if (!stored) {
        messages += StoreMessages::runQuery(stored.error());
        return false;
    }
    if (!stored.value())
        return true;
    const StoreResult<bool> allowed =
        EligiblePool::allowsPreset(m_store.database(), pool, stored.value()->settings, candidate,
                                   EligiblePool::Unlisted::NoGroup);
    if (!allowed) {
        messages += StoreMessages::runQuery(allowed.error());
        return false;
    }
    if (!allowed.value()) {
        const QString name =
            pool == PoolKind::Photos ? PhotoEntryName::fromPath(candidate) : candidate;
        messages.append(
            Message::plain(tr("%1 may not win %2 under its rules.").arg(name, level.toString())));
    }
    return allowed.value();
}

PresetWinners::Outcome PresetWinners::presetPhoto(const QString &path, const QVariant &level)
{
    Outcome outcome;
    const std::optional<QString> md5 = presettableMd5(path, outcome.messages);
    if (!md5 || !fitsRule(PoolKind::Photos, path, level, outcome.messages))
        return outcome;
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
    outcome.stored =
        commitWithRow(DrawJournal::presetAdded, PoolKind::Photos,
                      {{0, path, *md5, level.toString(), true}}, transaction, outcome.messages);
    return outcome;
}

PresetWinners::Outcome PresetWinners::presetText(const QVariant &text, const QVariant &level)
{
    Outcome outcome;
    if (!presettableText(text.toString(), outcome.messages) ||
        !fitsRule(PoolKind::Texts, text.toString(), level, outcome.messages))
        return outcome;
    outcome.attempted = true;
    DrawStore::Transaction transaction(m_store);
    if (const StoreStatus inserted = m_store.presets().insertPresetText(text, level); !inserted) {
        outcome.messages += StoreMessages::runStatement(inserted.error());
        return outcome;
    }
    if (const StoreStatus removed = m_store.texts().deletePoolTexts(text.toString()); !removed) {
        outcome.messages += StoreMessages::direct(removed.error());
        return outcome;
    }
    outcome.stored = commitWithRow(DrawJournal::presetAdded, PoolKind::Texts,
                                   {{0, text.toString(), QString(), level.toString(), true}},
                                   transaction, outcome.messages);
    return outcome;
}

PresetWinners::Outcome PresetWinners::changePreset(PoolKind pool, qint64 id,
                                                   const std::optional<QVariant> &name,
                                                   const std::optional<QVariant> &level)
{
    Outcome outcome;
    const StoreResult<std::optional<PresetStore::StoredPreset>> stored =
        m_store.presets().presetById(pool, id);
    if (!stored) {
        outcome.messages += StoreMessages::runQuery(stored.error());
        return outcome;
    }
    if (!stored.value())
        return outcome; // gone meanwhile: nothing to change
    const PresetStore::StoredPreset &was = *stored.value();
    const QString newName = name ? name->toString() : was.name;
    const QVariant newLevel = level ? *level : was.level;
    const bool renamed = newName != was.name;
    if (!renamed && newLevel.toString() == was.level.toString() &&
        newLevel.isNull() == was.level.isNull())
        return outcome;
    QString md5 = was.md5;
    if (renamed && pool == PoolKind::Photos) {
        const std::optional<QString> read = presettableMd5(newName, outcome.messages);
        if (!read)
            return outcome;
        md5 = *read;
    }
    if (renamed && pool == PoolKind::Texts && !presettableText(newName, outcome.messages))
        return outcome;
    // Checked like a new preset; a candidate whose entries left the pool when it was set has
    // no group left to read, so a level of only some groups refuses it.
    if (!fitsRule(pool, newName, newLevel, outcome.messages))
        return outcome;
    outcome.attempted = true;
    DrawStore::Transaction transaction(m_store);
    StoreStatus status = pool == PoolKind::Photos
                             ? m_store.presets().changePresetPhoto(id, newName, newLevel, md5)
                             : m_store.presets().changePresetText(id, newName, newLevel);
    // The new candidate leaves the pool, as a new preset's does; the old one does not return.
    if (status && renamed)
        status = pool == PoolKind::Photos ? m_store.photos().deletePoolPhotosByMd5(md5)
                                          : m_store.texts().deletePoolTexts(newName);
    if (!status) {
        outcome.messages += StoreMessages::runStatement(status.error());
        return outcome;
    }
    const JournalWinner before{0, was.name, was.md5, was.level.toString(), true};
    const JournalWinner after{0, newName, md5, newLevel.toString(), true};
    outcome.stored = commitWithRow(DrawJournal::presetChanged, pool, {before, after}, transaction,
                                   outcome.messages);
    return outcome;
}

PresetWinners::Outcome PresetWinners::setPresetDate(qint64 id, const QVariant &date)
{
    Outcome outcome;
    outcome.attempted = true;
    const StoreStatus set = m_store.presets().setPresetPhotoDate(id, date);
    if (!set)
        outcome.messages += StoreMessages::runStatement(set.error());
    outcome.stored = set.ok();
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
    const JournalWinner winner{0, removed.name, removed.md5, removed.level.toString(), true};
    outcome.stored =
        commitWithRow(DrawJournal::presetRemoved, pool, {winner}, transaction, outcome.messages);
    return outcome;
}

bool PresetWinners::commitWithRow(const QString &kind, PoolKind pool,
                                  const QList<JournalWinner> &presets,
                                  DrawStore::Transaction &transaction, Messages &messages)
{
    // The row's level is the one the change leaves the preset at.
    StoreStatus status =
        DrawJournal(m_store).appendPoolChange(kind, pool, presets.constLast().level, presets);
    if (status)
        status = transaction.commit();
    if (!status)
        messages += StoreMessages::direct(status.error());
    return status.ok();
}
