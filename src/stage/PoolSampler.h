#pragma once

#include "store/DrawStore.h"
#include "store/StoreResult.h"

#include <QList>
#include <optional>
#include <vector>

class RandomSource;

// Picks candidates from a pool (the photo or text entries that have not won): uniformly, without
// replacement, in a random order. The pool's ids are kept in memory and read again only when
// the database says something has changed, so a scroll tick costs one tiny query plus the rows
// of the picked ids, whatever the pool's size.
class PoolSampler {
public:
    enum class Pool { Photos, Texts };

    PoolSampler(DrawStore &store, Pool pool, RandomSource &random);

    // min(max(count, 0), pool size) distinct ids in a random order. Every ordered choice is
    // equally likely. Reads the pool again first when it may have changed.
    StoreResult<QList<qint64>> pick(int count);

    // The in-memory half of pick(): draws from the ids as last read, without asking the store
    // whether they are still current. For callers that know the pool has not changed.
    QList<qint64> pickLoaded(int count);

    // Forgets the kept ids; the next pick reads the pool again.
    void invalidate();

    // The number of ids kept from the last read (0 before the first pick).
    qint64 poolSize() const { return qint64(m_ids.size()); }

    // How many lines one text pick shows for the winners-per-draw value n: 1..9 as they are,
    // anything else 10.
    static int textPickSize(int n);

private:
    StoreStatus refreshIfChanged();

    DrawStore &m_store;
    Pool m_pool;
    RandomSource &m_random;
    std::vector<qint64> m_ids;
    std::optional<PoolStamp> m_stamp; // of the read that filled m_ids; none: read again
};
