#pragma once

#include "base/ScrollCache.h"
#include "stage/CandidateDraw.h"
#include "stage/Congratulation.h"
#include "stage/DrawBatch.h"
#include "stage/PoolSampler.h"
#include "stage/StageMask.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"

#include <QFuture>
#include <QImage>
#include <QSize>
#include <QThreadPool>
#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <optional>

class RandomSource;
class Settings;
class SoundPlayer;
class StageModel;

// The photo draw: one to 24 photos scroll in the stage's slots, each with its name under it;
// at the stop they become winners, and the congratulation grows and flashes while the result
// sound plays. A photo whose picture cannot be read still shows, as a tile with its name. The next
// two picks' pictures are decoded on worker threads while the current one is on screen, from
// scroll-size copies once a scroll cache folder is set. The scroll only reads copies; they are
// made by a warm-up that runs when the processor is otherwise idle.
class PhotoDraw : public CandidateDraw {
public:
    static constexpr int slotCount = DrawBatch::mostPhotos;

    struct CongratulationOptions {
        bool showName = true;
        bool showLevel = true;
        Congratulation::Look look;
    };

    PhotoDraw(DrawStore &store, StageModel &model, RandomSource &random);
    ~PhotoDraw() override;

    // Where scroll-size copies of the photos are kept (created on demand); empty: none are.
    void setScrollCacheFolder(const QString &folder);
    QString scrollCacheFolder() const { return m_scrollCache.folder(); }
    // Makes the missing copies of every photo for the slots' present frame, in the background
    // on one thread that runs only when the processor has nothing else to do, so that the first
    // scroll is already fast. Call it when a photo draw is shown or its photos change; it
    // replaces a warm-up still running. The first tick for a new frame size starts it anyway.
    // Nothing without a scroll cache folder.
    void warmScrollCache();
    // Cancels a running warm-up and waits for the copy in hand (a few milliseconds).
    void stopScrollCacheWarmUp();
    // Waits until the warm-up has made its copies or was cancelled; false on timeout.
    bool waitForScrollCacheWarmUp(int msecs = -1) { return m_warmUpPool.waitForDone(msecs); }

    // Where the congratulation's texts are read, at the moment they are shown.
    void setSettings(const Settings *settings) { m_settings = settings; }
    // The congratulation ends when this player has stopped.
    void setSoundPlayer(const SoundPlayer *player) { m_player = player; }
    void setCongratulationOptions(const CongratulationOptions &options) { m_options = options; }
    // Names and phone numbers partly hidden on the stage from the next pick on.
    void setMasked(bool on);

    Messages showNewPick(int count) override;
    int shownCount() const override { return m_picked; }
    StopRecord writeStop(const QString &level) override;
    void reveal(const StopRecord &record) override;
    void congratulate(const QString &level, bool withSound) override;
    bool isCongratulating() const override { return m_congratulation.isRunning(); }
    void clearShown() override;
    void refreshPool() override { m_sampler.refreshInBackground(); }
    std::optional<qint64> poolSize() const override
    {
        return m_sampler.isLoaded() ? std::optional<qint64>(m_sampler.poolSize()) : std::nullopt;
    }
    void setRule(const AwardLevelStore::LevelSettings &rule) override;
    StoreResult<qint64> currentPoolSize() override { return m_sampler.currentSize(); }
    void prepareFirstPick(int count) override;

    // What the slots hold (0-based) and how many were picked.
    int pickedCount() const { return m_picked; }
    qint64 slotId(int slot) const { return m_slots[slot].id; }
    QString slotName(int slot) const { return m_slots[slot].name; }
    QString slotFilename(int slot) const { return m_slots[slot].filename; }
    Congratulation &congratulation() { return m_congratulation; }
    PoolSampler &sampler() { return m_sampler; }

private:
    struct Slot {
        qint64 id = 0;
        QString name;
        QString filename;
        QString shown; // the name as the stage shows it
    };
    struct Prepared {
        int count = 0;
        QSize box;
        bool fill = false;
        std::optional<PoolStamp> stamp;
        QList<PhotoRow> rows;
        QStringList shown; // the rows' names as the stage shows them
        QList<QFuture<QImage>> pictures;
    };

    StoreResult<Prepared> prepare(int count);
    bool stillFits(const Prepared &prepared, int count);
    // Starts picks until `picksAhead` are decoding.
    void prepareAhead(int count);
    void show(Prepared &prepared);
    std::optional<Slot> injectPreset(const QString &level, Messages &messages, bool &failed);
    // The slots whose photos do not win beside the preset.
    QList<int> slotsTakenBy(qint64 presetEntry) const;

    DrawStore &m_store;
    StageModel &m_model;
    PoolSampler m_sampler;
    StageMask m_mask;
    Congratulation m_congratulation;
    const Settings *m_settings = nullptr;
    const SoundPlayer *m_player = nullptr;
    ScrollCache m_scrollCache;
    QThreadPool m_warmUpPool;
    std::shared_ptr<std::atomic_bool> m_warmUpCancel;
    std::optional<std::pair<QSize, bool>> m_warmedFrame; // box and fill of the last warm-up
    CongratulationOptions m_options;
    std::array<Slot, slotCount> m_slots;
    int m_picked = 0;
    int m_requested = 0;                  // the photos the last pick asked for
    int m_presetSlot = 0;                 // where the reveal shows the stop's preset
    std::optional<Slot> m_revealedPreset; // written by the stop, shown by the reveal
    // The next picks, oldest first, decoding while the one on screen shows: each has two ticks'
    // time, so that a tick does not wait for pictures on a busy machine.
    static constexpr std::size_t picksAhead = 2;
    std::deque<Prepared> m_ahead;
};
