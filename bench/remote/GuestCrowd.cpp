#include "GuestCrowd.h"

#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>

namespace {
// A client's text frame: masked, as a browser sends it.
QByteArray maskedTextFrame(const QByteArray &payload)
{
    QByteArray frame;
    frame.append(char(0x81));
    if (payload.size() < 126) {
        frame.append(char(0x80 | payload.size()));
    } else {
        frame.append(char(0x80 | 126));
        frame.append(char((payload.size() >> 8) & 0xff));
        frame.append(char(payload.size() & 0xff));
    }
    const quint32 mask = QRandomGenerator::global()->generate();
    const char bytes[4] = {char(mask >> 24), char(mask >> 16), char(mask >> 8), char(mask)};
    frame.append(bytes, 4);
    for (qsizetype i = 0; i < payload.size(); ++i)
        frame.append(char(payload.at(i) ^ bytes[i % 4]));
    return frame;
}

QString device(int guest)
{
    return QStringLiteral("%1").arg(guest, 32, 16, QLatin1Char('0'));
}
} // namespace

void GuestCrowd::arrive(const QStringList &typed, int spacingMs)
{
    m_clock.start();
    m_expected += int(typed.size());
    for (int i = 0; i < typed.size(); ++i) {
        QTimer::singleShot(i * spacingMs, this,
                           [this, i, text = typed.at(i)] { loadPage(i, text); });
    }
}

void GuestCrowd::guess(int count)
{
    m_clock.start();
    m_expected += count;
    m_guessesLeft = count;
    checkIn(-1, QStringLiteral("nobody-%1").arg(m_guessesLeft), true);
}

QTcpSocket *GuestCrowd::open(int address)
{
    auto *socket = new QTcpSocket(this);
    // 127.0.1.0 and up for the guests, 127.0.0.9 for the guesser.
    const QString local =
        address < 0 ? QStringLiteral("127.0.0.9")
                    : QStringLiteral("127.0.%1.%2").arg(1 + address / 250).arg(1 + address % 250);
    socket->bind(QHostAddress(local));
    socket->connectToHost(QHostAddress::LocalHost, m_port);
    return socket;
}

void GuestCrowd::loadPage(int guest, const QString &typed)
{
    QTcpSocket *socket = open(guest);
    connect(socket, &QTcpSocket::connected, socket, [socket] {
        socket->write("GET /checkin HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    });
    // The page is read whole, then the guest types and taps.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket, guest, typed] {
        if (socket->readAll().startsWith("HTTP/1.1 200"))
            ++m_pageLoads;
        socket->deleteLater();
        checkIn(guest, typed, false);
    });
}

void GuestCrowd::checkIn(int address, const QString &typed, bool thenGuessAgain)
{
    const qint64 started = m_clock.nsecsElapsed();
    QTcpSocket *socket = open(address);
    const QByteArray message =
        QStringLiteral("{\"type\":\"checkin\",\"key\":\"%1\",\"id\":\"%2\",\"device\":\"%3\"}")
            .arg(m_key, typed, device(address < 0 ? 0 : address + 1))
            .toUtf8();
    connect(socket, &QTcpSocket::connected, socket, [socket] {
        socket->write("GET /checkin/ws HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                      "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                      "Sec-WebSocket-Version: 13\r\n\r\n");
    });
    auto *buffer = new QByteArray;
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer, message, started] {
        const bool upgraded = buffer->contains("\r\n\r\n");
        buffer->append(socket->readAll());
        if (!upgraded && buffer->contains("\r\n\r\n"))
            socket->write(maskedTextFrame(message));
        // The answer is one small JSON object without nested ones.
        const qsizetype type = buffer->indexOf("\"type\"", buffer->indexOf("\r\n\r\n"));
        if (type >= 0 && buffer->indexOf('}', type) >= 0) {
            answered(buffer->mid(type), started);
            buffer->clear();
            socket->abort();
        }
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket, buffer, thenGuessAgain] {
        delete buffer;
        socket->deleteLater();
        if (thenGuessAgain && --m_guessesLeft > 0)
            checkIn(-1, QStringLiteral("nobody-%1").arg(m_guessesLeft), true);
    });
}

void GuestCrowd::answered(const QByteArray &reply, qint64 startedNs)
{
    ++m_answered;
    if (reply.contains("\"checkedIn\"")) {
        ++m_checkedIn;
        m_latencies.push_back(double(m_clock.nsecsElapsed() - startedNs) / 1e6);
    } else if (reply.contains("\"notFound\"")) {
        ++m_notFound;
    } else if (reply.contains("\"tooMany\"")) {
        ++m_tooMany;
    }
}
