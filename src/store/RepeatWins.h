#pragma once

#include "store/DrawStore.h"
#include "store/StoreResult.h"

#include <QList>
#include <QString>
#include <optional>

// Wins of candidates who already hold another level, at a level open to repeat winners. Such a
// win is a copy of the candidate's entry (with its fields) that holds the level, so that every
// list and count of winners holds it as any other; the candidate's own entry keeps its level
// and stays what the pools read. A copy never joins a pool: a reset takes every copy away, and a
// void that sends one back to the pool takes it away, which leaves the candidate free to win
// the level again.
class RepeatWins {
public:
    explicit RepeatWins(DrawStore &store) : m_store(store) {}

    // Makes these entries winners of the level: one in the pool by its own entry, one holding
    // another level by a copy. For each id in order, the entry that now holds the level; an id
    // that could not win it (deleted, a copy, or holding the level already) is left out, so a
    // caller tells a changed pool by the count.
    StoreResult<QList<qint64>> record(PoolKind pool, const QString &level,
                                      const QList<qint64> &ids);
    // The candidate's own entry a copy stands for; nullopt for an entry that is no copy.
    StoreResult<std::optional<qint64>> originalOf(PoolKind pool, qint64 entryId);
    // Takes one copy away.
    StoreStatus remove(PoolKind pool, qint64 copyId);
    // Takes every copy of the mode away.
    StoreStatus removeAll(PoolKind pool);

private:
    StoreResult<std::optional<qint64>> copy(PoolKind pool, const QString &level, qint64 id);

    DrawStore &m_store;
};
