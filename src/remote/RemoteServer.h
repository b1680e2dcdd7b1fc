#pragma once

#include "remote/ListenError.h"
#include "remote/SenderFilter.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

class QUdpSocket;

// The phone control server: one UDP listener per local address, all on the server port. It only
// moves bytes: each datagram from an allowed sender is emitted on this object's thread, and
// replies go out through the listener that received the request, so that their source port is
// the server port.
class RemoteServer : public QObject {
    Q_OBJECT

public:
    // Longer datagrams are dropped without being read.
    static constexpr qint64 maxDatagramSize = 8192;

    explicit RemoteServer(QObject *parent = nullptr);
    ~RemoteServer() override;

    // Every IPv4 address of the machine's interfaces that are up, loopback included.
    static QList<QHostAddress> listenAddresses();

    // Binds one listener per address at the port, and makes the port the reply port. All or
    // nothing: when one address cannot be bound, the listeners already bound are closed again
    // and the socket's error is returned.
    ListenError start(quint16 port, const QList<QHostAddress> &addresses);
    void stop();
    bool isListening() const { return !m_listeners.isEmpty(); }
    int listenerCount() const { return int(m_listeners.size()); }
    // The port the listener on this address got (port 0 asks the system for a free one each);
    // 0 when none listens there.
    quint16 boundPort(const QHostAddress &address) const;

    // Replies go to the sender's address at this port, whatever port the request came from.
    void setReplyPort(quint16 port) { m_replyPort = port; }
    quint16 replyPort() const { return m_replyPort; }

    void setSenderFilter(const SenderFilter &filter) { m_filter = filter; }
    const SenderFilter &senderFilter() const { return m_filter; }

    // Sends bytes through the listener to the address at the reply port; false when it could
    // not be sent.
    bool reply(int listener, const QHostAddress &to, const QByteArray &bytes);

Q_SIGNALS:
    void datagramReceived(const QByteArray &bytes, const QHostAddress &sender, int listener);

private:
    struct Listener {
        QUdpSocket *socket = nullptr;
        bool busy = false;
    };

    void readPending(QUdpSocket *socket);
    int indexOf(const QUdpSocket *socket) const;

    QList<Listener> m_listeners;
    quint16 m_replyPort = 0;
    SenderFilter m_filter;
};
