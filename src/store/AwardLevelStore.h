#pragma once

#include "store/StoreResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DrawStore;

// The award levels (table jxmc): their names and quotas, as the draws read them and the options
// dialog edits them; and what each carries beside them (table level_settings): its place in the
// operator's order, its prize, and the rules for who may win it.
class AwardLevelStore {
public:
    explicit AwardLevelStore(DrawStore &store) : m_store(store) {}

    // A level's prize and rules; all empty or off for a level that has none.
    struct LevelSettings {
        QString picture;            // the prize's picture file, or empty
        QString description;        // what the prize is ("iPhone 16 · sponsored by Sales")
        QStringList onlyGroups;     // only candidates of these groups may win; empty: any group
        QStringList notGroups;      // candidates of these groups may not win
        QStringList excluded;       // these candidates (by id or name) may not win
        bool repeatWinners = false; // a winner of another level may win this one too
        bool presentOnly = false;   // only candidates checked in may win
        // Not stored: the level whose pool these settings decide, set by whoever draws it. A
        // repeat rule's pool leaves out those who hold this level already.
        QString ownLevel;
        bool operator==(const LevelSettings &) const = default;

        // Whether any rule narrows who may win.
        bool hasRule() const
        {
            return !onlyGroups.isEmpty() || !notGroups.isEmpty() || !excluded.isEmpty() ||
                   repeatWinners || presentOnly;
        }
    };

    // A level as the stage and every list show it, in the operator's order.
    struct Level {
        qint64 id = 0;
        QString name;
        std::optional<qint64> amount;
        LevelSettings settings;
        bool operator==(const Level &) const = default;
    };

    // Every level in the operator's order: the placed ones by their place, then any without
    // one (a database from before there was an order, or a level another program added) as the
    // stage listed them before: see nameOrder().
    StoreResult<QList<Level>> levelsInOrder();
    StoreResult<QStringList> levelNamesInOrder();
    // The names in descending order as the database sorts them, except that names told apart
    // only by a leading Chinese numeral ("三等奖", "二等奖", "一等奖") run from the highest number
    // down, as "Third Prize" comes before "First Prize"; by character code 二 sorts above 三.
    static QStringList nameOrder(const QStringList &descending);
    // Places the levels in the order of `ids` (every level's id, each once).
    StoreStatus setOrder(const QList<qint64> &ids);
    // The level's prize and rules (its place stays).
    StoreStatus setSettings(qint64 id, const LevelSettings &settings);
    // The level of this name with its prize and rules; nullopt when there is none.
    StoreResult<std::optional<Level>> level(const QString &name);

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
    // The new row's id. The new level takes the last place in the order.
    StoreResult<qint64> addAwardLevel(const QString &name, std::optional<qint64> amount);
    StoreStatus renameAwardLevel(qint64 id, const QString &name);
    StoreStatus setAwardLevelQuota(qint64 id, std::optional<qint64> amount);
    StoreStatus deleteAwardLevel(qint64 id);
    // Levels other than `exceptId` with this name (names compare without regard to case).
    StoreResult<qint64> countAwardLevelsNamed(const QString &name, qint64 exceptId);

private:
    DrawStore &m_store;
};
