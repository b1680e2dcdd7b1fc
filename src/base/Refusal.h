#pragma once

#include <QString>

// The answer to a request made from afar (a console control, a phone's page): done, or turned
// down with the reason to show where the request came from.
class Refusal {
public:
    Refusal() = default; // done
    static Refusal because(const QString &reason)
    {
        Refusal refusal;
        refusal.m_reason = reason;
        return refusal;
    }

    bool refused() const { return !m_reason.isEmpty(); }
    explicit operator bool() const { return refused(); }
    const QString &reason() const { return m_reason; }

private:
    QString m_reason;
};
