#pragma once

#include "base/Message.h"
#include "store/AwardLevelStore.h"
#include "store/DrawStore.h"

#include <QCoreApplication>
#include <optional>

// Adds, renames, re-quotas, orders and deletes award levels and sets their prizes and rules,
// written to the database at once, each change with its journal row in one transaction. Levels
// are matched by name wherever winners and presets refer to them, so a blank name or one that
// another level already has (in any letter case) is refused.
class AwardLevelEditor {
    Q_DECLARE_TR_FUNCTIONS(AwardLevelEditor)

public:
    using Row = AwardLevelStore::AwardLevelRow;

    explicit AwardLevelEditor(DrawStore &store);

    // The levels in the operator's order, with their prizes and rules.
    StoreResult<QList<AwardLevelStore::Level>> levels();
    static Row rowOf(const AwardLevelStore::Level &level);

    // Each yields the message to show when the change was refused or failed, or nullopt.
    // A quota of 0 or less means no limit.
    std::optional<Message> add(const QString &name, qint64 quota, qint64 *newId = nullptr);
    // Writes only what differs from `before`.
    std::optional<Message> change(const Row &before, const QString &name, qint64 quota);
    std::optional<Message> remove(qint64 id);
    // Moves the level `offset` places along the order (negative: towards the first); a move
    // past either end stops there.
    std::optional<Message> move(qint64 id, int offset);
    // Puts the levels in the order of `ids` (every level's id once).
    std::optional<Message> setOrder(const QList<qint64> &ids);
    // The level's prize and rules.
    std::optional<Message> setPrizeAndRules(qint64 id,
                                            const AwardLevelStore::LevelSettings &settings);

    // The quota as the grid shows it: a missing amount is 0, "no limit".
    static qint64 shownQuota(const Row &row) { return row.amount.value_or(0); }

private:
    std::optional<Message> checkName(const QString &name, qint64 exceptId);
    // The "level changed" row for `level`, inside the change's transaction.
    StoreStatus journal(const QString &level, const QString &note);
    std::optional<Message> writeOrder(const QList<AwardLevelStore::Level> &levels);

    DrawStore &m_store;
};
