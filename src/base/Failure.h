#pragma once

#include <QString>

// Why something could not be done, in the words of whatever failed (a socket, the media layer,
// a file); no failure when it was done or there was nothing to do.
class Failure {
public:
    Failure() = default; // done
    static Failure because(const QString &text)
    {
        Failure failure;
        failure.m_failed = true;
        failure.m_text = text;
        return failure;
    }

    explicit operator bool() const { return m_failed; }
    const QString &text() const { return m_text; }

private:
    bool m_failed = false;
    QString m_text;
};
