#pragma once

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
    bool isLoaded() const { return m_stamp.has_value(); }

    // How many lines one text pick shows for the winners-per-draw value n: up to the batch's
    // most as they are, more than that the most, none or fewer 10.
    static int textPickSize(int n);

private:
    StoreStatus refreshIfChanged();
    using Ids = std::vector<qint64>;
    static StoreResult<Ids> asIds(const StoreResult<QList<qint64>> &read);
    StoreStatus adopt(StoreResult<Ids> ids, const PoolStamp &stamp);
    void dropBackgroundRead();

    DrawStore &m_store;
    Pool m_pool;
    RandomSource &m_random;
    Ids m_ids;
    std::optional<PoolStamp> m_stamp; // of the read that filled m_ids; none: read again
    QFuture<StoreResult<Ids>> m_reading;
    std::optional<PoolStamp> m_readingStamp; // taken before the background read began
};
