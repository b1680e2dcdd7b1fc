#include "remote/HttpRequestHead.h"
#include "remote/WebRemote.h"
#include "remote/WebRemoteProtocol.h"
#include "remote/WebRemoteServer.h"
#include "remote/WebRequestRules.h"
#include "remote/WebSocketFrames.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>
#include <memory>
#include <vector>

namespace {
const QByteArray pageBody = "<!doctype html><html><title>remote</title></html>";
const QString theKey = QStringLiteral("0123456789abcdef0123456789abcdef");

// A client of our own bytes, from any loopback address: a phone, a browser, or a stranger.
class RawClient {
public:
    RawClient(quint16 port, const QString &from = QStringLiteral("127.0.0.1"))
    {
        socket.bind(QHostAddress(from));
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
    void take()
    {
        if (socket.isOpen())
            received += socket.readAll();
    }
    bool connected()
    {
        return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; },
                               5000);
    }
    void write(const QByteArray &bytes)
    {
        if (!connected())
            qWarning("not connected: %s", qPrintable(socket.errorString()));
        socket.write(bytes);
        socket.flush();
    }
    // Everything until the server closes, or what came within the time.
    QByteArray readUntilClosed(int timeoutMs = 5000)
    {
        (void)QTest::qWaitFor(
            [this] {
                take();
                return socket.state() == QAbstractSocket::UnconnectedState;
            },
            timeoutMs);
        take();
        return received;
    }
    bool waitFor(const QByteArray &text, int timeoutMs = 5000)
    {
        return QTest::qWaitFor(
            [&] {
                take();
                return received.contains(text);
            },
            timeoutMs);
    }
    bool closedWithin(int timeoutMs)
    {
        return QTest::qWaitFor(
            [this] {
                take();
                return socket.state() == QAbstractSocket::UnconnectedState;
            },
            timeoutMs);
    }
    QTcpSocket socket;
    QByteArray received;
};

QByteArray upgradeRequest(quint16 port, const QByteArray &extra = {})
{
    return "GET /ws HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
           "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n" +
           extra + "\r\n";
}

// A frame as a client sends it: masked unless told otherwise.
QByteArray clientFrame(int opcode, const QByteArray &payload, bool fin = true, bool masked = true)
{
    QByteArray frame;
    frame.append(char((fin ? 0x80 : 0) | opcode));
    const char mask[4] = {0x12, 0x34, 0x56, 0x78};
    const char maskFlag = masked ? char(0x80) : char(0);
    if (payload.size() < 126) {
        frame.append(char(maskFlag | char(payload.size())));
    } else {
        frame.append(char(maskFlag | 126));
        frame.append(char(payload.size() >> 8));
        frame.append(char(payload.size() & 0xff));
    }
    if (!masked)
        return frame + payload;
    frame.append(mask, 4);
    for (qsizetype i = 0; i < payload.size(); ++i)
        frame.append(char(payload[i] ^ mask[i % 4]));
    return frame;
}

QByteArray helloFrame(const QString &key)
{
    return clientFrame(0x1, R"({"type":"hello","key":")" + key.toLatin1() + "\"}");
}

int statusOf(const QByteArray &response)
{
    return response.startsWith("HTTP/1.1 ") ? response.mid(9, 3).toInt() : -1;
}

// A phone's page as far as the protocol goes, through Qt's own client.
class Page {
public:
    explicit Page(quint16 port)
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            received.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    }
    bool connected()
    {
        return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; },
                               5000);
    }
    void hello(const QString &key)
    {
        socket.sendTextMessage(QStringLiteral(R"({"type":"hello","key":"%1"})").arg(key));
    }
    QJsonObject waitFor(const QString &type, int timeoutMs = 5000)
    {
        QJsonObject found;
        (void)QTest::qWaitFor(
            [&] {
                for (const QJsonObject &message : std::as_const(received)) {
                    if (message.value("type").toString() == type)
                        found = message;
                }
                return !found.isEmpty();
            },
            timeoutMs);
        return found;
    }
    bool closedWithin(int timeoutMs)
    {
        return QTest::qWaitFor(
            [this] { return socket.state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
    }
    QWebSocket socket;
    QList<QJsonObject> received;
};
} // namespace

// The browser remote's server on real sockets (free ports, loopback addresses), with a stage
// that only says it is idle.
class TestWebServer : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WebRemote> m_remote;

    WebRemoteServer &server() { return m_remote->server(); }
    quint16 port() { return server().port(); }

    void startRemote()
    {
        WebRemote::Stage stage{[] {
                                   WebStageState state;
                                   state.state = QStringLiteral("idle");
                                   return state;
                               },
                               [](RemoteProtocol::StageStep) { return Refusal(); },
                               [](const QString &) { return Refusal(); },
                               [](int) { return Refusal(); }};
        m_remote = std::make_unique<WebRemote>(stage, pageBody);
        m_remote->setSenderFilter(SenderFilter(SenderFilter::loopbackSubnets()));
        m_remote->server().setOwnNames(
            {QStringLiteral("127.0.0.1"), QStringLiteral("localhost"), QStringLiteral("stage")});
        m_remote->setKey(theKey);
        QVERIFY(!m_remote->start(0, QHostAddress::Any));
    }

    std::unique_ptr<Page> pairedPage()
    {
        auto page = std::make_unique<Page>(port());
        [&] { QVERIFY(page->connected()); }();
        page->hello(theKey);
        [&] { QVERIFY(!page->waitFor(QStringLiteral("state")).isEmpty()); }();
        return page;
    }

    // A socket past the upgrade that never says hello, from the address.
    std::unique_ptr<RawClient> silentSocket(const QString &from)
    {
        auto client = std::make_unique<RawClient>(port(), from);
        client->write(upgradeRequest(port()));
        return client;
    }

private Q_SLOTS:
    void cleanup() { m_remote.reset(); }

    void requestHeadsParse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("refusal");
        using S = HttpRequestHead::Status;
        const QByteArray longLine = "GET /" + QByteArray(HttpRequestHead::maxSize, 'a');
        const QByteArray longHead =
            "GET / HTTP/1.1\r\n" + QByteArray(HttpRequestHead::maxSize, 'X');
        QTest::newRow("complete") << QByteArray("GET / HTTP/1.1\r\nHost: a\r\n\r\n")
                                  << int(S::Complete) << 0;
        QTest::newRow("bare line feeds")
            << QByteArray("GET / HTTP/1.0\nHost: a\n\n") << int(S::Complete) << 0;
        QTest::newRow("half a head")
            << QByteArray("GET / HTTP/1.1\r\nHost: a\r\n") << int(S::Incomplete) << 0;
        QTest::newRow("endless request line") << longLine << int(S::LineTooLong) << 414;
        QTest::newRow("endless header") << longHead << int(S::HeadersTooLarge) << 431;
        QTest::newRow("no version") << QByteArray("GET /\r\n\r\n") << int(S::Malformed) << 400;
        QTest::newRow("HTTP/2") << QByteArray("GET / HTTP/2.0\r\n\r\n") << int(S::Malformed) << 400;
        QTest::newRow("blank before colon")
            << QByteArray("GET / HTTP/1.1\r\nHost : a\r\n\r\n") << int(S::Malformed) << 400;
        QTest::newRow("folded line")
            << QByteArray("GET / HTTP/1.1\r\nX: a\r\n  b\r\n\r\n") << int(S::Malformed) << 400;
        QTest::newRow("absolute target")
            << QByteArray("GET http://a/ HTTP/1.1\r\n\r\n") << int(S::Malformed) << 400;
    }
    void requestHeadsParse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(int, refusal);
        const HttpRequestHead head = HttpRequestHead::parse(bytes);
        QCOMPARE(int(head.status()), status);
        QCOMPARE(head.refusalCode(), refusal);
        if (head.status() == HttpRequestHead::Status::Complete) {
            QCOMPARE(head.length(), bytes.size());
            QCOMPARE(head.value("host"), QByteArray("a"));
        }
    }

    void requestRules_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("keepAlive");
        using A = WebRequestRules::Verdict::Action;
        const auto upgrade = [](const QByteArray &extra) { return upgradeRequest(8080, extra); };
        QTest::newRow("page") << QByteArray("GET / HTTP/1.1\r\nHost: stage\r\n\r\n") << true
                              << int(A::Page) << 200 << true;
        QTest::newRow("page, closing")
            << QByteArray("GET /index.html HTTP/1.1\r\nConnection: close\r\n\r\n") << true
            << int(A::Page) << 200 << false;
        QTest::newRow("page, HTTP/1.0")
            << QByteArray("GET / HTTP/1.0\r\n\r\n") << true << int(A::Page) << 200 << false;
        QTest::newRow("stranger") << QByteArray("GET / HTTP/1.1\r\n\r\n") << false << int(A::Refuse)
                                  << 403 << false;
        QTest::newRow("post with body")
            << QByteArray("POST / HTTP/1.1\r\nContent-Length: 1000000000\r\n\r\n") << true
            << int(A::Refuse) << 413 << false;
        QTest::newRow("chunked body")
            << QByteArray("GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n") << true
            << int(A::Refuse) << 413 << false;
        QTest::newRow("empty body is none")
            << QByteArray("GET / HTTP/1.1\r\nContent-Length: 0\r\n\r\n") << true << int(A::Page)
            << 200 << true;
        for (const char *method : {"POST", "PUT", "DELETE", "OPTIONS", "PATCH"}) {
            QTest::addRow("%s /", method) << QByteArray(method) + " / HTTP/1.1\r\n\r\n"
                                          << true << int(A::Refuse) << 405 << false;
            QTest::addRow("%s elsewhere", method) << QByteArray(method) + " /x HTTP/1.1\r\n\r\n"
                                                  << true << int(A::Refuse) << 404 << false;
        }
        QTest::newRow("the database") << QByteArray("GET /db.sqlite HTTP/1.1\r\n\r\n") << true
                                      << int(A::Refuse) << 404 << false;
        QTest::newRow("ws without upgrade")
            << QByteArray("GET /ws HTTP/1.1\r\n\r\n") << true << int(A::Refuse) << 404 << false;
        QTest::newRow("upgrade, no origin")
            << upgrade({}) << true << int(A::Upgrade) << 101 << false;
        QTest::newRow("upgrade, own origin") << upgrade("Origin: http://127.0.0.1:8080\r\n") << true
                                             << int(A::Upgrade) << 101 << false;
        QTest::newRow("upgrade, other port") << upgrade("Origin: http://127.0.0.1:9000\r\n") << true
                                             << int(A::Refuse) << 403 << false;
        QTest::newRow("upgrade, other site")
            << upgrade("Origin: http://example.org\r\n") << true << int(A::Refuse) << 403 << false;
        QTest::newRow("upgrade, null origin")
            << upgrade("Origin: null\r\n") << true << int(A::Refuse) << 403 << false;
        QTest::newRow("upgrade, rebound name")
            << QByteArray(upgradeRequest(8080).replace("Host: 127.0.0.1:8080",
                                                       "Host: rebind.example:8080") +
                          "")
            << true << int(A::Refuse) << 403 << false;
        QTest::newRow("upgrade, host name")
            << QByteArray(upgradeRequest(8080).replace("Host: 127.0.0.1:8080", "Host: STAGE:8080"))
            << true << int(A::Upgrade) << 101 << false;
        QTest::newRow("upgrade, old version")
            << QByteArray(upgradeRequest(8080).replace("Version: 13", "Version: 8")) << true
            << int(A::Refuse) << 426 << false;
        QTest::newRow("upgrade, bad key")
            << QByteArray(upgradeRequest(8080).replace("dGhlIHNhbXBsZSBub25jZQ==", "short")) << true
            << int(A::Refuse) << 400 << false;
    }
    void requestRules()
    {
        QFETCH(QByteArray, request);
        QFETCH(bool, allowed);
        QFETCH(int, action);
        QFETCH(int, status);
        QFETCH(bool, keepAlive);
        const HttpRequestHead head = HttpRequestHead::parse(request);
        QCOMPARE(head.status(), HttpRequestHead::Status::Complete);
        const WebRequestRules::Verdict verdict = WebRequestRules::judge(
            head, {allowed, {QStringLiteral("127.0.0.1"), QStringLiteral("stage")}});
        QCOMPARE(int(verdict.action), action);
        QCOMPARE(verdict.status, status);
        QCOMPARE(verdict.keepAlive, keepAlive);
    }

    // The check-in page and its socket are found only while it is served, and each request
    // goes to its own page.
    void checkinRoutes_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("served");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("route");
        const int remote = int(WebRoute::Remote);
        const int checkin = int(WebRoute::Checkin);
        const QByteArray page("GET /checkin HTTP/1.1\r\n\r\n");
        const QByteArray socket = upgradeRequest(8080).replace("/ws", "/checkin/ws");
        QTest::newRow("page") << page << true << 200 << checkin;
        QTest::newRow("page, not served") << page << false << 404 << remote;
        QTest::newRow("socket") << socket << true << 101 << checkin;
        QTest::newRow("socket, not served") << socket << false << 404 << remote;
        QTest::newRow("remote socket beside it") << upgradeRequest(8080) << true << 101 << remote;
        QTest::newRow("remote page beside it")
            << QByteArray("GET / HTTP/1.1\r\n\r\n") << true << 200 << remote;
        QTest::newRow("post") << QByteArray("POST /checkin HTTP/1.1\r\n\r\n") << true << 405
                              << remote;
        QTest::newRow("below it") << QByteArray("GET /checkin/x HTTP/1.1\r\n\r\n") << true << 404
                                  << remote;
    }
    void checkinRoutes()
    {
        QFETCH(QByteArray, request);
        QFETCH(bool, served);
        QFETCH(int, status);
        QFETCH(int, route);
        const WebRequestRules::Verdict verdict = WebRequestRules::judge(
            HttpRequestHead::parse(request), {true, {QStringLiteral("127.0.0.1")}, served});
        QCOMPARE(verdict.status, status);
        QCOMPARE(int(verdict.route), route);
    }

    void framesRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArrayList>("texts");
        QTest::addColumn<int>("failure"); // 0: none
        const QByteArray big(int(WebRemoteServer::maxMessageSize) + 1, 'x');
        QTest::newRow("text") << clientFrame(1, "hi") << QByteArrayList{"hi"} << 0;
        QTest::newRow("in pieces, ping between")
            << clientFrame(1, "a", false) + clientFrame(9, "p") + clientFrame(0, "b")
            << QByteArrayList{"ab"} << 0;
        QTest::newRow("unmasked") << clientFrame(1, "hi", true, false) << QByteArrayList{} << 1002;
        QTest::newRow("binary") << clientFrame(2, "hi") << QByteArrayList{} << 1003;
        QTest::newRow("too big") << clientFrame(1, big).first(8) << QByteArrayList{}
                                 << 1009; // header alone is enough
        QTest::newRow("pieces too big")
            << clientFrame(1, big.first(4000), false) + clientFrame(0, big.first(200))
            << QByteArrayList{} << 1009;
        QTest::newRow("continuation of nothing") << clientFrame(0, "x") << QByteArrayList{} << 1002;
        QTest::newRow("not UTF-8") << clientFrame(1, "\xff\xfe") << QByteArrayList{} << 1007;
        QTest::newRow("reserved bit")
            << QByteArray(clientFrame(1, "x")).replace(0, 1, "\xc1") << QByteArrayList{} << 1002;
        QTest::newRow("long ping")
            << clientFrame(9, QByteArray(126, 'p')) << QByteArrayList{} << 1002;
        QTest::newRow("unknown opcode") << clientFrame(3, "x") << QByteArrayList{} << 1002;
        QTest::newRow("after a failure nothing")
            << clientFrame(1, "x", true, false) + clientFrame(1, "y") << QByteArrayList{} << 1002;
    }
    void framesRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArrayList, texts);
        QFETCH(int, failure);
        // Whole, and a byte at a time: the same events.
        for (const bool byByte : {false, true}) {
            WebSocketFrames frames(WebRemoteServer::maxMessageSize);
            QList<WebSocketFrames::Event> events;
            if (byByte) {
                for (char byte : std::as_const(bytes))
                    events += frames.feed(QByteArrayView(&byte, 1));
            } else {
                events = frames.feed(bytes);
            }
            QByteArrayList seen;
            int failed = 0;
            for (const WebSocketFrames::Event &event : std::as_const(events)) {
                if (event.kind == WebSocketFrames::Event::Kind::Text)
                    seen.append(event.payload);
                if (event.kind == WebSocketFrames::Event::Kind::Failure)
                    failed = event.code;
            }
            QCOMPARE(seen, texts);
            QCOMPARE(failed, failure);
            QVERIFY(frames.pendingBytes() <= WebRemoteServer::maxMessageSize + 14);
        }
    }

    // What each request gets on the wire.
    void requestsGetTheirAnswers()
    {
        startRemote();
        const auto ask = [this](const QByteArray &request) {
            RawClient client(port());
            client.write(request);
            return client.readUntilClosed();
        };
        const QByteArray got = ask("GET / HTTP/1.1\r\nHost: stage\r\nConnection: close\r\n\r\n");
        QCOMPARE(statusOf(got), 200);
        QVERIFY(got.endsWith(pageBody));
        QVERIFY(got.contains("Content-Security-Policy: default-src 'none'"));
        QVERIFY(got.contains("Content-Length: " + QByteArray::number(pageBody.size())));
        // HEAD: the same headers, no body; and the connection closed as asked.
        const QByteArray head = ask("HEAD / HTTP/1.1\r\nConnection: close\r\n\r\n");
        QCOMPARE(statusOf(head), 200);
        QVERIFY(head.contains("Content-Length: " + QByteArray::number(pageBody.size())));
        QVERIFY(head.endsWith("\r\n\r\n"));
        for (const char *method : {"POST", "PUT", "DELETE", "OPTIONS"})
            QCOMPARE(statusOf(ask(QByteArray(method) + " / HTTP/1.1\r\n\r\n")), 405);
        QCOMPARE(statusOf(ask("GET /db.sqlite HTTP/1.1\r\n\r\n")), 404);
        QCOMPARE(statusOf(ask("POST /x HTTP/1.1\r\n\r\n")), 404);
        // A body is refused from its header: the rest is never read.
        QCOMPARE(statusOf(ask("POST / HTTP/1.1\r\nContent-Length: 1073741824\r\n\r\n" +
                              QByteArray(1000, 'b'))),
                 413);
        QCOMPARE(statusOf(ask("GET / HTTP/1.1\r\nX: " + QByteArray(20000, 'h'))), 431);
        QCOMPARE(statusOf(ask("GET /" + QByteArray(20000, 'a'))), 414);
        // Kept alive: two requests in one write, two answers.
        RawClient twice(port());
        twice.write("GET / HTTP/1.1\r\n\r\nHEAD / HTTP/1.1\r\nConnection: close\r\n\r\n");
        QCOMPARE(twice.readUntilClosed().count("HTTP/1.1 200 OK"), 2);
    }

    void upgradesComeFromThePageOnly()
    {
        startRemote();
        const auto upgrade = [this](const QByteArray &request) {
            RawClient client(port());
            client.write(request);
            (void)client.waitFor("\r\n\r\n");
            return statusOf(client.received);
        };
        const QByteArray own = "http://127.0.0.1:" + QByteArray::number(port());
        QCOMPARE(upgrade(upgradeRequest(port())), 101);
        QCOMPARE(upgrade(upgradeRequest(port(), "Origin: " + own + "\r\n")), 101);
        QCOMPARE(upgrade(upgradeRequest(port(), "Origin: http://guest-blog.example\r\n")), 403);
        QCOMPARE(upgrade(upgradeRequest(port()).replace("Host: 127.0.0.1", "Host: rebind.example")),
                 403);

        // The handshake's answer to RFC 6455's example key.
        RawClient handshake(port());
        handshake.write(upgradeRequest(port()));
        QVERIFY(handshake.waitFor("\r\n\r\n"));
        QVERIFY(
            handshake.received.contains("Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"));

        // A frame a browser would never send: closed with a protocol error.
        RawClient unmasked(port());
        unmasked.write(upgradeRequest(port()));
        QVERIFY(unmasked.waitFor("\r\n\r\n"));
        unmasked.received.clear();
        unmasked.write(clientFrame(1, R"({"type":"hello","key":"x"})", true, false));
        QVERIFY(unmasked.closedWithin(5000));
        QCOMPARE(unmasked.received, WebSocketFrames::closeFrame(WebSocketFrames::protocolError));
        QCOMPARE(m_remote->pairedPages(), 0);
    }

    // Sockets that say nothing hold no slot for long; only paired pages count toward the pages.
    void silentSocketsDoNotLockTheOwnerOut()
    {
        startRemote();
        std::vector<std::unique_ptr<RawClient>> silent;
        for (int i = 0; i < WebRemoteServer::maxPages; ++i)
            silent.push_back(silentSocket(QStringLiteral("127.0.0.%1").arg(2 + i % 4)));
        for (auto &client : silent)
            QVERIFY(client->waitFor("101 Switching Protocols"));
        // Past the allowance of one address, a connection is closed unanswered.
        RawClient ninth(port(), QStringLiteral("127.0.0.2"));
        ninth.write(upgradeRequest(port()));
        QVERIFY(ninth.closedWithin(5000));
        QVERIFY(ninth.received.isEmpty());
        QCOMPARE(server().unpairedCount(), WebRemoteServer::maxPages);

        // The owner's page pairs while they wait; then they are closed at their deadline.
        auto owner = pairedPage();
        for (auto &client : silent)
            QVERIFY(client->closedWithin(WebRemoteServer::helloDeadlineMs + 2000));
        QCOMPARE(server().pageCount(), 1);
        QCOMPARE(owner->socket.state(), QAbstractSocket::ConnectedState);

        // The pages after the last one allowed are told why.
        std::vector<std::unique_ptr<Page>> pages;
        while (int(pages.size()) + 1 < WebRemoteServer::maxPages)
            pages.push_back(pairedPage());
        QCOMPARE(m_remote->pairedPages(), WebRemoteServer::maxPages);
        Page extra(port());
        QVERIFY(extra.connected());
        extra.hello(theKey);
        QCOMPARE(extra.waitFor(QStringLiteral("full")).value("message").toString(),
                 QStringLiteral("too many pages are connected"));
        QVERIFY(extra.closedWithin(5000));
        QCOMPARE(m_remote->pairedPages(), WebRemoteServer::maxPages);
    }

    // A slow or idle HTTP connection is closed at its deadline; the whole stays bounded.
    void slowConnectionsAreClosed()
    {
        startRemote();
        RawClient slow(port(), QStringLiteral("127.0.0.2"));
        slow.write("GET / HTTP/1.1\r\nHost: stage\r\n");
        RawClient idle(port(), QStringLiteral("127.0.0.3"));
        idle.write("GET / HTTP/1.1\r\n\r\n");
        QVERIFY(idle.waitFor(pageBody));
        auto owner = pairedPage();
        QElapsedTimer clock;
        clock.start();
        const int deadline =
            std::max(WebRemoteServer::headerDeadlineMs, WebRemoteServer::idleTimeoutMs);
        QVERIFY(slow.closedWithin(deadline + 2000));
        QVERIFY(idle.closedWithin(deadline + 2000));
        QCOMPARE(statusOf(slow.received), -1);
        QVERIFY2(clock.elapsed() > deadline - 3000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(owner->socket.state(), QAbstractSocket::ConnectedState);
        QCOMPARE(server().unpairedCount(), 0);
    }

    void wrongKeysAreToldAndSlowed()
    {
        startRemote();
        QSignalSpy notices(m_remote.get(), &WebRemote::notice);
        for (int i = 0; i < WrongKeyThrottle::allowedPerMinute; ++i) {
            RawClient guess(port(), QStringLiteral("127.0.0.2"));
            guess.write(upgradeRequest(port()) +
                        helloFrame(QStringLiteral("%1").arg(i, 32, 10, QChar(u'0'))));
            QVERIFY(guess.closedWithin(5000));
            QVERIFY(guess.received.contains(R"({"type":"denied"})"));
        }
        QCOMPARE(notices.size(), WrongKeyThrottle::allowedPerMinute + 1);
        QVERIFY(notices.first().first().toString().contains(QStringLiteral("127.0.0.2")));
        QVERIFY(notices.last().first().toString().contains(QStringLiteral("10 wrong keys")));

        // Slowed for the rest of the minute, the right key too; other addresses are not.
        QElapsedTimer clock;
        clock.start();
        RawClient late(port(), QStringLiteral("127.0.0.2"));
        late.write(upgradeRequest(port()) + helloFrame(theKey));
        QVERIFY(late.waitFor(R"("type":"state")"));
        QVERIFY2(clock.elapsed() >= WebRemote::slowHelloMs - 100,
                 qPrintable(QString::number(clock.elapsed())));
        RawClient other(port(), QStringLiteral("127.0.0.3"));
        other.write(upgradeRequest(port()) + helloFrame(QStringLiteral("f").repeated(32)));
        QVERIFY(other.closedWithin(WebRemote::slowHelloMs - 200));
        QVERIFY(other.received.contains(R"({"type":"denied"})"));
    }
};

QTEST_GUILESS_MAIN(TestWebServer)
#include "tst_webserver.moc"
