#pragma once

#include "stage/CandidateDraw.h"
#include "stage/PoolSampler.h"

#include <QColor>

class DrawStore;
class RandomSource;
class StageModel;

// The text draw: lines of text scroll in the big label; at the stop they become winners.
class TextDraw : public CandidateDraw {
public:
    TextDraw(DrawStore &store, StageModel &model, RandomSource &random);

    // The big label's font for the lines.
    void setFont(const QString &name, int pointSize, const QColor &color);

    Messages showNewPick(int count) override;
    Messages injectPreset(const QString &level) override;
    RecordOutcome recordWinners(const QString &level) override;
    void clearShown() override;

private:
    DrawStore &m_store;
    StageModel &m_model;
    PoolSampler m_sampler;
    QString m_fontName;
    int m_fontSize = 60;
    QColor m_fontColor = Qt::black;
};
