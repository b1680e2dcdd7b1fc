/*
 * Keeps the operator's draw choices and emits a signal for each change. New level lists from
 * reload, recount, setLevels and setLevelNames all pass through takeLevels, which keeps a valid
 * level chosen. Winners are counted through AwardLevels in the current mode. The statistics line
 * and both quota checks are handed to AwardLevels with the current mode, level and winners per
 * draw.
 */
#include "stage/OperatorChoices.h"

#include "context/StoreMessages.h"
#include "stage/AwardLevels.h"
#include "stage/DrawBatch.h"
#include "store/AwardLevelStore.h"
#include "store/DrawStore.h"

#include <algorithm>

namespace {
int mostPerDraw(DrawMode mode)
{
    return mode == DrawMode::Text ? DrawBatch::mostTexts : DrawBatch::mostPhotos;
}
} // namespace

// m_mode is declared before m_perDrawMaximum, so its default is already set when the maximum is
// read here.
OperatorChoices::OperatorChoices(DrawStore &store, QObject *parent)
    : QObject(parent), m_store(store), m_perDrawMaximum(mostPerDraw(m_mode))
{
}

void OperatorChoices::setMode(DrawMode mode)
{
    m_mode = mode;
    const int most = mostPerDraw(mode);
    // The mode is always stored, but the range signal and the re-clamp only follow a different
    // maximum; counts are not redone here, so they stay those of the old mode until recount or
    // reload.
    if (most != m_perDrawMaximum) {
        m_perDrawMaximum = most;
        Q_EMIT perDrawRangeChanged(perDrawMinimum(), most);
        // Re-clamps the present count: above the new maximum it drops to it, and perDrawChanged
        // follows the range signal.
        setPerDraw(m_perDraw);
    }
}

Messages OperatorChoices::reload()
{
    const StoreResult<QList<AwardLevelStore::Level>> levels = m_store.levels().levelsInOrder();
    // Returning before takeLevels leaves the levels and the choice untouched on failure.
    if (!levels)
        return StoreMessages::direct(levels.error());
    takeLevels(read(levels.value()));
    return {};
}

void OperatorChoices::recount()
{
    // A copy keeps names and settings and replaces only winners and quota, so takeLevels can
    // compare it with the old list.
    QList<Level> levels = m_levels;
    AwardLevels awards(m_store);
    for (Level &level : levels) {
        const StoreResult<qint64> winners = awards.count(m_mode, level.name);
        const StoreResult<std::optional<qint64>> quota = m_store.levels().awardQuota(level.name);
        level.winners = winners.ok() ? std::optional(winners.value()) : std::nullopt;
        // A failed quota read becomes nullopt, which hasPlaces treats as no limit.
        level.quota = quota.ok() ? quota.value() : std::nullopt;
    }
    takeLevels(levels);
}

QList<OperatorChoices::Level> OperatorChoices::read(const QList<AwardLevelStore::Level> &stored)
{
    AwardLevels awards(m_store);
    QList<Level> levels;
    for (const AwardLevelStore::Level &level : stored) {
        const StoreResult<qint64> winners = awards.count(m_mode, level.name);
        // The quota is the stored amount; only the winners are counted here.
        levels.append({level.name, winners.ok() ? std::optional(winners.value()) : std::nullopt,
                       level.amount, level.settings});
    }
    return levels;
}

AwardLevelStore::LevelSettings OperatorChoices::currentSettings() const
{
    for (const Level &level : m_levels) {
        if (level.name == m_current) {
            AwardLevelStore::LevelSettings settings = level.settings;
            // ownLevel is filled in from the name; with no level chosen the default-constructed
            // settings come back.
            settings.ownLevel = level.name;
            return settings;
        }
    }
    return {};
}

void OperatorChoices::setLevels(const QList<Level> &levels)
{
    takeLevels(levels);
}

void OperatorChoices::setLevelNames(const QStringList &names)
{
    QList<Level> levels;
    for (const QString &name : names)
        levels.append({name, std::nullopt, std::nullopt, {}});
    takeLevels(levels);
}

void OperatorChoices::takeLevels(const QList<Level> &levels)
{
    // Compared before the assignment, so levelsChanged fires only for a real difference.
    const bool changed = levels != m_levels;
    const QString before = m_current;
    m_levels = levels;
    // Both are settled before anyone is told: a view refilling its list finds the choice in it.
    if (!levelNames().contains(m_current)) {
        const auto open = std::find_if(m_levels.cbegin(), m_levels.cend(),
                                       [](const Level &level) { return level.hasPlaces(); });
        // With levels A (quota 2, winners 2) and B (no quota) and the old choice gone, B is
        // chosen; with no levels, value(0) gives an empty name.
        m_current = open != m_levels.cend() ? open->name : levelNames().value(0);
    }
    if (changed)
        Q_EMIT levelsChanged();
    if (m_current != before)
        Q_EMIT currentLevelChanged(m_current);
}

QStringList OperatorChoices::levelNames() const
{
    QStringList names;
    for (const Level &level : m_levels)
        names.append(level.name);
    return names;
}

bool OperatorChoices::chooseLevel(const QString &name)
{
    // Unknown names are rejected, but a level without places can still be chosen.
    if (!levelNames().contains(name))
        return false;
    setCurrent(name);
    return true;
}

void OperatorChoices::setCurrent(const QString &name)
{
    if (name == m_current)
        return;
    m_current = name;
    Q_EMIT currentLevelChanged(name);
}

void OperatorChoices::setPerDraw(int count)
{
    // A count of 0 becomes 1; one above the maximum becomes the maximum.
    count = std::clamp(count, perDrawMinimum(), m_perDrawMaximum);
    if (count == m_perDraw)
        return;
    m_perDraw = count;
    Q_EMIT perDrawChanged(count);
}

void OperatorChoices::setScrollInterval(int ms)
{
    // 5 ms becomes 10 and 2000 ms becomes 1000.
    ms = std::clamp(ms, fastestScroll, slowestScroll);
    if (ms == m_scrollInterval)
        return;
    m_scrollInterval = ms;
    Q_EMIT scrollIntervalChanged(ms);
}

QString OperatorChoices::statisticsLine()
{
    // The store is queried on each call, so the line reflects winners at this moment.
    return AwardLevels(m_store).statisticsLine(m_mode, m_current);
}

std::optional<Messages> OperatorChoices::checkQuota()
{
    return AwardLevels(m_store).checkQuota(m_mode, m_current, m_perDraw);
}

std::optional<qint64> OperatorChoices::placesShort()
{
    return AwardLevels(m_store).placesShort(m_mode, m_current, m_perDraw);
}
