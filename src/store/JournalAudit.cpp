#include "store/JournalAudit.h"

#include "store/CheckinStore.h"
#include "store/PoolSnapshot.h"
#include "store/StoreSchema.h"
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

QString describePreset(const QString &mode, const JournalWinner &preset)
{
    return JournalAudit::tr("%1 preset %2 (%3)")
        .arg(DrawJournal::shownMode(mode), quoted(preset.name), preset.level);
}

QString describeVoid(const QString &mode, const JournalReplay::Void &v)
{
    return JournalAudit::tr("%1 entry %2 (%3)")
        .arg(DrawJournal::shownMode(mode), QString::number(v.entryId), v.level);
}

QString noteOf(const QString &kind)
{
    const QString base = DrawJournal::baseKind(kind);
    return base.size() < kind.size() ? kind.mid(base.size() + 2) : QString();
}

auto voidKey(qint64 entryId, const QString &level, bool returned)
{
    return std::make_tuple(entryId, level.toCaseFolded(), returned);
}

// How many entries that differ a verdict names before it only counts the rest.
constexpr qsizetype namedDifferences = 5;

// The entries that differ between the pool the journal's copy holds and the pool now.
QStringList differences(const QList<PoolEntry> &copy, const QList<PoolEntry> &now)
{
    std::map<qint64, QString> then;
    for (const PoolEntry &entry : copy)
        then.emplace(entry.id, entry.name);
    QStringList found;
    for (const PoolEntry &entry : now) {
        const auto was = then.find(entry.id);
        if (was == then.end()) {
            found.append(JournalAudit::tr("entry %1 %2 was added")
                             .arg(QString::number(entry.id), quoted(entry.name)));
            continue;
        }
        if (was->second != entry.name) {
            found.append(
                JournalAudit::tr("entry %1 %2 was renamed %3")
                    .arg(QString::number(entry.id), quoted(was->second), quoted(entry.name)));
        }
        then.erase(was);
    }
    for (const auto &[id, name] : then)
        found.append(
            JournalAudit::tr("entry %1 %2 was removed").arg(QString::number(id), quoted(name)));
    return found;
}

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
    const QJsonArray winners = DrawJournal::winnersJson(e.winners);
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
    verdict.events = rows.value().size();
    verdict.finalHash = rows.value().isEmpty() ? QString() : rows.value().constLast().hash;
    const auto broken = [&verdict](const QString &problem) {
        verdict.problem = problem;
        return verdict;
    };

    JournalReplay replay;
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
        // While the guard was down, rows could have been rewritten: that is never intact.
        if (DrawJournal::baseKind(e.kind) == DrawJournal::guardRestored)
            return broken(tr("row %1: the journal's append-only guard had been removed (%2) and "
                             "was put back")
                              .arg(QString::number(e.seq), noteOf(e.kind)));
        if (const std::optional<JournalWinner> unset = replay.apply(e)) {
            return broken(tr("row %1: the preset winner %2 has no preset of its level in the "
                             "journal: it was set outside the journal")
                              .arg(QString::number(e.seq), describe(e.mode, *unset)));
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

    const StoreResult<Problem> checkins = checkCheckins(rows.value());
    if (!checkins)
        return checkins.error();
    if (checkins.value())
        return broken(*checkins.value());

    using Check = StoreResult<Problem> (JournalAudit::*)(PoolKind, const JournalReplay::Mode &);
    for (const PoolKind pool : {PoolKind::Texts, PoolKind::Photos}) {
        const JournalReplay::Mode journaled = replay.mode(DrawJournal::modeName(pool));
        for (const Check check : {&JournalAudit::checkWinners, &JournalAudit::checkVoids,
                                  &JournalAudit::checkPresets, &JournalAudit::checkPool}) {
            const StoreResult<Problem> problem = (this->*check)(pool, journaled);
            if (!problem)
                return problem.error();
            if (problem.value())
                return broken(*problem.value());
        }
    }
    // Last: what the tables say is more telling than the guard taken down to change them.
    const StoreResult<QStringList> unguarded =
        StoreSchema::missingJournalGuards(m_store.database());
    if (!unguarded)
        return unguarded.error();
    if (!unguarded.value().isEmpty())
        return broken(tr("the journal's append-only guard is missing: %1")
                          .arg(unguarded.value().join(QStringLiteral(", "))));
    verdict.intact = true;
    return verdict;
}

StoreResult<JournalAudit::Problem> JournalAudit::checkCheckins(const QList<JournalEntry> &journal)
{
    const StoreResult<QList<CheckinRow>> log = CheckinStore(m_store).log();
    if (!log)
        return log.error();
    if (const Problem chain = checkinChainBreak(log.value()))
        return chain;
    // Each present-only stop names who was in the room and the log as it stood then.
    for (const JournalEntry &e : journal) {
        if (DrawJournal::baseKind(e.kind) != DrawJournal::stop)
            continue;
        const std::optional<PresentSet> named = CheckinStore::fromNote(e.kind);
        if (!named)
            continue;
        const PresentSet logged = CheckinStore::replay(log.value(), e.mode, named->logSeq);
        if (logged.logSeq != named->logSeq || logged.logHash != named->logHash) {
            return Problem(tr("row %1: the check-in log it names (up to check-in %2) is not the "
                              "one on file: check-ins were changed or deleted")
                               .arg(e.seq)
                               .arg(named->logSeq));
        }
        if (logged.count != named->count || logged.sha256 != named->sha256) {
            return Problem(tr("row %1: it names %2 people present, the check-in log %3")
                               .arg(e.seq)
                               .arg(named->count)
                               .arg(logged.count));
        }
    }
    // Who is present now is what the whole log says.
    for (const PoolKind pool : {PoolKind::Texts, PoolKind::Photos}) {
        const QString mode = DrawJournal::modeName(pool);
        const StoreResult<PresentSet> now = CheckinStore::presentSet(m_store.database(), pool);
        if (!now)
            return now.error();
        const PresentSet logged = CheckinStore::replay(log.value(), mode, now.value().logSeq);
        if (logged.sha256 != now.value().sha256) {
            return Problem(tr("the people present (%1, %2) are not those the check-in log says "
                              "(%3)")
                               .arg(DrawJournal::shownMode(mode))
                               .arg(now.value().count)
                               .arg(logged.count));
        }
    }
    return Problem();
}

JournalAudit::Problem JournalAudit::checkinChainBreak(const QList<CheckinRow> &log)
{
    qint64 previousSeq = 0;
    QString previousHash;
    for (const CheckinRow &row : log) {
        if (CheckinStore::hashOf(row) != row.hash)
            return tr("check-in %1 was edited: its hash does not match its contents").arg(row.seq);
        if (row.seq != previousSeq + 1 || row.prevHash != previousHash) {
            return tr("check-in %1 does not follow check-in %2: the check-in log was changed")
                .arg(row.seq)
                .arg(previousSeq);
        }
        previousSeq = row.seq;
        previousHash = row.hash;
    }
    return std::nullopt;
}

StoreResult<JournalAudit::Problem> JournalAudit::checkWinners(PoolKind pool,
                                                              const JournalReplay::Mode &journaled)
{
    const QString mode = DrawJournal::modeName(pool);
    const StoreResult<QList<JournalWinner>> tables = DrawJournal(m_store).currentWinners(pool);
    if (!tables)
        return tables.error();
    std::map<qint64, JournalReplay::Winner> expected = journaled.winners;
    for (const JournalWinner &w : tables.value()) {
        const auto found = expected.find(w.id);
        if (found == expected.end() || found->second.winner.level != w.level)
            return Problem(
                tr("a winner was recorded outside the journal: %1").arg(describe(mode, w)));
        const JournalReplay::Winner &j = found->second;
        if (j.winner.name != w.name) {
            return Problem(
                tr("row %1: a winner was renamed outside the journal: %2 is now %3")
                    .arg(QString::number(j.seq), describe(mode, j.winner), quoted(w.name)));
        }
        if (j.winner.md5 != w.md5) {
            return Problem(tr("row %1: a winner's picture was changed outside the journal: %2 "
                              "has MD5 %3 where the journal has %4")
                               .arg(QString::number(j.seq), describe(mode, j.winner), quoted(w.md5),
                                    quoted(j.winner.md5)));
        }
        expected.erase(found);
    }
    if (!expected.empty()) {
        const JournalReplay::Winner &missing = expected.begin()->second;
        return Problem(tr("row %1: a journaled winner is missing from the tables: %2")
                           .arg(QString::number(missing.seq), describe(mode, missing.winner)));
    }
    return Problem();
}

StoreResult<JournalAudit::Problem> JournalAudit::checkVoids(PoolKind pool,
                                                            const JournalReplay::Mode &journaled)
{
    const QString mode = DrawJournal::modeName(pool);
    const StoreResult<QList<VoidedWinner>> tables = WinnerVoids(m_store).all(pool);
    if (!tables)
        return tables.error();
    QList<JournalReplay::Void> expected = journaled.voids;
    for (const VoidedWinner &v : tables.value()) {
        const auto key = voidKey(v.entryId, v.level, v.returned);
        const auto sameVoid = [&key](const JournalReplay::Void &j) {
            return voidKey(j.entryId, j.level, j.returned) == key;
        };
        const auto match = std::find_if(expected.begin(), expected.end(), [&](const auto &j) {
            return sameVoid(j) && j.reason == v.reason;
        });
        if (match != expected.end()) {
            expected.erase(match);
            continue;
        }
        const auto other = std::find_if(expected.cbegin(), expected.cend(), sameVoid);
        if (other != expected.cend()) {
            return Problem(tr("row %1: a void's reason was changed outside the journal: %2 says "
                              "%3 where the journal has %4")
                               .arg(QString::number(other->seq), describeVoid(mode, *other),
                                    quoted(v.reason), quoted(other->reason)));
        }
        return Problem(tr("a void was recorded outside the journal: %1 entry %2 (%3)")
                           .arg(DrawJournal::shownMode(mode), QString::number(v.entryId), v.level));
    }
    if (!expected.isEmpty()) {
        const JournalReplay::Void &missing = expected.constFirst();
        return Problem(tr("row %1: a journaled void is missing from the tables: %2 entry %3 (%4)")
                           .arg(QString::number(missing.seq), DrawJournal::shownMode(mode),
                                QString::number(missing.entryId), missing.level));
    }
    return Problem();
}

StoreResult<JournalAudit::Problem> JournalAudit::checkPresets(PoolKind pool,
                                                              const JournalReplay::Mode &journaled)
{
    const QString mode = DrawJournal::modeName(pool);
    const StoreResult<QList<JournalWinner>> tables = DrawJournal(m_store).currentPresets(pool);
    if (!tables)
        return tables.error();
    QList<JournalReplay::Preset> expected = journaled.presets;
    for (const JournalWinner &p : tables.value()) {
        const auto match = std::find_if(expected.begin(), expected.end(), [&p](const auto &j) {
            return j.preset.name == p.name && j.preset.md5 == p.md5 && j.preset.level == p.level;
        });
        if (match == expected.end())
            return Problem(
                tr("a preset was set outside the journal: %1").arg(describePreset(mode, p)));
        expected.erase(match);
    }
    if (!expected.isEmpty()) {
        const JournalReplay::Preset &missing = expected.constFirst();
        return Problem(
            tr("row %1: a journaled preset is missing from the tables: %2")
                .arg(QString::number(missing.seq), describePreset(mode, missing.preset)));
    }
    return Problem();
}

StoreResult<JournalAudit::Problem> JournalAudit::checkPool(PoolKind pool,
                                                           const JournalReplay::Mode &journaled)
{
    if (!journaled.last)
        return Problem();
    const JournalEntry &last = *journaled.last;
    const auto matches = [&last](const QList<PoolEntry> &entries) {
        return entries.size() == last.poolSize &&
               PoolSnapshot::digestOf(entries) == last.poolDigest;
    };
    PoolSnapshot snapshot(m_store);
    const StoreResult<QList<PoolEntry>> now = snapshot.pool(pool);
    if (!now)
        return now.error();
    const QList<PoolEntry> read = JournalReplay::poolBefore(now.value(), journaled);
    if (matches(read))
        return Problem();

    const QString mode = DrawJournal::shownMode(DrawJournal::modeName(pool));
    // The copy names the entries only while it is still the pool the row hashed.
    const StoreResult<QList<PoolEntry>> copy = snapshot.copy(pool);
    if (!copy)
        return copy.error();
    if (!matches(JournalReplay::poolBefore(copy.value(), journaled))) {
        return Problem(tr("the %1 pool is not the one row %2 left: %3 entries where %4 were "
                          "expected; which entries differ cannot be told")
                           .arg(mode, QString::number(last.seq), QString::number(read.size()),
                                QString::number(last.poolSize)));
    }
    QStringList found = differences(copy.value(), now.value());
    if (found.size() > namedDifferences) {
        const qsizetype more = found.size() - namedDifferences;
        found = found.mid(0, namedDifferences);
        found.append(tr("and %1 more").arg(more));
    }
    return Problem(tr("the %1 pool is not the one row %2 left: %3")
                       .arg(mode, QString::number(last.seq), found.join(QStringLiteral("; "))));
}
