#pragma once

#include <QString>

// Why a server could not listen at its port, in the socket's own words; no error while it
// listens.
class ListenError {
public:
    ListenError() = default; // listening
    static ListenError because(const QString &text)
    {
        ListenError error;
        error.m_failed = true;
        error.m_text = text;
        return error;
    }

    explicit operator bool() const { return m_failed; }
    const QString &text() const { return m_text; }

private:
    bool m_failed = false;
    QString m_text;
};
