#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <functional>

// A TCP server that asks, for each incoming connection, whether its address may have one more,
// before Qt makes a socket of it: a connection turned away costs an accept and a close, not a
// socket object, so that a flood of them does not stall the thread the server runs on.
class AdmittingTcpServer : public QTcpServer {
    Q_OBJECT

public:
    using Admits = std::function<bool(const QHostAddress &)>;

    explicit AdmittingTcpServer(Admits admits, QObject *parent = nullptr)
        : QTcpServer(parent), m_admits(std::move(admits))
    {
    }

    // Connections turned away so far.
    qint64 turnedAway() const { return m_turnedAway; }

protected:
    void incomingConnection(qintptr handle) override;

private:
    Admits m_admits;
    qint64 m_turnedAway = 0;
};
