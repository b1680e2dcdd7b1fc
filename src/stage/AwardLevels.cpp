#include "stage/AwardLevels.h"

#include "store/DrawStore.h"
#include "store/StoreMessages.h"

#include <QCoreApplication>

AwardLevels::AwardLevels(DrawStore &store)
    : m_store(store)
{
}

std::optional<QStringList> AwardLevels::listForStage(Messages *messages)
{
    StoreResult<QStringList> levels = m_store.awardLevelsDescending();
    if (!levels.ok()) {
        if (messages)
            *messages += StoreMessages::direct(levels.error());
        return std::nullopt;
    }
    return levels.value();
}

StoreResult<qint64> AwardLevels::count(DrawMode mode, const QString &level)
{
    return mode == DrawMode::Text ? m_store.countTextWinners(level)
                                  : m_store.countPhotoWinners(level);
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
    return QCoreApplication::translate("AwardLevels", " Number of winners of the ") + level +
           QCoreApplication::translate("AwardLevels", " is ") + QString::number(winners.value()) +
           QStringLiteral(". ");
}
