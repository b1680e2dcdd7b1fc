#include "stage/TextDraw.h"

#include "stage/LineSplit.h"
#include "stage/StageModel.h"
#include "store/DrawStore.h"
#include "store/StoreMessages.h"

TextDraw::TextDraw(DrawStore &store, StageModel &model, RandomSource &random)
    : m_store(store)
    , m_model(model)
    , m_sampler(store, PoolSampler::Pool::Texts, random)
{
}

void TextDraw::setFont(const QString &name, int pointSize, const QColor &color)
{
    m_fontName = name;
    m_fontSize = pointSize;
    m_fontColor = color;
}

Messages TextDraw::showNewPick(int count)
{
    m_model.setBigLabelFont(m_fontName, m_fontSize, m_fontColor);
    const StoreResult<QList<qint64>> ids = m_sampler.pick(PoolSampler::textPickSize(count));
    if (!ids.ok()) {
        // The label shows what went wrong; the next tick tries again.
        m_model.setBigLabelText(ids.error().engineText);
        return {};
    }
    const StoreResult<QStringList> texts = m_store.textsByIds(ids.value());
    if (!texts.ok()) {
        m_model.setBigLabelText(texts.error().engineText);
        return {};
    }
    QString label;
    const QStringList &rows = texts.value();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        label += rows[i];
        if (i + 1 < rows.size() && !label.isEmpty())
            label += QLatin1Char('\r');
    }
    m_model.setBigLabelText(label);
    return {};
}

Messages TextDraw::injectPreset(const QString &level)
{
    const StoreResult<std::optional<QString>> next = m_store.nextPendingPresetText(level);
    if (!next.ok())
        return StoreMessages::runQuery(next.error());
    if (!next.value())
        return {};
    const QString text = *next.value();

    const StoreResult<qint64> existing = m_store.countTexts(text);
    if (!existing.ok())
        return StoreMessages::runQuery(existing.error());
    Messages messages;
    const StoreStatus written = existing.value() > 0 ? m_store.setTextLevel(level, text)
                                                     : m_store.insertWinnerText(text, level);
    if (!written.ok())
        messages += StoreMessages::runStatement(written.error());
    if (StoreStatus done = m_store.markPresetTextDone(text); !done.ok())
        messages += StoreMessages::runStatement(done.error());

    QStringList lines = LineSplit::split(m_model.bigLabelText());
    if (!lines.isEmpty()) {
        lines[0] = text;
        m_model.setBigLabelText(LineSplit::join(lines));
    }
    return messages;
}

CandidateDraw::RecordOutcome TextDraw::recordWinners(const QString &level)
{
    RecordOutcome outcome;
    for (const QString &line : LineSplit::split(m_model.bigLabelText())) {
        const StoreResult<qint64> existing = m_store.countTexts(line);
        if (!existing.ok()) {
            // This line stays unrecorded; the others still count.
            outcome.messages += StoreMessages::runQuery(existing.error());
            continue;
        }
        const bool addRow = existing.value() == 0 && !line.trimmed().isEmpty();
        const StoreStatus written =
            addRow ? m_store.insertWinnerText(line, level) : m_store.setTextLevel(level, line);
        if (!written.ok())
            outcome.messages += StoreMessages::runStatement(written.error());
    }
    return outcome;
}

void TextDraw::clearShown()
{
    // Re-read a pool the last stop changed now, not on the first tick of the next scroll.
    m_sampler.pick(0);
}
