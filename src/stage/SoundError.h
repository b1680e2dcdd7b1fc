#pragma once

#include <QString>

// Why a sound could not be played, in the media layer's own words; no error when it plays or
// when there was nothing to play.
class SoundError {
public:
    SoundError() = default; // playing, or nothing to play
    static SoundError because(const QString &text)
    {
        SoundError error;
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
