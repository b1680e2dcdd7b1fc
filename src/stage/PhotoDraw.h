#pragma once

#include "stage/CandidateDraw.h"
#include "stage/Congratulation.h"
#include "stage/PoolSampler.h"
#include "store/DrawStore.h"

#include <QFuture>
#include <QImage>
#include <QSize>
#include <array>
#include <optional>

class RandomSource;
class Settings;
class SoundPlayer;
class StageModel;

// The photo draw: one to six photos scroll in the stage's slots; at the stop they become
// winners, and the congratulation grows and flashes while the result sound plays. The next
// pick's pictures are decoded on worker threads while the current one is on screen.
class PhotoDraw : public CandidateDraw {
public:
    static constexpr int slotCount = 6;

    struct CongratulationOptions {
        bool showName = true;
        bool showLevel = true;
        Congratulation::Look look;
    };

    PhotoDraw(DrawStore &store, StageModel &model, RandomSource &random);

    // Where the congratulation's texts are read, at the moment they are shown.
    void setSettings(const Settings *settings) { m_settings = settings; }
    // The congratulation ends when this player has stopped.
    void setSoundPlayer(const SoundPlayer *player) { m_player = player; }
    void setCongratulationOptions(const CongratulationOptions &options) { m_options = options; }

    Messages showNewPick(int count) override;
    Messages injectPreset(const QString &level) override;
    RecordOutcome recordWinners(const QString &level) override;
    void congratulate(const QString &level) override;
    void clearShown() override;

    // What the slots hold (0-based) and how many were picked.
    int pickedCount() const { return m_picked; }
    qint64 slotId(int slot) const { return m_slots[slot].id; }
    QString slotName(int slot) const { return m_slots[slot].name; }
    Congratulation &congratulation() { return m_congratulation; }

private:
    struct Slot {
        qint64 id = 0;
        QString name;
    };
    struct Prepared {
        int count = 0;
        QSize box;
        bool fill = false;
        std::optional<PoolStamp> stamp;
        QList<PhotoRow> rows;
        QList<QFuture<QImage>> pictures;
    };

    StoreResult<Prepared> prepare(int count);
    bool stillFits(const Prepared &prepared, int count);
    void show(Prepared &prepared);
    void rebuildNamesLine();
    static QString nameFromPath(const QString &path);

    DrawStore &m_store;
    StageModel &m_model;
    PoolSampler m_sampler;
    Congratulation m_congratulation;
    const Settings *m_settings = nullptr;
    const SoundPlayer *m_player = nullptr;
    CongratulationOptions m_options;
    std::array<Slot, slotCount> m_slots;
    int m_picked = 0;
    std::optional<Prepared> m_prepared;
};
