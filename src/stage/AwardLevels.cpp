#include "stage/AwardLevels.h"

#include "context/StoreMessages.h"
#include "store/AwardLevelStore.h"
#include "store/DrawStore.h"
#include "store/WinnerStore.h"

#include <QHash>
#include <algorithm>

QStringList AwardLevels::inStageOrder(const QStringList &descending)
{
    return AwardLevelStore::nameOrder(descending);
}

AwardLevels::AwardLevels(DrawStore &store) : m_store(store)
{
}

std::optional<QStringList> AwardLevels::listForStage(Messages *messages)
{
    StoreResult<QStringList> levels = m_store.levels().levelNamesInOrder();
    if (!levels.ok()) {
        if (messages)
            *messages += StoreMessages::direct(levels.error());
        return std::nullopt;
    }
    return levels.value();
}

StoreResult<qint64> AwardLevels::count(DrawMode mode, const QString &level)
{
    return mode == DrawMode::Text ? m_store.winners().countTextWinners(level)
                                  : m_store.winners().countPhotoWinners(level);
}

qint64 AwardLevels::countWinners(DrawMode mode, const QString &level)
{
    return count(mode, level).valueOr(0);
}

QString AwardLevels::statisticsLine(DrawMode mode, const QString &level)
{
    const StoreResult<qint64> winners = count(mode, level);
    if (!winners.ok())
        return {};
    return tr(" Number of winners of the %1 is %2. ").arg(level, QString::number(winners.value()));
}

std::optional<qint64> AwardLevels::placesShort(DrawMode mode, const QString &level, int perDraw)
{
    const StoreResult<std::optional<qint64>> quota = m_store.levels().awardQuota(level);
    if (!quota.ok() || !quota.value() || *quota.value() <= 0)
        return std::nullopt;
    const qint64 left = *quota.value() - countWinners(mode, level);
    if (left <= 0 || left >= perDraw)
        return std::nullopt;
    return left;
}

QString AwardLevels::drawPlacesLeftQuestion(const QString &level, qint64 places)
{
    const QString text = places == 1 ? tr("Only %1 place is left at %2. Draw %1?")
                                     : tr("Only %1 places are left at %2. Draw %1?");
    return text.arg(QString::number(places), level);
}

std::optional<Messages> AwardLevels::checkQuota(DrawMode mode, const QString &level, int perDraw)
{
    const qint64 won = countWinners(mode, level);
    const StoreResult<std::optional<qint64>> quota = m_store.levels().awardQuota(level);
    if (!quota.ok()) {
        Messages messages = StoreMessages::runQuery(quota.error());
        messages.append(Message::plain(tr("System error!")));
        return messages;
    }
    // No row, NULL, zero or a negative number: no limit.
    if (!quota.value() || *quota.value() <= 0)
        return std::nullopt;
    const qint64 amount = *quota.value();
    // The level leads each refusal, set off from the sentence, so that a Chinese level name
    // does not run into it; a full level is usually followed by the next one.
    if (won >= amount) {
        return Messages{Message::plain(
            tr("%1: The number of people who have won the prize has reached the maximum. Please "
               "revise the maximum number of people who have won the prize at the current level, "
               "or choose the next award level.")
                .arg(level))};
    }
    if (won + perDraw <= amount)
        return std::nullopt;
    return Messages{Message::plain(
        tr("%1: The number of people who have won the prize is%2,The maximum number of winners "
           "set is%3The current number of people preparing for the lucky draw is%4Over the "
           "maximum number of winners, please amend the current number of lottery winners%5!")
            .arg(level, QString::number(won), QString::number(amount), QString::number(perDraw),
                 QString::number(amount - won)))};
}
