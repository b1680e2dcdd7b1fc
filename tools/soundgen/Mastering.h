#pragma once

#include "Track.h"

// Brings every sound to the same loudness and finishes its ends: one-shots fade in and out,
// loops are joined so that their end runs on into their start.
class Mastering {
public:
    static constexpr double targetLoudnessDb = -16.0;

    // The RMS level (dBFS, both channels) of the loudest window of the given length.
    static double loudnessDb(const Track &track, double windowSeconds = 0.4);
    static double peakDb(const Track &track);

    // Scales to the target loudness and holds the peaks under the ceiling (dBFS) with a
    // look-ahead limiter. A cyclic track is limited as the endless repetition it stands for.
    static void normalise(Track &track, bool cyclic, double ceilingDb);
    static void limit(Track &track, double ceiling, bool cyclic);

    // Cuts trailing silence, shortens to `maxSeconds` with a fade, and fades both ends.
    static void finishOneShot(Track &track, double maxSeconds);
    // Turns the loop so that it starts where both channels pass close to zero.
    static void startAtZeroCrossing(Track &track);
};
