#include "ConsoleTickBench.h"

#include "BenchTexts.h"
#include "app/widgets/OperatorConsole.h"
#include "app/widgets/StageWindow.h"
#include "context/AppContext.h"
#include "stage/widgets/StageToolbar.h"
#include "support/ScriptedPrompter.h"
#include "support/TempProgramFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSpinBox>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double tickIntervalMs = 10; // the speed slider's fastest setting

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

struct RunTimes {
    std::vector<double> tickMs; // each tick alone
    double uiMsPerTick = 0;     // the tick plus the rest of the loop's work, per tick
};

double percentile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const std::size_t rank = std::size_t(std::max(1.0, std::ceil(q * double(values.size()))));
    return values[std::min(rank, values.size()) - 1];
}

// One scroll of `ticksPerRun` ticks, driven here so that each can be timed; between ticks the
// event loop runs whatever is due (paint, the console's timers) until the next tick is due.
RunTimes scroll(StageWindow &stage, int ticksPerRun)
{
    DrawController &controller = stage.controller();
    // The controller's own timer stays out of the way: the ticks below, more often than the
    // slowest scroll, are the scroll.
    controller.choices().setScrollInterval(OperatorChoices::slowestScroll);
    if (controller.state() == DrawController::State::Revealed)
        stage.pressDrawButton(); // clear
    stage.pressDrawButton();     // start
    RunTimes times;
    double busyMs = 0;
    QElapsedTimer clock;
    for (int i = 0; i < ticksPerRun; ++i) {
        clock.start();
        controller.tick();
        const double tick = double(clock.nsecsElapsed()) / 1e6;
        times.tickMs.push_back(tick);
        busyMs += tick;
        QElapsedTimer slot;
        slot.start();
        // The loop gets its turn after every tick, as a timer-driven scroll gives it.
        do {
            clock.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            busyMs += double(clock.nsecsElapsed()) / 1e6;
            QThread::usleep(200);
        } while (double(slot.nsecsElapsed()) / 1e6 + tick < tickIntervalMs);
    }
    stage.pressDrawButton(); // stop
    times.uiMsPerTick = busyMs / ticksPerRun;
    return times;
}

QString ms(double value)
{
    return QString::number(value, 'f', 3);
}

void print(const QString &label, const std::vector<double> &ticks, double uiPerTick)
{
    out() << QStringLiteral("  %1 %2 %3 %4\n")
                 .arg(label, -34)
                 .arg(ms(percentile(ticks, 0.5)), 10)
                 .arg(ms(percentile(ticks, 0.99)), 10)
                 .arg(ms(uiPerTick), 14);
    out().flush();
}

} // namespace

int runConsoleTickBench(const QStringList &args)
{
    const bool quick = args.contains(QStringLiteral("--quick"));
    const int entries = quick ? 5000 : 20000;
    const int ticksPerRun = quick ? 40 : 200;
    TempProgramFolder folder;
    folder.writeFile(QStringLiteral("prize.ini"), "[prize]\nmode=1\n");
    AppContext context(folder.folder());
    context.setUdpPortOverride(0);
    context.setWebPortOverride(0);
    QString error;
    if (!context.openDatabase().ok() || !fillBenchTexts(context.store(), entries, error)) {
        out() << "console tick: could not fill the draw database: " << error << "\n";
        return 1;
    }
    ScriptedPrompter prompter;
    StageWindow stage(context, prompter);
    stage.setAttribute(Qt::WA_DeleteOnClose, false);
    stage.show();
    stage.setGeometry(QRect(0, 0, 1920, 1080));
    stage.toolbar()->hide(); // as with the console open: the whole window is the stage
    if (!QTest::qWaitForWindowExposed(&stage)) {
        out() << "console tick: the stage was not shown\n";
        return 1;
    }
    stage.controller().choices().setPerDraw(10);

    out() << QStringLiteral("\nStage tick with the operator console (text mode, 10 of %1 "
                            "entries, 1920x1080, a tick every %2 ms, %3 ticks a run)\n")
                 .arg(entries)
                 .arg(tickIntervalMs)
                 .arg(ticksPerRun);
    out() << QStringLiteral("  %1 %2 %3 %4\n")
                 .arg(QString(), -34)
                 .arg(QStringLiteral("tick p50"), 10)
                 .arg(QStringLiteral("tick p99"), 10)
                 .arg(QStringLiteral("UI ms per tick"), 14);
    scroll(stage, 10); // warm-up: caches, fonts, the first paint

    std::vector<double> without, with;
    double uiWithout = 0, uiWith = 0;
    for (int round = 0; round < 2; ++round) {
        if (stage.console())
            stage.console()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RunTimes base = scroll(stage, ticksPerRun);
        without.insert(without.end(), base.tickMs.begin(), base.tickMs.end());
        uiWithout += base.uiMsPerTick / 2;

        stage.openConsole();
        if (!QTest::qWaitForWindowExposed(stage.console())) {
            out() << "console tick: the console was not shown\n";
            return 1;
        }
        const int thumbnailsBefore = stage.console()->thumbnailCount();
        RunTimes open = scroll(stage, ticksPerRun);
        with.insert(with.end(), open.tickMs.begin(), open.tickMs.end());
        uiWith += open.uiMsPerTick / 2;
        if (stage.console()->thumbnailCount() <= thumbnailsBefore) {
            out() << "console tick: the console took no thumbnail during the scroll\n";
            return 1;
        }
    }
    print(QStringLiteral("without the console (baseline)"), without, uiWithout);
    print(QStringLiteral("with the console open"), with, uiWith);
    const double change = (uiWith / uiWithout - 1) * 100;
    out() << QStringLiteral("  UI time per tick with the console: %1%2 % (goal: within 10 %)\n")
                 .arg(change >= 0 ? QStringLiteral("+") : QString())
                 .arg(change, 0, 'f', 1);
    out().flush();
    return 0;
}
