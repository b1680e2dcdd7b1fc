#pragma once

#include "remote/ListenError.h"
#include "remote/SenderFilter.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <memory>

class QHttpServer;
class QWebSocket;

// The browser remote's server: one page over HTTP and its WebSocket, on one port. It only moves
// bytes and enforces the limits: senders outside the filter get nothing, at most maxPages
// sockets, messages up to maxMessageSize, and at most commandsPerSecond messages a second from
// each page (the rest are dropped). What the messages mean is the caller's business.
class WebRemoteServer : public QObject {
    Q_OBJECT

public:
    static constexpr int maxPages = 32;
    static constexpr qint64 maxMessageSize = 4096;
    static constexpr int commandsPerSecond = 10;

    explicit WebRemoteServer(const QByteArray &page, QObject *parent = nullptr);
    ~WebRemoteServer() override;

    // Listens at the port (0: one the system chooses); why not when it cannot.
    ListenError start(quint16 port, const QHostAddress &address = QHostAddress::AnyIPv4);
    void stop();
    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }

    void setSenderFilter(const SenderFilter &filter) { m_filter = filter; }
    int pageCount() const { return int(m_pages.size()); }

    void send(int page, const QByteArray &message);
    void close(int page);

Q_SIGNALS:
    void pageConnected(int page);
    void messageReceived(int page, const QByteArray &message);
    void pageClosed(int page);

private:
    struct Page {
        QWebSocket *socket = nullptr;
        double tokens = commandsPerSecond;
        QElapsedTimer sinceRefill;
    };

    void acceptSockets();
    void receive(int page, const QString &message);
    bool takeToken(Page &page);
    void forget(int page);

    QByteArray m_page;
    std::unique_ptr<QHttpServer> m_http;
    quint16 m_port = 0;
    SenderFilter m_filter;
    QHash<int, Page> m_pages;
    int m_nextPage = 1;
};
