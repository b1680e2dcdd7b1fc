#pragma once

#include "remote/HttpRequestHead.h"
#include "remote/WebSocketFrames.h"

#include <QObject>
#include <QTimer>

class QTcpSocket;

// One TCP connection to the browser remote's server: HTTP requests first, read with a bounded
// buffer and never with a body, then, once upgraded, WebSocket frames. It reads and writes
// bytes and keeps one deadline; the server decides what each request gets. It deletes itself
// once its socket is closed.
class WebConnection : public QObject {
    Q_OBJECT

public:
    // Takes the socket over.
    WebConnection(QTcpSocket *socket, qsizetype maxMessageSize, QObject *parent = nullptr);
    ~WebConnection() override;

    bool isWebSocket() const { return m_phase == Phase::WebSocket; }

    // The page's answer: its header lines (each with its CRLF, without the length) and body.
    struct Page {
        QByteArray headers;
        QByteArray body;
        bool headOnly = false;
        bool keepAlive = false;
        int idleTimeoutMs = 0; // how long a kept connection may wait for its next request
    };

    // Each answers the request that headReceived() reported.
    void servePage(const Page &page);
    void refuse(int status);
    void upgrade(const QByteArray &webSocketKey);

    void sendText(const QByteArray &message);
    // Closes the WebSocket with the code (or the HTTP connection), after what was written.
    // closed() follows when the socket is.
    void closeWith(int code = 1000);
    // Closes at once, when the deadline passes; nothing is said.
    void setDeadline(int milliseconds);
    void clearDeadline() { m_deadline.stop(); }

Q_SIGNALS:
    void headReceived(const HttpRequestHead &head);
    void messageReceived(const QByteArray &message);
    void closed();

private:
    enum class Phase { Http, Answered, WebSocket, Closing };

    void readHttp();
    void readFrames();
    void takeFrames(const QByteArray &bytes);
    void read();
    void leave();
    void drop();
    void finish();

    QTcpSocket *m_socket;
    Phase m_phase = Phase::Http;
    QByteArray m_head;
    WebSocketFrames m_frames;
    QTimer m_deadline;
    bool m_closed = false;
};
