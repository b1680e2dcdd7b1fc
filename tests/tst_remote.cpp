/*
 * Checks the remote-control path from phone datagrams to the stage. RemoteProtocol::handle turns a
 * datagram, the stage's next step and the sender into an action: whether to press, what to reply
 * and what refusal to send if the press fails. RemoteControl connects a RemoteServer's UDP
 * listeners to two callbacks, one that reads the step and one that presses, and Rig fakes both.
 * The same command table is run first directly against the protocol and then over loopback
 * sockets, where the peer binds the server's port on another loopback address because replies go
 * to that port. SenderFilter tests cover parsing of allowed lists and the machine's default
 * filter.
 */
#include "remote/LocalAddresses.h"
#include "remote/RemoteControl.h"
#include "remote/RemoteProtocol.h"
#include "remote/RemoteServer.h"
#include "remote/SenderFilter.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtTest>
#include <memory>

// Lets StageStep serve as a QTest data column.
Q_DECLARE_METATYPE(RemoteProtocol::StageStep)

namespace {
// The phone app's texts, written out here rather than taken from the code under test.
const QByteArray prefix = "Morvestalinque";
const QByteArray drawAccepted = "Morvestalinque has already drawn prizes!";
const QByteArray drawRefused = "Morvestalinque is not in draw moment and can not been Drawn!";
const QByteArray clearAccepted = "OK!Morvestalinque has already cleared the screen!";
const QByteArray clearRefused = "Morvestalinque is not in clear moment and can not been cleared!";
const QByteArray startAccepted = "OK!Start the draw!";
const QByteArray startRefused = "Morvestalinque is not in start moment and can not start!";
// The sender's address is appended to this text.
const QByteArray connected = "OK!The Morvestalinque is connected through ";
// Stands for the sender's address in the expected replies of the shared table.
const QByteArray senderMark = "<sender>";

using Step = RemoteProtocol::StageStep;
const Step start = Step::Start;
const Step draw = Step::Draw;
const Step clearScreen = Step::Clear;

const char *stepName(Step step)
{
    // Used only to name data rows; any step other than start or draw reads as "clear".
    return step == start ? "start" : step == draw ? "draw" : "clear";
}

const QHostAddress serverAddress(QStringLiteral("127.0.0.1"));
const QHostAddress peerAddress(QStringLiteral("127.0.0.2"));

// Upper bound on the wait for a reply a test expects.
constexpr int replyTimeoutMs = 2000;
// A shorter wait used to prove that nothing came, so each test for silence costs 300 ms instead of
// the full reply timeout.
constexpr int silenceMs = 300;

// The steps walk as the real stage's do: each press moves on to the next one.
Step stepAfterPress(Step step)
{
    // The cycle runs start, then draw, then clear, then start again.
    if (step == start)
        return draw;
    if (step == draw)
        return clearScreen;
    return start;
}

QByteArray withSender(QByteArray reply, const QHostAddress &sender)
{
    // Only the mark is replaced, so a reply without it comes back unchanged.
    return reply.replace(senderMark, sender.toString().toLatin1());
}

// Every command under every next step, and the near misses (under the step that would accept,
// so that a wrong press would show).
void addCommandRows()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("press");
    QTest::addColumn<QByteArray>("reply"); // null: no reply

    struct Expected {
        const char *command;
        Step step;
        bool press;
        QByteArray reply;
    };
    // Each command pressed only under its own step: 103 under start, 100 under draw and 102 under
    // clear. 101 never presses and answers under every step.
    const Expected table[] = {
        {"100", start, false, drawRefused},
        {"100", draw, true, drawAccepted},
        {"100", clearScreen, false, drawRefused},
        {"101", start, false, connected + senderMark},
        {"101", draw, false, connected + senderMark},
        {"101", clearScreen, false, connected + senderMark},
        {"102", start, false, clearRefused},
        {"102", draw, false, clearRefused},
        {"102", clearScreen, true, clearAccepted},
        {"103", start, true, startAccepted},
        {"103", draw, false, startRefused},
        {"103", clearScreen, false, startRefused},
    };
    for (const Expected &e : table) {
        // Rows are named like "100 under draw".
        QTest::addRow("%s under %s", e.command, stepName(e.step))
            << prefix + e.command << e.step << e.press << e.reply;
    }

    const auto row = [](const char *name, const QByteArray &datagram, Step step, bool press,
                        const QByteArray &reply) {
        QTest::newRow(name) << datagram << step << press << reply;
    };
    // Only the three bytes after the prefix are read, so the trailing text is ignored and the
    // datagram acts as 100.
    row("bytes after the command ignored", prefix + "100 and more", draw, true, drawAccepted);
    // The explicit length of 5 keeps the NUL byte and the "x" inside the array.
    row("NUL after the command", prefix + QByteArray("103\0x", 5), start, true, startAccepted);
    // Read as 101; the extra digit is ignored.
    row("101 with more bytes", prefix + "1011", clearScreen, false, connected + senderMark);
    // The prefix must start the datagram and match case exactly; every near miss gets no reply and
    // no press.
    row("lower-case prefix", "morvestalinque100", draw, false, QByteArray());
    row("upper-case prefix", "MORVESTALINQUE103", start, false, QByteArray());
    row("wrong prefix", "Morvestalinqeu103", start, false, QByteArray());
    row("blank before the prefix", " Morvestalinque103", start, false, QByteArray());
    row("short prefix", "Morvestalin", start, false, QByteArray());
    // Two digits are too short to form a command.
    row("two digits", prefix + "10", draw, false, QByteArray());
    row("prefix alone", prefix, start, false, QByteArray());
    row("empty datagram", "", start, false, QByteArray());
    // An unknown three-digit command is also ignored silently.
    row("unknown command", prefix + "104", start, false, QByteArray());
    row("digits apart", prefix + "1 03", start, false, QByteArray());
}

// The stage's side, faked: a next step and a press that walks it (or that the stage refuses,
// as a full level refuses a start).
class Rig {
public:
    // Starts at the given step with no presses made and presses accepted.
    explicit Rig(Step initialStep = start) : step(initialStep) {}

    Step step;
    int presses = 0;
    bool refuse = false;
    std::function<void()> duringPress;
    // The first callback reports the step and the second is the press. Every press is counted,
    // refused ones too. A refused press leaves the step alone; an accepted one moves it on and
    // then runs duringPress, so a test can act while the press is still in progress.
    RemoteControl control{[this] { return step; },
                          [this] {
                              ++presses;
                              if (refuse)
                                  return false;
                              step = stepAfterPress(step);
                              if (duringPress)
                                  duringPress();
                              return true;
                          }};
};

// A port that nobody holds on any local address at the moment.
quint16 freePort()
{
    QUdpSocket probe;
    // Binding to port 0 lets the system choose a port; the probe releases it on return. A failed
    // bind gives 0.
    if (!probe.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress))
        return 0;
    return probe.localPort();
}

std::unique_ptr<QUdpSocket> boundSocket(const QHostAddress &address, quint16 port)
{
    auto socket = std::make_unique<QUdpSocket>();
    // DontShareAddress makes the bind fail when the port is already held on that address, and the
    // caller then gets a null pointer.
    if (!socket->bind(address, port, QAbstractSocket::DontShareAddress))
        return nullptr;
    return socket;
}

// The next datagram the socket receives, running the event loop meanwhile so that the server
// can answer; an invalid datagram when nothing came in time.
QNetworkDatagram nextDatagram(QUdpSocket &socket, int timeoutMs = replyTimeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // qWait runs the event loop in 5 ms steps, so the server in the same thread can receive and
    // answer.
    while (!socket.hasPendingDatagrams() && !deadline.hasExpired())
        QTest::qWait(5);
    return socket.hasPendingDatagrams() ? socket.receiveDatagram() : QNetworkDatagram();
}

bool staysSilent(QUdpSocket &socket)
{
    return !nextDatagram(socket, silenceMs).isValid();
}
} // namespace

// The first group tests protocol decisions without sockets, the second runs real UDP listeners
// through Rig, and the third covers sender filtering and the listen addresses.
class TestRemote : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void protocol_data();
    void protocol();
    void connectionReplyShowsSender_data();
    void connectionReplyShowsSender();
    void repliesAreAscii();
    void aPressTheStageRefusesIsAnsweredWithTheRefusal_data();
    void aPressTheStageRefusesIsAnsweredWithTheRefusal();

    void commandsOverSockets_data();
    void commandsOverSockets();
    void replyGoesToServerPort();
    void startTwiceAcceptsThenRefuses();
    void datagramSizeLimit_data();
    void datagramSizeLimit();
    void refusedSenderIsIgnored();
    void listenerWaitsForItsCurrentDatagram();
    void portInUseIsAnError();

    void senderFilter_data();
    void senderFilter();
    void badAllowedItemsAreReported();
    void machineFilterAndAddresses();
};

void TestRemote::protocol_data()
{
    addCommandRows();
}

void TestRemote::protocol()
{
    QFETCH(QByteArray, datagram);
    QFETCH(Step, step);
    QFETCH(bool, press);
    QFETCH(QByteArray, reply);

    const QHostAddress sender(QStringLiteral("192.168.1.23"));
    const RemoteAction action = RemoteProtocol::handle(datagram, step, sender);
    QCOMPARE(action.press, press);
    // A null reply in the table means no reply; QByteArray() is null, while a string literal is
    // not.
    QCOMPARE(action.reply.has_value(), !reply.isNull());
    if (action.reply)
        QCOMPARE(*action.reply, withSender(reply, sender));
    // Every press carries the refusal to send should the stage not do the step.
    QCOMPARE(action.refusal.has_value(), press);
}

void TestRemote::connectionReplyShowsSender_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("IPv4") << "192.168.1.23" << QByteArray("192.168.1.23");
    // A mapped address is shown in its IPv4 form, and a scope id is dropped from the text.
    QTest::newRow("IPv4-mapped IPv6") << "::ffff:10.0.0.5" << QByteArray("10.0.0.5");
    QTest::newRow("IPv6 loopback") << "::1" << QByteArray("::1");
    QTest::newRow("IPv6 with scope") << "fe80::1%lo" << QByteArray("fe80::1");
}

void TestRemote::connectionReplyShowsSender()
{
    QFETCH(QString, sender);
    QFETCH(QByteArray, shown);
    const RemoteAction action = RemoteProtocol::handle(prefix + "101", draw, QHostAddress(sender));
    // The whole action is compared: no press, the connection reply and no refusal.
    QCOMPARE(action, (RemoteAction{false, connected + shown, std::nullopt}));
}

void TestRemote::repliesAreAscii()
{
    // Each non-ASCII character becomes a single '?', including one outside the basic plane, which
    // becomes one '?' rather than two.
    QCOMPARE(RemoteProtocol::asciiText(QStringLiteral("Gr\u00fc\u00dfe \U0001F600!")),
             QByteArray("Gr??e ?!"));
    // Tabs and printable ASCII pass through unchanged.
    QCOMPARE(RemoteProtocol::asciiText(QStringLiteral("OK!\t~")), QByteArray("OK!\t~"));
}

void TestRemote::aPressTheStageRefusesIsAnsweredWithTheRefusal_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QByteArray>("refusal");
    QTest::newRow("start on a full level") << QByteArray("103") << start << startRefused;
    QTest::newRow("draw before anything is shown") << QByteArray("100") << draw << drawRefused;
    QTest::newRow("clear on an empty pool") << QByteArray("102") << clearScreen << clearRefused;
}

void TestRemote::aPressTheStageRefusesIsAnsweredWithTheRefusal()
{
    QFETCH(QByteArray, command);
    QFETCH(Step, step);
    QFETCH(QByteArray, refusal);
    const quint16 port = freePort();
    Rig rig(step);
    rig.refuse = true;
    // start returns a ListenError that tests false on success.
    QVERIFY(!rig.control.start(port, {serverAddress}));
    const auto peer = boundSocket(peerAddress, port);
    QVERIFY(peer);
    QVERIFY(peer->writeDatagram(prefix + command, serverAddress, port) > 0);
    // The refusal carried with the press is what gets sent when the stage turns the press down.
    QCOMPARE(nextDatagram(*peer).data(), refusal);
    QCOMPARE(rig.presses, 1);
    // The press was counted once, but the step did not move.
    QCOMPARE(rig.step, step);
}

void TestRemote::commandsOverSockets_data()
{
    addCommandRows();
}

void TestRemote::commandsOverSockets()
{
    QFETCH(QByteArray, datagram);
    QFETCH(Step, step);
    QFETCH(bool, press);
    QFETCH(QByteArray, reply);

    const quint16 port = freePort();
    Rig rig(step);
    const ListenError error = rig.control.start(port, {serverAddress});
    QVERIFY2(!error, qPrintable(error.text()));
    // The peer shares the server's port on a different loopback address, because replies are sent
    // to the server's own port.
    const auto peer = boundSocket(peerAddress, port);
    QVERIFY(peer);

    // The trailing connection test proves that the datagram before it was handled and
    // answered at most once.
    QCOMPARE(peer->writeDatagram(datagram, serverAddress, port), qint64(datagram.size()));
    QVERIFY(peer->writeDatagram(prefix + "101", serverAddress, port) > 0);
    if (!reply.isNull()) {
        const QNetworkDatagram answer = nextDatagram(*peer);
        QCOMPARE(answer.data(), withSender(reply, peerAddress));
        QCOMPARE(answer.senderAddress(), serverAddress);
        QCOMPARE(answer.senderPort(), int(port));
    }
    // The trailing 101 always gets an answer. Had the test datagram produced a second reply, this
    // read would receive that instead and fail.
    QCOMPARE(nextDatagram(*peer).data(), connected + "127.0.0.2");
    QCOMPARE(rig.presses, press ? 1 : 0);
    QCOMPARE(rig.step, press ? stepAfterPress(step) : step);
}

void TestRemote::replyGoesToServerPort()
{
    const quint16 port = freePort();
    Rig rig;
    QVERIFY(!rig.control.start(port, {serverAddress}));
    const auto receiver = boundSocket(peerAddress, port);
    // Bound to a system-chosen port; the reply still goes to the receiver on the server's port,
    // and the sender hears nothing.
    const auto sender = boundSocket(peerAddress, 0);
    QVERIFY(receiver && sender);

    QVERIFY(sender->writeDatagram(prefix + "101", serverAddress, port) > 0);
    QCOMPARE(nextDatagram(*receiver).data(), connected + "127.0.0.2");
    QVERIFY(staysSilent(*sender));

    // A reloaded port takes effect for replies while the listener stays where it was.
    const quint16 otherPort = freePort();
    const auto otherReceiver = boundSocket(peerAddress, otherPort);
    QVERIFY(otherReceiver);
    // From now on replies go to otherPort, while the listener stays on the original port and still
    // sends from it.
    rig.control.setReplyPort(otherPort);
    QVERIFY(sender->writeDatagram(prefix + "103", serverAddress, port) > 0);
    const QNetworkDatagram answer = nextDatagram(*otherReceiver);
    QCOMPARE(answer.data(), startAccepted);
    QCOMPARE(answer.senderPort(), int(port));
    QVERIFY(staysSilent(*receiver));
}

void TestRemote::startTwiceAcceptsThenRefuses()
{
    const quint16 port = freePort();
    Rig rig(start);
    QVERIFY(!rig.control.start(port, {serverAddress}));
    const auto peer = boundSocket(peerAddress, port);
    QVERIFY(peer);

    // Two starts sent back to back: the first press moves the step to draw, so the second 103 is
    // refused without pressing.
    QVERIFY(peer->writeDatagram(prefix + "103", serverAddress, port) > 0);
    QVERIFY(peer->writeDatagram(prefix + "103", serverAddress, port) > 0);
    QCOMPARE(nextDatagram(*peer).data(), startAccepted);
    QCOMPARE(nextDatagram(*peer).data(), startRefused);
    QCOMPARE(rig.presses, 1);
    QCOMPARE(rig.step, draw);
}

void TestRemote::datagramSizeLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("handled");
    // 8192 bytes is the largest datagram that is still handled; one byte more and it is dropped
    // without a reply.
    QTest::newRow("8192 bytes") << 8192 << true;
    QTest::newRow("8193 bytes") << 8193 << false;
    QTest::newRow("9000 bytes") << 9000 << false;
}

void TestRemote::datagramSizeLimit()
{
    QFETCH(int, size);
    QFETCH(bool, handled);

    const quint16 port = freePort();
    Rig rig(start);
    QVERIFY(!rig.control.start(port, {serverAddress}));
    const auto peer = boundSocket(peerAddress, port);
    QVERIFY(peer);

    // Padded with 'x' to the exact size, with the command still at the front.
    const QByteArray datagram = (prefix + "103").leftJustified(size, 'x');
    QCOMPARE(peer->writeDatagram(datagram, serverAddress, port), qint64(size));
    QVERIFY(peer->writeDatagram(prefix + "101", serverAddress, port) > 0);
    // A dropped datagram gets no reply, so the next datagram received is the answer to the 101.
    if (handled)
        QCOMPARE(nextDatagram(*peer).data(), startAccepted);
    QCOMPARE(nextDatagram(*peer).data(), connected + "127.0.0.2");
    QCOMPARE(rig.presses, handled ? 1 : 0);
}

void TestRemote::refusedSenderIsIgnored()
{
    const quint16 port = freePort();
    Rig rig(start);
    // Only the peer's single address is allowed.
    rig.control.setSenderFilter(SenderFilter({{peerAddress, 32}}));
    QVERIFY(!rig.control.start(port, {serverAddress}));
    const auto stranger = boundSocket(QHostAddress(QStringLiteral("127.0.0.3")), port);
    const auto peer = boundSocket(peerAddress, port);
    QVERIFY(stranger && peer);

    QVERIFY(stranger->writeDatagram(prefix + "103", serverAddress, port) > 0);
    // Neither the stranger's start nor its connection test gets an answer or presses.
    QVERIFY(stranger->writeDatagram(prefix + "101", serverAddress, port) > 0);
    QVERIFY(peer->writeDatagram(prefix + "101", serverAddress, port) > 0);
    QCOMPARE(nextDatagram(*peer).data(), connected + "127.0.0.2");
    QVERIFY(staysSilent(*stranger));
    QCOMPARE(rig.presses, 0);
    QCOMPARE(rig.step, start);
}

void TestRemote::listenerWaitsForItsCurrentDatagram()
{
    const quint16 port = freePort();
    const QHostAddress otherAddress(QStringLiteral("127.0.0.5"));
    Rig rig(start);
    QVERIFY(!rig.control.start(port, {serverAddress, otherAddress}));
    // One listener is opened for each address given.
    QCOMPARE(rig.control.server().listenerCount(), 2);
    const auto peer = boundSocket(peerAddress, port);
    QVERIFY(peer);

    // While the press lets pending events through, as the winner animation does, one more
    // datagram arrives on each listener.
    rig.duringPress = [&] {
        peer->writeDatagram(prefix + "103", serverAddress, port);
        peer->writeDatagram(prefix + "101", otherAddress, port);
        QTest::qWait(silenceMs);
    };
    QVERIFY(peer->writeDatagram(prefix + "103", serverAddress, port) > 0);

    // The other listener answers in the middle of the press; the same listener's next
    // datagram waits until the press has returned and its reply has gone out.
    const QNetworkDatagram first = nextDatagram(*peer);
    QCOMPARE(first.data(), connected + "127.0.0.2");
    QCOMPARE(first.senderAddress(), otherAddress);
    QCOMPARE(nextDatagram(*peer).data(), startAccepted);
    // The second start is handled only after the press has returned, and by then the step is draw,
    // so it is refused.
    QCOMPARE(nextDatagram(*peer).data(), startRefused);
    QCOMPARE(rig.presses, 1);
}

void TestRemote::portInUseIsAnError()
{
    const quint16 port = freePort();
    const QHostAddress takenAddress(QStringLiteral("127.0.0.4"));
    // The holder occupies the port on the second address, and the probe's failed bind captures the
    // system's error text for that case.
    const auto holder = boundSocket(takenAddress, port);
    QVERIFY(holder);
    QUdpSocket probe;
    QVERIFY(!probe.bind(takenAddress, port, QAbstractSocket::DontShareAddress));

    RemoteServer server;
    const ListenError error = server.start(port, {serverAddress, takenAddress});
    QVERIFY(error);
    // The reported error is the system's message for the failed bind.
    QCOMPARE(error.text(), probe.errorString());
    QVERIFY(!error.text().isEmpty());
    QVERIFY(!server.isListening());
    // All or nothing: the address that did bind is free again.
    QVERIFY(boundSocket(serverAddress, port));
}

void TestRemote::senderFilter_data()
{
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("allows");
    // Builds rows from plain strings to keep the table short.
    const auto row = [](const char *name, const char *allowed, const char *sender, bool allows) {
        QTest::newRow(name) << QString::fromLatin1(allowed) << QString::fromLatin1(sender)
                            << allows;
    };
    row("inside a range", "10.1.0.0/16", "10.1.200.3", true);
    row("outside a range", "10.1.0.0/16", "10.2.0.1", false);
    // Blanks around items and commas are trimmed before parsing.
    row("single address", " 192.0.2.7 , 198.51.100.0/24 ", "192.0.2.7", true);
    row("next to a single address", " 192.0.2.7 , 198.51.100.0/24 ", "192.0.2.8", false);
    row("second item", " 192.0.2.7 , 198.51.100.0/24 ", "198.51.100.99", true);
    row("IPv4-mapped sender", "10.1.0.0/16", "::ffff:10.1.2.3", true);
    row("IPv6 range", "2001:db8::/32", "2001:db8::5", true);
    row("IPv4 range, IPv6 sender", "10.0.0.0/8", "2001:db8::5", false);
    // An empty list allows nothing, loopback included.
    row("nothing listed, not even loopback", "", "127.0.0.1", false);
}

void TestRemote::senderFilter()
{
    QFETCH(QString, allowed);
    QFETCH(QString, sender);
    QFETCH(bool, allows);
    QStringList bad;
    // parseAllowed gathers any items it cannot parse into bad; every row here is expected to parse
    // cleanly.
    const SenderFilter filter(SenderFilter::parseAllowed(allowed, &bad));
    QCOMPARE(bad, QStringList());
    QCOMPARE(filter.allows(QHostAddress(sender)), allows);
}

void TestRemote::badAllowedItemsAreReported()
{
    const SenderFilter filter =
        SenderFilter::forMachine(QStringLiteral("203.0.113.0/24, bogus ,300.1.1.1,,10.0.0.0/40, "));
    QCOMPARE(filter.badItems(), QStringList({"bogus", "300.1.1.1", "10.0.0.0/40"}));
    QVERIFY(filter.allows(QHostAddress(QStringLiteral("203.0.113.9"))));
}

void TestRemote::machineFilterAndAddresses()
{
    // With no allowed list given, the machine filter lets loopback through in both address
    // families.
    const SenderFilter filter = SenderFilter::forMachine(QString());
    QVERIFY(filter.badItems().isEmpty());
    for (const char *loopback : {"127.0.0.1", "127.9.8.7", "::1", "::ffff:127.0.0.1"})
        QVERIFY2(filter.allows(QHostAddress(QString::fromLatin1(loopback))), loopback);

    // Listen addresses are IPv4 only and include loopback.
    const QList<QHostAddress> addresses = RemoteServer::listenAddresses();
    QVERIFY(addresses.contains(serverAddress));
    for (const QHostAddress &address : addresses) {
        QCOMPARE(address.protocol(), QAbstractSocket::IPv4Protocol);
        QVERIFY2(filter.allows(address), qPrintable(address.toString()));
    }

    // The three read one walk over the interfaces: every address a phone is told to reach is
    // listened on and heard.
    for (const QString &reachable : LocalAddresses::list()) {
        QVERIFY2(addresses.contains(QHostAddress(reachable)), qPrintable(reachable));
        QVERIFY2(filter.allows(QHostAddress(reachable)), qPrintable(reachable));
    }

    // A stranger is refused unless the machine happens to sit on its network.
    const QHostAddress stranger(QStringLiteral("203.0.113.9"));
    bool onStrangersNetwork = false;
    // localSubnets depends on this machine's interfaces, so the expected result is computed here
    // rather than fixed.
    for (const SenderFilter::Subnet &subnet : SenderFilter::localSubnets())
        onStrangersNetwork = onStrangersNetwork || stranger.isInSubnet(subnet);
    QCOMPARE(filter.allows(stranger), onStrangersNetwork);
    // An IPv6 sender outside any allowed network is refused.
    QVERIFY(!filter.allows(QHostAddress(QStringLiteral("2001:db8::5"))));
}

QTEST_GUILESS_MAIN(TestRemote)
#include "tst_remote.moc"
