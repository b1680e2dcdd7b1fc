#include "stage/TextDraw.h"

#include "context/StoreMessages.h"
#include "stage/StageModel.h"
#include "stage/StopRecording.h"
#include "store/DrawJournal.h"
#include "store/EligiblePool.h"
#include "store/PresetStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"

TextDraw::TextDraw(DrawStore &store, StageModel &model, RandomSource &random)
    : m_store(store), m_model(model), m_sampler(store, PoolSampler::Pool::Texts, random),
      m_mask(store, PoolKind::Texts)
{
}

void TextDraw::setRule(const AwardLevelStore::LevelSettings &rule)
{
    CandidateDraw::setRule(rule);
    m_sampler.setRule(rule);
}

void TextDraw::setFont(const QString &name, int pointSize, const QColor &color)
{
    m_fontName = name;
    m_fontSize = pointSize;
    m_fontColor = color;
}

Messages TextDraw::showNewPick(int count)
{
    m_pickSize = PoolSampler::textPickSize(count);
    const StoreResult<QList<qint64>> ids = m_sampler.pick(m_pickSize);
    if (!ids.ok())
        return StoreMessages::runQuery(ids.error());
    StoreResult<QList<TextRow>> rows = m_store.texts().textRowsByIds(ids.value());
    if (!rows.ok())
        return StoreMessages::runQuery(rows.error());
    QList<qint64> shownIds;
    QStringList texts;
    for (const TextRow &row : std::as_const(rows.value())) {
        shownIds.append(row.id);
        texts.append(row.text);
    }
    StoreResult<QStringList> lines = m_mask.shown(shownIds, texts);
    if (!lines.ok())
        return StoreMessages::runQuery(lines.error());
    m_shown = std::move(rows.value());
    m_lines = std::move(lines.value());
    showLines(m_lines);
    return {};
}

void TextDraw::showLines(const QStringList &lines, StageModel::TextFlow flow, const QString &level)
{
    m_model.setStageFont(m_fontName, m_fontSize, m_fontColor);
    m_model.setStageLines(lines, flow, level);
    m_model.finishPick();
}

CandidateDraw::StopRecord TextDraw::writeStop(const QString &level)
{
    StopRecord record;
    m_stopLevel = level;
    if (!StopRecording::noteStampBefore(m_store, record))
        return record;
    bool failed = false;
    QList<qint64> presetEntries;
    const std::optional<Winner> preset =
        injectPreset(level, presetEntries, record.messages, failed);
    if (failed)
        return record;
    const QList<qsizetype> taken = preset ? linesTakenBy(presetEntries) : QList<qsizetype>{};
    if (preset)
        record.winners.append(*preset);
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        if (!taken.contains(i))
            record.winners.append({m_shown[i].id, m_shown[i].text, false, m_lines.value(i)});
    }
    StopRecording::writeDrawn(record, m_store, PoolKind::Texts, level, rule().repeatWinners);
    return record;
}

QList<qsizetype> TextDraw::linesTakenBy(const QList<qint64> &presetEntries) const
{
    // A line that shows one of the preset's own entries is the preset's: that entry has
    // already won through it.
    QList<qsizetype> taken;
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        if (presetEntries.contains(m_shown[i].id))
            taken.append(i);
    }
    // Otherwise the preset takes the first line of a full pick, and the entry that line showed
    // stays in the pool; a pick cut short by a small pool leaves the preset a line of its own.
    if (taken.isEmpty() && !m_shown.isEmpty() && m_shown.size() >= m_pickSize)
        taken.append(0);
    return taken;
}

std::optional<CandidateDraw::Winner> TextDraw::injectPreset(const QString &level,
                                                            QList<qint64> &entries,
                                                            Messages &messages, bool &failed)
{
    const StoreResult<std::optional<QString>> next = m_store.presets().nextPendingPresetText(level);
    if (!next.ok()) {
        // A failed statement has undone the whole stop.
        messages += StoreMessages::runQuery(next.error());
        failed = true;
        return std::nullopt;
    }
    if (!next.value())
        return std::nullopt;
    const QString text = *next.value();
    // A preset the level's rule does not let win stays pending: it never wins past the rule.
    const StoreResult<bool> allowed = EligiblePool::allowsPreset(
        m_store.database(), PoolKind::Texts, rule(), text, EligiblePool::Unlisted::GroupChecked);
    if (!allowed.ok()) {
        messages += StoreMessages::runQuery(allowed.error());
        failed = true;
        return std::nullopt;
    }
    if (!allowed.value())
        return std::nullopt;
    const StoreResult<qint64> existing = m_store.texts().countTexts(text);
    if (!existing.ok()) {
        messages += StoreMessages::runQuery(existing.error());
        failed = true;
        return std::nullopt;
    }
    const StoreStatus written = existing.value() > 0
                                    ? m_store.winners().setTextLevel(level, text)
                                    : m_store.winners().insertWinnerText(text, level);
    const StoreStatus done = written ? m_store.presets().markPresetTextDone(text) : written;
    if (!done.ok()) {
        messages += StoreMessages::runStatement(done.error());
        failed = true;
        return std::nullopt;
    }
    if (existing.value() > 0) {
        const StoreResult<QList<qint64>> ids = DrawJournal(m_store).textWinnerIds(text, level);
        if (!ids.ok()) {
            messages += StoreMessages::runQuery(ids.error());
            failed = true;
            return std::nullopt;
        }
        entries = ids.value();
    }
    // A preset that is an entry of a staff list shows masked like the lines around it.
    QString shown = text;
    if (!entries.isEmpty()) {
        const StoreResult<QStringList> masked = m_mask.shown({entries.constFirst()}, {text});
        if (!masked.ok()) {
            messages += StoreMessages::runQuery(masked.error());
            failed = true;
            return std::nullopt;
        }
        shown = masked.value().constFirst();
    }
    return Winner{0, text, true, shown};
}

void TextDraw::reveal(const StopRecord &record)
{
    m_shown.clear();
    m_lines.clear();
    for (const Winner &winner : record.winners) {
        m_shown.append({winner.id, winner.name});
        m_lines.append(winner.onStage());
    }
    showLines(m_lines, StageModel::TextFlow::Winners, m_stopLevel);
    StopRecording::updatePool(m_sampler, m_store, record);
}

void TextDraw::clearShown()
{
    m_shown.clear();
    m_lines.clear();
    m_sampler.refreshInBackground();
}
