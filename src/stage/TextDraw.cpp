#include "stage/TextDraw.h"

#include "stage/StageModel.h"
#include "store/StoreMessages.h"

#include <QCoreApplication>

namespace {
QString trDraw(const char *text)
{
    return QCoreApplication::translate("TextDraw", text);
}
} // namespace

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
    const StoreResult<QList<qint64>> ids = m_sampler.pick(PoolSampler::textPickSize(count));
    if (!ids.ok())
        return StoreMessages::runQuery(ids.error());
    StoreResult<QList<TextRow>> rows = m_store.textRowsByIds(ids.value());
    if (!rows.ok())
        return StoreMessages::runQuery(rows.error());
    m_shown = std::move(rows.value());
    QStringList lines;
    for (const TextRow &row : m_shown)
        lines.append(row.text);
    showLines(lines);
    return {};
}

void TextDraw::showLines(const QStringList &lines)
{
    m_model.setStageFont(m_fontName, m_fontSize, m_fontColor);
    m_model.setStageLines(lines, StageModel::TextFlow::Candidates);
    m_model.finishPick();
}

CandidateDraw::StopRecord TextDraw::writeStop(const QString &level)
{
    StopRecord record;
    if (const StoreResult<PoolStamp> stamp = m_store.changeStamp(); stamp.ok())
        record.stampBefore = stamp.value();
    bool failed = false;
    const std::optional<Winner> preset = injectPreset(level, record.messages, failed);
    if (failed)
        return record;
    // The preset takes the first line; the entry that line showed stays in the pool.
    const qsizetype skip = preset && !m_shown.isEmpty() ? 1 : 0;
    QList<qint64> ids;
    if (preset)
        record.winners.append(*preset);
    for (qsizetype i = skip; i < m_shown.size(); ++i) {
        ids.append(m_shown[i].id);
        record.winners.append({m_shown[i].id, m_shown[i].text, false});
    }
    const StoreResult<qint64> written = m_store.recordPoolTexts(level, ids);
    if (!written.ok()) {
        record.messages += StoreMessages::runStatement(written.error());
        return record;
    }
    // An entry deleted or drawn elsewhere during the scroll cannot be recorded as shown.
    if (written.value() != ids.size()) {
        record.messages.append(Message::plain(
            trDraw("An entry on screen is no longer in the draw (it was changed elsewhere).")));
        return record;
    }
    record.written = true;
    return record;
}

std::optional<CandidateDraw::Winner> TextDraw::injectPreset(const QString &level,
                                                            Messages &messages, bool &failed)
{
    const StoreResult<std::optional<QString>> next = m_store.nextPendingPresetText(level);
    if (!next.ok()) {
        // No preset this time; the stop goes on with what is on screen.
        messages += StoreMessages::runQuery(next.error());
        return std::nullopt;
    }
    if (!next.value())
        return std::nullopt;
    const QString text = *next.value();
    const StoreResult<qint64> existing = m_store.countTexts(text);
    if (!existing.ok()) {
        messages += StoreMessages::runQuery(existing.error());
        return std::nullopt;
    }
    const StoreStatus written = existing.value() > 0 ? m_store.setTextLevel(level, text)
                                                     : m_store.insertWinnerText(text, level);
    const StoreStatus done = written ? m_store.markPresetTextDone(text) : written;
    if (!done.ok()) {
        messages += StoreMessages::runStatement(done.error());
        failed = true;
        return std::nullopt;
    }
    return Winner{0, text, true};
}

void TextDraw::reveal(const StopRecord &record)
{
    QStringList lines;
    bool presetShown = false;
    for (const Winner &winner : record.winners) {
        lines.append(winner.name);
        presetShown = presetShown || winner.preset;
    }
    showLines(lines);
    QList<qint64> ids;
    for (const Winner &winner : record.winners) {
        if (!winner.preset)
            ids.append(winner.id);
    }
    const StoreResult<PoolStamp> after = m_store.changeStamp();
    // A preset marks every entry with its text: read the pool again rather than guess.
    if (presetShown || !record.stampBefore || !after.ok()) {
        m_sampler.invalidate();
        m_sampler.refreshInBackground();
    } else {
        m_sampler.removeWinners(ids, *record.stampBefore, after.value());
    }
    m_shown.clear();
    for (const Winner &winner : record.winners)
        m_shown.append({winner.id, winner.name});
}

void TextDraw::clearShown()
{
    m_shown.clear();
    m_sampler.refreshInBackground();
}
