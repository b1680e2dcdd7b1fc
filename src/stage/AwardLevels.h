#pragma once

#include "base/DrawMode.h"
#include "base/Message.h"
#include "store/StoreResult.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

class DrawStore;

// The award levels the stage offers, and how many winners a level has so far.
class AwardLevels {
    Q_DECLARE_TR_FUNCTIONS(AwardLevels)

public:
    explicit AwardLevels(DrawStore &store);

    // The stage's award list, in the operator's order; nullopt with the error's messages on
    // failure.
    std::optional<QStringList> listForStage(Messages *messages);
    // The order of levels without a place of their own: see AwardLevelStore::nameOrder().
    static QStringList inStageOrder(const QStringList &descending);
    // Winners so far at the level in the mode, or the store's error.
    StoreResult<qint64> count(DrawMode mode, const QString &level);
    // Winners so far at the level in the mode; 0 when the count fails.
    qint64 countWinners(DrawMode mode, const QString &level);
    // The status label's line while the pointer rests on the award list; empty on failure.
    QString statisticsLine(DrawMode mode, const QString &level);
    // Whether a draw of `perDraw` more winners fits the level's quota: nullopt allows it,
    // otherwise the messages that refuse it.
    std::optional<Messages> checkQuota(DrawMode mode, const QString &level, int perDraw);
    // When a draw of `perDraw` would pass the level's quota but some places are left: how many
    // (1..perDraw-1). nullopt when the batch fits, the level is full, it has no limit or the
    // lookup fails: checkQuota() has the answer for those.
    std::optional<qint64> placesShort(DrawMode mode, const QString &level, int perDraw);
    // The question put once before such a draw: draw only the places left?
    static QString drawPlacesLeftQuestion(const QString &level, qint64 places);

private:
    DrawStore &m_store;
};
