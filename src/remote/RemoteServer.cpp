#include "remote/RemoteServer.h"

#include "remote/LocalAddresses.h"

#include <QPointer>
#include <QUdpSocket>

RemoteServer::RemoteServer(QObject *parent)
    : QObject(parent), m_filter(SenderFilter::forMachine(QString()))
{
}

RemoteServer::~RemoteServer()
{
    stop();
}

QList<QHostAddress> RemoteServer::listenAddresses()
{
    QList<QHostAddress> addresses;
    for (const LocalAddresses::Entry &entry : LocalAddresses::entries()) {
        if (!addresses.contains(entry.ip))
            addresses.append(entry.ip);
    }
    return addresses;
}

ListenError RemoteServer::start(quint16 port, const QList<QHostAddress> &addresses)
{
    stop();
    m_replyPort = port;
    for (const QHostAddress &address : addresses) {
        auto *socket = new QUdpSocket(this);
        // Without this, Linux lets a second socket share the port and both would hear the phone.
        if (!socket->bind(address, port, QAbstractSocket::DontShareAddress)) {
            const QString error = socket->errorString();
            delete socket;
            // The stage runs without phone control rather than on some of its addresses.
            stop();
            return ListenError::because(error);
        }
        connect(socket, &QUdpSocket::readyRead, this, [this, socket] { readPending(socket); });
        m_listeners.append({socket, false});
    }
    return {};
}

quint16 RemoteServer::boundPort(const QHostAddress &address) const
{
    for (const Listener &listener : m_listeners) {
        if (listener.socket->localAddress() == address)
            return listener.socket->localPort();
    }
    return 0;
}

void RemoteServer::stop()
{
    const QList<Listener> listeners = std::exchange(m_listeners, {});
    for (const Listener &listener : listeners) {
        listener.socket->disconnect(this);
        listener.socket->close();
        // Stop may come from inside the handling of one of this listener's datagrams.
        listener.socket->deleteLater();
    }
}

bool RemoteServer::reply(int listener, const QHostAddress &to, const QByteArray &bytes)
{
    if (listener < 0 || listener >= m_listeners.size() || m_replyPort == 0)
        return false;
    // The listeners are IPv4 sockets; a mapped address is sent to as plain IPv4.
    bool isIPv4 = false;
    const quint32 ipv4 = to.toIPv4Address(&isIPv4);
    const QHostAddress target = isIPv4 ? QHostAddress(ipv4) : to;
    return m_listeners[listener].socket->writeDatagram(bytes, target, m_replyPort) == bytes.size();
}

int RemoteServer::indexOf(const QUdpSocket *socket) const
{
    for (int i = 0; i < m_listeners.size(); ++i) {
        if (m_listeners[i].socket == socket)
            return i;
    }
    return -1;
}

void RemoteServer::readPending(QUdpSocket *socket)
{
    int index = indexOf(socket);
    // A listener takes its next datagram only after the current one has been handled, even
    // when the handling lets pending events through. Qt does not re-emit readyRead inside its
    // own emission today; the flag keeps that promise ours. The loop picks up what waited.
    if (index < 0 || m_listeners[index].busy)
        return;
    m_listeners[index].busy = true;

    const QPointer<RemoteServer> self(this);
    const QPointer<QUdpSocket> alive(socket);
    QByteArray buffer(maxDatagramSize, Qt::Uninitialized);
    while (socket->hasPendingDatagrams()) {
        const qint64 size = socket->pendingDatagramSize();
        QHostAddress sender;
        quint16 senderPort = 0;
        if (size > maxDatagramSize) {
            // Reading nothing discards the whole datagram.
            socket->readDatagram(buffer.data(), 0, &sender, &senderPort);
            continue;
        }
        const qint64 read =
            socket->readDatagram(buffer.data(), maxDatagramSize, &sender, &senderPort);
        if (read < 0 || !m_filter.allows(sender))
            continue;

        Q_EMIT datagramReceived(buffer.left(read), sender, index);

        // The handling may have stopped or destroyed the server.
        if (!self || !alive)
            return;
        index = indexOf(socket);
        if (index < 0)
            return;
    }
    m_listeners[index].busy = false;
}
