#include "stage/PhotoDraw.h"

#include "app/Settings.h"
#include "stage/PictureLoader.h"
#include "stage/SoundPlayer.h"
#include "stage/StageModel.h"
#include "store/StoreMessages.h"

#include <QFileInfo>

PhotoDraw::PhotoDraw(DrawStore &store, StageModel &model, RandomSource &random)
    : m_store(store)
    , m_model(model)
    , m_sampler(store, PoolSampler::Pool::Photos, random)
    , m_congratulation(model)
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
    const StoreResult<QStringList> files = m_store.photoFilenames();
    if (!files.ok())
        return;
    auto cancel = std::make_shared<std::atomic_bool>(false);
    m_warmUpCancel = cancel;
    m_warmUpPool.start([cache = m_scrollCache, files = files.value(), box,
                        fill = m_model.photoFill(), cancel] {
        for (const QString &file : files) {
            if (cancel->load(std::memory_order_relaxed))
                return;
            if (cache.lookup(file, box, fill).isEmpty())
                PictureLoader::decode(file, box, fill, cache);
        }
        cache.trim(ScrollCache::copiesFor(files.size()));
    });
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
    std::optional<Prepared> current = std::exchange(m_prepared, std::nullopt);
    if (!current || !stillFits(*current, count)) {
        StoreResult<Prepared> fresh = prepare(count);
        if (!fresh.ok())
            return StoreMessages::runQuery(fresh.error());
        current = std::move(fresh.value());
    }
    show(*current);
    // Decode the next pick while this one is on screen; a failure is reported by the next tick.
    if (StoreResult<Prepared> next = prepare(count); next.ok())
        m_prepared = std::move(next.value());
    return {};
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
    StoreResult<QList<PhotoRow>> rows = m_store.photosByIds(ids.value());
    if (!rows.ok())
        return rows.error();
    if (const StoreResult<PoolStamp> stamp = m_store.changeStamp(); stamp.ok())
        prepared.stamp = stamp.value();
    prepared.rows = std::move(rows.value());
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

void PhotoDraw::show(Prepared &prepared)
{
    QString names;
    for (qsizetype i = 0; i < prepared.rows.size(); ++i) {
        const PhotoRow &row = prepared.rows[i];
        if (QFileInfo::exists(row.filename)) {
            if (!names.isEmpty())
                names += QLatin1Char('\r');
            names += row.name;
            // A picture that cannot be decoded leaves the slot as it was.
            const QImage picture = prepared.pictures[i].result();
            if (!picture.isNull())
                m_model.setSlotPicture(int(i), picture);
        }
        m_slots[i] = {row.id, row.name};
    }
    m_model.setNamesLine(names);
    m_picked = int(prepared.rows.size());
}

Messages PhotoDraw::injectPreset(const QString &level)
{
    const StoreResult<QList<PresetPhoto>> pending = m_store.pendingPresetPhotos(level);
    if (!pending.ok())
        return StoreMessages::runQuery(pending.error());
    if (pending.value().isEmpty())
        return {};
    const PresetPhoto preset = pending.value().constFirst();
    if (!QFileInfo::exists(preset.filename))
        return {}; // stays pending

    Messages messages;
    const StoreResult<QList<PhotoIdName>> entries = m_store.photosByFilename(preset.filename);
    if (!entries.ok())
        return StoreMessages::runQuery(entries.error());
    Slot winner;
    if (entries.value().size() == 1) {
        winner = {entries.value().constFirst().id, entries.value().constFirst().name};
        if (StoreStatus set = m_store.setPhotoLevelByFilename(level, preset.filename); !set.ok())
            messages += StoreMessages::runStatement(set.error());
    } else {
        winner.name = nameFromPath(preset.filename);
        const StoreStatus inserted =
            m_store.insertWinnerPhoto(winner.name, level, preset.md5, preset.filename);
        if (!inserted.ok())
            messages += StoreMessages::runStatement(inserted.error());
        const StoreResult<QList<qint64>> ids = m_store.photoIdsByFilename(preset.filename);
        if (!ids.ok())
            return messages + StoreMessages::runQuery(ids.error());
        if (ids.value().size() != 1)
            return messages; // stays pending
        winner.id = ids.value().constFirst();
    }
    if (StoreStatus done = m_store.markPresetPhotoDone(preset.filename); !done.ok())
        messages += StoreMessages::runStatement(done.error());

    // A preset picture that cannot be decoded still wins; slot 1 keeps what it showed.
    const QImage picture =
        PictureLoader::decode(preset.filename, m_model.slotBox(), m_model.photoFill());
    if (!picture.isNull())
        m_model.setSlotPicture(0, picture);
    m_slots[0] = winner;
    m_picked = std::max(m_picked, 1);
    rebuildNamesLine();
    return messages;
}

QString PhotoDraw::nameFromPath(const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

void PhotoDraw::rebuildNamesLine()
{
    QStringList names;
    for (int i = 0; i < m_picked; ++i)
        names.append(m_slots[i].name);
    m_model.setNamesLine(names.join(QLatin1Char('\r')));
}

CandidateDraw::RecordOutcome PhotoDraw::recordWinners(const QString &level)
{
    if (m_picked == 0)
        return {};
    QList<qint64> ids;
    for (int i = 0; i < m_picked; ++i)
        ids.append(m_slots[i].id);
    const StoreStatus recorded = m_store.recordPhotoWinners(level, ids);
    return {{}, recorded.ok()};
}

void PhotoDraw::congratulate(const QString &level)
{
    const QString pre = m_settings ? m_settings->congratulationPre() : QStringLiteral("恭喜");
    const QString middle = m_settings ? m_settings->congratulationMiddle() : QStringLiteral("获得");
    const QString text = Congratulation::compose(pre, m_model.namesLine(), middle, level,
                                                 m_options.showName, m_options.showLevel);
    const SoundPlayer *player = m_player;
    // A player that has never played a file never reports "stopped": the line then flashes on
    // until the next clear step.
    m_congratulation.start(text, m_options.look,
                           [player] { return player != nullptr && player->isStopped(); });
}

void PhotoDraw::clearShown()
{
    m_congratulation.stop();
    m_prepared.reset();
    // Nothing is on screen after a clear: a stop before the next tick records no one.
    m_slots = {};
    m_picked = 0;
    // Re-read a pool the last stop changed now, not on the first tick of the next scroll.
    m_sampler.pick(0);
}
