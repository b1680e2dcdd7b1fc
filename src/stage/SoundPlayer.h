#pragma once

#include "stage/SoundError.h"

#include <QString>

// The stage's one player for the scroll and result sounds.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Plays the file from its start, looping when asked; a path that names no existing file
    // plays nothing. An error when the file cannot be played.
    virtual SoundError play(const QString &path, bool loop) = 0;
    // Stops a play in progress; otherwise nothing.
    virtual void stop() = 0;
    // True once a play has ended or been stopped.
    virtual bool isStopped() const = 0;
    // True while a play runs.
    virtual bool isPlaying() const = 0;
};
