#pragma once

#include "remote/CheckinProtocol.h"
#include "remote/WrongKeyThrottle.h"
#include "store/CheckinStore.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QStringList>
#include <optional>

// What the door answers each guest's request, and what it records: a plain class over a store,
// which the desk runs on a thread of its own.
//
// Nobody may read the candidate list through it: an unknown id says only "not found", and past
// unknownPerMinute unknown ids (or wrong keys) from one address in a minute, that address's
// requests are all answered "too many tries" until its minute is over. With one guest per
// device, a page that checked someone in (known by the token it keeps) checks in nobody else
// while that guest is present.
class CheckinAnswers {
    Q_DECLARE_TR_FUNCTIONS(CheckinAnswers)

public:
    static constexpr int unknownPerMinute = WrongKeyThrottle::allowedPerMinute;

    struct Outcome {
        QByteArray reply;                     // what the page is sent
        std::optional<CheckinPerson> arrived; // someone checked in by this request
        QStringList notices;                  // for the operator and the log
    };

    explicit CheckinAnswers(DrawStore &store) : m_store(store) {}

    void setKey(const QString &key) { m_key = key; }

    // now: milliseconds on any steady clock.
    Outcome answer(PoolKind pool, bool oneGuestPerDevice, const QHostAddress &address,
                   const QByteArray &message, qint64 now);

private:
    void checkIn(Outcome &outcome, PoolKind pool, bool oneGuest, const QHostAddress &address,
                 const CheckinRequest &request, qint64 now);
    void unknown(Outcome &outcome, const QHostAddress &address, qint64 now);
    static void failed(Outcome &outcome, const SqlError &error);

    CheckinStore m_store;
    QString m_key;
    WrongKeyThrottle m_throttle;
};
