#include "stage/StopJournal.h"

#include "context/LevelRuleText.h"
#include "store/CheckinStore.h"
#include "store/EligiblePool.h"

#include <QSqlDatabase>
#include <QtConcurrent>

StopJournal::StopJournal(DrawStore &store) : m_store(store)
{
}

StopJournal::~StopJournal()
{
    if (m_ahead.isValid())
        m_ahead.waitForFinished();
}

namespace {
StoreResult<PoolDigest> digestOnOwnConnection(const QString &databaseFile, PoolKind pool,
                                              const AwardLevelStore::LevelSettings &rule)
{
    if (EligiblePool::narrows(rule))
        return EligiblePool::readDigest(databaseFile, pool, rule);
    return DrawJournal::readPoolDigest(databaseFile, pool);
}
} // namespace

void StopJournal::scrollStarted(PoolKind pool, const Rule &rule)
{
    if (m_ahead.isValid())
        m_ahead.waitForFinished();
    m_aheadPool.reset();
    m_aheadStamp.reset();
    m_ahead = {};
    // The stamp comes first: a change committed between it and the read makes the stop's stamp
    // differ, and the digest is then not used.
    const StoreResult<PoolStamp> stamp = m_store.changeStamp();
    if (!stamp)
        return;
    m_aheadPool = pool;
    m_aheadRule = EligiblePool::ruleOf(rule);
    m_aheadStamp = stamp.value();
    m_ahead = QtConcurrent::run(&digestOnOwnConnection, m_store.databaseFile(), pool, m_aheadRule);
}

StoreResult<PoolDigest> StopJournal::poolBeforeStop(PoolKind pool, const Rule &rule)
{
    m_usedAhead = false;
    const StoreResult<PoolStamp> now = m_store.changeStamp();
    if (!now)
        return now.error();
    if (m_ahead.isValid() && m_aheadPool == pool && m_aheadStamp == now.value() &&
        m_aheadRule == EligiblePool::ruleOf(rule)) {
        // A stop right after the start waits for the rest of the read.
        StoreResult<PoolDigest> ahead = m_ahead.result();
        if (ahead) {
            m_usedAhead = true;
            return ahead;
        }
    }
    if (EligiblePool::narrows(rule))
        return EligiblePool::digest(m_store.database(), pool, rule);
    return DrawJournal::poolDigest(m_store.database(), pool);
}

StoreStatus StopJournal::write(PoolKind pool, const QString &level,
                               const CandidateDraw::StopRecord &record,
                               const PoolDigest &poolBefore, const Rule &rule)
{
    DrawJournal journal(m_store);
    JournalEntry entry;
    QString note = LevelRuleText::describe(rule);
    if (rule.presentOnly) {
        // Who was in the room, tied to the check-in log as it stood: the audit replays the log
        // to this row and must find the same people.
        const StoreResult<PresentSet> present = CheckinStore::presentSet(m_store.database(), pool);
        if (!present)
            return present.error();
        note += QStringLiteral("; ") + CheckinStore::noteOf(present.value());
    }
    entry.kind = DrawJournal::kindWithNote(DrawJournal::stop, note);
    entry.mode = DrawJournal::modeName(pool);
    entry.level = level;
    entry.poolSize = poolBefore.size;
    entry.poolDigest = poolBefore.sha256;
    entry.randomSource = m_randomSource;
    for (const CandidateDraw::Winner &winner : record.winners) {
        QList<qint64> ids{winner.id};
        // A preset text is written by its text; its entries are found by it.
        if (pool == PoolKind::Texts && winner.preset) {
            const StoreResult<QList<qint64>> found = journal.textWinnerIds(winner.name, level);
            if (!found)
                return found.error();
            ids = found.value();
        }
        for (const qint64 id : ids)
            entry.winners.append(
                {id, winner.name, QString(), level, winner.preset, winner.repeatOf});
    }
    if (pool == PoolKind::Photos) {
        QList<qint64> ids;
        for (const JournalWinner &winner : entry.winners)
            ids.append(winner.id);
        const StoreResult<QStringList> md5s = journal.photoMd5s(ids);
        if (!md5s)
            return md5s.error();
        for (qsizetype i = 0; i < entry.winners.size(); ++i)
            entry.winners[i].md5 = md5s.value().at(i);
    }
    const StoreResult<JournalEntry> appended = journal.append(entry);
    if (!appended)
        return appended.error();
    return storeSuccess();
}
