#include "BatchTickBench.h"

#include "BenchTexts.h"
#include "PhotoScrollBench.h"
#include "base/PictureLoader.h"
#include "stage/DrawBatch.h"
#include "stage/PhotoDraw.h"
#include "stage/PhotoSlotLayout.h"
#include "stage/StageModel.h"
#include "stage/SystemRandom.h"
#include "stage/TextDraw.h"
#include "stage/widgets/PhotoSlot.h"
#include "stage/widgets/StagePanel.h"
#include "stage/widgets/StageTextView.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

namespace {

const QSize stageSize(1920, 1000); // 1920x1080 less the toolbar

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

struct Timing {
    double p50Ms = 0;
    double p99Ms = 0;
    double perSecond = 0;
    int ticks = 0;
};

Timing timingOf(std::vector<double> ms, double totalMs)
{
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        const std::size_t rank = std::size_t(std::max(1.0, std::ceil(q * double(ms.size()))));
        return ms[std::min(rank, ms.size()) - 1];
    };
    return Timing{at(0.50), at(0.99), double(ms.size()) * 1000.0 / totalMs, int(ms.size())};
}

// Runs `tick` `count` times, one every `intervalMs` (0: flat out); the times are of the ticks
// alone, the rate over the whole run.
// The processor time this thread has used, in ms: unlike the clock, it does not run on while
// other programs on a busy machine have the processor.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// With `cpu`, the processor time of each tick is kept there as a second timing.
std::optional<Timing> run(const std::function<bool()> &tick, int count, double intervalMs = 0,
                          std::optional<Timing> *cpu = nullptr)
{
    std::vector<double> ms;
    std::vector<double> cpuMs;
    QElapsedTimer total;
    total.start();
    QElapsedTimer one;
    for (int i = 0; i < count; ++i) {
        const double cpuStart = threadCpuMs();
        one.start();
        if (!tick())
            return std::nullopt;
        const double took = double(one.nsecsElapsed()) / 1e6;
        cpuMs.push_back(threadCpuMs() - cpuStart);
        ms.push_back(took);
        if (intervalMs > took)
            QThread::usleep(qulonglong((intervalMs - took) * 1000));
    }
    const double totalMs = double(total.nsecsElapsed()) / 1e6;
    if (cpu)
        *cpu = timingOf(std::move(cpuMs), totalMs);
    return timingOf(std::move(ms), totalMs);
}

QString ms(double value)
{
    return value < 1 ? QString::number(value, 'f', 3) : QString::number(value, 'f', 1);
}

void printTiming(const QString &label, const Timing &timing, bool rate = false)
{
    out() << QStringLiteral("  %1 %2 %3 %4 %5\n")
                 .arg(label, -52)
                 .arg(ms(timing.p50Ms), 9)
                 .arg(ms(timing.p99Ms), 9)
                 .arg(rate ? QString::number(timing.perSecond, 'f', 1) : QStringLiteral("-"), 8)
                 .arg(timing.ticks, 6);
    out().flush();
}

void printHeader()
{
    out() << QStringLiteral("  %1 %2 %3 %4 %5\n")
                 .arg(QString(), -52)
                 .arg(QStringLiteral("p50 ms"), 9)
                 .arg(QStringLiteral("p99 ms"), 9)
                 .arg(QStringLiteral("per s"), 8)
                 .arg(QStringLiteral("ticks"), 6);
}

// Where a tick's time goes: the time spent in each named part of it, summed per tick, and the
// rest of the tick as the last part. The percentiles are of each part on its own, so they do
// not add up to the tick's.
class Phases {
public:
    explicit Phases(QStringList names) : m_names(std::move(names)), m_current(m_names.size() + 1) {}
    // Adds the time `work` takes to the part `index` of the tick under way.
    void time(int index, const std::function<void()> &work)
    {
        QElapsedTimer clock;
        clock.start();
        work();
        m_current[std::size_t(index)] += double(clock.nsecsElapsed()) / 1e6;
    }
    // The tick, with its parts kept.
    std::function<bool()> around(const std::function<bool()> &tick)
    {
        return [this, tick] {
            std::fill(m_current.begin(), m_current.end(), 0.0);
            QElapsedTimer clock;
            clock.start();
            const bool ok = tick();
            double rest = double(clock.nsecsElapsed()) / 1e6;
            for (std::size_t i = 0; i + 1 < m_current.size(); ++i)
                rest -= m_current[i];
            m_current.back() = rest;
            m_kept.push_back(m_current);
            return ok;
        };
    }
    void print(const QString &rest) const
    {
        if (m_kept.empty())
            return;
        for (std::size_t part = 0; part < m_current.size(); ++part) {
            std::vector<double> ms;
            for (const std::vector<double> &tick : m_kept)
                ms.push_back(tick[part]);
            const QString name =
                part < std::size_t(m_names.size()) ? m_names[qsizetype(part)] : rest;
            printTiming(QStringLiteral("    of which ") + name, timingOf(std::move(ms), 1));
        }
    }

private:
    QStringList m_names;
    std::vector<double> m_current;
    std::vector<std::vector<double>> m_kept;
};

// A stage as the window shows it: a background picture stretched over the panel and the
// draw's widgets on it, painted after each pick as the stage window paints one.
class ShownStage {
public:
    ShownStage()
    {
        m_window.resize(stageSize);
        m_panel = new StagePanel(&m_window);
        m_panel->setGeometry(QRect(QPoint(0, 0), stageSize));
        QImage picture(1600, 900, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, 1600, 900);
        gradient.setColorAt(0, QColor(0x80, 0x10, 0x10));
        gradient.setColorAt(1, QColor(0x10, 0x10, 0x60));
        painter.fillRect(picture.rect(), gradient);
        painter.end();
        m_panel->setBackground(QPixmap::fromImage(picture));
        m_window.show();
        QCoreApplication::processEvents();
        m_panel->repaint();
    }
    QWidget *panel() const { return m_panel; }
    // What the pick changed, as the stage window paints a tick.
    void paintChanges() { QCoreApplication::sendPostedEvents(&m_window, QEvent::UpdateRequest); }
    // The whole stage with its background, as every tick was painted before.
    void paintWhole() { m_panel->repaint(); }

private:
    QWidget m_window;
    StagePanel *m_panel = nullptr;
};

bool fillTexts(DrawStore &store, const QString &file, int entries, QString &error)
{
    if (StoreStatus opened = store.open(file); !opened) {
        error = opened.error().reason;
        return false;
    }
    return fillBenchTexts(store, entries, error);
}

bool textBench(bool quick, Timing &pick100)
{
    const int entries = quick ? 20'000 : 1'000'000;
    out() << QStringLiteral("== %1 texts from %2 entries, stage text %3x%4\n")
                 .arg(DrawBatch::mostTexts)
                 .arg(entries)
                 .arg(stageSize.width())
                 .arg(stageSize.height());
    out().flush();
    QTemporaryDir folder;
    DrawStore store;
    QString error;
    QElapsedTimer clock;
    clock.start();
    if (!folder.isValid() ||
        !fillTexts(store, folder.filePath(QStringLiteral("texts.db")), entries, error)) {
        out() << "  cannot fill the text table: " << error << "\n";
        return false;
    }
    out() << QStringLiteral("  (table filled in %1 s)\n")
                 .arg(double(clock.elapsed()) / 1000, 0, 'f', 1);
    SystemRandom random;
    StageModel model;
    TextDraw draw(store, model, random);
    draw.setFont(QStringLiteral("DejaVu Sans"), 60, Qt::white);
    int lines = 0;
    const auto pick = [&](int count) {
        return [&, count] {
            if (!draw.showNewPick(count).isEmpty())
                return false;
            lines = int(model.stageLines().size());
            return lines == count;
        };
    };
    draw.showNewPick(DrawBatch::mostTexts); // reads the pool's ids
    printHeader();
    std::optional<Timing> programCpu;
    const std::optional<Timing> program = run(pick(DrawBatch::mostTexts), 1000, 0, &programCpu);
    QSqlQuery baseline(store.database());
    const auto randomTick = [&] {
        baseline.prepare(QStringLiteral("select wz from wz where prize is null order by random() "
                                        "limit ?"));
        baseline.addBindValue(DrawBatch::mostTexts);
        if (!baseline.exec())
            return false;
        int rows = 0;
        while (baseline.next())
            ++rows;
        return rows == DrawBatch::mostTexts;
    };
    const std::optional<Timing> random100 = run(randomTick, quick ? 50 : 10);
    if (!program || !random100) {
        out() << "  a pick failed\n";
        return false;
    }
    pick100 = *program;
    printTiming(QStringLiteral("pick 100 (TextDraw::showNewPick)"), *program);
    printTiming(QStringLiteral("  the same, processor time of the thread"), *programCpu);
    printTiming(QStringLiteral("baseline: ORDER BY random() LIMIT 100"), *random100);

    // The same ticks with the stage text laid out and painted, as the stage repaints on each.
    StageTextView view;
    view.resize(stageSize);
    QImage canvas(stageSize, QImage::Format_ARGB32_Premultiplied);
    Phases hundredPhases({QStringLiteral("layout and line images"), QStringLiteral("paint")});
    QObject::connect(&model, &StageModel::stageTextChanged, &view, [&] {
        hundredPhases.time(0, [&] { view.setLines(model.stageLines(), model.textFlow()); });
    });
    QObject::connect(&model, &StageModel::stageFontChanged, &view, [&] {
        view.setTextFont(model.stageFontName(), model.stageFontSize(), model.stageColor());
    });
    // The model only says when the font changes: start the view with the draw's.
    view.setTextFont(model.stageFontName(), model.stageFontSize(), model.stageColor());
    QObject::connect(&model, &StageModel::pickFinished, &view, [&] {
        hundredPhases.time(1, [&] {
            canvas.fill(Qt::darkBlue);
            view.render(&canvas);
        });
    });
    const std::optional<Timing> ten = run(pick(10), 300);
    std::optional<Timing> hundredCpu;
    const std::optional<Timing> hundred =
        run(hundredPhases.around(pick(DrawBatch::mostTexts)), 300, 0, &hundredCpu);
    if (!ten || !hundred) {
        out() << "  a painted pick failed\n";
        return false;
    }
    printTiming(QStringLiteral("UI thread, 10 texts: pick + layout + paint"), *ten);
    printTiming(QStringLiteral("UI thread, 100 texts: pick + layout + paint"), *hundred);
    printTiming(QStringLiteral("  the same, processor time of the thread"), *hundredCpu);
    hundredPhases.print(QStringLiteral("pick"));

    // The same on a shown stage: the lines that changed, against the whole stage as before.
    QObject::disconnect(&model, &StageModel::pickFinished, &view, nullptr);
    ShownStage stage;
    view.setParent(stage.panel());
    view.setGeometry(QRect(QPoint(0, 0), stageSize));
    view.show();
    bool whole = false;
    QObject::connect(&model, &StageModel::pickFinished, &view,
                     [&] { whole ? stage.paintWhole() : stage.paintChanges(); });
    std::optional<Timing> stageFiveCpu;
    std::optional<Timing> stageHundredCpu;
    const std::optional<Timing> stageFive = run(pick(5), 300, 0, &stageFiveCpu);
    const std::optional<Timing> stageHundred =
        run(pick(DrawBatch::mostTexts), 300, 0, &stageHundredCpu);
    whole = true;
    const std::optional<Timing> wholeFive = run(pick(5), 300);
    const std::optional<Timing> wholeHundred = run(pick(DrawBatch::mostTexts), 300);
    view.setParent(nullptr); // the view outlives the stage
    if (!stageFive || !stageHundred || !wholeFive || !wholeHundred) {
        out() << "  a pick on the stage failed\n";
        return false;
    }
    printTiming(QStringLiteral("stage shown, 5 texts: pick + paint of the changes"), *stageFive);
    printTiming(QStringLiteral("stage shown, 100 texts: pick + paint of the changes"),
                *stageHundred);
    printTiming(QStringLiteral("  the same, 5 texts, processor time of the thread"), *stageFiveCpu);
    printTiming(QStringLiteral("  the same, 100 texts, processor time of the thread"),
                *stageHundredCpu);
    printTiming(QStringLiteral("baseline: 5 texts, the whole stage repainted"), *wholeFive);
    printTiming(QStringLiteral("baseline: 100 texts, the whole stage repainted"), *wholeHundred);
    out() << QStringLiteral("  100 texts laid out at %1 pt in %2 columns\n")
                 .arg(view.layout().font.pointSize())
                 .arg(view.layout().columns);
    out() << QStringLiteral("  goal: pick p99 <= 2 ms: %1 ms  %2\n")
                 .arg(ms(program->p99Ms), program->p99Ms <= 2.0 ? "met" : "MISSED")
          << QStringLiteral("  goal: UI thread p99 <= 8 ms per tick: %1 ms  %2\n\n")
                 .arg(ms(hundred->p99Ms), hundred->p99Ms <= 8.0 ? "met" : "MISSED");
    out().flush();
    return true;
}

bool photoBench(bool quick)
{
    const int count = quick ? 500 : 10'000;
    const int photoCount = DrawBatch::mostPhotos;
    const PhotoSlotLayout layout(photoCount, stageSize, false);
    const QList<QRect> frames = layout.frames();
    const QSize box = layout.pictureRect(frames.first().size()).size();
    out() << QStringLiteral("== %1 photos from %2, grid frames %3x%4, slot box %5x%6\n")
                 .arg(photoCount)
                 .arg(count)
                 .arg(frames.first().width())
                 .arg(frames.first().height())
                 .arg(box.width())
                 .arg(box.height());
    out().flush();
    QString error;
    const std::optional<QString> library = benchPhotoLibrary(count, error);
    QTemporaryDir folder;
    DrawStore store;
    if (!library || !folder.isValid() ||
        !benchFillPhotoTable(store, folder.filePath(QStringLiteral("photos.db")), *library, count,
                             error)) {
        out() << "  cannot set up the photos: " << error << "\n";
        return false;
    }
    StageModel model;
    model.setSlotBox(box);
    SystemRandom random;
    PhotoDraw draw(store, model, random);
    draw.setScrollCacheFolder(
        QStringLiteral("%1-scroll-%2x%3").arg(*library).arg(box.width()).arg(box.height()));
    QElapsedTimer clock;
    clock.start();
    draw.warmScrollCache();
    draw.waitForScrollCacheWarmUp();
    out() << QStringLiteral("  scroll cache warm (%1 s to check or make the copies)\n")
                 .arg(double(clock.elapsed()) / 1000, 0, 'f', 1);

    QWidget stage;
    stage.resize(stageSize);
    std::vector<PhotoSlot *> widgets;
    for (const QRect &frame : frames) {
        auto *slot = new PhotoSlot(&stage);
        slot->setGeometry(frame);
        slot->setNameStrip(layout.nameStrip(), layout.smallestName(), layout.largestName());
        widgets.push_back(slot);
    }
    QImage canvas(stageSize, QImage::Format_ARGB32_Premultiplied);
    int shown = 0;
    Phases pacedPhases(
        {QStringLiteral("hand-over to the slots (pixmap, name)"), QStringLiteral("paint")});
    QObject::connect(&model, &StageModel::slotChanged, &stage,
                     [&](int slot, const QImage &picture, const QString &name) {
                         pacedPhases.time(0, [&] {
                             widgets[std::size_t(slot)]->setCandidate(QPixmap::fromImage(picture),
                                                                      name);
                         });
                         if (!picture.isNull())
                             ++shown;
                     });
    QObject::connect(&model, &StageModel::pickFinished, &stage, [&] {
        pacedPhases.time(1, [&] {
            canvas.fill(Qt::darkBlue);
            stage.render(&canvas);
        });
    });
    const auto tick = [&] { return draw.showNewPick(photoCount).isEmpty(); };
    for (int i = 0; i < 5; ++i)
        tick();
    shown = 0;
    printHeader();
    const std::optional<Timing> flat = run(tick, quick ? 100 : 200);
    const int flatShown = shown;
    std::optional<Timing> pacedCpu;
    const std::optional<Timing> paced =
        run(pacedPhases.around(tick), quick ? 100 : 250, 40.0, &pacedCpu);
    // Each picked file decoded whole and scaled on the spot, on this thread.
    const auto synchronous = [&] {
        const StoreResult<QList<PhotoRow>> rows = store.photos().randomPoolPhotos(photoCount);
        if (!rows.ok())
            return false;
        qint64 pixels = 0; // used, so that the scaling is not optimised away
        for (const PhotoRow &row : rows.value())
            pixels += QImage(row.filename)
                          .scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                          .sizeInBytes();
        return pixels >= 0;
    };
    const std::optional<Timing> baseline = run(synchronous, quick ? 10 : 20);

    // The same paced ticks on a shown stage: the slots that changed, against the whole stage.
    QObject::disconnect(&model, &StageModel::pickFinished, &stage, nullptr);
    ShownStage shownStage;
    for (PhotoSlot *slot : widgets) {
        const QRect frame = slot->geometry();
        slot->setParent(shownStage.panel());
        slot->setGeometry(frame);
        slot->show();
    }
    bool whole = false;
    QObject::connect(&model, &StageModel::pickFinished, &stage,
                     [&] { whole ? shownStage.paintWhole() : shownStage.paintChanges(); });
    std::optional<Timing> shownCpu;
    const std::optional<Timing> shown40 = run(tick, quick ? 100 : 250, 40.0, &shownCpu);
    whole = true;
    std::optional<Timing> wholeCpu;
    const std::optional<Timing> whole40 = run(tick, quick ? 100 : 250, 40.0, &wholeCpu);
    if (!flat || !paced || !baseline || !shown40 || !whole40) {
        out() << "  a pick failed\n";
        return false;
    }
    printTiming(QStringLiteral("full refreshes, flat out (pick + decode + paint)"), *flat, true);
    printTiming(QStringLiteral("UI thread per tick, a tick every 40 ms"), *paced, true);
    printTiming(QStringLiteral("  the same, processor time of the thread"), *pacedCpu);
    pacedPhases.print(QStringLiteral("pick, wait for the decodes, next pick started"));
    printTiming(QStringLiteral("stage shown, UI thread per tick, the slots changed"), *shown40,
                true);
    printTiming(QStringLiteral("  the same, processor time of the thread"), *shownCpu);
    printTiming(QStringLiteral("baseline: stage shown, the whole stage repainted"), *whole40, true);
    printTiming(QStringLiteral("  the same, processor time of the thread"), *wholeCpu);
    printTiming(QStringLiteral("baseline: 24 files decoded whole and scaled"), *baseline, true);
    out() << QStringLiteral("  pictures shown flat out: %1 of %2\n")
                 .arg(flatShown)
                 .arg(flat->ticks * photoCount);
    out() << QStringLiteral("  goal: >= 25 full refreshes per second, warm cache: %1  %2\n")
                 .arg(flat->perSecond, 0, 'f', 1)
                 .arg(flat->perSecond >= 25 ? "met" : "MISSED")
          << QStringLiteral("  goal: UI thread p99 <= 8 ms per tick: %1 ms  %2\n\n")
                 .arg(ms(paced->p99Ms), paced->p99Ms <= 8.0 ? "met" : "MISSED");
    out().flush();
    return true;
}

} // namespace

int runBatchTickBench(const QStringList &args)
{
    const bool quick = args.contains(QStringLiteral("--quick"));
    int failures = 0;
    Timing pick;
    if (!args.contains(QStringLiteral("--photo-only")) && !textBench(quick, pick))
        ++failures;
    if (!args.contains(QStringLiteral("--text-only")) && !photoBench(quick))
        ++failures;
    return failures;
}
