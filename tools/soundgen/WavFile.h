#pragma once

#include "Track.h"

#include <QString>

// Writes a track as 16-bit stereo PCM in a RIFF/WAVE file.
class WavFile {
public:
    static bool write(const Track &track, const QString &path, QString *error);
};
