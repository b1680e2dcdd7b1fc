#pragma once

#include "base/Refusal.h"
#include "remote/WebRemoteProtocol.h"
#include "remote/WebRemoteServer.h"
#include "remote/WrongKeyThrottle.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <functional>

// The browser remote for the stage: pairs pages by the event's key, turns their commands into
// the stage's own operations, and pushes the stage's state to every paired page whenever it
// changes, whoever changed it.
//
// A wrong key is told to the operator (notice), and past WrongKeyThrottle's allowance an
// address's hellos are answered after slowHelloMs for the rest of its minute, the right key too:
// a phone that shares its address with the guesser still pairs, only later.
class WebRemote : public QObject {
    Q_OBJECT

public:
    // What the remote asks of the stage. Each operation says whether the stage refused it and
    // why; a press of a step that is no longer the stage's next one is not refused, only ignored.
    struct Stage {
        std::function<WebStageState()> state;
        std::function<Refusal(RemoteProtocol::StageStep)> press;
        std::function<Refusal(const QString &)> chooseLevel;
        std::function<Refusal(int)> choosePerDraw;
    };

    static constexpr int slowHelloMs = 1000;

    WebRemote(Stage stage, const QByteArray &page, QObject *parent = nullptr);
    ~WebRemote() override;

    ListenError start(quint16 port, const QHostAddress &address = QHostAddress::AnyIPv4);
    void stop() { m_server.stop(); }
    WebRemoteServer &server() { return m_server; }
    void setSenderFilter(const SenderFilter &filter) { m_server.setSenderFilter(filter); }

    // A new key unpairs every page: each must scan the new QR code.
    void setKey(const QString &key);
    int pairedPages() const { return int(m_paired.size()); }

    // The stage changed: every paired page hears of it, once for a burst of changes.
    void stageChanged();

Q_SIGNALS:
    void pairedPagesChanged(int count);
    // Something the operator should know and the log should keep.
    void notice(const QString &text);

private:
    void handle(int page, const QByteArray &message);
    void hello(int page, const QString &key);
    void wrongKey(int page);
    void deny(int page);
    void pushState();
    void unpair(int page);

    Stage m_stage;
    WebRemoteServer m_server;
    QString m_key;
    QSet<int> m_paired;
    QTimer m_push;
    WrongKeyThrottle m_throttle;
    QElapsedTimer m_clock;
};
