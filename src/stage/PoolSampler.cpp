#include "stage/PoolSampler.h"

#include "stage/DrawBatch.h"
#include "stage/RandomSource.h"
#include "store/EligiblePool.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"

#include <QThreadPool>
#include <QtConcurrent>
#include <algorithm>
#include <utility>

PoolSampler::PoolSampler(DrawStore &store, Pool pool, RandomSource &random)
    : m_store(store), m_pool(pool), m_random(random)
{
}

PoolSampler::~PoolSampler()
{
    dropBackgroundRead();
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

void PoolSampler::setRule(const AwardLevelStore::LevelSettings &rule)
{
    const Rule narrowed = EligiblePool::ruleOf(rule);
    if (narrowed == m_rule)
        return;
    m_rule = narrowed;
    refreshInBackground();
}

StoreResult<qint64> PoolSampler::currentSize()
{
    if (StoreStatus current = refreshIfChanged(); !current)
        return current.error();
    return poolSize();
}

bool PoolSampler::keeps(const PoolStamp &stamp) const
{
    return m_stamp && *m_stamp == stamp && m_keptRule == m_rule;
}

bool PoolSampler::reads(const PoolStamp &stamp) const
{
    return m_readingStamp && *m_readingStamp == stamp && m_readingRule == m_rule;
}

void PoolSampler::refreshInBackground()
{
    const StoreResult<PoolStamp> stamp = m_store.changeStamp();
    if (!stamp || keeps(stamp.value()))
        return;
    if (reads(stamp.value())) {
        // A read that has finished is taken over now, so that the pool's size is current.
        if (m_reading.isFinished()) {
            m_readingStamp.reset();
            adopt(std::exchange(m_reading, {}).takeResult(), stamp.value(), m_readingRule);
        }
        return; // that read is under way
    }
    dropBackgroundRead();
    // The stamp is taken before the read: a change that lands in between makes the next stamp
    // differ and the pool is read once more, never kept stale.
    m_readingStamp = stamp.value();
    m_readingRule = m_rule;
    // Read and converted on the worker, so that taking it over costs the window thread nothing.
    m_reading = QtConcurrent::run(&PoolSampler::readOnOwnConnection, m_store.databaseFile(), m_pool,
                                  m_rule);
}

StoreResult<PoolSampler::Ids> PoolSampler::readOnOwnConnection(const QString &databaseFile,
                                                               Pool pool, const Rule &rule)
{
    if (EligiblePool::narrows(rule))
        return asIds(EligiblePool::readIds(databaseFile, pool, rule));
    return asIds(DrawStore::readPoolIds(databaseFile, pool));
}

void PoolSampler::removeWinners(const QList<qint64> &ids, const PoolStamp &before,
                                const PoolStamp &after)
{
    if (!keeps(before)) {
        invalidate();
        refreshInBackground();
        return;
    }
    // One pass over the pool against the handful of winners, kept sorted for the look-up.
    std::vector<qint64> winners(ids.cbegin(), ids.cend());
    std::sort(winners.begin(), winners.end());
    std::erase_if(m_ids, [&winners](qint64 id) {
        return std::binary_search(winners.cbegin(), winners.cend(), id);
    });
    m_stamp = after;
}

void PoolSampler::invalidate()
{
    m_stamp.reset();
    m_ids.clear();
}

int PoolSampler::textPickSize(int n)
{
    if (n < 1)
        return 10;
    return std::min(n, DrawBatch::mostTexts);
}

StoreStatus PoolSampler::refreshIfChanged()
{
    StoreResult<PoolStamp> stamp = m_store.changeStamp();
    if (!stamp)
        return stamp.error();
    if (keeps(stamp.value()))
        return storeSuccess();
    if (reads(stamp.value())) {
        StoreResult<Ids> ids = m_reading.takeResult();
        m_readingStamp.reset();
        m_reading = {};
        return adopt(std::move(ids), stamp.value(), m_readingRule);
    }
    dropBackgroundRead();
    // Read here: the scroll needs the pool now. A pool of several hundred thousand entries is
    // normally read ahead in the background, so this is the rare case.
    if (EligiblePool::narrows(m_rule))
        return adopt(asIds(EligiblePool::ids(m_store.database(), m_pool, m_rule)), stamp.value(),
                     m_rule);
    return adopt(asIds(m_pool == Pool::Photos ? m_store.photos().photoPoolIds()
                                              : m_store.texts().textPoolIds()),
                 stamp.value(), m_rule);
}

StoreResult<PoolSampler::Ids> PoolSampler::asIds(const StoreResult<QList<qint64>> &read)
{
    if (!read)
        return read.error();
    return Ids(read.value().cbegin(), read.value().cend());
}

StoreStatus PoolSampler::adopt(StoreResult<Ids> ids, const PoolStamp &stamp, const Rule &rule)
{
    if (!ids) {
        invalidate();
        return ids.error();
    }
    Ids old = std::exchange(m_ids, std::move(ids.value()));
    // Handing a large pool's memory back takes a millisecond or more: not on the tick's time.
    if (old.size() > 100'000)
        QThreadPool::globalInstance()->start([discarded = std::move(old)] {});
    m_stamp = stamp;
    m_keptRule = rule;
    return storeSuccess();
}

void PoolSampler::dropBackgroundRead()
{
    if (m_reading.isValid())
        m_reading.waitForFinished();
    m_reading = {};
    m_readingStamp.reset();
}
