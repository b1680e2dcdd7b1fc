#pragma once

#include "remote/ListenError.h"
#include "remote/SenderFilter.h"
#include "remote/WebRequestRules.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <memory>

class HttpRequestHead;
class QTcpServer;
class WebConnection;

// The browser pages' server: the remote's page and the check-in page over HTTP, each with its
// WebSocket, on one port. It only moves
// bytes and enforces the limits; what the messages mean is the caller's business.
//
// A room of phones shares the network with whoever else is on it, so nothing a stranger sends
// may hold the owner's page out or grow the stage's memory: senders outside the filter get
// nothing; a connection that is not a paired page (an HTTP request, or a socket that has not
// said a valid hello) is one of at most maxUnpaired, maxUnpairedPerAddress from one address,
// and is closed at its deadline; a request is a head of at most 16 KiB and never a body; only
// paired pages count toward maxPages; messages are at most maxMessageSize, and at most
// commandsPerSecond a second are taken from each page (the rest are dropped).
class WebRemoteServer : public QObject {
    Q_OBJECT

public:
    static constexpr int maxPages = 32;
    static constexpr int maxUnpaired = 64;
    static constexpr int maxUnpairedPerAddress = 8;
    static constexpr int helloDeadlineMs = 5000;
    static constexpr int headerDeadlineMs = 10000;
    static constexpr int idleTimeoutMs = 10000;
    static constexpr qint64 maxMessageSize = 4096;
    static constexpr int commandsPerSecond = 10;

    explicit WebRemoteServer(const QByteArray &page, QObject *parent = nullptr);
    ~WebRemoteServer() override;

    // Serves the check-in page at /checkin and its socket at /checkin/ws (an empty page: not
    // at all). Its sockets are never paired: each lives for a guest's one request, within the
    // hello deadline, and its messages come by checkinReceived.
    void setCheckinPage(const QByteArray &page) { m_checkinPage = page; }

    // Listens at the port (0: one the system chooses); why not when it cannot.
    ListenError start(quint16 port, const QHostAddress &address = QHostAddress::AnyIPv4);
    void stop();
    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }

    void setSenderFilter(const SenderFilter &filter) { m_filter = filter; }
    // The names a page's browser may use for this machine; by default its addresses, its host
    // name and localhost, read again every few seconds (an address may change while the show
    // runs).
    void setOwnNames(const QStringList &names) { m_fixedNames = names; }
    static QStringList machineNames();

    // Open WebSockets, paired or not.
    int pageCount() const;
    int pairedCount() const;
    // Connections that are not paired pages: HTTP requests and sockets without a valid hello.
    int unpairedCount() const;

    // The page said a valid hello: it keeps its socket past the hello deadline and counts toward
    // maxPages. False, and nothing changes, when maxPages are paired already.
    bool pair(int page);
    QHostAddress peerAddress(int page) const;

    void send(int page, const QByteArray &message);
    void close(int page);

Q_SIGNALS:
    void pageConnected(int page);
    void messageReceived(int page, const QByteArray &message);
    void checkinReceived(int page, const QByteArray &message);
    void pageClosed(int page);

private:
    struct Connection {
        WebConnection *link = nullptr;
        QHostAddress address;
        bool webSocket = false;
        WebRoute route = WebRoute::Remote;
        bool paired = false;
        QElapsedTimer sinceAccept;
        double tokens = commandsPerSecond;
        QElapsedTimer sinceRefill;
    };

    void acceptConnections();
    bool admits(const QHostAddress &address) const;
    void answer(int id, const HttpRequestHead &head);
    void receive(int id, const QByteArray &message);
    bool takeToken(Connection &connection);
    void forget(int id);
    QStringList ownNames();

    QByteArray m_page;
    QByteArray m_checkinPage;
    QByteArray m_pageHeaders;
    std::unique_ptr<QTcpServer> m_listener;
    quint16 m_port = 0;
    SenderFilter m_filter;
    QStringList m_fixedNames;
    QStringList m_machineNames;
    QElapsedTimer m_sinceNamesRead;
    QHash<int, Connection> m_connections;
    int m_nextId = 1;
};
