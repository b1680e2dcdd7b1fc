#pragma once

#include "remote/CheckinProtocol.h"
#include "remote/WrongKeyThrottle.h"
#include "store/CheckinStore.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <functional>

class WebRemoteServer;

// The check-in page's side of the browser pages' server: answers each guest's one request and
// records the arrival. The page's key is its own, never the remote's, so a guest's phone can
// check in but never drive the stage.
//
// Nobody may read the candidate list through it: an unknown id says only "not found", and past
// unknownPerMinute unknown ids (or wrong keys) from one address in a minute, that address's
// requests are all answered "too many tries" until its minute is over. With one guest per
// device, a page that checked someone in (known by the token it keeps) checks in nobody else
// while that guest is present.
class CheckinDesk : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        std::function<PoolKind()> pool;          // whose candidates guests are
        std::function<bool()> oneGuestPerDevice; // the operator's switch
    };
    static constexpr int unknownPerMinute = WrongKeyThrottle::allowedPerMinute;

    CheckinDesk(WebRemoteServer &server, DrawStore &store, Hooks hooks, QObject *parent = nullptr);

    void setKey(const QString &key) { m_key = key; }

    // One request from an address, answered: what the page is sent. Tests drive it directly;
    // now: milliseconds on any steady clock.
    QByteArray answer(const QHostAddress &address, const QByteArray &message, qint64 now);

Q_SIGNALS:
    // Someone was checked in from a page: the operator's lists and counts follow.
    void checkedIn(const CheckinPerson &person);
    // Something the operator should know and the log should keep.
    void notice(const QString &text);

private:
    void receive(int page, const QByteArray &message);
    QByteArray checkIn(const QHostAddress &address, const CheckinRequest &request, qint64 now);
    QByteArray unknown(const QHostAddress &address, qint64 now);
    QByteArray failed(const SqlError &error);

    WebRemoteServer &m_server;
    CheckinStore m_store;
    Hooks m_hooks;
    QString m_key;
    WrongKeyThrottle m_throttle;
    QElapsedTimer m_clock;
};
