#include "remote/WrongKeyThrottle.h"

void WrongKeyThrottle::recordWrong(const QHostAddress &address, qint64 now)
{
    forgetOld(now);
    Window &window = m_windows[address.toString()];
    if (window.count == 0)
        window.start = now;
    ++window.count;
}

int WrongKeyThrottle::wrongInMinute(const QHostAddress &address, qint64 now) const
{
    const auto found = m_windows.constFind(address.toString());
    if (found == m_windows.cend() || now - found->start >= minuteMs)
        return 0;
    return found->count;
}

void WrongKeyThrottle::forgetOld(qint64 now)
{
    // Only addresses heard from in the last minute are kept.
    m_windows.removeIf([now](const auto &entry) { return now - entry.value().start >= minuteMs; });
}
