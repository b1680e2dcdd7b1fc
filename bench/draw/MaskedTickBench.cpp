/*
 * Measures how long the stage's text draw takes for a tick right after a staff list has grown a
 * large text pool. There are three cases: the list imported with its fields with masking off, the
 * same with masking on, and the same lines inserted as plain text as the baseline.
 * runMaskedTickBench builds one pool database, and runCase runs each case on a fresh copy of it.
 * In each case a TextDraw over a StageModel makes a first pick, the list is added, and the
 * sampler's background read is awaited before the first timed tick. Draw cycles and a scroll
 * follow. measured wraps every tick, percentiles reduces the samples, and each case prints a clock
 * row and a cpu row.
 */
#include "MaskedTickBench.h"

#include "BenchTexts.h"
#include "TickTiming.h"
#include "base/ShownText.h"
#include "content/ColumnMapping.h"
#include "content/ImportPlan.h"
#include "content/SheetImport.h"
#include "stage/StageModel.h"
#include "stage/SystemRandom.h"
#include "stage/TextDraw.h"
#include "store/DrawStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Number of lines every timed showNewPick asks for; it also appears in the printed heading.
constexpr int linesPerTick = 10;

// One stdout stream shared by every printout here; callers flush after each row so progress shows
// while long cases run.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

using Timing = TickTiming::Timing;

// One tick's time on the clock, and the processor time of the thread that ran it: other programs
// busy on the same cores stretch the first, not the second.
struct Sample {
    double wallMs = 0;
    double cpuMs = 0;
};

// The braced return reads the clock first and the thread's CPU time second. A tick of 1.4 ms on
// the clock with 1.1 ms CPU spent 0.3 ms off the processor.
Sample measured(const std::function<void()> &step)
{
    QElapsedTimer clock;
    const double cpuBefore = TickTiming::threadCpuMs();
    clock.start();
    step();
    return {double(clock.nsecsElapsed()) / 1e6, TickTiming::threadCpuMs() - cpuBefore};
}

struct Timings {
    Timing wall;
    Timing cpu;
};

// Splits the samples into two series so each gets its own percentiles; the clock p99 and the cpu
// p99 may come from different ticks.
Timings percentiles(const std::vector<Sample> &samples)
{
    std::vector<double> wall, cpu;
    for (const Sample &sample : samples) {
        wall.push_back(sample.wallMs);
        cpu.push_back(sample.cpuMs);
    }
    return {TickTiming::percentiles(wall), TickTiming::percentiles(cpu)};
}

// The staff list: id, name, department and phone under a header row.
QList<QStringList> staffList(int rows)
{
    // Surnames cycled by n % 6.
    static const QStringList family = {QStringLiteral("王"), QStringLiteral("李"),
                                       QStringLiteral("张"), QStringLiteral("刘"),
                                       QStringLiteral("陈"), QStringLiteral("杨")};
    QList<QStringList> sheet{{QStringLiteral("工号"), QStringLiteral("姓名"),
                              QStringLiteral("部门"), QStringLiteral("手机")}};
    // One extra slot for the header row.
    sheet.reserve(rows + 1);
    // Every value derives from n, so no two rows repeat. For n = 37: "E000037", "李11伟" (37 % 6 =
    // 1, 37 in base 36 is "11"), "部门37" (37 % 40) and "13900000037".
    for (int n = 0; n < rows; ++n)
        sheet.append(
            {QStringLiteral("E%1").arg(n, 6, 10, QLatin1Char('0')),
             family.at(n % family.size()) + QString::number(n, 36).toUpper() + QStringLiteral("伟"),
             QStringLiteral("部门%1").arg(n % 40),
             QStringLiteral("139%1").arg(n, 8, 10, QLatin1Char('0'))});
    return sheet;
}

// One pattern shared by the import and the baseline, so both write the same shown text for a row.
const ShownText &shownAs()
{
    static const ShownText pattern(QStringLiteral("{name} {phone}"));
    return pattern;
}

// fields chooses the import over plain inserts; masked goes to TextDraw::setMasked before the
// first pick.
struct Case {
    QString label;
    bool fields = false;
    bool masked = false;
};

struct Result {
    double addS = 0;        // the import, or the baseline's plain lines
    Sample firstTick;       // the first tick once the grown pool was read
    Timings afterStops;     // the first tick of each later draw
    Timings scroll;         // the ticks of a scroll
    qint64 maskedLines = 0; // lines shown with a masked name
    qint64 lines = 0;
};

// The list through the program's own import: checked against the pool, then written in one
// transaction with its journal row.
bool importList(DrawStore &store, const QList<QStringList> &sheet, QString &error)
{
    SheetImport import(store);
    // The pool's current entries, which the plan is checked against.
    const StoreResult<QList<ImportPlan::Existing>> existing = import.existing(PoolKind::Texts);
    if (!existing) {
        error = existing.error().reason;
        return false;
    }
    // The column mapping is detected from the sheet itself, header row included.
    const ImportPlan plan =
        ImportPlan::check(sheet, ColumnMapping::detect(sheet), existing.value());
    const StoreResult<SheetImport::Ending> written =
        import.writeTexts(plan, shownAs(), {QStringLiteral("staff.xlsx"), QStringLiteral("00")});
    if (!written) {
        error = written.error().reason;
        return false;
    }
    // The check must plan every data row (all rows but the header); fewer would make this case
    // smaller than the baseline, so it fails even though the write went through.
    if (plan.toAdd.size() != sheet.size() - 1) {
        error = QStringLiteral("the check added %1 rows").arg(plan.toAdd.size());
        return false;
    }
    return true;
}

// The baseline: the same lines, without fields, in one transaction.
bool addPlainLines(DrawStore &store, const QList<QStringList> &sheet, QString &error)
{
    DrawStore::Transaction transaction(store);
    QSqlQuery insert(store.database());
    // Goes straight to the table instead of through the import, so these lines carry no fields.
    if (!insert.prepare(QStringLiteral("insert into wz(wz) values(?)"))) {
        error = insert.lastError().text();
        return false;
    }
    for (qsizetype row = 1; row < sheet.size(); ++row) {
        const QStringList &cells = sheet.at(row);
        // The four cells are filled through the same pattern, so each line reads as its imported
        // twin does.
        insert.bindValue(0, shownAs().text({cells[0], cells[1], cells[2], cells[3]}));
        if (!insert.exec()) {
            error = insert.lastError().text();
            return false;
        }
    }
    // Releases the prepared statement before the commit.
    insert.finish();
    if (StoreStatus committed = transaction.commit(); !committed) {
        error = committed.error().reason;
        return false;
    }
    return true;
}

// Counts a line as masked when it holds a '*'. Both counters accumulate over every tick of a case,
// so the printed totals cover the first tick, each draw and the scroll together.
void countMasked(const StageModel &model, Result &result)
{
    for (const QString &line : model.stageLines()) {
        ++result.lines;
        if (line.contains(QLatin1Char('*')))
            ++result.maskedLines;
    }
}

std::optional<Result> runCase(const Case &what, const QString &baseFile, const QString &file,
                              const QList<QStringList> &sheet, int draws, int ticks, QString &error)
{
    // QFile::copy does not overwrite an existing file, so the previous case's copy is removed
    // first; each case starts from the untouched base pool.
    QFile::remove(file);
    if (!QFile::copy(baseFile, file)) {
        error = QStringLiteral("cannot copy the pool");
        return std::nullopt;
    }
    DrawStore store;
    if (StoreStatus opened = store.open(file); !opened) {
        error = opened.error().reason;
        return std::nullopt;
    }
    SystemRandom random;
    StageModel model;
    TextDraw draw(store, model, random);
    draw.setMasked(what.masked);
    // The stage has shown the pool before the list comes in.
    if (!draw.showNewPick(linesPerTick).isEmpty()) {
        // showNewPick reports trouble as messages; any message means the pick failed.
        error = QStringLiteral("the first pick failed");
        return std::nullopt;
    }
    // Empties the stage so the first timed tick starts from nothing shown.
    draw.clearShown();

    Result result;
    QElapsedTimer clock;
    // Only the add is timed, reported in seconds as addS.
    clock.start();
    if (!(what.fields ? importList(store, sheet, error) : addPlainLines(store, sheet, error)))
        return std::nullopt;
    result.addS = double(clock.nsecsElapsed()) / 1e9;

    // Between draws the stage reads a pool that changed elsewhere in the background.
    draw.refreshPool();
    // Polls every 5 ms until the background read ends, so the first timed tick picks from the
    // grown pool instead of overlapping the read.
    while (draw.sampler().isReading())
        QThread::msleep(5);
    // Each timed pick also feeds countMasked, so masking shows in the totals.
    result.firstTick = measured([&] { draw.showNewPick(linesPerTick); });
    countMasked(model, result);

    std::vector<Sample> afterStops;
    // Each draw writes a stop in its own transaction, reveals it, clears the stage and times the
    // next pick, as the stage's stop, clear and start do.
    for (int i = 0; i < draws; ++i) {
        {
            DrawStore::Transaction transaction(store);
            const CandidateDraw::StopRecord record = draw.writeStop(QStringLiteral("Bench"));
            // Both the stop record and the commit must succeed, or the case fails.
            if (!record.written || !transaction.commit().ok()) {
                error = QStringLiteral("a stop was not written");
                return std::nullopt;
            }
            draw.reveal(record);
        }
        draw.clearShown();
        afterStops.push_back(measured([&] { draw.showNewPick(linesPerTick); }));
        countMasked(model, result);
    }
    result.afterStops = percentiles(afterStops);

    // The scroll: picks back to back without clearing in between.
    std::vector<Sample> scroll;
    for (int i = 0; i < ticks; ++i) {
        scroll.push_back(measured([&] { draw.showNewPick(linesPerTick); }));
        countMasked(model, result);
    }
    result.scroll = percentiles(scroll);
    return result;
}

} // namespace

// Sizes the run, builds the base pool once, then runs the cases in order and stops with 1 at the
// first failure.
int runMaskedTickBench(const QStringList &args)
{
    const bool quick = args.contains(QStringLiteral("--quick"));
    // Full run: a pool of 1,000,000 with a list of 100,000, 200 draws and 2,000 scroll ticks;
    // `--quick` cuts each by a factor of 10 to 50.
    const int poolSize = quick ? 20'000 : 1'000'000;
    const int listSize = quick ? 2'000 : 100'000;
    const int draws = quick ? 20 : 200;
    const int ticks = quick ? 200 : 2000;

    // The folder and every database in it go away when this object leaves scope.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        out() << "masked tick: no temporary folder\n";
        return 1;
    }
    out() << QStringLiteral("== First tick after a staff list of %1 was imported into a text pool "
                            "of %2\n   (with fields, masking off and on) against the same lines "
                            "added without fields;\n   times in ms, p50 (p99), %3 lines a tick\n\n")
                 .arg(listSize)
                 .arg(poolSize)
                 .arg(linesPerTick);
    out().flush();

    const QString baseFile = folder.filePath(QStringLiteral("pool.db"));
    {
        DrawStore store;
        QString error;
        if (StoreStatus opened = store.open(baseFile); !opened) {
            out() << "masked tick: " << opened.error().reason << "\n";
            return 1;
        }
        if (!fillBenchTexts(store, poolSize, error)) {
            out() << "masked tick: " << error << "\n";
            return 1;
        }
    }
    const QList<QStringList> sheet = staffList(listSize);
    // Runs in this order: baseline, then fields with masking off, then on.
    const QList<Case> cases = {{QStringLiteral("without fields"), false, false},
                               {QStringLiteral("fields, mask off"), true, false},
                               {QStringLiteral("fields, mask on"), true, true}};

    // Negative widths left-align the text columns; positive ones right-align.
    out() << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                 .arg(QStringLiteral("case"), -18)
                 .arg(QStringLiteral("time"), -6)
                 .arg(QStringLiteral("added s"), 8)
                 .arg(QStringLiteral("first tick"), 11)
                 .arg(QStringLiteral("next draws' first tick"), 24)
                 .arg(QStringLiteral("scroll ticks"), 18)
                 .arg(QStringLiteral("masked lines"), 14);
    out().flush();
    // Worst values over all cases, from the first tick after the add and the p99 of the draws'
    // first ticks only; the scroll is left out of the goal.
    double worstWall = 0;
    double worstCpu = 0;
    for (const Case &what : cases) {
        QString error;
        const std::optional<Result> result = runCase(
            what, baseFile, folder.filePath(QStringLiteral("case.db")), sheet, draws, ticks, error);
        if (!result) {
            out() << QStringLiteral("%1: failed: %2\n").arg(what.label, error);
            return 1;
        }
        const Result &r = *result;
        worstWall = std::max({worstWall, r.firstTick.wallMs, r.afterStops.wall.p99Ms});
        worstCpu = std::max({worstCpu, r.firstTick.cpuMs, r.afterStops.cpu.p99Ms});
        // Prints one row. It is called twice per case: the clock row carries the add time and the
        // masked-line counts, and the cpu row leaves those blank.
        const auto line = [&](const QString &label, const QString &kind, const QString &added,
                              double first, const Timing &afterStops, const Timing &scroll,
                              const QString &masked) {
            out() << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                         .arg(label, -18)
                         .arg(kind, -6)
                         .arg(added, 8)
                         .arg(TickTiming::ms(first), 11)
                         .arg(QStringLiteral("%1 (%2) x%3")
                                  .arg(TickTiming::ms(afterStops.p50Ms),
                                       TickTiming::ms(afterStops.p99Ms))
                                  .arg(afterStops.count),
                              24)
                         .arg(QStringLiteral("%1 (%2)").arg(TickTiming::ms(scroll.p50Ms),
                                                            TickTiming::ms(scroll.p99Ms)),
                              18)
                         .arg(masked, 14);
        };
        line(what.label, QStringLiteral("clock"), QString::number(r.addS, 'f', 1),
             r.firstTick.wallMs, r.afterStops.wall, r.scroll.wall,
             QStringLiteral("%1 / %2").arg(r.maskedLines).arg(r.lines));
        line(QString(), QStringLiteral("cpu"), QString(), r.firstTick.cpuMs, r.afterStops.cpu,
             r.scroll.cpu, QString());
        out().flush();
    }
    // Only the clock decides "met" (worst ≤ 2.0 ms); the processor time is printed beside it for
    // reading runs on busy machines.
    out() << QStringLiteral("\nGoal: the first tick after the import and after each draw, p99 <= 2 "
                            "ms in every case: %1 ms on the clock  %2\n"
                            "  (the thread's processor time: %3 ms)\n")
                 .arg(TickTiming::ms(worstWall), worstWall <= 2.0 ? "met" : "MISSED",
                      TickTiming::ms(worstCpu));
    if (quick)
        out() << "  (--quick: small pool and list, the goal is for 1M and 100k)\n";
    out() << "\n";
    out().flush();
    return 0;
}
