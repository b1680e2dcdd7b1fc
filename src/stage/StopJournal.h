#pragma once

#include "stage/CandidateDraw.h"
#include "store/AwardLevelStore.h"
#include "store/DrawJournal.h"

#include <QFuture>
#include <optional>

// A stop's journal row. The pool it records is the one the stop picked from: the candidates the
// level's rule lets win, and the row's kind carries the rule as a note. The eligible pool cannot
// change while the scroll runs, so its digest is computed when the scroll starts, on a worker
// thread and its own read-only connection (one ordered read of the pool's ids with their names or
// texts, hashed as it streams). The stop takes that digest when the pool's change stamp inside the
// stop's transaction is still the one taken before the read began; otherwise (the pool changed
// elsewhere meanwhile) it reads the pool again inside the transaction, so that the row is always
// true.
class StopJournal {
public:
    explicit StopJournal(DrawStore &store);
    ~StopJournal();

    void setRandomSourceName(const QString &name) { m_randomSource = name; }

    using Rule = AwardLevelStore::LevelSettings;

    // The scroll starts: the digest of the pool under the level's rule is computed in the
    // background.
    void scrollStarted(PoolKind pool, const Rule &rule = {});
    // Inside the stop's transaction, before the draw's writes: the pool the stop picks from.
    StoreResult<PoolDigest> poolBeforeStop(PoolKind pool, const Rule &rule = {});
    // Inside the stop's transaction, after the draw's writes: the stop's row.
    StoreStatus write(PoolKind pool, const QString &level, const CandidateDraw::StopRecord &record,
                      const PoolDigest &poolBefore, const Rule &rule = {});

    // Whether the last stop used the digest computed during the scroll, and whether that
    // digest is ready (a stop before then waits for it).
    bool usedDigestAhead() const { return m_usedAhead; }
    bool digestAheadReady() const { return !m_ahead.isValid() || m_ahead.isFinished(); }

private:
    DrawStore &m_store;
    QString m_randomSource;
    std::optional<PoolKind> m_aheadPool;
    Rule m_aheadRule;
    std::optional<PoolStamp> m_aheadStamp;
    QFuture<StoreResult<PoolDigest>> m_ahead;
    bool m_usedAhead = false;
};
