#include "remote/WebRemoteServer.h"

#include "remote/AdmittingTcpServer.h"
#include "remote/HttpRequestHead.h"
#include "remote/LocalAddresses.h"
#include "remote/WebConnection.h"
#include "remote/WebRequestRules.h"

#include <QHostInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>

namespace {
// The page is one file with its script and style inline; it may talk to its own server only.
const QByteArray pageHeaders =
    "Content-Type: text/html; charset=utf-8\r\n"
    "Content-Security-Policy: default-src 'none'; script-src 'unsafe-inline'; "
    "style-src 'unsafe-inline'; img-src data:; connect-src 'self' ws:; base-uri 'none'; "
    "form-action 'none'\r\n"
    "Referrer-Policy: no-referrer\r\n"
    "Cache-Control: no-store\r\n"
    "X-Content-Type-Options: nosniff\r\n";
} // namespace

WebRemoteServer::WebRemoteServer(const QByteArray &page, QObject *parent)
    : QObject(parent), m_page(page), m_pageHeaders(pageHeaders)
{
}

WebRemoteServer::~WebRemoteServer()
{
    stop();
}

QStringList WebRemoteServer::machineNames()
{
    QStringList names{QStringLiteral("localhost"), QHostInfo::localHostName()};
    for (const LocalAddresses::Entry &entry : LocalAddresses::entries())
        names.append(entry.ip.toString());
    names.removeAll(QString());
    return names;
}

ListenError WebRemoteServer::start(quint16 port, const QHostAddress &address)
{
    stop();
    auto listener = std::make_unique<AdmittingTcpServer>(
        [this](const QHostAddress &peer) { return admits(peer); });
    if (!listener->listen(address, port))
        return ListenError::because(listener->errorString());
    connect(listener.get(), &QTcpServer::newConnection, this, &WebRemoteServer::acceptConnections);
    m_port = listener->serverPort();
    m_listener = std::move(listener);
    return {};
}

void WebRemoteServer::stop()
{
    m_listener.reset();
    const QList<int> ids = m_connections.keys();
    for (int id : ids) {
        const auto found = m_connections.constFind(id);
        if (found == m_connections.cend())
            continue;
        WebConnection *link = found->link;
        const bool remoteSocket = found->webSocket && found->route == WebRoute::Remote;
        m_connections.erase(found);
        link->disconnect(this);
        link->closeWith(1001);
        if (remoteSocket)
            Q_EMIT pageClosed(id);
    }
    m_port = 0;
}

int WebRemoteServer::pageCount() const
{
    return int(std::count_if(m_connections.cbegin(), m_connections.cend(),
                             [](const Connection &c) { return c.webSocket; }));
}

int WebRemoteServer::pairedCount() const
{
    return int(std::count_if(m_connections.cbegin(), m_connections.cend(),
                             [](const Connection &c) { return c.paired; }));
}

int WebRemoteServer::unpairedCount() const
{
    return int(m_connections.size()) - pairedCount();
}

bool WebRemoteServer::admits(const QHostAddress &address) const
{
    int all = 0;
    int fromAddress = 0;
    for (const Connection &connection : m_connections) {
        if (connection.paired)
            continue;
        ++all;
        if (connection.address.isEqual(address))
            ++fromAddress;
    }
    return all < maxUnpaired && fromAddress < maxUnpairedPerAddress;
}

void WebRemoteServer::acceptConnections()
{
    while (m_listener && m_listener->hasPendingConnections()) {
        // The listener turned most of those over the limits away before making sockets of them;
        // the ones that came in the same burst are counted here, and closed before a byte is read.
        QTcpSocket *socket = m_listener->nextPendingConnection();
        const QHostAddress address = socket->peerAddress();
        if (!admits(address)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        const int id = m_nextId++;
        Connection &connection = m_connections[id];
        connection.link = new WebConnection(socket, maxMessageSize, this);
        connection.address = address;
        connection.sinceAccept.start();
        connection.sinceRefill.start();
        connection.link->setDeadline(headerDeadlineMs);
        connect(connection.link, &WebConnection::headReceived, this,
                [this, id](const HttpRequestHead &head) { answer(id, head); });
        connect(connection.link, &WebConnection::messageReceived, this,
                [this, id](const QByteArray &message) { receive(id, message); });
        connect(connection.link, &WebConnection::closed, this, [this, id] { forget(id); });
    }
}

void WebRemoteServer::answer(int id, const HttpRequestHead &head)
{
    const auto found = m_connections.find(id);
    if (found == m_connections.end())
        return;
    WebConnection *link = found->link;
    const WebRequestRules::Verdict verdict = WebRequestRules::judge(
        head, {m_filter.allows(found->address), ownNames(), !m_checkinPage.isEmpty()});
    switch (verdict.action) {
    case WebRequestRules::Verdict::Action::Refuse:
        link->refuse(verdict.status);
        return;
    case WebRequestRules::Verdict::Action::Page:
        link->servePage({m_pageHeaders, verdict.route == WebRoute::Checkin ? m_checkinPage : m_page,
                         verdict.headOnly, verdict.keepAlive, idleTimeoutMs});
        return;
    case WebRequestRules::Verdict::Action::Upgrade:
        link->upgrade(head.value("Sec-WebSocket-Key"));
        found->webSocket = true;
        found->route = verdict.route;
        // The hello deadline counts from the connection, not from the upgrade.
        link->setDeadline(int(helloDeadlineMs - found->sinceAccept.elapsed()));
        if (verdict.route == WebRoute::Remote)
            Q_EMIT pageConnected(id);
        return;
    }
}

QStringList WebRemoteServer::ownNames()
{
    if (!m_fixedNames.isEmpty())
        return m_fixedNames;
    constexpr qint64 readAgainMs = 5000;
    if (!m_sinceNamesRead.isValid() || m_sinceNamesRead.elapsed() > readAgainMs) {
        m_machineNames = machineNames();
        m_sinceNamesRead.start();
    }
    return m_machineNames;
}

bool WebRemoteServer::pair(int page)
{
    const auto found = m_connections.find(page);
    if (found == m_connections.end() || !found->webSocket || found->route != WebRoute::Remote)
        return false;
    if (found->paired)
        return true;
    if (pairedCount() >= maxPages)
        return false;
    found->paired = true;
    found->link->clearDeadline();
    return true;
}

QHostAddress WebRemoteServer::peerAddress(int page) const
{
    const auto found = m_connections.constFind(page);
    return found == m_connections.cend() ? QHostAddress() : found->address;
}

void WebRemoteServer::receive(int id, const QByteArray &message)
{
    auto found = m_connections.find(id);
    if (found == m_connections.end() || !takeToken(*found))
        return;
    if (found->route == WebRoute::Checkin)
        Q_EMIT checkinReceived(id, message);
    else
        Q_EMIT messageReceived(id, message);
}

bool WebRemoteServer::takeToken(Connection &connection)
{
    // A bucket of commandsPerSecond tokens, refilled continuously: bursts are fine, floods are not.
    const double seconds = double(connection.sinceRefill.restart()) / 1000.0;
    connection.tokens =
        std::min<double>(commandsPerSecond, connection.tokens + seconds * commandsPerSecond);
    if (connection.tokens < 1)
        return false;
    connection.tokens -= 1;
    return true;
}

void WebRemoteServer::send(int page, const QByteArray &message)
{
    const auto found = m_connections.constFind(page);
    if (found != m_connections.cend())
        found->link->sendText(message);
}

void WebRemoteServer::close(int page)
{
    const auto found = m_connections.constFind(page);
    if (found == m_connections.cend())
        return;
    WebConnection *link = found->link;
    forget(page);
    link->closeWith(1000);
}

void WebRemoteServer::forget(int id)
{
    const auto found = m_connections.constFind(id);
    if (found == m_connections.cend())
        return;
    WebConnection *link = found->link;
    const bool remoteSocket = found->webSocket && found->route == WebRoute::Remote;
    m_connections.erase(found);
    // The connection deletes itself once its socket is closed.
    link->disconnect(this);
    if (remoteSocket)
        Q_EMIT pageClosed(id);
}
