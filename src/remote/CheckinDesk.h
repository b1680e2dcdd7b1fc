#pragma once

#include "store/CheckinStore.h"

#include <QElapsedTimer>
#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

class CheckinAnswers;
class WebRemoteServer;

// The check-in page's side of the browser pages' server: each guest's one request is answered
// (see CheckinAnswers) and the socket closed. The page's key is its own, never the remote's, so
// a guest's phone can check in but never drive the stage.
//
// The lookups and writes run on a thread of the desk's own, with a connection of its own to the
// draw database: a crowd at the door, or a flood of guesses, never holds up the stage's thread.
class CheckinDesk : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        std::function<PoolKind()> pool;          // whose candidates guests are
        std::function<bool()> oneGuestPerDevice; // the operator's switch
    };

    CheckinDesk(WebRemoteServer &server, const QString &databaseFile, Hooks hooks,
                QObject *parent = nullptr);
    ~CheckinDesk() override;

    void setKey(const QString &key);

Q_SIGNALS:
    // Someone was checked in from a page: the operator's lists and counts follow.
    void checkedIn(const CheckinPerson &person);
    // Something the operator should know and the log should keep.
    void notice(const QString &text);

private:
    void receive(int page, const QByteArray &message);

    WebRemoteServer &m_server;
    Hooks m_hooks;
    QThread m_thread;
    QObject *m_worker = nullptr; // lives on m_thread
    // Made, used and destroyed on m_thread only.
    std::unique_ptr<DrawStore> m_store;
    std::unique_ptr<CheckinAnswers> m_answers;
    QElapsedTimer m_clock;
};
