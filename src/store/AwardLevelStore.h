#pragma once

#include "store/StoreResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DrawStore;

// The award levels (table jxmc): their names and quotas, as the draws read them and the options
// dialog edits them.
class AwardLevelStore {
public:
    explicit AwardLevelStore(DrawStore &store) : m_store(store) {}

    // One row of jxmc; a NULL amount reads as nullopt.
    struct AwardLevelRow {
        qint64 id = 0;
        QString name;
        std::optional<qint64> amount;
        bool operator==(const AwardLevelRow &) const = default;
    };

    StoreResult<QStringList> awardLevelsDescending();
    // The level's quota; nullopt when it is NULL or the level has no row.
    StoreResult<std::optional<qint64>> awardQuota(const QString &level);
    StoreResult<QStringList> awardLevels();

    StoreResult<QList<AwardLevelRow>> awardLevelRows(); // in the order they were added
    // The new row's id.
    StoreResult<qint64> addAwardLevel(const QString &name, std::optional<qint64> amount);
    StoreStatus renameAwardLevel(qint64 id, const QString &name);
    StoreStatus setAwardLevelQuota(qint64 id, std::optional<qint64> amount);
    StoreStatus deleteAwardLevel(qint64 id);
    // Levels other than `exceptId` with this name (names compare without regard to case).
    StoreResult<qint64> countAwardLevelsNamed(const QString &name, qint64 exceptId);

private:
    DrawStore &m_store;
};
