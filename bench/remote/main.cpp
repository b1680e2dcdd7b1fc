// The browser remote under load: pages connected to a real stage (offscreen), one of them pressing
// the draw button once a second. Prints how long each press takes to reach every page as a new
// state (push latency) and how late a 1 ms timer on the stage's thread runs (UI-thread stall),
// for one page (the baseline) and for many pages, in the same run.
#include "app/widgets/StageWindow.h"
#include "content/TextEntries.h"
#include "context/AppContext.h"
#include "remote/WebRemote.h"
#include "store/PairingKeyStore.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

// The pages, on a thread of their own so that their work does not count against the stage.
class PageSwarm : public QObject {
public:
    PageSwarm(quint16 port, QString key, int pages)
        : m_port(port), m_key(std::move(key)), m_count(pages)
    {
    }

    // Runs on the swarm's thread.
    void open()
    {
        m_clock.start();
        for (int i = 0; i < m_count; ++i) {
            auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
            connect(socket, &QWebSocket::connected, socket, [this, socket] {
                socket->sendTextMessage(
                    QStringLiteral("{\"type\":\"hello\",\"key\":\"%1\"}").arg(m_key));
            });
            connect(socket, &QWebSocket::textMessageReceived, socket,
                    [this, i](const QString &text) { received(i, text); });
            socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(m_port)));
            m_sockets.push_back(socket);
        }
        m_steps.assign(size_t(m_count), QString());
        m_waiting.assign(size_t(m_count), false);
    }

    // Presses once: from page 0, with the step every page last saw.
    void press()
    {
        if (m_steps[0].isEmpty())
            return;
        m_missed += int(std::count(m_waiting.begin(), m_waiting.end(), true));
        m_pressedStep = m_steps[0];
        m_pressedAt = m_clock.nsecsElapsed();
        std::fill(m_waiting.begin(), m_waiting.end(), true);
        ++m_presses;
        m_sockets[0]->sendTextMessage(
            QStringLiteral("{\"type\":\"press\",\"step\":\"%1\"}").arg(m_pressedStep));
    }

    int pairedPages() const
    {
        return int(std::count_if(m_steps.begin(), m_steps.end(),
                                 [](const QString &s) { return !s.isEmpty(); }));
    }
    const std::vector<double> &latencies() const { return m_latencies; }
    int presses() const { return m_presses; }
    // Pages that had not heard of a press when the next one came, or when asked.
    int missed() const
    {
        return m_missed + int(std::count(m_waiting.begin(), m_waiting.end(), true));
    }

private:
    void received(int page, const QString &text)
    {
        const qint64 now = m_clock.nsecsElapsed();
        const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
        if (message.value(QStringLiteral("type")).toString() != QLatin1String("state"))
            return;
        const QString step = message.value(QStringLiteral("step")).toString();
        m_steps[size_t(page)] = step;
        if (m_waiting[size_t(page)] && step != m_pressedStep) {
            m_waiting[size_t(page)] = false;
            m_latencies.push_back(double(now - m_pressedAt) / 1e6);
        }
    }

    quint16 m_port;
    QString m_key;
    int m_count;
    QElapsedTimer m_clock;
    std::vector<QWebSocket *> m_sockets;
    std::vector<QString> m_steps;
    std::vector<bool> m_waiting;
    QString m_pressedStep;
    qint64 m_pressedAt = 0;
    int m_presses = 0;
    int m_missed = 0;
    std::vector<double> m_latencies;
};

struct Figures {
    int pages = 0;
    int presses = 0;
    int missed = 0;
    std::vector<double> latencies;
    std::vector<double> stalls;
};

// Waits in the stage's event loop.
void wait(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

Figures measure(StageWindow &stage, const QString &key, int pages, int seconds)
{
    QThread thread;
    auto *swarm = new PageSwarm(stage.webRemote()->server().port(), key, pages);
    swarm->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, swarm, &QObject::deleteLater);
    thread.start();
    QMetaObject::invokeMethod(swarm, [swarm] { swarm->open(); });
    QElapsedTimer ready;
    ready.start();
    while (stage.webRemote()->pairedPages() < pages && ready.elapsed() < 10000)
        wait(10);

    // The stage thread's lateness: a 1 ms timer that should fire every millisecond.
    Figures figures;
    figures.pages = stage.webRemote()->pairedPages();
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        figures.stalls.push_back(std::max(0.0, double(now - last) / 1e6 - 1.0));
        last = now;
    });
    QTimer presser;
    presser.setInterval(1000);
    QObject::connect(&presser, &QTimer::timeout, swarm, [swarm] { swarm->press(); });
    tick.start();
    presser.start();
    wait(seconds * 1000 + 500);
    presser.stop();
    tick.stop();

    QMetaObject::invokeMethod(
        swarm,
        [&] {
            figures.presses = swarm->presses();
            figures.missed = swarm->missed();
            figures.latencies = swarm->latencies();
        },
        Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    return figures;
}

void print(const char *name, const Figures &f)
{
    std::printf("%-9s %5d %7d %6d %9.2f %9.2f %9.2f %9.3f %9.3f %9.2f\n", name, f.pages, f.presses,
                f.missed, percentile(f.latencies, 0.5), percentile(f.latencies, 0.99),
                f.latencies.empty() ? 0.0
                                    : *std::max_element(f.latencies.begin(), f.latencies.end()),
                percentile(f.stalls, 0.5), percentile(f.stalls, 0.99),
                f.stalls.empty() ? 0.0 : *std::max_element(f.stalls.begin(), f.stalls.end()));
}

int argument(const QStringList &arguments, const QString &name, int fallback)
{
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int seconds = argument(arguments, QStringLiteral("--seconds"), 60);
    const int baselineSeconds = argument(arguments, QStringLiteral("--baseline-seconds"), 15);
    const int pages = argument(arguments, QStringLiteral("--pages"), 32);

    QTemporaryDir dir;
    ProgramFolder folder(dir.path());
    {
        QFile ini(folder.filePath(QStringLiteral("prize.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            return 1;
        ini.write("[prize]\nmode=1\nPhotoNumber=5\n");
    }
    AppContext context(folder);
    context.setUdpPortOverride(0);
    context.setWebPortOverride(0);
    if (!context.openDatabase().ok())
        return 1;
    TextEntries entries(context.store());
    if (!entries.generateTexts(QStringLiteral("Ticket "), 1, 10000).ok)
        return 1;

    ScriptedPrompter prompter;
    StageWindow stage(context, prompter);
    stage.setAttribute(Qt::WA_DeleteOnClose, false);
    stage.resize(1920, 1080);
    stage.show();
    if (stage.webRemote() == nullptr)
        return 1;
    const QString key = context.store().pairing().remoteKey().value();
    wait(500);

    std::printf("browser remote: one press a second, text stage with 10,000 entries, 5 per draw\n");
    std::printf("%-9s %5s %7s %6s %9s %9s %9s %9s %9s %9s\n", "run", "pages", "presses", "missed",
                "push p50", "push p99", "push max", "stall p50", "stall p99", "stall max");
    std::printf("%-9s %5s %7s %6s %9s %9s %9s %9s %9s %9s\n", "", "", "", "", "ms", "ms", "ms",
                "ms", "ms", "ms");
    const Figures baseline = measure(stage, key, 1, baselineSeconds);
    print("baseline", baseline);
    const Figures loaded = measure(stage, key, pages, seconds);
    print("loaded", loaded);
    std::printf("goals: push p99 <= 100 ms, stall p99 <= 2 ms with %d pages\n", pages);
    return 0;
}
