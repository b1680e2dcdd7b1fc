#include "remote/WebRemoteServer.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QWebSocket>
#include <algorithm>

namespace {
// The page is one file with its script and style inline; it may talk to its own server only.
const QByteArray contentSecurityPolicy =
    "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
    "img-src data:; connect-src 'self' ws:; base-uri 'none'; form-action 'none'";
} // namespace

WebRemoteServer::WebRemoteServer(const QByteArray &page, QObject *parent)
    : QObject(parent), m_page(page)
{
}

WebRemoteServer::~WebRemoteServer()
{
    stop();
}

ListenError WebRemoteServer::start(quint16 port, const QHostAddress &address)
{
    stop();
    auto http = std::make_unique<QHttpServer>();
    const auto servePage = [this](const QHttpServerRequest &request) {
        if (!m_filter.allows(request.remoteAddress()))
            return QHttpServerResponse(QHttpServerResponse::StatusCode::Forbidden);
        QHttpServerResponse response(QByteArrayLiteral("text/html; charset=utf-8"), m_page);
        response.setHeader("Content-Security-Policy", contentSecurityPolicy);
        response.setHeader("Referrer-Policy", "no-referrer");
        response.setHeader("Cache-Control", "no-store");
        response.setHeader("X-Content-Type-Options", "nosniff");
        return response;
    };
    http->route(QStringLiteral("/"), servePage);
    http->route(QStringLiteral("/index.html"), servePage);
    // The server hands a WebSocket upgrade over only when a route has taken the request and
    // written nothing back; anything else asked of /ws is not found.
    http->route(QStringLiteral("/ws"),
                [](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                    if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) != 0)
                        responder.write(QHttpServerResponder::StatusCode::NotFound);
                });

    auto *listener = new QTcpServer(http.get());
    if (!listener->listen(address, port))
        return ListenError::because(listener->errorString());
    http->bind(listener);
    connect(http.get(), &QAbstractHttpServer::newWebSocketConnection, this,
            &WebRemoteServer::acceptSockets);
    m_port = listener->serverPort();
    m_http = std::move(http);
    return {};
}

void WebRemoteServer::stop()
{
    const QList<int> pages = m_pages.keys();
    for (int page : pages)
        close(page);
    m_http.reset();
    m_port = 0;
}

void WebRemoteServer::acceptSockets()
{
    while (m_http && m_http->hasPendingWebSocketConnections()) {
        QWebSocket *socket = m_http->nextPendingWebSocketConnection().release();
        const bool allowed = socket->requestUrl().path() == QLatin1String("/ws") &&
                             m_filter.allows(socket->peerAddress()) && m_pages.size() < maxPages;
        if (!allowed) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setParent(this);
        socket->setMaxAllowedIncomingMessageSize(quint64(maxMessageSize));
        socket->setMaxAllowedIncomingFrameSize(quint64(maxMessageSize));
        const int page = m_nextPage++;
        Page &entry = m_pages[page];
        entry.socket = socket;
        entry.sinceRefill.start();
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, page](const QString &message) { receive(page, message); });
        // The protocol is text only.
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, page] { close(page); });
        connect(socket, &QWebSocket::disconnected, this, [this, page] { forget(page); });
        Q_EMIT pageConnected(page);
    }
}

void WebRemoteServer::receive(int page, const QString &message)
{
    auto found = m_pages.find(page);
    if (found == m_pages.end() || !takeToken(*found))
        return;
    Q_EMIT messageReceived(page, message.toUtf8());
}

bool WebRemoteServer::takeToken(Page &page)
{
    // A bucket of commandsPerSecond tokens, refilled continuously: bursts are fine, floods are not.
    const double seconds = double(page.sinceRefill.restart()) / 1000.0;
    page.tokens = std::min<double>(commandsPerSecond, page.tokens + seconds * commandsPerSecond);
    if (page.tokens < 1)
        return false;
    page.tokens -= 1;
    return true;
}

void WebRemoteServer::send(int page, const QByteArray &message)
{
    const auto found = m_pages.constFind(page);
    if (found != m_pages.cend())
        found->socket->sendTextMessage(QString::fromUtf8(message));
}

void WebRemoteServer::close(int page)
{
    const auto found = m_pages.constFind(page);
    if (found == m_pages.cend())
        return;
    QWebSocket *socket = found->socket;
    forget(page);
    socket->close();
}

void WebRemoteServer::forget(int page)
{
    const auto found = m_pages.constFind(page);
    if (found == m_pages.cend())
        return;
    QWebSocket *socket = found->socket;
    m_pages.erase(found);
    socket->disconnect(this);
    socket->deleteLater();
    Q_EMIT pageClosed(page);
}
