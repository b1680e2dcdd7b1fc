#include "stage/PhotoDraw.h"

#include "base/PictureLoader.h"
#include "base/Settings.h"
#include "context/StoreMessages.h"
#include "stage/SoundPlayer.h"
#include "stage/StageModel.h"
#include "stage/StopRecording.h"
#include "store/EligiblePool.h"
#include "store/PhotoEntryName.h"
#include "store/PhotoStore.h"
#include "store/PresetStore.h"
#include "store/WinnerStore.h"

#include <QFileInfo>

PhotoDraw::PhotoDraw(DrawStore &store, StageModel &model, RandomSource &random)
    : m_store(store), m_model(model), m_sampler(store, PoolSampler::Pool::Photos, random),
      m_mask(store, PoolKind::Photos), m_congratulation(model)
{
    m_warmUpPool.setMaxThreadCount(1);
    // Idle priority: the warm-up never takes the processor from the scroll or the user interface.
    m_warmUpPool.setThreadPriority(QThread::IdlePriority);
}

PhotoDraw::~PhotoDraw()
{
    stopScrollCacheWarmUp();
}

void PhotoDraw::setScrollCacheFolder(const QString &folder)
{
    stopScrollCacheWarmUp();
    m_scrollCache = ScrollCache(folder);
    m_warmedFrame.reset();
}

void PhotoDraw::warmScrollCache()
{
    stopScrollCacheWarmUp();
    const QSize box = m_model.slotBox();
    if (!m_scrollCache.isEnabled() || box.isEmpty())
        return;
    m_warmedFrame = std::pair(box, m_model.photoFill());
    // Winners are warmed too: a reset brings them back into the scroll.
    const StoreResult<QStringList> files = m_store.photos().photoFilenames();
    if (!files.ok())
        return;
    auto cancel = std::make_shared<std::atomic_bool>(false);
    m_warmUpCancel = cancel;
    m_warmUpPool.start(
        [cache = m_scrollCache, files = files.value(), box, fill = m_model.photoFill(), cancel] {
            for (const QString &file : files) {
                if (cancel->load(std::memory_order_relaxed))
                    return;
                if (cache.lookup(file, box, fill).isEmpty())
                    PictureLoader::decode(file, box, fill, cache);
            }
            cache.trim(ScrollCache::copiesFor(files.size()));
        });
}

void PhotoDraw::setRule(const AwardLevelStore::LevelSettings &rule)
{
    CandidateDraw::setRule(rule);
    if (EligiblePool::ruleOf(rule) == m_sampler.rule())
        return;
    m_sampler.setRule(rule);
    // The picks decoded ahead came from the pool of another rule.
    m_ahead.clear();
}

void PhotoDraw::setMasked(bool on)
{
    if (on == m_mask.isOn())
        return;
    m_mask.setOn(on);
    // The picks decoded ahead carry their names as they were to be shown.
    m_ahead.clear();
}

void PhotoDraw::stopScrollCacheWarmUp()
{
    if (m_warmUpCancel)
        m_warmUpCancel->store(true, std::memory_order_relaxed);
    m_warmUpPool.clear();
    m_warmUpPool.waitForDone();
    m_warmUpCancel.reset();
}

Messages PhotoDraw::showNewPick(int count)
{
    count = std::clamp(count, 0, slotCount);
    if (!m_ahead.empty() && !stillFits(m_ahead.front(), count))
        m_ahead.clear();
    if (m_ahead.empty()) {
        StoreResult<Prepared> fresh = prepare(count);
        if (!fresh.ok())
            return StoreMessages::runQuery(fresh.error());
        m_ahead.push_back(std::move(fresh.value()));
    }
    Prepared current = std::move(m_ahead.front());
    m_ahead.pop_front();
    show(current);
    // Decode the next picks while this one is on screen; a failure is reported by a later tick.
    prepareAhead(count);
    return {};
}

void PhotoDraw::prepareAhead(int count)
{
    while (m_ahead.size() < picksAhead) {
        StoreResult<Prepared> next = prepare(count);
        if (!next.ok())
            return;
        m_ahead.push_back(std::move(next.value()));
    }
}

StoreResult<PhotoDraw::Prepared> PhotoDraw::prepare(int count)
{
    Prepared prepared;
    prepared.count = count;
    prepared.box = m_model.slotBox();
    prepared.fill = m_model.photoFill();
    // The scroll only reads copies: writing them would slow the first pass more than they speed
    // it up. The idle warm-up makes them, for each new frame size.
    if (m_scrollCache.isEnabled() && m_warmedFrame != std::pair(prepared.box, prepared.fill))
        warmScrollCache();
    const StoreResult<QList<qint64>> ids = m_sampler.pick(count);
    if (!ids.ok())
        return ids.error();
    StoreResult<QList<PhotoRow>> rows = m_store.photos().photosByIds(ids.value());
    if (!rows.ok())
        return rows.error();
    QList<qint64> rowIds;
    QStringList names;
    for (const PhotoRow &row : std::as_const(rows.value())) {
        rowIds.append(row.id);
        names.append(row.name);
    }
    StoreResult<QStringList> shown = m_mask.shown(rowIds, names);
    if (!shown.ok())
        return shown.error();
    if (const StoreResult<PoolStamp> stamp = m_store.changeStamp(); stamp.ok())
        prepared.stamp = stamp.value();
    prepared.rows = std::move(rows.value());
    prepared.shown = std::move(shown.value());
    for (const PhotoRow &row : prepared.rows)
        prepared.pictures.append(PictureLoader::decodeAsync(row.filename, prepared.box,
                                                            prepared.fill, m_scrollCache,
                                                            PictureLoader::CacheUse::ReadOnly));
    return prepared;
}

bool PhotoDraw::stillFits(const Prepared &prepared, int count)
{
    if (prepared.count != count || prepared.box != m_model.slotBox() ||
        prepared.fill != m_model.photoFill() || !prepared.stamp)
        return false;
    // Someone changed the pool since the pick was made: pick again.
    const StoreResult<PoolStamp> now = m_store.changeStamp();
    return now.ok() && now.value() == *prepared.stamp;
}

void PhotoDraw::prepareFirstPick(int count)
{
    count = std::clamp(count, 0, slotCount);
    if (!m_ahead.empty() && !stillFits(m_ahead.front(), count))
        m_ahead.clear();
    prepareAhead(count);
}

void PhotoDraw::show(Prepared &prepared)
{
    const int count = int(prepared.rows.size());
    for (int i = 0; i < count; ++i) {
        const PhotoRow &row = prepared.rows[i];
        // A picture that is missing or cannot be decoded still shows who it is: a plain tile
        // with the name, so that nobody is recorded unseen.
        const QImage picture = prepared.pictures[i].result();
        m_model.setSlot(i, picture, prepared.shown[i]);
        m_slots[i] = {row.id, row.name, row.filename, prepared.shown[i]};
    }
    for (int i = count; i < slotCount; ++i) {
        m_model.clearSlot(i);
        m_slots[i] = {};
    }
    m_picked = count;
    m_requested = prepared.count;
    m_model.finishPick();
}

CandidateDraw::StopRecord PhotoDraw::writeStop(const QString &level)
{
    StopRecord record;
    m_revealedPreset.reset();
    if (!StopRecording::noteStampBefore(m_store, record))
        return record;
    bool failed = false;
    const std::optional<Slot> preset = injectPreset(level, record.messages, failed);
    if (failed)
        return record;
    const QList<int> taken = preset ? slotsTakenBy(preset->id) : QList<int>{};
    if (preset)
        record.winners.append({preset->id, preset->name, true, preset->shown});
    for (int i = 0; i < m_picked; ++i) {
        if (!taken.contains(i))
            record.winners.append({m_slots[i].id, m_slots[i].name, false, m_slots[i].shown});
    }
    m_presetSlot = taken.isEmpty() ? m_picked : taken.constFirst();
    StopRecording::writeDrawn(record, m_store, PoolKind::Photos, level, rule().repeatWinners);
    if (record.written)
        m_revealedPreset = preset;
    return record;
}

QList<int> PhotoDraw::slotsTakenBy(qint64 presetEntry) const
{
    // A slot that shows the preset's own entry is the preset's: that entry has already won
    // through it.
    QList<int> taken;
    for (int i = 0; i < m_picked; ++i) {
        if (m_slots[i].id == presetEntry)
            taken.append(i);
    }
    // Otherwise the preset takes slot 1 of a full pick, and the photo that slot showed stays in
    // the pool; a pick cut short by a small pool leaves the preset a slot of its own.
    if (taken.isEmpty() && m_picked > 0 && m_picked >= m_requested)
        taken.append(0);
    return taken;
}

std::optional<PhotoDraw::Slot> PhotoDraw::injectPreset(const QString &level, Messages &messages,
                                                       bool &failed)
{
    const StoreResult<QList<PresetPhoto>> pending = m_store.presets().pendingPresetPhotos(level);
    if (!pending.ok()) {
        // A failed statement has undone the whole stop.
        messages += StoreMessages::runQuery(pending.error());
        failed = true;
        return std::nullopt;
    }
    if (pending.value().isEmpty())
        return std::nullopt;
    const PresetPhoto preset = pending.value().constFirst();
    if (!QFileInfo::exists(preset.filename))
        return std::nullopt; // stays pending
    // A preset the level's rule does not let win stays pending: it never wins past the rule.
    const StoreResult<bool> allowed =
        EligiblePool::allowsPreset(m_store.database(), PoolKind::Photos, rule(), preset.filename,
                                   EligiblePool::Unlisted::GroupChecked);
    if (!allowed.ok()) {
        messages += StoreMessages::runQuery(allowed.error());
        failed = true;
        return std::nullopt;
    }
    if (!allowed.value())
        return std::nullopt;

    const StoreResult<QList<PhotoIdName>> entries =
        m_store.photos().photosByFilename(preset.filename);
    if (!entries.ok()) {
        messages += StoreMessages::runQuery(entries.error());
        failed = true;
        return std::nullopt;
    }
    const auto writeFailed = [&](const SqlError &error) {
        messages += StoreMessages::runStatement(error);
        failed = true;
        return std::nullopt;
    };
    Slot winner{0, {}, preset.filename, {}};
    if (entries.value().size() == 1) {
        winner.id = entries.value().constFirst().id;
        winner.name = entries.value().constFirst().name;
        if (StoreStatus set = m_store.winners().setPhotoLevelByFilename(level, preset.filename);
            !set.ok())
            return writeFailed(set.error());
    } else {
        winner.name = PhotoEntryName::fromPath(preset.filename);
        const StoreStatus inserted =
            m_store.winners().insertWinnerPhoto(winner.name, level, preset.md5, preset.filename);
        if (!inserted.ok())
            return writeFailed(inserted.error());
        const StoreResult<QList<qint64>> ids = m_store.photos().photoIdsByFilename(preset.filename);
        if (!ids.ok())
            return writeFailed(ids.error());
        if (ids.value().size() != 1)
            return std::nullopt; // stays pending; the inserted entry rolls back with the stop
        winner.id = ids.value().constFirst();
    }
    if (StoreStatus done = m_store.presets().markPresetPhotoDone(preset.filename); !done.ok())
        return writeFailed(done.error());
    // A preset that is an entry of a staff list shows masked like the photos around it.
    const StoreResult<QStringList> shown = m_mask.shown({winner.id}, {winner.name});
    if (!shown.ok()) {
        messages += StoreMessages::runQuery(shown.error());
        failed = true;
        return std::nullopt;
    }
    winner.shown = shown.value().constFirst();
    return winner;
}

void PhotoDraw::reveal(const StopRecord &record)
{
    if (m_revealedPreset) {
        // A preset picture that cannot be decoded still wins and shows as a tile with its name.
        const QImage picture = PictureLoader::decode(m_revealedPreset->filename, m_model.slotBox(),
                                                     m_model.photoFill());
        m_model.setSlot(m_presetSlot, picture, m_revealedPreset->shown);
        m_slots[m_presetSlot] = *m_revealedPreset;
        m_picked = std::max(m_picked, m_presetSlot + 1);
        m_model.finishPick();
    }
    StopRecording::updatePool(m_sampler, m_store, record);
    m_revealedPreset.reset();
    m_ahead.clear();
}

void PhotoDraw::congratulate(const QString &level, bool withSound)
{
    const QString pre = m_settings ? m_settings->congratulationPre() : QStringLiteral("恭喜");
    const QString middle = m_settings ? m_settings->congratulationMiddle() : QStringLiteral("获得");
    QStringList names;
    for (int i = 0; i < m_picked; ++i)
        names.append(m_slots[i].shown);
    const QStringList lines =
        m_picked > Congratulation::mostNamed
            ? Congratulation::composeBatch(m_picked, level, m_options.showLevel)
            : Congratulation::compose(pre, names, middle, level, m_options.showName,
                                      m_options.showLevel);
    const SoundPlayer *player = m_player;
    m_congratulation.start(
        lines, m_options.look,
        [player, withSound](qint64 elapsedMs) {
            if (withSound && player != nullptr)
                return player->isStopped();
            return elapsedMs >= Congratulation::silentMs;
        },
        m_picked > Congratulation::mostNamed ? StageModel::TextFlow::Banner
                                             : StageModel::TextFlow::Congratulation);
}

void PhotoDraw::clearShown()
{
    m_congratulation.stop();
    // Nothing is on screen after a clear: a stop before the next pick records no one.
    m_slots = {};
    m_picked = 0;
    m_model.clearPhotoSlots();
    m_model.setStageLines({}, StageModel::TextFlow::Candidates);
    m_sampler.refreshInBackground();
}
