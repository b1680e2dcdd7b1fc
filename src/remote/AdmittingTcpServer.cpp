#include "remote/AdmittingTcpServer.h"

#include <QTcpSocket>
#include <sys/socket.h>
#include <unistd.h>

namespace {
QHostAddress peerOf(qintptr handle)
{
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getpeername(int(handle), reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return {};
    return QHostAddress(reinterpret_cast<const sockaddr *>(&address));
}
} // namespace

void AdmittingTcpServer::incomingConnection(qintptr handle)
{
    const QHostAddress peer = peerOf(handle);
    if (peer.isNull() || !m_admits(peer)) {
        ++m_turnedAway;
        ::close(int(handle));
        return;
    }
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        ::close(int(handle));
        return;
    }
    addPendingConnection(socket);
}
