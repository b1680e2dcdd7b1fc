#pragma once

#include "store/AwardLevelStore.h"
#include "store/DrawStore.h"
#include "store/StoreResult.h"

#include <QFuture>
#include <QList>
#include <optional>
#include <vector>

class RandomSource;

// Picks candidates from a pool (the photo or text entries that have not won): uniformly, without
// replacement, in a random order. The pool's ids are kept in memory. A stop takes its winners
// out of them; a change made elsewhere (an import, a reset, another program) is read again, on
// a worker thread when there is time for it, so that no scroll tick waits for a whole pool.
class PoolSampler {
public:
    using Pool = PoolKind;

    PoolSampler(DrawStore &store, Pool pool, RandomSource &random);
    ~PoolSampler();
    PoolSampler(const PoolSampler &) = delete;
    PoolSampler &operator=(const PoolSampler &) = delete;

    // min(max(count, 0), pool size) distinct ids in a random order. Every ordered choice is
    // equally likely. Reads the pool again first when it may have changed (waiting for a read
    // already under way).
    StoreResult<QList<qint64>> pick(int count);

    // The in-memory half of pick(): draws from the ids as last read, without asking the store
    // whether they are still current. For callers that know the pool has not changed.
    QList<qint64> pickLoaded(int count);

    // The level's rule narrows the pool to the candidates it lets win. A new rule drops the kept
    // ids and starts their read in the background; the same rule again changes nothing.
    void setRule(const AwardLevelStore::LevelSettings &rule);
    const AwardLevelStore::LevelSettings &rule() const { return m_rule; }
    // The pool's size under the rule now, reading it first when it may have changed.
    StoreResult<qint64> currentSize();

    // When the pool may have changed, starts reading it on a worker thread; the next pick takes
    // that read instead of making its own. Cheap when nothing changed.
    void refreshInBackground();

    // A stop's winners leave the kept ids without a read of the whole pool, provided the stop
    // was the only change: `before` is the stamp taken inside the stop's transaction before its
    // writes, `after` one taken after its commit. Otherwise the pool is read again.
    void removeWinners(const QList<qint64> &ids, const PoolStamp &before, const PoolStamp &after);

    // A background read is still under way.
    bool isReading() const { return m_reading.isValid() && !m_reading.isFinished(); }

    // Forgets the kept ids; the next pick reads the pool again.
    void invalidate();

    // The number of ids kept from the last read (0 before the first pick), and whether there
    // has been a read at all.
    qint64 poolSize() const { return qint64(m_ids.size()); }
    bool isLoaded() const { return m_stamp.has_value() && m_keptRule == m_rule; }

    // How many lines one text pick shows for the winners-per-draw value n: up to the batch's
    // most as they are, more than that the most, none or fewer 10.
    static int textPickSize(int n);

private:
    StoreStatus refreshIfChanged();
    using Ids = std::vector<qint64>;
    using Rule = AwardLevelStore::LevelSettings;
    static StoreResult<Ids> asIds(const StoreResult<QList<qint64>> &read);
    // The pool under the rule, on a connection of the worker's own.
    static StoreResult<Ids> readOnOwnConnection(const QString &databaseFile, Pool pool,
                                                const Rule &rule);
    bool keeps(const PoolStamp &stamp) const;
    bool reads(const PoolStamp &stamp) const;
    StoreStatus adopt(StoreResult<Ids> ids, const PoolStamp &stamp, const Rule &rule);
    void dropBackgroundRead();

    DrawStore &m_store;
    Pool m_pool;
    RandomSource &m_random;
    Ids m_ids;
    Rule m_rule;                      // only what decides who is in the pool (EligiblePool::ruleOf)
    Rule m_keptRule;                  // the rule m_ids were read under
    Rule m_readingRule;               // the rule of the background read
    std::optional<PoolStamp> m_stamp; // of the read that filled m_ids; none: read again
    QFuture<StoreResult<Ids>> m_reading;
    std::optional<PoolStamp> m_readingStamp; // taken before the background read began
};
