// The browser remote under load: pages connected to a real stage (offscreen), one of them pressing
// the draw button once a second. Prints how long each press takes to reach every page as a new
// state (push latency) and how late a 1 ms timer on the stage's thread runs (UI-thread stall),
// for one page (the baseline) and for many pages, in the same run.
//
// With --attack it measures the server under a stranger's load instead, against a quiet run of
// the same length: how soon the owner's page pairs behind 32 sockets that never say hello and
// behind 2,000 slowloris connections, the stage thread's stall during the slowloris, and how
// much the process's memory grows under a POST of 1 GB and a header of 100 MB. The stranger runs
// on an idle-priority thread; --stranger-busy gives it the stage's priority.
//
// With --checkin it measures check-in at the door while the stage scrolls: a quiet run, then
// --guests guests (300 unless given) within --seconds (60), each from an address of its own
// loading the page and checking in once (submit to "checked in", the stage thread's stall, the
// process's memory), then 2,000 wrong ids from one address.
#include "GuestCrowd.h"
#include "app/widgets/StageWindow.h"
#include "content/TextEntries.h"
#include "context/AppContext.h"
#include "remote/WebRemote.h"
#include "store/CandidateStore.h"
#include "store/CheckinStore.h"
#include "store/PairingKeyStore.h"
#include "store/TextStore.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <tuple>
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
            m_sockets.push_back(socket);
        }
        m_steps.assign(size_t(m_count), QString());
        m_waiting.assign(size_t(m_count), false);
        openNext();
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
    // When page 0 first heard the stage's state, from open(); -1 while it has not.
    double firstStateMs() const { return m_firstStateMs; }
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
        if (page == 0 && m_firstStateMs < 0)
            m_firstStateMs = double(now) / 1e6;
        if (m_steps[size_t(page)].isEmpty())
            openNext();
        m_steps[size_t(page)] = step;
        if (m_waiting[size_t(page)] && step != m_pressedStep) {
            m_waiting[size_t(page)] = false;
            m_latencies.push_back(double(now - m_pressedAt) / 1e6);
        }
    }

    // The pages come one after the other, each once the one before is paired: they all share
    // one address here, which the server lets hold only a few sockets before their hello.
    void openNext()
    {
        if (m_opened < m_count)
            m_sockets[size_t(m_opened++)]->open(
                QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(m_port)));
    }

    quint16 m_port;
    QString m_key;
    int m_count;
    int m_opened = 0;
    QElapsedTimer m_clock;
    std::vector<QWebSocket *> m_sockets;
    std::vector<QString> m_steps;
    std::vector<bool> m_waiting;
    QString m_pressedStep;
    qint64 m_pressedAt = 0;
    int m_presses = 0;
    int m_missed = 0;
    std::vector<double> m_latencies;
    double m_firstStateMs = -1;
};

// A stranger on the network, on a thread of its own: sockets from loopback addresses of its own
// (127.0.0.2 and up) that hold the server's connections without ever being a page.
class Stranger : public QObject {
public:
    explicit Stranger(quint16 port) : m_port(port) {}

    // Sockets that upgrade and never say hello, spread over the addresses.
    void openSilent(int count, int addresses)
    {
        for (int i = 0; i < count; ++i) {
            QTcpSocket *socket = open(2 + i % addresses);
            socket->write("GET /ws HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                          "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                          "Sec-WebSocket-Version: 13\r\n\r\n");
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                if (socket->readAll().contains("101 Switching"))
                    ++m_upgraded;
            });
        }
    }
    int upgraded() const { return m_upgraded; }

    // Slowloris: each connection sends a header byte a second and never ends it; a closed one
    // comes back after a second, for as long as the attack lasts.
    void startSlowloris(int count)
    {
        m_slow = true;
        for (int i = 0; i < count; ++i)
            slowConnection();
        auto *drip = new QTimer(this);
        connect(drip, &QTimer::timeout, this, [this] {
            for (QTcpSocket *socket : std::as_const(m_dripping))
                socket->write("X");
        });
        drip->start(1000);
    }
    void stop()
    {
        m_slow = false;
        const QList<QTcpSocket *> sockets = findChildren<QTcpSocket *>();
        for (QTcpSocket *socket : sockets) {
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater();
        }
        m_dripping.clear();
    }
    int reconnects() const { return m_reconnects; }

    // Sends the head, then filler until the total is sent or the server closes; keeps no more
    // than a chunk of its own in flight.
    void flood(const QByteArray &head, qint64 total)
    {
        QTcpSocket *socket = open(2);
        socket->write(head);
        m_floodLeft = total;
        const QByteArray chunk(64 * 1024, 'x');
        const auto more = [this, socket, chunk] {
            while (m_floodLeft > 0 && socket->bytesToWrite() < 256 * 1024 &&
                   socket->state() == QAbstractSocket::ConnectedState) {
                socket->write(chunk);
                m_floodLeft -= chunk.size();
            }
        };
        connect(socket, &QTcpSocket::connected, socket, more);
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        connect(socket, &QTcpSocket::disconnected, socket, [this] { m_floodEnded = true; });
        connect(socket, &QTcpSocket::errorOccurred, socket, [this] { m_floodEnded = true; });
    }
    bool floodEnded() const { return m_floodEnded || m_floodLeft <= 0; }
    qint64 floodLeft() const { return m_floodLeft; }

private:
    QTcpSocket *open(int address)
    {
        auto *socket = new QTcpSocket(this);
        socket->bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(address)));
        socket->connectToHost(QHostAddress::LocalHost, m_port);
        return socket;
    }

    void slowConnection()
    {
        QTcpSocket *socket = open(2);
        connect(socket, &QTcpSocket::connected, socket, [this, socket] {
            socket->write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");
            m_dripping.insert(socket);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { retry(socket); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { retry(socket); });
    }
    void retry(QTcpSocket *socket)
    {
        if (!m_dripping.remove(socket) && socket->property("retried").toBool())
            return;
        socket->setProperty("retried", true);
        socket->disconnect(this);
        socket->deleteLater();
        if (!m_slow)
            return;
        ++m_reconnects;
        QTimer::singleShot(1000, this, [this] {
            if (m_slow)
                slowConnection();
        });
    }

    quint16 m_port;
    int m_upgraded = 0;
    bool m_slow = false;
    QSet<QTcpSocket *> m_dripping;
    int m_reconnects = 0;
    qint64 m_floodLeft = 0;
    bool m_floodEnded = false;
};

struct Figures {
    int pages = 0;
    double pairMs = -1; // from opening the first page's socket to its first state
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

// The process's resident memory, in MB.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// The stage thread's lateness for `ms`: a 1 ms timer that should fire every millisecond; while
// `busy` says work is still going on, up to `ms` more. The peak resident memory meanwhile.
struct Stalls {
    std::vector<double> ms;
    double peakMb = 0;
};
Stalls stallsWhile(int ms, const std::function<bool()> &busy = nullptr)
{
    Stalls stalls;
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        stalls.ms.push_back(std::max(0.0, double(now - last) / 1e6 - 1.0));
        last = now;
    });
    tick.start();
    while (clock.elapsed() < ms || (busy && busy() && clock.elapsed() < 2 * ms)) {
        wait(50);
        stalls.peakMb = std::max(stalls.peakMb, residentMb());
    }
    return stalls;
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

    Figures figures;
    figures.pages = stage.webRemote()->pairedPages();
    QTimer presser;
    presser.setInterval(1000);
    QObject::connect(&presser, &QTimer::timeout, swarm, [swarm] { swarm->press(); });
    presser.start();
    figures.stalls = stallsWhile(seconds * 1000 + 500).ms;
    presser.stop();

    QMetaObject::invokeMethod(
        swarm,
        [&] {
            figures.presses = swarm->presses();
            figures.missed = swarm->missed();
            figures.latencies = swarm->latencies();
            figures.pairMs = swarm->firstStateMs();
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

template <typename Result, typename Call> Result onThread(QObject *object, Call call)
{
    Result result{};
    QMetaObject::invokeMethod(
        object, [&] { result = call(); }, Qt::BlockingQueuedConnection);
    return result;
}

// Sends a head and filler from the stranger; the largest growth of the process's memory seen
// while it lasts.
double memoryGrowth(Stranger *stranger, const QByteArray &head, qint64 total)
{
    const double before = residentMb();
    double peak = before;
    QMetaObject::invokeMethod(
        stranger, [=] { stranger->flood(head, total); }, Qt::BlockingQueuedConnection);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 120000 &&
           !onThread<bool>(stranger, [stranger] { return stranger->floodEnded(); })) {
        wait(10);
        peak = std::max(peak, residentMb());
    }
    wait(500);
    peak = std::max(peak, residentMb());
    const qint64 left = onThread<qint64>(stranger, [stranger] { return stranger->floodLeft(); });
    std::printf("  %.0f MB sent before the server closed\n",
                double(total - std::max<qint64>(0, left)) / 1e6);
    QMetaObject::invokeMethod(
        stranger, [stranger] { stranger->stop(); }, Qt::BlockingQueuedConnection);
    return peak - before;
}

void printAttack(const char *name, const Figures &f)
{
    std::printf("%-22s %9.1f %9.3f %9.3f %9.2f\n", name, f.pairMs, percentile(f.stalls, 0.5),
                percentile(f.stalls, 0.99),
                f.stalls.empty() ? 0.0 : *std::max_element(f.stalls.begin(), f.stalls.end()));
}

int attack(StageWindow &stage, const QString &key, int seconds, bool strangerBusy)
{
    QThread thread;
    auto *stranger = new Stranger(stage.webRemote()->server().port());
    stranger->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, stranger, &QObject::deleteLater);
    // A real stranger is another machine: its own work should not count against the stage's
    // thread, so here it only gets what the stage leaves over (unless --stranger-busy).
    thread.start(strangerBusy ? QThread::NormalPriority : QThread::IdlePriority);

    std::printf(
        "browser remote under a stranger's load; one owner's page, pressing once a second\n");
    std::printf("%-22s %9s %9s %9s %9s\n", "run", "pairs in", "stall p50", "stall p99",
                "stall max");
    std::printf("%-22s %9s %9s %9s %9s\n", "", "ms", "ms", "ms", "ms");
    const Figures quiet = measure(stage, key, 1, seconds);
    printAttack("quiet", quiet);

    QMetaObject::invokeMethod(stranger, [stranger] { stranger->openSilent(32, 4); });
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000 &&
           onThread<int>(stranger, [stranger] { return stranger->upgraded(); }) < 32)
        wait(10);
    const int silent = onThread<int>(stranger, [stranger] { return stranger->upgraded(); });
    const Figures behindSilent = measure(stage, key, 1, 2);
    printAttack(qPrintable(QStringLiteral("%1 silent sockets").arg(silent)), behindSilent);
    QMetaObject::invokeMethod(
        stranger, [stranger] { stranger->stop(); }, Qt::BlockingQueuedConnection);
    wait(1000);

    QMetaObject::invokeMethod(stranger, [stranger] { stranger->startSlowloris(2000); });
    wait(3000);
    const Figures slowloris = measure(stage, key, 1, seconds);
    const int held = stage.webRemote()->server().unpairedCount();
    const int reconnects = onThread<int>(stranger, [stranger] { return stranger->reconnects(); });
    printAttack("2000 slowloris", slowloris);
    std::printf("  slowloris: the server held %d of them at the end; they came back %d times\n",
                held, reconnects);
    QMetaObject::invokeMethod(
        stranger, [stranger] { stranger->stop(); }, Qt::BlockingQueuedConnection);
    wait(1000);

    // The flood must go out at full speed to be a test of the server's reading.
    thread.setPriority(QThread::NormalPriority);
    std::printf("memory (resident, whole process: stage and stranger)\n");
    const double post = memoryGrowth(
        stranger, "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1073741824\r\n\r\n",
        qint64(1) << 30);
    std::printf("POST / of 1 GB:           grew %.1f MB\n", post);
    const double header = memoryGrowth(stranger, "GET / HTTP/1.1\r\nX-Filler: ", 100 * 1000 * 1000);
    std::printf("100 MB header:            grew %.1f MB\n", header);
    std::printf("goals: pairs within 6000 ms behind 32 silent sockets and 1000 ms behind the "
                "slowloris; slowloris stall p99 within 1 ms of quiet (%.3f ms); memory growth "
                "<= 10 MB\n",
                percentile(quiet.stalls, 0.99) + 1.0);
    thread.quit();
    thread.wait();
    return 0;
}

void printStalls(const char *name, const std::vector<double> &stalls)
{
    std::printf("%-24s stall p50 %.3f ms  p99 %.3f ms  max %.2f ms\n", name,
                percentile(stalls, 0.5), percentile(stalls, 0.99),
                stalls.empty() ? 0.0 : *std::max_element(stalls.begin(), stalls.end()));
}

// Gives the first `count` text entries a staff list's fields: employee ids E1, E2, ...
bool giveIds(AppContext &context, int count)
{
    const StoreResult<QList<qint64>> ids = context.store().texts().textPoolIds();
    if (!ids)
        return false;
    CandidateStore candidates(context.store());
    DrawStore::Transaction transaction(context.store());
    for (int i = 0; i < count && i < ids.value().size(); ++i) {
        const CandidateFields fields{
            QStringLiteral("E%1").arg(i + 1), QStringLiteral("Guest %1").arg(i + 1), {}, {}};
        if (!candidates.setFields(PoolKind::Texts, ids.value().at(i), fields))
            return false;
    }
    return transaction.commit().ok();
}

int checkinAtTheDoor(StageWindow &stage, AppContext &context, int guests, int seconds)
{
    const QString key = context.store().pairing().checkinKey().value();
    stage.controller().choices().setPerDraw(5);
    if (!stage.controller().pressDrawButton().acted)
        return 1;
    std::printf("check-in at the door, the text stage scrolling (10,000 entries, %d with employee "
                "ids)\n",
                2000);
    const Stalls quiet = stallsWhile(seconds * 1000);
    printStalls("quiet", quiet.ms);

    QThread thread;
    auto *crowd = new GuestCrowd(stage.webRemote()->server().port(), key);
    crowd->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, crowd, &QObject::deleteLater);
    thread.start();
    QStringList typed;
    for (int i = 1; i <= guests; ++i)
        typed.append(QStringLiteral("E%1").arg(i));
    const double before = residentMb();
    QMetaObject::invokeMethod(crowd, [=] { crowd->arrive(typed, seconds * 1000 / guests); });
    const Stalls crowded = stallsWhile(seconds * 1000, [crowd] {
        return !onThread<bool>(crowd, [crowd] { return crowd->done(); });
    });
    printStalls(qPrintable(QStringLiteral("%1 guests").arg(guests)), crowded.ms);
    const auto [loads, checked, latencies] =
        onThread<std::tuple<int, int, std::vector<double>>>(crowd, [crowd] {
            return std::tuple{crowd->pageLoads(), crowd->checkedIn(), crowd->latencies()};
        });
    const qint64 present = CheckinStore(context.store()).presentCount(PoolKind::Texts).valueOr(-1);
    std::printf("  pages loaded %d, answered \"checked in\" %d, present in the database %lld\n",
                loads, checked, static_cast<long long>(present));
    std::printf("  submit to \"checked in\": p50 %.1f ms  p99 %.1f ms  max %.1f ms\n",
                percentile(latencies, 0.5), percentile(latencies, 0.99),
                latencies.empty() ? 0.0 : *std::max_element(latencies.begin(), latencies.end()));
    std::printf("  memory: %.1f MB before, peak %.1f MB: grew %.1f MB\n", before, crowded.peakMb,
                crowded.peakMb - before);

    QMetaObject::invokeMethod(crowd, [crowd] { crowd->guess(2000); });
    const Stalls guessing = stallsWhile(
        5000, [crowd] { return !onThread<bool>(crowd, [crowd] { return crowd->done(); }); });
    printStalls("2000 wrong ids", guessing.ms);
    const auto [notFound, tooMany] = onThread<std::pair<int, int>>(crowd, [crowd] {
        return std::pair{crowd->notFound(), crowd->tooMany()};
    });
    std::printf("  answered \"not found\" %d, \"too many tries\" %d\n", notFound, tooMany);
    std::printf("goals: all %d recorded; submit to checked in p99 <= 200 ms; stall p99 within 1 ms "
                "of quiet (%.3f ms); memory growth <= 20 MB; wrong ids limited after %d\n",
                guests, percentile(quiet.ms, 0.99) + 1.0, 10);
    thread.quit();
    thread.wait();
    return 0;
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
    const bool checkin = arguments.contains(QStringLiteral("--checkin"));
    if (checkin && !giveIds(context, 2000))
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
    if (checkin)
        return checkinAtTheDoor(stage, context,
                                argument(arguments, QStringLiteral("--guests"), 300), seconds);
    if (arguments.contains(QStringLiteral("--attack")))
        return attack(stage, key, argument(arguments, QStringLiteral("--seconds"), 15),
                      arguments.contains(QStringLiteral("--stranger-busy")));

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
