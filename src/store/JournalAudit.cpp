#include "store/JournalAudit.h"

#include "store/WinnerVoids.h"

#include <QHash>
#include <QJsonArray>
#include <algorithm>
#include <map>
#include <tuple>

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString describe(const QString &mode, const JournalWinner &winner)
{
    return JournalAudit::tr("%1 entry %2 %3 (%4)")
        .arg(DrawJournal::shownMode(mode), QString::number(winner.id), quoted(winner.name),
             winner.level);
}

QString deletedRows(qint64 first, qint64 last)
{
    return first == last ? JournalAudit::tr("row %1 was deleted").arg(first)
                         : JournalAudit::tr("rows %1-%2 were deleted").arg(first).arg(last);
}

// A winner the journal says is in the tables, and the row that put it there.
struct Journaled {
    JournalWinner winner;
    qint64 seq = 0;
};

// A void the journal says is in force: the entry, its level and whether it went to the pool.
struct JournaledVoid {
    qint64 entryId = 0;
    QString level;
    bool returned = false;
    qint64 seq = 0;
    auto key() const { return std::make_tuple(entryId, level.toCaseFolded(), returned); }
};

} // namespace

JournalAudit::JournalAudit(DrawStore &store) : m_store(store)
{
}

QString JournalAudit::line(const JournalEntry &e)
{
    QStringList winners;
    for (const JournalWinner &w : e.winners)
        winners.append(QStringLiteral("%1 %2%3").arg(w.id).arg(
            quoted(w.name), w.preset ? QStringLiteral("*") : QString()));
    // One pass: names are never read again as placeholders.
    return QStringLiteral("%1 %2 %3 %4 level %5 winners [%6] pool %7 digest %8 source %9 hash %10")
        .arg(QString::number(e.seq), e.local, quoted(e.kind),
             e.mode.isEmpty() ? QStringLiteral("-") : e.mode, quoted(e.level),
             winners.join(QStringLiteral(", ")), QString::number(e.poolSize), e.poolDigest.left(16),
             quoted(e.randomSource), e.hash.left(16));
}

QJsonObject JournalAudit::json(const JournalEntry &e)
{
    QJsonArray winners;
    for (const JournalWinner &w : e.winners) {
        winners.append(QJsonObject{{QStringLiteral("id"), w.id},
                                   {QStringLiteral("name"), w.name},
                                   {QStringLiteral("md5"), w.md5},
                                   {QStringLiteral("level"), w.level},
                                   {QStringLiteral("preset"), w.preset}});
    }
    return QJsonObject{{QStringLiteral("seq"), e.seq},
                       {QStringLiteral("utc"), e.utc},
                       {QStringLiteral("local"), e.local},
                       {QStringLiteral("kind"), e.kind},
                       {QStringLiteral("mode"), e.mode},
                       {QStringLiteral("level"), e.level},
                       {QStringLiteral("winners"), winners},
                       {QStringLiteral("pool_size"), e.poolSize},
                       {QStringLiteral("pool_digest"), e.poolDigest},
                       {QStringLiteral("random_source"), e.randomSource},
                       {QStringLiteral("prev_hash"), e.prevHash},
                       {QStringLiteral("hash"), e.hash}};
}

StoreResult<JournalAudit::Verdict> JournalAudit::verify()
{
    DrawJournal journal(m_store);
    const StoreResult<QList<JournalEntry>> rows = journal.entries();
    if (!rows)
        return rows.error();
    Verdict verdict;
    const auto broken = [&verdict](const QString &problem) {
        verdict.problem = problem;
        return verdict;
    };

    // The winners the journal leaves in each mode's table, by id.
    QHash<QString, std::map<qint64, Journaled>> winners;
    QHash<QString, QList<JournaledVoid>> voids;
    qint64 previousSeq = 0;
    QString previousHash;
    for (const JournalEntry &e : rows.value()) {
        if (DrawJournal::hashOf(e) != e.hash)
            return broken(tr("row %1 was edited: its hash does not match its contents").arg(e.seq));
        if (e.seq != previousSeq + 1) {
            return broken(tr("%1: row %2 follows row %3")
                              .arg(deletedRows(previousSeq + 1, e.seq - 1), QString::number(e.seq),
                                   QString::number(previousSeq)));
        }
        if (e.prevHash != previousHash)
            return broken(tr("row %1 was edited: row %2 no longer follows it (the chain is broken)")
                              .arg(previousSeq)
                              .arg(e.seq));
        previousSeq = e.seq;
        previousHash = e.hash;

        std::map<qint64, Journaled> &mode = winners[e.mode];
        QList<JournaledVoid> &modeVoids = voids[e.mode];
        const QString kind = DrawJournal::baseKind(e.kind);
        if (kind == DrawJournal::journalStarted || kind == DrawJournal::reset ||
            kind == DrawJournal::empty) {
            mode.clear();
            modeVoids.clear();
        }
        if (kind == DrawJournal::journalStarted || kind == DrawJournal::stop) {
            for (const JournalWinner &w : e.winners)
                mode[w.id] = {w, e.seq};
        }
        // A void keeps the winner in the tables unless it sent it back to the pool.
        if (kind == DrawJournal::voided || kind == DrawJournal::voidedToPool) {
            const bool returned = kind == DrawJournal::voidedToPool;
            for (const JournalWinner &w : e.winners) {
                modeVoids.append({w.id, w.level, returned, e.seq});
                if (returned)
                    mode.erase(w.id);
            }
        }
        if (kind == DrawJournal::voidUndone || kind == DrawJournal::voidUndoneFromPool) {
            for (const JournalWinner &w : e.winners) {
                for (qsizetype i = modeVoids.size() - 1; i >= 0; --i) {
                    if (modeVoids.at(i).entryId == w.id) {
                        modeVoids.removeAt(i);
                        break;
                    }
                }
                if (kind == DrawJournal::voidUndoneFromPool)
                    mode[w.id] = {w, e.seq};
            }
        }
    }
    const StoreResult<qint64> highest = journal.highestSeq();
    if (!highest)
        return highest.error();
    if (highest.value() > previousSeq) {
        return broken(
            tr("%1: the journal ends at row %2")
                .arg(deletedRows(previousSeq + 1, highest.value()), QString::number(previousSeq)));
    }

    for (const PoolKind pool : {PoolKind::Texts, PoolKind::Photos}) {
        const QString mode = DrawJournal::modeName(pool);
        const StoreResult<QList<JournalWinner>> tables = journal.currentWinners(pool);
        if (!tables)
            return tables.error();
        std::map<qint64, Journaled> expected = winners.value(mode);
        for (const JournalWinner &w : tables.value()) {
            const auto found = expected.find(w.id);
            if (found == expected.end() || found->second.winner.level != w.level)
                return broken(
                    tr("a winner was recorded outside the journal: %1").arg(describe(mode, w)));
            expected.erase(found);
        }
        if (!expected.empty()) {
            const Journaled &missing = expected.begin()->second;
            return broken(tr("row %1: a journaled winner is missing from the tables: %2")
                              .arg(QString::number(missing.seq), describe(mode, missing.winner)));
        }
        const StoreResult<QList<VoidedWinner>> voidRows = WinnerVoids(m_store).all(pool);
        if (!voidRows)
            return voidRows.error();
        QList<JournaledVoid> expectedVoids = voids.value(mode);
        for (const VoidedWinner &v : voidRows.value()) {
            const JournaledVoid found{v.entryId, v.level, v.returned, 0};
            const auto match =
                std::find_if(expectedVoids.begin(), expectedVoids.end(),
                             [&found](const JournaledVoid &j) { return j.key() == found.key(); });
            if (match == expectedVoids.end())
                return broken(
                    tr("a void was recorded outside the journal: %1 entry %2 (%3)")
                        .arg(DrawJournal::shownMode(mode), QString::number(v.entryId), v.level));
            expectedVoids.erase(match);
        }
        if (!expectedVoids.isEmpty()) {
            const JournaledVoid &missing = expectedVoids.constFirst();
            return broken(tr("row %1: a journaled void is missing from the tables: %2 entry %3 "
                             "(%4)")
                              .arg(QString::number(missing.seq), DrawJournal::shownMode(mode),
                                   QString::number(missing.entryId), missing.level));
        }
    }
    verdict.intact = true;
    verdict.events = rows.value().size();
    return verdict;
}
