#pragma once

#include "store/AwardLevelStore.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/StoreResult.h"

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

// The candidates a level's rule lets win: of the pool, those in its only-groups, outside its
// not-groups, not excluded (by employee id or name; a plain text line's name is its text), and,
// for a level of people present only, checked in. A candidate without fields has no group. A level
// open to repeat winners draws from the pool and from the winners of other levels alike, never from
// its own. The statements bind every group and name as a value.
class EligiblePool {
public:
    using Rule = AwardLevelStore::LevelSettings;

    // The part of a level's settings that decides who is in its pool (the prize left out, and
    // the level's name unless it is open to repeat winners), so that two levels with the same
    // rule share a read.
    static Rule ruleOf(const Rule &settings);
    // Whether the rule takes anyone out of the pool; a rule that does not reads the pool as is.
    static bool narrows(const Rule &rule);

    // The ids of the pool's entries the rule lets win, in ascending order.
    static StoreResult<QList<qint64>> ids(const QSqlDatabase &database, PoolKind pool,
                                          const Rule &rule);
    // The same on a read-only connection of the calling thread's own: for a worker thread.
    static StoreResult<QList<qint64>> readIds(const QString &databaseFile, PoolKind pool,
                                              const Rule &rule);
    // Their count and digest, as a stop's journal row records the pool it picked from.
    static StoreResult<PoolDigest> digest(const QSqlDatabase &database, PoolKind pool,
                                          const Rule &rule);
    static StoreResult<PoolDigest> readDigest(const QString &databaseFile, PoolKind pool,
                                              const Rule &rule);
    // How many candidates the mode holds, winners included; a repeat win's copy is no candidate.
    static StoreResult<qint64> candidateCount(const QSqlDatabase &database, PoolKind pool);
    // Of every entry of the mode, winners included, those the rule would let win.
    static StoreResult<QSet<qint64>> allowedEntries(const QSqlDatabase &database, PoolKind pool,
                                                    const Rule &rule);
    // What is known of a preset that is no entry: when it is set, that it has no group; at a
    // stop, not its group, as its entries left the pool with their fields when it was set (and
    // their groups were checked then).
    enum class Unlisted { NoGroup, GroupChecked };
    // Whether the rule lets a preset win: a text preset wins with every entry of its text, a
    // picture with every entry of its file, so each of them must be allowed; a preset that is no
    // entry is named by its text or the picture's name.
    static StoreResult<bool> allowsPreset(const QSqlDatabase &database, PoolKind pool,
                                          const Rule &rule, const QString &textOrFile,
                                          Unlisted unlisted);
    // Whether the rule lets a candidate win who is no entry of the pool.
    static bool allowsUnlisted(const Rule &rule, const QString &name, Unlisted unlisted);
};
