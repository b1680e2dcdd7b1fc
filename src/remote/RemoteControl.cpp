#include "remote/RemoteControl.h"

#include "remote/RemoteProtocol.h"

#include <QPointer>

RemoteControl::RemoteControl(std::function<RemoteProtocol::StageStep()> nextStep,
                             std::function<bool()> press, QObject *parent)
    : QObject(parent), m_nextStep(std::move(nextStep)), m_press(std::move(press))
{
    connect(&m_server, &RemoteServer::datagramReceived, this, &RemoteControl::handle);
}

RemoteControl::~RemoteControl() = default;

ListenError RemoteControl::start(quint16 port, const QList<QHostAddress> &addresses)
{
    return m_server.start(port, addresses);
}

void RemoteControl::handle(const QByteArray &bytes, const QHostAddress &sender, int listener)
{
    const RemoteAction action = RemoteProtocol::handle(bytes, m_nextStep(), sender);
    std::optional<QByteArray> reply = action.reply;
    if (action.press) {
        const QPointer<RemoteControl> self(this);
        bool done = false;
        // An error escaping the press ends this datagram silently: no reply, nothing shown,
        // and nothing thrown through the socket's signal.
        try {
            done = m_press();
        } catch (...) {
            return;
        }
        // The press may have closed the stage, and this object with it.
        if (!self)
            return;
        if (!done)
            reply = action.refusal;
    }
    // A reply that cannot be sent is dropped; the listener keeps listening.
    if (reply)
        m_server.reply(listener, sender, *reply);
}
