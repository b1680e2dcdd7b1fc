#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>

// Counts the wrong keys each address offers in a minute. The key is far too long to guess, but
// a flood of guesses is worth slowing down and telling the operator about: past the allowance,
// the address's further hellos in that minute are answered late.
class WrongKeyThrottle {
public:
    static constexpr int allowedPerMinute = 10;
    static constexpr qint64 minuteMs = 60000;

    // now: milliseconds on any steady clock; tests pass their own.
    void recordWrong(const QHostAddress &address, qint64 now);
    int wrongInMinute(const QHostAddress &address, qint64 now) const;
    bool slows(const QHostAddress &address, qint64 now) const
    {
        return wrongInMinute(address, now) >= allowedPerMinute;
    }

private:
    struct Window {
        qint64 start = 0;
        int count = 0;
    };
    void forgetOld(qint64 now);

    QHash<QString, Window> m_windows;
};
