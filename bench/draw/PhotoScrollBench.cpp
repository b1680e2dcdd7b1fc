/*
 * Measures how fast the photo draw fills six slots of a 1920x1080 stage per pick, and what each
 * pick costs in processor time. It first makes a library of synthetic JPEGs, kept in the temp
 * folder between runs, and a photo table in a temporary database. It then times showNewPick(6) on
 * three PhotoDraw objects that share one store, model and random: one with no scroll cache, one
 * whose empty cache warms up while it scrolls, and one whose cache holds the whole library. The
 * warm draw is also run paced at 20 ms, and a baseline decodes and scales each picked file
 * directly. Each row runs only if the one before it succeeded. A slotChanged counter checks that
 * every slot got a 640x480 picture.
 */
#include "PhotoScrollBench.h"

#include "base/PictureLoader.h"
#include "base/ScrollCache.h"
#include "stage/PhotoDraw.h"
#include "stage/StageModel.h"
#include "stage/SystemRandom.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

namespace {

// Slots filled per pick, in the timed picks and in the completeness check.
constexpr int slotsPerPick = 6;
const QSize photoSize(1024, 768);
const QSize slotBox(640, 540);     // a third of 1920 by half of 1080
// 1024x768 scaled by 640/1024 = 0.625 gives 640x480, which fits 540 in height, so width is the
// limit. A picture of any other size means it was not fitted from a library photo.
const QSize slotPicture(640, 480); // a 4:3 photo fitted into it
// JPEG quality of the library photos; it is only printed, not checked.
constexpr int photoQuality = 85;

// One printed row. cpuMsPerPick stays 0 for the paced row, and printTiming shows it as "-".
struct Timing {
    double picksPerSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double cpuMsPerPick = 0; // all threads of the process
    int picks = 0;
    int pictures = 0; // pictures that reached a slot
};

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Index 7 gives "<folder>/photo-00007.jpg"; padding to five digits keeps the names sorting in
// index order up to 99,999.
QString photoPath(const QString &folder, int index)
{
    return QStringLiteral("%1/photo-%2.jpg").arg(folder).arg(index, 5, 10, QLatin1Char('0'));
}

// A photo-like picture, different for every index: a four-corner colour gradient, a few flat
// discs and grain, so that the JPEG carries about the detail (and size) of a real photo.
QImage syntheticPhoto(int index)
{
    // Seeded from the index, so each index draws the same picture on every run and cached files
    // stay valid.
    QRandomGenerator random(quint32(index) * 2654435761u + 1u);
    // Keeps the low 24 bits: one byte each of red, green and blue.
    const auto colour = [&random] { return random.generate() & 0xFFFFFFu; };
    const quint32 corners[4] = {colour(), colour(), colour(), colour()};
    struct Disc {
        int x, y, radius;
        quint32 colour;
    };
    std::vector<Disc> discs;
    // Three to seven discs, with radii from 40 to 259 pixels.
    for (int i = 0, count = 3 + int(random.bounded(5)); i < count; ++i) {
        discs.push_back({int(random.bounded(photoSize.width())),
                         int(random.bounded(photoSize.height())), 40 + int(random.bounded(220)),
                         colour()});
    }

    const int w = photoSize.width(), h = photoSize.height();
    QImage image(photoSize, QImage::Format_RGB32);
    std::vector<int> row(std::size_t(w) * 3);
    // A xorshift state, which would stay zero once zero; the OR keeps it odd and so never zero.
    quint32 grain = quint32(index) * 747796405u | 1u;
    for (int y = 0; y < h; ++y) {
        // The gradient along this row, in 1/256 steps of the two side colours.
        for (int channel = 0; channel < 3; ++channel) {
            const int shift = 16 - 8 * channel;
            const auto part = [shift](quint32 c) { return int((c >> shift) & 0xFF); };
            // Blends the left edge from corner 0 at y = 0 to corner 2 at y = 767, and the right
            // edge from corner 1 to corner 3; each pixel is then blended between those two along
            // x.
            const int left = (part(corners[0]) * (h - 1 - y) + part(corners[2]) * y) / (h - 1);
            const int right = (part(corners[1]) * (h - 1 - y) + part(corners[3]) * y) / (h - 1);
            for (int x = 0; x < w; ++x)
                row[std::size_t(x) * 3 + std::size_t(channel)] =
                    (left * (w - 1 - x) + right * x) / (w - 1);
        }
        for (const Disc &disc : discs) {
            const int dy = y - disc.y;
            // Squared half-width of the disc on this row; zero or less means the row misses it.
            // For r = 100 and dy = 60: 6400, reach 80, so x runs from disc.x − 80 to disc.x + 79,
            // clamped to the row.
            const int reach2 = disc.radius * disc.radius - dy * dy;
            if (reach2 <= 0)
                continue;
            const int reach = int(std::sqrt(double(reach2)));
            for (int x = std::max(0, disc.x - reach); x < std::min(w, disc.x + reach); ++x) {
                for (int channel = 0; channel < 3; ++channel) {
                    int &value = row[std::size_t(x) * 3 + std::size_t(channel)];
                    // Averages with the disc's colour, so discs are half see-through and
                    // overlapping discs blend.
                    value = (value + int((disc.colour >> (16 - 8 * channel)) & 0xFF)) / 2;
                }
            }
        }
        // Format_RGB32 stores one QRgb per pixel, so the scan line can be written as an array of
        // them.
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            grain ^= grain << 13;
            grain ^= grain >> 17;
            grain ^= grain << 5;
            // One offset from −12 to 12 for all three channels, so the grain is grey; each sum is
            // clamped to 0..255.
            const int noise = int(grain % 25) - 12;
            const int *rgb = &row[std::size_t(x) * 3];
            line[x] = qRgb(std::clamp(rgb[0] + noise, 0, 255), std::clamp(rgb[1] + noise, 0, 255),
                           std::clamp(rgb[2] + noise, 0, 255));
        }
    }
    return image;
}

// Writes one library photo unless it is already there; QSaveFile makes an interrupted run leave
// no half-written file behind.
bool ensurePhoto(const QString &folder, int index)
{
    // Any file already at the path counts as done; its content is not checked.
    const QString path = photoPath(folder, index);
    if (QFileInfo::exists(path))
        return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(photoQuality);
    return writer.write(syntheticPhoto(index)) && file.commit();
}

// The library of `count` photos, generated on all cores the first time and reused afterwards.
std::optional<QString> photoLibrary(int count, QString &error)
{
    // One folder per library size, so quick and full runs each keep their own and reuse it later.
    const QString folder = QDir::temp().filePath(QStringLiteral("bench-photos-%1").arg(count));
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot create %1").arg(folder);
        return std::nullopt;
    }
    // Photo numbers start at 1, matching the table's entries.
    std::vector<int> indexes(static_cast<std::size_t>(count));
    std::iota(indexes.begin(), indexes.end(), 1);
    const auto missing = std::count_if(indexes.begin(), indexes.end(), [&](int index) {
        return !QFileInfo::exists(photoPath(folder, index));
    });
    QElapsedTimer clock;
    clock.start();
    // Atomic because blockingMap calls the lambda on several pool threads at once.
    QAtomicInt failures = 0;
    if (missing > 0) {
        out() << QStringLiteral("   generating %1 photos in %2 ...\n").arg(missing).arg(folder);
        out().flush();
        // Maps over every index; those already on disk return at once inside ensurePhoto.
        QtConcurrent::blockingMap(indexes, [&](int index) {
            if (!ensurePhoto(folder, index))
                failures.fetchAndAddRelaxed(1);
        });
    }
    if (failures.loadRelaxed() > 0) {
        error = QStringLiteral("%1 photos could not be written to %2")
                    .arg(failures.loadRelaxed())
                    .arg(folder);
        return std::nullopt;
    }
    qint64 bytes = 0;
    for (int index : indexes)
        bytes += QFileInfo(photoPath(folder, index)).size();
    out() << QStringLiteral("   library: %1 photos %2x%3, quality %4, %5 MB in %6%7\n")
                 .arg(count)
                 .arg(photoSize.width())
                 .arg(photoSize.height())
                 .arg(photoQuality)
                 .arg(double(bytes) / (1024 * 1024), 0, 'f', 0)
                 .arg(folder, missing > 0 ? QStringLiteral(" (generated in %1 s)")
                                                .arg(double(clock.nsecsElapsed()) / 1e9, 0, 'f', 1)
                                          : QStringLiteral(" (cached)"));
    out().flush();
    return folder;
}

// The photo table of a fresh program folder: one entry per library photo, in one transaction.
bool fillPhotoTable(DrawStore &store, const QString &databaseFile, const QString &library,
                    int count, QString &error)
{
    // Opens the fresh database; the table is filled in one transaction.
    if (StoreStatus opened = store.open(databaseFile); !opened) {
        error = opened.error().reason;
        return false;
    }
    DrawStore::Transaction transaction(store);
    for (int index = 1; index <= count; ++index) {
        const QString path = photoPath(library, index);
        // The scroll never reads the digest; hashing the name keeps the set-up quick.
        const QString md5 = QString::fromLatin1(
            QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
        // Entry names are "Entrant 1" to "Entrant <count>", in library order.
        const StoreStatus inserted =
            store.photos().insertPhoto(QStringLiteral("Entrant %1").arg(index), path, md5);
        if (!inserted) {
            error = inserted.error().reason;
            return false;
        }
    }
    if (StoreStatus committed = transaction.commit(); !committed) {
        error = committed.error().reason;
        return false;
    }
    return true;
}

// The scroll cache of the whole library for the bench's slot box, filled by the draw's warm-up
// (one idle-priority thread) the first time and reused afterwards; checks every copy.
bool fillScrollCache(PhotoDraw &draw, const QString &library, int count, QString &error)
{
    // Looks at the folder this draw's cache uses, so the count of missing copies is for this draw
    // only.
    const ScrollCache cache(draw.scrollCacheFolder());
    std::vector<int> indexes(static_cast<std::size_t>(count));
    std::iota(indexes.begin(), indexes.end(), 1);
    const auto missing = std::count_if(indexes.begin(), indexes.end(), [&](int index) {
        // An empty path from lookup means there is no copy for this photo and box.
        return cache.lookup(photoPath(library, index), slotBox, false).isEmpty();
    });
    QElapsedTimer clock;
    clock.start();
    const std::clock_t cpuStart = std::clock();
    out() << QStringLiteral("   warming the scroll cache up: %1 copies missing in %2 ...\n")
                 .arg(missing)
                 .arg(cache.folder());
    out().flush();
    // Over a warm cache this only looks every copy up.
    draw.warmScrollCache();
    // Waits for the warm-up to finish, so the warm row below is timed against a full cache.
    draw.waitForScrollCacheWarmUp();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const double cpuMs = double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC;
    qint64 bytes = 0;
    int bad = 0;
    for (int index : indexes) {
        const QString copy = cache.lookup(photoPath(library, index), slotBox, false);
        // Every copy must read as 640x480. A missing copy comes back as an empty path with an
        // invalid size, so it is also counted as bad.
        if (QImageReader(copy).size() != slotPicture)
            ++bad;
        bytes += QFileInfo(copy).size();
    }
    if (bad > 0) {
        error = QStringLiteral("%1 copies missing or wrong in %2").arg(bad).arg(cache.folder());
        return false;
    }
    out() << QStringLiteral("   scroll cache: %1 copies %2x%3, quality %4, %5 MB%6\n")
                 .arg(count)
                 .arg(slotPicture.width())
                 .arg(slotPicture.height())
                 .arg(ScrollCache::quality)
                 .arg(double(bytes) / (1024 * 1024), 0, 'f', 0)
                 .arg(missing > 0 ? QStringLiteral(" (warm-up took %1 s, %2 ms CPU per copy)")
                                        .arg(seconds, 0, 'f', 1)
                                        .arg(cpuMs / double(missing), 0, 'f', 2)
                                  : QStringLiteral(" (all there: the warm-up took %1 s)")
                                        .arg(seconds, 0, 'f', 2));
    out().flush();
    return true;
}

// Runs `pick` flat out: at least `minPicks`, then until `budgetMs` is spent or `maxPicks` are
// done. The rate is picks over the whole time; p50/p99 are of single picks.
std::optional<Timing> measure(const std::function<bool(QString &)> &pick, int minPicks,
                              int maxPicks, double budgetMs, QString &error)
{
    // Example with 100, 2000 and 10,000 ms: at 200 ms a pick, 100 picks run for about 20 s, past
    // the budget; at 1 ms a pick, it stops at 2,000.
    std::vector<double> ms;
    ms.reserve(std::size_t(maxPicks));
    const std::clock_t cpuStart = std::clock();
    QElapsedTimer total;
    total.start();
    QElapsedTimer one;
    while (int(ms.size()) < maxPicks &&
           (int(ms.size()) < minPicks || double(total.nsecsElapsed()) / 1e6 < budgetMs)) {
        one.start();
        if (!pick(error))
            return std::nullopt;
        ms.push_back(double(one.nsecsElapsed()) / 1e6);
    }
    const double seconds = double(total.nsecsElapsed()) / 1e9;
    const double cpuMs = double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        // Nearest-rank percentile on the sorted times, rank = ceil(q·n) with at least 1. With n =
        // 200, p50 is ms[99] and p99 is ms[197].
        const std::size_t rank = std::size_t(std::max(1.0, std::ceil(q * double(ms.size()))));
        return ms[std::min(rank, ms.size()) - 1];
    };
    Timing timing;
    timing.picks = int(ms.size());
    timing.picksPerSecond = double(ms.size()) / seconds;
    timing.p50Ms = at(0.50);
    timing.p99Ms = at(0.99);
    timing.cpuMsPerPick = cpuMs / double(ms.size());
    return timing;
}

// Ticks every `intervalMs` as the stage's timer would and times what each tick holds the
// user-interface thread for; the workers decode in the time between ticks.
std::optional<Timing> measurePaced(const std::function<bool(QString &)> &pick, int picks,
                                   double intervalMs, QString &error)
{
    // Tick i is due at i·interval from the start. A tick that runs late makes the next one start
    // at once, with no catching up. Only the pick is timed, not the sleep.
    QElapsedTimer clock;
    clock.start();
    std::vector<double> ms;
    for (int i = 0; i < picks; ++i) {
        const double due = i * intervalMs;
        const double now = double(clock.nsecsElapsed()) / 1e6;
        if (now < due)
            QThread::usleep((unsigned long)((due - now) * 1000));
        const qint64 start = clock.nsecsElapsed();
        if (!pick(error))
            return std::nullopt;
        ms.push_back(double(clock.nsecsElapsed() - start) / 1e6);
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        const std::size_t rank = std::size_t(std::max(1.0, std::ceil(q * double(ms.size()))));
        return ms[std::min(rank, ms.size()) - 1];
    };
    Timing timing;
    timing.picks = picks;
    // With 250 ticks at 20 ms the run takes at least about 4.98 s, so this stays near 50 unless
    // ticks overrun.
    timing.picksPerSecond = double(picks) / seconds;
    timing.p50Ms = at(0.50);
    timing.p99Ms = at(0.99);
    return timing;
}

QString ms(double value)
{
    return QString::number(value, 'f', value < 10 ? 2 : 1);
}

void printTiming(const QString &label, const Timing &timing)
{
    out() << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                 .arg(label, -44)
                 .arg(QString::number(timing.picksPerSecond, 'f', 1), 9)
                 .arg(ms(timing.p50Ms), 9)
                 .arg(ms(timing.p99Ms), 9)
                 .arg(timing.cpuMsPerPick > 0 ? ms(timing.cpuMsPerPick) : QStringLiteral("-"), 9)
                 .arg(timing.picks, 6);
    out().flush();
}

} // namespace

int runPhotoScrollBench(const QStringList &args)
{
    // Full run: 10,000 photos; `--quick` uses 500.
    const bool quick = args.contains(QStringLiteral("--quick"));
    const int count = quick ? 500 : 10'000;
    out() << "== Photo scroll: " << slotsPerPick << " slots of a 1920x1080 stage, slot box "
          << slotBox.width() << "x" << slotBox.height() << ", proportions kept\n";
    out().flush();

    QString error;
    const std::optional<QString> library = photoLibrary(count, error);
    if (!library) {
        out() << "photo scroll: " << error << "\n";
        return 1;
    }
    QTemporaryDir programFolder;
    DrawStore store;
    if (!programFolder.isValid() ||
        !fillPhotoTable(store, programFolder.filePath(QStringLiteral("db.sqlite")), *library, count,
                        error)) {
        out() << "photo scroll: cannot set up the photo table: " << error << "\n";
        return 1;
    }

    StageModel model;
    model.setSlotBox(slotBox);
    model.setPhotoFill(false);
    int shown = 0;
    // Counts every slot update whose picture is 640x480. flatOut resets the counter before each
    // row and stores it in that row's pictures.
    QObject::connect(&model, &StageModel::slotChanged,
                     [&](int, const QImage &picture, const QString &) {
                         if (picture.size() == slotPicture)
                             ++shown;
                     });
    SystemRandom random;
    // Binds a pick to one draw. A non-empty message list is a failure, and the first message's
    // text becomes the error.
    const auto pickWith = [&](PhotoDraw &draw) {
        return [&draw](QString &pickError) {
            const Messages messages = draw.showNewPick(slotsPerPick);
            if (!messages.isEmpty()) {
                pickError = messages.constFirst().text;
                return false;
            }
            return true;
        };
    };
    // Prefetch only; an empty cache (its warm-up starts with the first tick); the cache filled
    // for the whole library.
    QTemporaryDir coldFolder;
    // The warm cache sits beside the library, named by slot box, so it survives the run and is
    // reused like the library.
    const QString warmFolder =
        QStringLiteral("%1-scroll-%2x%3").arg(*library).arg(slotBox.width()).arg(slotBox.height());
    // The three draws differ only in their cache folder; plainDraw never gets one.
    PhotoDraw plainDraw(store, model, random);
    PhotoDraw coldDraw(store, model, random);
    coldDraw.setScrollCacheFolder(coldFolder.filePath(QStringLiteral("cache/scroll")));
    PhotoDraw warmDraw(store, model, random);
    warmDraw.setScrollCacheFolder(warmFolder);
    const auto plainPick = pickWith(plainDraw);
    const auto coldPick = pickWith(coldDraw);
    const auto warmPick = pickWith(warmDraw);

    // The photo statement, then each picked file decoded whole and scaled on the spot.
    int baselineShown = 0;
    // The baseline asks the store for random rows, then decodes each file whole and scales it with
    // aspect kept.
    const auto baselinePick = [&](QString &pickError) {
        const StoreResult<QList<PhotoRow>> rows = store.photos().randomPoolPhotos(slotsPerPick);
        if (!rows) {
            pickError = rows.error().reason;
            return false;
        }
        for (const PhotoRow &row : rows.value()) {
            const QImage picture =
                QImage(row.filename).scaled(slotBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            if (picture.size() == slotPicture)
                ++baselineShown;
        }
        return true;
    };

    // Warm up on a few picks (the pool's ids, the image plugin, the thread pool); the cold
    // cache stays empty until it is measured.
    for (int i = 0; i < 5; ++i) {
        // Five untimed picks each of the no-cache draw and the baseline; what they count is
        // cleared when their rows start.
        if (!plainPick(error) || !baselinePick(error)) {
            out() << "photo scroll: a pick failed: " << error << "\n";
            return 1;
        }
    }
    // The warm cache is filled before any timed row, so its warm-up never overlaps a measurement.
    if (!fillScrollCache(warmDraw, *library, count, error)) {
        out() << "photo scroll: " << error << "\n";
        return 1;
    }

    out() << QStringLiteral("\n%1 %2 %3 %4 %5 %6\n")
                 .arg(QStringLiteral("way"), -44)
                 .arg(QStringLiteral("picks/s"), 9)
                 .arg(QStringLiteral("p50 ms"), 9)
                 .arg(QStringLiteral("p99 ms"), 9)
                 .arg(QStringLiteral("CPU ms"), 9)
                 .arg(QStringLiteral("picks"), 6);

    // Flat out, `pictures` counts the slots that got a 640x480 picture.
    const auto flatOut = [&](const std::function<bool(QString &)> &pick, int minPicks,
                             int &counter) -> std::optional<Timing> {
        // Each flat-out row runs for at least minPicks and at most 2,000 picks or 10 s, whichever
        // ends it first.
        counter = 0;
        std::optional<Timing> timing = measure(pick, minPicks, 2000, 10'000, error);
        if (timing)
            timing->pictures = counter;
        return timing;
    };
    // The rows are chained: a failed pick leaves every later row empty, and the error is reported
    // at the baseline check.
    const std::optional<Timing> plain = flatOut(plainPick, 100, shown);
    if (plain)
        printTiming(QStringLiteral("program, no cache: showNewPick(6), flat out"), *plain);
    const std::optional<Timing> cold = plain ? flatOut(coldPick, 100, shown) : std::nullopt;
    // The first tick started the warm-up, which ran beside the scroll on idle time.
    coldDraw.stopScrollCacheWarmUp();
    const qsizetype coldCopies =
        QDir(coldDraw.scrollCacheFolder()).entryList({QStringLiteral("*.jpg")}, QDir::Files).size();
    if (cold)
        printTiming(QStringLiteral("program, cold cache: flat out"), *cold);
    const std::optional<Timing> warm = cold ? flatOut(warmPick, 100, shown) : std::nullopt;
    if (warm)
        printTiming(QStringLiteral("program, warm cache: flat out"), *warm);
    const std::optional<Timing> paced =
        warm ? measurePaced(warmPick, 250, 20.0, error) : std::nullopt;
    if (paced)
        printTiming(QStringLiteral("program, warm cache: a tick every 20 ms"), *paced);
    const std::optional<Timing> baseline =
        paced ? flatOut(baselinePick, 20, baselineShown) : std::nullopt;
    if (!baseline) {
        out() << "photo scroll: a pick failed: " << error << "\n";
        return 1;
    }
    printTiming(QStringLiteral("baseline: random() + full decode + scale"), *baseline);

    QStringList missing;
    // Reached only when every row succeeded. Each flat-out row must have shown six pictures per
    // pick: 100 picks need 600.
    for (const auto &[name, timing] :
         {std::pair{QStringLiteral("no cache"), *plain}, std::pair{QStringLiteral("cold"), *cold},
          std::pair{QStringLiteral("warm"), *warm},
          std::pair{QStringLiteral("baseline"), *baseline}}) {
        if (timing.pictures != timing.picks * slotsPerPick)
            missing.append(QStringLiteral("%1 %2 of %3")
                               .arg(name)
                               .arg(timing.pictures)
                               .arg(timing.picks * slotsPerPick));
    }
    // The ratios compare pick rates. The goal is at least 50 picks/s for the warm cache, measured
    // flat out.
    out() << "\n   CPU ms: process CPU time per pick, all threads (picks/s is about free cores x "
             "1000 / CPU ms);\n   the paced row's p50/p99 are how long each tick holds the UI "
             "thread.\n"
          << QStringLiteral("   pictures shown at 640x480: %1\n")
                 .arg(missing.isEmpty() ? QStringLiteral("all, in every row")
                                        : QStringLiteral("SOME MISSING: ") + missing.join(", "))
          << QStringLiteral("   cold cache: its warm-up made %1 copies while the row ran\n")
                 .arg(coldCopies)
          << QStringLiteral("   warm cache / baseline: %1x picks/s; warm / no cache: %2x; "
                            "cold / no cache: %3x\n")
                 .arg(warm->picksPerSecond / baseline->picksPerSecond, 0, 'f', 1)
                 .arg(warm->picksPerSecond / plain->picksPerSecond, 0, 'f', 1)
                 .arg(cold->picksPerSecond / plain->picksPerSecond, 0, 'f', 2)
          << QStringLiteral("   goal >= 50 picks/s with 6 slots, warm cache: %1 picks/s  %2\n")
                 .arg(warm->picksPerSecond, 0, 'f', 1)
                 .arg(warm->picksPerSecond >= 50 ? "met" : "MISSED")
          << QStringLiteral("   worker threads: %1\n\n").arg(QThread::idealThreadCount());
    out().flush();
    return 0;
}

// Lets other code build or reuse the same photo library.
std::optional<QString> benchPhotoLibrary(int count, QString &error)
{
    return photoLibrary(count, error);
}

// Lets other code fill a photo table from that library.
bool benchFillPhotoTable(DrawStore &store, const QString &databaseFile, const QString &library,
                         int count, QString &error)
{
    return fillPhotoTable(store, databaseFile, library, count, error);
}
