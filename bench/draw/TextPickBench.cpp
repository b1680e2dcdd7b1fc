/*
 * Compares the stage's per-tick pick against a single random-order query over text and photo pools
 * of several sizes. The stage's pick is PoolSampler::pick of N ids followed by fetching those rows
 * by id. For each case, runCase builds a fresh database in a temporary folder, times the first
 * tick (which reads the pool's ids) and warms up. measure() then times both ways until a tick
 * count or time budget runs out. measureStops adds the first tick after a written stop, after a
 * forced re-read and after another connection added an entry. Rows print as each case ends, the
 * stop timings follow in a second table, and the last text case is checked against goals that are
 * printed but do not change the result.
 */
#include "TextPickBench.h"

#include "stage/PhotoDraw.h"
#include "stage/PoolSampler.h"
#include "stage/StageModel.h"
#include "stage/SystemRandom.h"
#include "stage/TextDraw.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

using Pool = PoolSampler::Pool;

// One bench case: which pool, how many rows to build, and how many ids each tick asks for.
struct Case {
    Pool pool;
    int entries;
    int perTick; // 10 lines of text, 6 photo slots
};

// Nearest-rank percentiles in milliseconds, with the number of samples behind them.
struct Timing {
    double p50Ms = 0;
    double p99Ms = 0;
    int ticks = 0;
};

// Everything measured for one Case, filled by runCase and measureStops and printed by printRow and
// the stop table.
struct Row {
    Case what;
    double buildS = 0;
    double poolReadMs = 0; // the first tick, which reads the pool's ids
    Timing program;
    Timing baseline;
    Timing afterStop;    // the first tick after a stop, as the stage makes it
    Timing afterReread;  // the same tick when the pool is read again instead
    Timing afterOutside; // the first tick after a change elsewhere, read in the background
};

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Compact size for the tables: 1,000,000 gives "1M", 20,000 gives "20k", 2500 stays "2500", and
// 1,500,000 gives "1500k".
QString sizeLabel(int entries)
{
    if (entries >= 1'000'000 && entries % 1'000'000 == 0)
        return QStringLiteral("%1M").arg(entries / 1'000'000);
    if (entries >= 1000 && entries % 1000 == 0)
        return QStringLiteral("%1k").arg(entries / 1000);
    return QString::number(entries);
}

// The database of one case: `entries` rows in the pool, written in one transaction through one
// prepared statement (a bench fixture; the program itself adds entries one by one).
bool buildDatabase(DrawStore &store, const QString &file, const Case &what, QString &error)
{
    if (StoreStatus opened = store.open(file); !opened) {
        error = opened.error().reason;
        return false;
    }
    DrawStore::Transaction transaction(store);
    QSqlQuery insert(store.database());
    // Text pools fill wz's one text column; photo pools bind a name, a file path and an md5 value
    // per row.
    const bool texts = what.pool == Pool::Texts;
    if (!insert.prepare(texts
                            ? QStringLiteral("insert into wz(wz) values(?)")
                            : QStringLiteral("insert into photo(xm,filename,md5) values(?,?,?)"))) {
        error = insert.lastError().text();
        return false;
    }
    for (int i = 0; i < what.entries; ++i) {
        // Names are zero-padded to 7 digits, e.g. "Entrant 0000042", so each row's name and path
        // differ.
        const QString name = QStringLiteral("Entrant %1").arg(i, 7, 10, QLatin1Char('0'));
        insert.bindValue(0, name);
        if (!texts) {
            insert.bindValue(1, QStringLiteral("/photos/library/%1.jpg").arg(name));
            // The md5 column holds i as 32 zero-padded hexadecimal digits, unique per row: i = 255
            // gives thirty zeros followed by "ff".
            insert.bindValue(2, QStringLiteral("%1").arg(i, 32, 16, QLatin1Char('0')));
        }
        if (!insert.exec()) {
            error = insert.lastError().text();
            return false;
        }
    }
    insert.finish();
    if (StoreStatus committed = transaction.commit(); !committed) {
        error = committed.error().reason;
        return false;
    }
    return true;
}

// Times `tick` up to `maxTicks` times, stopping early (after at least `minTicks`) once
// `budgetMs` is spent. Returns nullopt, with the error, when a tick fails.
std::optional<Timing> measure(const std::function<bool(QString &)> &tick, int maxTicks,
                              int minTicks, double budgetMs, QString &error)
{
    std::vector<double> ms;
    ms.reserve(std::size_t(maxTicks));
    QElapsedTimer total;
    total.start();
    QElapsedTimer one;
    // Keeps ticking while under maxTicks and either under minTicks or still within budgetMs; each
    // tick is timed alone. A failed tick drops every sample taken so far.
    while (int(ms.size()) < maxTicks &&
           (int(ms.size()) < minTicks || double(total.nsecsElapsed()) / 1e6 < budgetMs)) {
        one.start();
        if (!tick(error))
            return std::nullopt;
        ms.push_back(double(one.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        // Nearest rank: rank = ceil(q·n), at least 1 and at most n. With n = 200, p50 is the 100th
        // smallest and p99 the 198th.
        const std::size_t rank = std::size_t(std::max(1.0, std::ceil(q * double(ms.size()))));
        return ms[std::min(rank, ms.size()) - 1];
    };
    return Timing{at(0.50), at(0.99), int(ms.size())};
}

// The same nearest-rank rule as measure(), on a vector taken by value so the caller's samples stay
// unsorted. With the 30 stops, p50 is the 15th smallest and p99 rank ceil(29.7) = 30, the maximum.
Timing percentiles(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        const std::size_t rank = std::size_t(std::max(1.0, std::ceil(q * double(ms.size()))));
        return ms[std::min(rank, ms.size()) - 1];
    };
    return Timing{at(0.50), at(0.99), int(ms.size())};
}

// Wall-clock milliseconds of one call, as in measure().
double elapsedMs(const std::function<void()> &step)
{
    QElapsedTimer clock;
    clock.start();
    step();
    return double(clock.nsecsElapsed()) / 1e6;
}

// Stops as the stage makes them (the draw's writes in one transaction, then the reveal), each
// followed by the first tick of the next scroll; and the same after another program changed
// the pool, which the stage reads in the background between draws.
bool measureStops(Row &row, DrawStore &store, PoolSampler &sampler, QString &error)
{
    SystemRandom random;
    StageModel model;
    model.setSlotBox(QSize(64, 48));
    // The draw's own sampler is kept to poll its background read. It is separate from the sampler
    // parameter, which serves only the re-read timing.
    std::unique_ptr<CandidateDraw> draw;
    PoolSampler *drawSampler = nullptr;
    if (row.what.pool == Pool::Texts) {
        auto texts = std::make_unique<TextDraw>(store, model, random);
        drawSampler = &texts->sampler();
        draw = std::move(texts);
    } else {
        auto photos = std::make_unique<PhotoDraw>(store, model, random);
        drawSampler = &photos->sampler();
        draw = std::move(photos);
    }
    // A second connection to the same database file plays the other program; its inserts do not
    // pass through the draw.
    DrawStore other;
    if (StoreStatus opened = other.open(store.databaseFile()); !opened) {
        error = opened.error().reason;
        return false;
    }
    const int stops = 30;
    std::vector<double> afterStop, afterReread, afterOutside;
    // One pick before the loop, so the first writeStop has shown candidates to write.
    draw->showNewPick(row.what.perTick);
    for (int i = 0; i < stops; ++i) {
        {
            // The transaction's scope ends before clearShown, so the timed tick never runs inside
            // it. reveal runs only once the commit succeeded.
            DrawStore::Transaction transaction(store);
            const CandidateDraw::StopRecord record = draw->writeStop(QStringLiteral("Bench"));
            if (!record.written || !transaction.commit().ok()) {
                error = QStringLiteral("a stop was not written");
                return false;
            }
            draw->reveal(record);
        }
        draw->clearShown();
        afterStop.push_back(elapsedMs([&] { draw->showNewPick(row.what.perTick); }));
        // What the first tick after a stop used to cost: the whole pool read again.
        sampler.invalidate();
        // The case's sampler was just invalidated, so this time is a full read of the pool's ids
        // plus one pick.
        afterReread.push_back(elapsedMs([&] { sampler.pick(row.what.perTick); }));

        // One new entry per stop, 30 in all. The photo entry gets the same path each time and an
        // empty md5.
        const StoreStatus added =
            row.what.pool == Pool::Texts
                ? other.texts().insertText(QStringLiteral("Late entry %1").arg(i))
                : other.photos().insertPhoto(QStringLiteral("Late %1").arg(i),
                                             QStringLiteral("/late.jpg"), {});
        if (!added) {
            error = added.error().reason;
            return false;
        }
        draw->refreshPool(); // what the stage does between draws
        // Waits, polling every 5 ms, until the background read ends, so the timed tick that
        // follows does not include it.
        while (drawSampler->isReading())
            QThread::msleep(5);
        afterOutside.push_back(elapsedMs([&] { draw->showNewPick(row.what.perTick); }));
    }
    row.afterStop = percentiles(afterStop);
    row.afterReread = percentiles(afterReread);
    row.afterOutside = percentiles(afterOutside);
    return true;
}

std::optional<Row> runCase(const Case &what, const QString &folder, QString &error)
{
    Row row;
    row.what = what;
    // One file per case, e.g. texts-1000000.db in the folder, so no case sees another's rows.
    const QString file = QStringLiteral("%1/%2-%3.db")
                             .arg(folder, what.pool == Pool::Texts ? "texts" : "photos")
                             .arg(what.entries);
    DrawStore store;
    QElapsedTimer clock;
    clock.start();
    if (!buildDatabase(store, file, what, error))
        return std::nullopt;
    row.buildS = double(clock.nsecsElapsed()) / 1e9;

    SystemRandom random;
    PoolSampler sampler(store, what.pool, random);
    // One stage tick: pick the ids, then fetch what the stage shows for them.
    const auto programTick = [&](QString &tickError) {
        const StoreResult<QList<qint64>> ids = sampler.pick(what.perTick);
        if (!ids) {
            tickError = ids.error().reason;
            return false;
        }
        if (what.pool == Pool::Texts) {
            const StoreResult<QStringList> texts = store.texts().textsByIds(ids.value());
            if (!texts || texts.value().size() != what.perTick) {
                tickError = texts ? QStringLiteral("short pick") : texts.error().reason;
                return false;
            }
        } else {
            const StoreResult<QList<PhotoRow>> photos = store.photos().photosByIds(ids.value());
            if (!photos || photos.value().size() != what.perTick) {
                tickError = photos ? QStringLiteral("short pick") : photos.error().reason;
                return false;
            }
        }
        return true;
    };
    // The same tick as the stored queries (the wz10 view) and the photo statement do it.
    const auto baselineTick = [&](QString &tickError) {
        if (what.pool == Pool::Texts) {
            const StoreResult<QStringList> texts = store.texts().randomPoolTexts(what.perTick);
            if (!texts || texts.value().size() != what.perTick) {
                tickError = texts ? QStringLiteral("short pick") : texts.error().reason;
                return false;
            }
        } else {
            const StoreResult<QList<PhotoRow>> photos =
                store.photos().randomPoolPhotos(what.perTick);
            if (!photos || photos.value().size() != what.perTick) {
                tickError = photos ? QStringLiteral("short pick") : photos.error().reason;
                return false;
            }
        }
        return true;
    };

    // Timed alone, because this first pick includes reading the pool's ids. It becomes the "first
    // tick" column.
    clock.restart();
    if (!programTick(error))
        return std::nullopt;
    row.poolReadMs = double(clock.nsecsElapsed()) / 1e6;

    // A few unmeasured ticks first, so that both sides run on a warm page cache.
    for (int i = 0; i < 5; ++i) {
        if (!programTick(error))
            return std::nullopt;
    }
    // The program side gets up to 2000 ticks (at least 200) within 2 s. The baseline gets up to
    // 200 (at least 10) within 15 s, fewer ticks and a longer budget.
    const auto program = measure(programTick, 2000, 200, 2000, error);
    if (!program)
        return std::nullopt;
    row.program = *program;
    // One unmeasured baseline tick before its timing, as the program side had its warm-up.
    if (!baselineTick(error))
        return std::nullopt;
    const auto baseline = measure(baselineTick, 200, 10, 15000, error);
    if (!baseline)
        return std::nullopt;
    row.baseline = *baseline;
    // Runs after both timings, because it writes stops and adds entries that change the pool.
    if (!measureStops(row, store, sampler, error))
        return std::nullopt;
    return row;
}

QString ms(double value)
{
    // Three decimals below 1 ms, one above: 0.0421 gives "0.042", 12.34 gives "12.3".
    return value < 1 ? QString::number(value, 'f', 3) : QString::number(value, 'f', 1);
}

void printRow(const Row &row)
{
    // How many times slower the random-order query is, printed with no decimals: 50 ms against
    // 0.04 ms gives "1250x".
    const double ratio50 = row.baseline.p50Ms / row.program.p50Ms;
    const double ratio99 = row.baseline.p99Ms / row.program.p99Ms;
    // The widths match the column header printed in runTextPickBench, so rows line up under it.
    out() << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10\n")
                 .arg(row.what.pool == Pool::Texts ? QStringLiteral("text")
                                                   : QStringLiteral("photo"),
                      -6)
                 .arg(sizeLabel(row.what.entries), 5)
                 .arg(row.what.perTick, 3)
                 .arg(QStringLiteral("%1 (%2)").arg(ms(row.program.p50Ms), ms(row.program.p99Ms)),
                      18)
                 .arg(row.program.ticks, 6)
                 .arg(QStringLiteral("%1 (%2)").arg(ms(row.baseline.p50Ms), ms(row.baseline.p99Ms)),
                      18)
                 .arg(row.baseline.ticks, 5)
                 .arg(QStringLiteral("%1x").arg(ratio50, 0, 'f', 0), 8)
                 .arg(QStringLiteral("%1x").arg(ratio99, 0, 'f', 0), 8)
                 .arg(ms(row.poolReadMs), 10);
    out().flush();
}

} // namespace

int runTextPickBench(const QStringList &args)
{
    const bool quick = args.contains(QStringLiteral("--quick"));
    // Both lists keep text cases in ascending size before the photo cases.
    const QList<Case> cases = quick ? QList<Case>{{Pool::Texts, 1000, 10},
                                                  {Pool::Texts, 20'000, 10},
                                                  {Pool::Photos, 2000, 6}}
                                    : QList<Case>{{Pool::Texts, 1000, 10},
                                                  {Pool::Texts, 100'000, 10},
                                                  {Pool::Texts, 1'000'000, 10},
                                                  {Pool::Photos, 10'000, 6},
                                                  {Pool::Photos, 100'000, 6}};

    QTemporaryDir folder;
    if (!folder.isValid()) {
        out() << "text pick: no temporary folder\n";
        return 1;
    }
    out() << "== Per-tick pick: PoolSampler::pick(N) + rows by id vs ORDER BY random() LIMIT N\n"
          << "   times in ms, p50 (p99); 'first tick' includes reading the pool's ids\n\n";
    out() << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10\n")
                 .arg(QStringLiteral("pool"), -6)
                 .arg(QStringLiteral("size"), 5)
                 .arg(QStringLiteral("N"), 3)
                 .arg(QStringLiteral("program p50 (p99)"), 18)
                 .arg(QStringLiteral("ticks"), 6)
                 .arg(QStringLiteral("random() p50 (p99)"), 18)
                 .arg(QStringLiteral("ticks"), 5)
                 .arg(QStringLiteral("x p50"), 8)
                 .arg(QStringLiteral("x p99"), 8)
                 .arg(QStringLiteral("first tick"), 10);
    out().flush();

    // Reassigned on every text case, so after the loop it holds the last and largest text case
    // listed.
    std::optional<Row> largestText;
    QList<Row> rows;
    for (const Case &what : cases) {
        QString error;
        const std::optional<Row> row = runCase(what, folder.path(), error);
        if (!row) {
            out() << QStringLiteral("%1 pool of %2: failed: %3\n")
                         .arg(what.pool == Pool::Texts ? "text" : "photo", sizeLabel(what.entries),
                              error);
            // One failing case ends the run with 1, and no stop table or goals are printed.
            return 1;
        }
        printRow(*row);
        rows.append(*row);
        if (what.pool == Pool::Texts)
            largestText = row;
    }

    out() << "\n== First tick after a stop: winners taken out of the kept pool vs the pool read "
             "again;\n   and after another program added an entry (read in the background "
             "between draws)\n\n";
    out() << QStringLiteral("%1 %2 %3 %4 %5\n")
                 .arg(QStringLiteral("pool"), -6)
                 .arg(QStringLiteral("size"), 5)
                 .arg(QStringLiteral("after stop p50 (p99)"), 22)
                 .arg(QStringLiteral("re-read p50 (p99)"), 20)
                 .arg(QStringLiteral("after outside change"), 22);
    // Prints only the cases that completed, in case order, with widths matching the header above.
    for (const Row &row : rows) {
        out() << QStringLiteral("%1 %2 %3 %4 %5\n")
                     .arg(row.what.pool == Pool::Texts ? QStringLiteral("text")
                                                       : QStringLiteral("photo"),
                          -6)
                     .arg(sizeLabel(row.what.entries), 5)
                     .arg(QStringLiteral("%1 (%2)").arg(ms(row.afterStop.p50Ms),
                                                        ms(row.afterStop.p99Ms)),
                          22)
                     .arg(QStringLiteral("%1 (%2)").arg(ms(row.afterReread.p50Ms),
                                                        ms(row.afterReread.p99Ms)),
                          20)
                     .arg(QStringLiteral("%1 (%2)").arg(ms(row.afterOutside.p50Ms),
                                                        ms(row.afterOutside.p99Ms)),
                          22);
    }
    out().flush();

    // Both case lists contain text cases, so after a full run this holds a row.
    if (largestText) {
        const Row &row = *largestText;
        const bool fastEnough = row.program.p99Ms <= 1.0;
        // The first-tick goal takes the worse p99 of the tick after a stop and the tick after an
        // outside change.
        const double firstTick = std::max(row.afterStop.p99Ms, row.afterOutside.p99Ms);
        const double ratio = row.baseline.p50Ms / row.program.p50Ms;
        out() << QStringLiteral("\nGoals at %1 text entries:\n").arg(sizeLabel(row.what.entries))
              << QStringLiteral("  program p99 <= 1 ms:             %1 ms  %2\n")
                     .arg(ms(row.program.p99Ms), fastEnough ? "met" : "MISSED")
              << QStringLiteral("  >= 1000x faster than random():   %1x (p50)  %2\n")
                     .arg(ratio, 0, 'f', 0)
                     .arg(ratio >= 1000 ? "met" : "MISSED")
              << QStringLiteral("  first tick after a stop or a change p99 <= 2 ms: %1 ms  %2\n")
                     .arg(ms(firstTick), firstTick <= 2.0 ? "met" : "MISSED");
        if (quick)
            out() << "  (--quick: small pools, the goals are for 1M entries)\n";
        out() << "\n";
        out().flush();
    }
    // Returns 0 even when a goal shows MISSED. Only a missing folder or a failed case returns 1.
    return 0;
}
