#pragma once

#include "stage/CandidateDraw.h"
#include "stage/PoolSampler.h"
#include "stage/StageMask.h"
#include "stage/StageModel.h"
#include "store/TextStore.h"

#include <QColor>

class RandomSource;
class StageModel;

// The text draw: lines of text scroll on the stage, one candidate per line; at the stop the
// lines on screen become winners.
class TextDraw : public CandidateDraw {
public:
    TextDraw(DrawStore &store, StageModel &model, RandomSource &random);

    // The stage text's font for the lines.
    void setFont(const QString &name, int pointSize, const QColor &color);
    // Names and phone numbers partly hidden on the stage from the next pick on.
    void setMasked(bool on) { m_mask.setOn(on); }

    Messages showNewPick(int count) override;
    int shownCount() const override { return int(m_shown.size()); }
    StopRecord writeStop(const QString &level) override;
    void reveal(const StopRecord &record) override;
    void clearShown() override;
    void refreshPool() override { m_sampler.refreshInBackground(); }
    std::optional<qint64> poolSize() const override
    {
        return m_sampler.isLoaded() ? std::optional<qint64>(m_sampler.poolSize()) : std::nullopt;
    }
    void setRule(const AwardLevelStore::LevelSettings &rule) override;
    StoreResult<qint64> currentPoolSize() override { return m_sampler.currentSize(); }

    // The candidates on screen, in line order, with their full texts.
    const QList<TextRow> &shown() const { return m_shown; }
    PoolSampler &sampler() { return m_sampler; }

private:
    // The level's next pending preset, written as its winner; `entries` are the pool entries
    // that won through it.
    std::optional<Winner> injectPreset(const QString &level, QList<qint64> &entries,
                                       Messages &messages, bool &failed);
    // The lines on screen whose entries do not win beside the preset.
    QList<qsizetype> linesTakenBy(const QList<qint64> &presetEntries) const;
    void showLines(const QStringList &lines,
                   StageModel::TextFlow flow = StageModel::TextFlow::Candidates,
                   const QString &level = QString());

    DrawStore &m_store;
    StageModel &m_model;
    PoolSampler m_sampler;
    StageMask m_mask;
    QString m_fontName;
    int m_fontSize = 60;
    QColor m_fontColor = Qt::black;
    QList<TextRow> m_shown;
    QStringList m_lines; // what the stage shows of m_shown
    QString m_stopLevel; // the level of the last stop written
    int m_pickSize = 0;  // the lines the last pick asked for
};
