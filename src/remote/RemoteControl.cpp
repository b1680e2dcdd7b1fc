#include "remote/RemoteControl.h"

#include "remote/RemoteProtocol.h"

#include <QPointer>

RemoteControl::RemoteControl(std::function<QString()> caption, std::function<void()> press,
                             QObject *parent)
    : QObject(parent), m_caption(std::move(caption)), m_press(std::move(press))
{
    connect(&m_server, &RemoteServer::datagramReceived, this, &RemoteControl::handle);
}

RemoteControl::~RemoteControl() = default;

std::optional<QString> RemoteControl::start(quint16 port, const QList<QHostAddress> &addresses)
{
    return m_server.start(port, addresses);
}

void RemoteControl::handle(const QByteArray &bytes, const QHostAddress &sender, int listener)
{
    const RemoteAction action = RemoteProtocol::handle(bytes, m_caption(), sender);
    if (action.press) {
        const QPointer<RemoteControl> self(this);
        // An error escaping the press ends this datagram silently: no reply, nothing shown,
        // and nothing thrown through the socket's signal.
        try {
            m_press();
        } catch (...) {
            return;
        }
        // The press may have closed the stage, and this object with it.
        if (!self)
            return;
    }
    // A reply that cannot be sent is dropped; the listener keeps listening.
    if (action.reply)
        m_server.reply(listener, sender, *action.reply);
}
