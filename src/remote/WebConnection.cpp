/*
 * Drives one browser connection through its phases. Bytes are parsed as an HTTP request head,
 * which headReceived reports; the connection then waits in Answered until the server calls
 * servePage, refuse or upgrade. A kept-alive page returns it to Http, an upgrade switches it to
 * reading WebSocket frames, and every way out passes through leave or drop into Closing. One
 * single-shot timer is both the idle deadline and the linger deadline, and finish emits closed
 * once before deleting the object.
 */
#include "remote/WebConnection.h"

#include <QTcpSocket>

namespace {
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Content Too Large";
    case 414:
        return "URI Too Long";
    case 426:
        return "Upgrade Required";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Error";
    }
}

// How much is read from the socket at a time, and the most Qt buffers for us.
constexpr qsizetype readChunk = HttpRequestHead::maxSize;
constexpr int lingerMs = 2000;
} // namespace

WebConnection::WebConnection(QTcpSocket *socket, qsizetype maxMessageSize, QObject *parent)
    : QObject(parent), m_socket(socket), m_frames(maxMessageSize)
{
    // Parenting makes the socket go with this object, and the read buffer limit keeps Qt from
    // holding more than one head's worth of unread bytes while the phase is Answered.
    m_socket->setParent(this);
    m_socket->setReadBufferSize(readChunk);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &WebConnection::drop);
    connect(m_socket, &QTcpSocket::readyRead, this, &WebConnection::read);
    connect(m_socket, &QTcpSocket::disconnected, this, &WebConnection::finish);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &WebConnection::finish);
    // Bytes may have come with the connection itself.
    QMetaObject::invokeMethod(this, &WebConnection::read, Qt::QueuedConnection);
}

WebConnection::~WebConnection()
{
    // Cuts the socket's connections to this object before its child socket is destroyed.
    m_socket->disconnect(this);
}

void WebConnection::read()
{
    switch (m_phase) {
    case Phase::Http:
        readHttp();
        break;
    case Phase::WebSocket:
        readFrames();
        break;
    case Phase::Answered:
        break; // the answer is being sent: what comes meanwhile waits, bounded by Qt's buffer
    case Phase::Closing:
        m_socket->skip(m_socket->bytesAvailable()); // not read, only let go
        break;
    }
}

void WebConnection::readHttp()
{
    while (m_phase == Phase::Http) {
        // room is maxSize minus what is held, so m_head never grows past one head's limit; the
        // parse of a full buffer decides whether the request is refused.
        const qsizetype room = HttpRequestHead::maxSize - m_head.size();
        if (room > 0 && m_socket->bytesAvailable() > 0)
            m_head.append(m_socket->read(room));
        const HttpRequestHead head = HttpRequestHead::parse(m_head);
        if (head.status() == HttpRequestHead::Status::Incomplete)
            return;
        if (head.status() != HttpRequestHead::Status::Complete) {
            refuse(head.refusalCode());
            return;
        }
        // Bytes past the head stay in m_head: they are the next keep-alive request or, after an
        // upgrade, the first WebSocket frames.
        m_head.remove(0, head.length());
        m_phase = Phase::Answered;
        Q_EMIT headReceived(head);
        // A page answered with keep-alive is back in Http: the next request may be here already.
    }
}

void WebConnection::readFrames()
{
    // What came right after the handshake is the first frames.
    if (!m_head.isEmpty())
        takeFrames(std::exchange(m_head, {}));
    // Stops as soon as a frame closes the connection; anything read after that is skipped in
    // Closing.
    while (m_phase == Phase::WebSocket && m_socket->bytesAvailable() > 0)
        takeFrames(m_socket->read(readChunk));
}

void WebConnection::takeFrames(const QByteArray &bytes)
{
    const QList<WebSocketFrames::Event> events = m_frames.feed(bytes);
    for (const WebSocketFrames::Event &event : events) {
        switch (event.kind) {
        case WebSocketFrames::Event::Kind::Text:
            Q_EMIT messageReceived(event.payload);
            break;
        case WebSocketFrames::Event::Kind::Ping:
            m_socket->write(WebSocketFrames::pongFrame(event.payload));
            break;
        case WebSocketFrames::Event::Kind::Close:
            closeWith(1000);
            break;
        case WebSocketFrames::Event::Kind::Failure:
            closeWith(event.code);
            break;
        }
        // Once a close was written, the rest of this batch is dropped, text messages included.
        if (m_phase != Phase::WebSocket)
            return;
    }
}

void WebConnection::servePage(const Page &page)
{
    // Content-Length is the body's size even for a HEAD answer, whose body is left out.
    QByteArray response = "HTTP/1.1 200 OK\r\n" + page.headers +
                          "Content-Length: " + QByteArray::number(page.body.size()) + "\r\n";
    if (!page.keepAlive)
        response += "Connection: close\r\n";
    response += "\r\n";
    if (!page.headOnly)
        response += page.body;
    m_socket->write(response);
    if (!page.keepAlive) {
        leave();
        return;
    }
    // The next request has as long to come as the first had.
    m_phase = Phase::Http;
    setDeadline(page.idleTimeoutMs);
}

void WebConnection::refuse(int status)
{
    // E.g. 404 gives "HTTP/1.1 404 Not Found" with a zero length and Connection: close, so every
    // refusal ends the connection.
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) +
                          "\r\nContent-Length: 0\r\nConnection: close\r\n";
    if (status == 405)
        response += "Allow: GET, HEAD\r\n";
    m_socket->write(response + "\r\n");
    leave();
}

void WebConnection::upgrade(const QByteArray &webSocketKey)
{
    m_socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                    "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
                    WebSocketFrames::acceptKey(webSocketKey) + "\r\n\r\n");
    m_phase = Phase::WebSocket;
    // Queued, so the caller finishes before the bytes already held are read as frames.
    QMetaObject::invokeMethod(this, &WebConnection::read, Qt::QueuedConnection);
}

void WebConnection::sendText(const QByteArray &message)
{
    if (m_phase == Phase::WebSocket)
        m_socket->write(WebSocketFrames::textFrame(message));
}

void WebConnection::closeWith(int code)
{
    // A second close, or one after the socket is gone, writes nothing; in the HTTP phases no frame
    // is written at all.
    if (m_phase == Phase::Closing || m_closed)
        return;
    if (m_phase == Phase::WebSocket)
        m_socket->write(WebSocketFrames::closeFrame(code));
    leave();
}

void WebConnection::leave()
{
    m_phase = Phase::Closing;
    // What was written goes out first, but a peer that does not read it is not waited for long.
    setDeadline(lingerMs);
    // The disconnect waits for the written bytes to go out; if the peer is slow, drop aborts once
    // lingerMs have passed.
    m_socket->disconnectFromHost();
}

void WebConnection::setDeadline(int milliseconds)
{
    // Starting again replaces any earlier deadline; a negative time fires as soon as the event
    // loop runs.
    m_deadline.start(std::max(0, milliseconds));
}

void WebConnection::drop()
{
    m_phase = Phase::Closing;
    m_socket->abort();
    finish();
}

void WebConnection::finish()
{
    // disconnected, errorOccurred and drop can all reach finish for one socket; only the first
    // emits closed.
    if (m_closed)
        return;
    m_closed = true;
    m_deadline.stop();
    Q_EMIT closed();
    // Deferred, since finish runs inside a signal from the socket or the timer.
    deleteLater();
}
