/*
 * Measures the text draw's scroll tick when the chosen level lets only some groups win. It fills a
 * temporary database with candidates spread round-robin over 8 groups and builds a TextDraw on it.
 * It then times three things: ticks with no rule, the first tick after each switch of rule, and
 * ticks under the last rule. After each setRule, and before that first tick, it waits out the
 * sampler's background read. Every tick is recorded as wall-clock time and as the thread's CPU
 * time, reduced to p50/p99 by TickTiming, printed as aligned rows and checked against the two
 * goals that decide the exit code.
 */
#include "RuleTickBench.h"

#include "TickTiming.h"
#include "stage/StageModel.h"
#include "stage/SystemRandom.h"
#include "stage/TextDraw.h"
#include "store/AwardLevelStore.h"
#include "store/DrawStore.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <vector>

namespace {

// Lines asked of showNewPick on every tick; it is also printed in the header.
constexpr int linesPerTick = 10;
// group() wraps the entry number modulo this, so entry i lands in group i % 8. A pool of 1,000,000
// entries numbered 1..1,000,000 puts exactly 125,000 in each group.
constexpr int groups = 8;

// One stdout stream shared by every print, so rows appear in call order. It is flushed after the
// header so that shows before the long measurements.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

using Timing = TickTiming::Timing;

// Wall-clock milliseconds of one call: QElapsedTimer nanoseconds divided by 1e6.
double measuredMs(const std::function<void()> &step)
{
    QElapsedTimer clock;
    clock.start();
    step();
    return double(clock.nsecsElapsed()) / 1e6;
}

// A tick's time on the clock, and the processor time of the thread that ran it: other programs
// busy on the same cores stretch the first, not the second.
struct Samples {
    std::vector<double> wall;
    std::vector<double> cpu;
    // The CPU reading brackets the whole wall-clock measurement, so wall[i] and cpu[i] always
    // describe the same tick.
    void add(const std::function<void()> &step)
    {
        const double before = TickTiming::threadCpuMs();
        wall.push_back(measuredMs(step));
        cpu.push_back(TickTiming::threadCpuMs() - before);
    }
};

// The fixed prefix followed by n % groups. For example, n = 10 gives suffix 2, and threeGroups(6)
// would wrap to groups 6, 7 and 0.
QString group(int n)
{
    return QStringLiteral("部门%1").arg(n % groups);
}

// Candidates as a staff list leaves them: a line each, and its fields with one of 8 groups.
bool fillCandidates(DrawStore &store, int entries, QString &error)
{
    // Every insert of both tables goes into one transaction. An early return skips the commit.
    DrawStore::Transaction transaction(store);
    QSqlQuery text(store.database());
    QSqlQuery fields(store.database());
    // Both statements are prepared once and rebound per row. On failure the two lastError texts
    // are joined, since either statement may be the one that failed.
    if (!text.prepare(QStringLiteral("insert into wz(id,wz) values(?,?)")) ||
        !fields.prepare(QStringLiteral("insert into candidate_fields(mode,entry_id,staff_id,name,"
                                       "grp,phone,photo,masked) values('text',?,?,?,?,?,'','')"))) {
        error = text.lastError().text() + fields.lastError().text();
        return false;
    }
    for (int i = 1; i <= entries; ++i) {
        // Zero-padded to 7 digits: i = 42 gives E0000042.
        const QString id = QStringLiteral("E%1").arg(i, 7, 10, QLatin1Char('0'));
        const QString name = QStringLiteral("Guest %1").arg(i);
        // 64-bit arithmetic, because 13,800,000,000 does not fit in an int. For example, i = 1
        // gives 13800000001.
        const QString phone = QString::number(13800000000LL + i);
        text.bindValue(0, i);
        // The wz line is the name, a space and the phone, e.g. "Guest 1 13800000001", with the
        // same id as its fields row.
        text.bindValue(1, name + QLatin1Char(' ') + phone);
        fields.bindValue(0, i);
        fields.bindValue(1, id);
        fields.bindValue(2, name);
        fields.bindValue(3, group(i));
        fields.bindValue(4, phone);
        if (!text.exec() || !fields.exec()) {
            error = text.lastError().text() + fields.lastError().text();
            return false;
        }
    }
    // Both statements are finished before the commit, so neither still holds an active query.
    text.finish();
    fields.finish();
    if (StoreStatus committed = transaction.commit(); !committed) {
        error = committed.error().reason;
        return false;
    }
    return true;
}

// A rule allowing three consecutive groups from first. With first = 0 that is groups 0, 1 and 2;
// with 4 it is 4, 5 and 6. Either way, 3 of the 8 groups, so 375,000 of a 1,000,000 pool are
// eligible.
AwardLevelStore::LevelSettings threeGroups(int first)
{
    AwardLevelStore::LevelSettings rule;
    rule.onlyGroups = {group(first), group(first + 1), group(first + 2)};
    return rule;
}

// Waits for the pool's read in the background, as the operator's moment before the start does;
// its time on the clock.
double readInBackground(TextDraw &draw)
{
    return measuredMs([&] {
        // Polls every 2 ms, so the returned time can exceed the read itself by up to about one
        // poll.
        while (draw.sampler().isReading())
            QThread::msleep(2);
    });
}

// Calls showNewPick back to back with no pause, so each sample is one tick's own cost.
Samples scroll(TextDraw &draw, int ticks)
{
    Samples samples;
    for (int i = 0; i < ticks; ++i)
        samples.add([&] { draw.showNewPick(linesPerTick); });
    return samples;
}

// The negative width left-aligns the label in 48 columns; p50, p99 and the count are right-aligned
// to match the column header printed in runRuleTickBench.
void line(const QString &label, const Timing &timing, const QString &extra = {})
{
    out() << QStringLiteral("%1 %2 %3 %4 %5\n")
                 .arg(label, -48)
                 .arg(TickTiming::ms(timing.p50Ms), 9)
                 .arg(TickTiming::ms(timing.p99Ms), 9)
                 .arg(timing.count, 7)
                 .arg(extra);
}

// Prints two rows per case, clock then thread CPU; extra appears only on the clock row.
void lines(const QString &label, const Samples &samples, const QString &extra = {})
{
    line(label + QStringLiteral(", clock"), TickTiming::percentiles(samples.wall), extra);
    line(label + QStringLiteral(", thread cpu"), TickTiming::percentiles(samples.cpu));
}

} // namespace

int runRuleTickBench(const QStringList &args)
{
    const bool quick = args.contains(QStringLiteral("--quick"));
    const int poolSize = quick ? 20'000 : 1'000'000;
    const int ticks = quick ? 500 : 5000;
    const int choices = quick ? 20 : 100;

    QTemporaryDir folder;
    DrawStore store;
    QString error;
    // Short-circuits. fillCandidates runs only after the folder and the store are valid, so on
    // those two failures error stays empty and the message ends after the colon.
    if (!folder.isValid() || !store.open(folder.filePath(QStringLiteral("rules.db"))) ||
        !fillCandidates(store, poolSize, error)) {
        out() << "rule tick: cannot fill the pool: " << error << "\n";
        return 1;
    }
    out() << QStringLiteral("== The tick under a level's rule: %1 text candidates in %2 groups, "
                            "the rule only 3 of them;\n   times in ms, on the clock and as the "
                            "thread's processor time, %3 lines a "
                            "tick\n\n")
                 .arg(poolSize)
                 .arg(groups)
                 .arg(linesPerTick);
    out() << QStringLiteral("%1 %2 %3 %4\n")
                 .arg(QStringLiteral("case"), -48)
                 .arg(QStringLiteral("p50"), 9)
                 .arg(QStringLiteral("p99"), 9)
                 .arg(QStringLiteral("n"), 7);
    out().flush();

    SystemRandom random;
    StageModel model;
    TextDraw draw(store, model, random);
    // The pool is read and waited for before any timing, and one unmeasured tick follows, so the
    // baseline samples contain no pool read.
    draw.refreshPool();
    readInBackground(draw);
    draw.showNewPick(linesPerTick);
    lines(QStringLiteral("tick without a rule (baseline)"), scroll(draw, ticks));

    // The level with the rule is chosen: its pool is read in the background.
    Samples firstTicks;
    std::vector<double> reads;
    for (int i = 0; i < choices; ++i) {
        // Alternates groups 0–2 on even i with 4–6 on odd i, so every setRule really changes the
        // rule and starts a new read. The read's time goes to reads; the tick right after it goes
        // to firstTicks.
        draw.setRule(threeGroups(i % 2 == 0 ? 0 : 4));
        reads.push_back(readInBackground(draw));
        firstTicks.add([&] { draw.showNewPick(linesPerTick); });
    }
    // The pool size under the last rule set. choices is even in both modes, so the last i is odd
    // and the rule is groups 4–6. If poolSize has no value, 0 is printed.
    const qint64 eligible = draw.poolSize().value_or(0);
    const Samples ruledTicks = scroll(draw, ticks);
    lines(QStringLiteral("tick under the rule"), ruledTicks,
          QStringLiteral("eligible %1 of %2").arg(eligible).arg(poolSize));
    lines(QStringLiteral("first tick after choosing it"), firstTicks);
    line(QStringLiteral("  (its pool's read, off the UI thread, clock)"),
         TickTiming::percentiles(reads));

    const Timing ruled = TickTiming::percentiles(ruledTicks.wall);
    const Timing first = TickTiming::percentiles(firstTicks.wall);
    // The goals are judged on wall-clock p99 only; the thread CPU p99 is printed beside each for
    // comparison.
    const bool met = ruled.p99Ms <= 1.0 && first.p99Ms <= 2.0;
    out() << QStringLiteral("\n  goal: tick under the rule p99 <= 1 ms: %1 ms  %2 (thread cpu %3 "
                            "ms)\n  goal: first tick after choosing the level p99 <= 2 ms: %4 ms "
                            " %5 (thread cpu %6 ms)\n")
                 .arg(TickTiming::ms(ruled.p99Ms), ruled.p99Ms <= 1.0 ? "met" : "MISSED",
                      TickTiming::ms(TickTiming::percentiles(ruledTicks.cpu).p99Ms),
                      TickTiming::ms(first.p99Ms), first.p99Ms <= 2.0 ? "met" : "MISSED",
                      TickTiming::ms(TickTiming::percentiles(firstTicks.cpu).p99Ms));
    if (quick)
        out() << "  (--quick: a small pool, the goal is for 1M)\n";
    out() << "\n";
    out().flush();
    // 1 means either the pool could not be filled or a goal was missed; the two cases share this
    // code.
    return met ? 0 : 1;
}
