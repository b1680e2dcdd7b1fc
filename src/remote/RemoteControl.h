#pragma once

#include "remote/RemoteProtocol.h"
#include "remote/RemoteServer.h"

#include <QObject>
#include <QString>
#include <functional>

// Phone control for the stage: owns the server and, for each datagram, asks the stage's next
// step, presses the draw button when the command allows it and then sends the reply. The press
// is the button's own operation, so every rule and effect of the draw cycle applies; a press the
// stage refuses is answered with the command's refusal.
class RemoteControl : public QObject {
    Q_OBJECT

public:
    // `press` returns whether the stage did the step.
    RemoteControl(std::function<RemoteProtocol::StageStep()> nextStep, std::function<bool()> press,
                  QObject *parent = nullptr);
    ~RemoteControl() override;

    RemoteServer &server() { return m_server; }

    // Listens at the port on the given addresses (by default every IPv4 address of the machine);
    // why not when the port cannot be bound.
    ListenError start(quint16 port,
                      const QList<QHostAddress> &addresses = RemoteServer::listenAddresses());
    void stop() { m_server.stop(); }
    void setReplyPort(quint16 port) { m_server.setReplyPort(port); }
    void setSenderFilter(const SenderFilter &filter) { m_server.setSenderFilter(filter); }

private:
    void handle(const QByteArray &bytes, const QHostAddress &sender, int listener);

    std::function<RemoteProtocol::StageStep()> m_nextStep;
    std::function<bool()> m_press;
    RemoteServer m_server;
};
