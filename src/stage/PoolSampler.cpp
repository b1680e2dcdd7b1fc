#include "stage/PoolSampler.h"

#include "stage/RandomSource.h"

#include <algorithm>
#include <utility>

PoolSampler::PoolSampler(DrawStore &store, Pool pool, RandomSource &random)
    : m_store(store), m_pool(pool), m_random(random)
{
}

StoreResult<QList<qint64>> PoolSampler::pick(int count)
{
    if (StoreStatus current = refreshIfChanged(); !current)
        return current.error();
    return pickLoaded(count);
}

QList<qint64> PoolSampler::pickLoaded(int count)
{
    const std::size_t n = m_ids.size();
    const std::size_t k = std::min<std::size_t>(std::size_t(std::max(count, 0)), n);
    // Partial Fisher-Yates on the kept ids: whatever order earlier picks left them in, each
    // step takes a uniform one of those not yet taken, so no copy of the pool is needed.
    for (std::size_t i = 0; i < k; ++i) {
        const std::size_t j = i + std::size_t(m_random.below(quint64(n - i)));
        std::swap(m_ids[i], m_ids[j]);
    }
    return QList<qint64>(m_ids.cbegin(), m_ids.cbegin() + qsizetype(k));
}

void PoolSampler::invalidate()
{
    m_stamp.reset();
    m_ids.clear();
}

int PoolSampler::textPickSize(int n)
{
    return n >= 1 && n <= 9 ? n : 10;
}

StoreStatus PoolSampler::refreshIfChanged()
{
    // The stamp is taken before the read: a change that lands in between makes the next stamp
    // differ and the pool is read once more, never kept stale.
    StoreResult<PoolStamp> stamp = m_store.changeStamp();
    if (!stamp)
        return stamp.error();
    if (m_stamp && *m_stamp == stamp.value())
        return storeSuccess();

    StoreResult<QList<qint64>> ids =
        m_pool == Pool::Photos ? m_store.photoPoolIds() : m_store.textPoolIds();
    if (!ids) {
        invalidate();
        return ids.error();
    }
    m_ids.assign(ids.value().cbegin(), ids.value().cend());
    m_stamp = stamp.value();
    return storeSuccess();
}
