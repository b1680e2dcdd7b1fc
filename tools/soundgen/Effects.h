#pragma once

#include "Track.h"

#include <cmath>

// Whole-track processing. Every effect here is linear and time-invariant, so a loop rendered
// with a tail and then folded (Track::foldLoop) rings on seamlessly through its join.
class Effects {
public:
    // A room: `wet` is the level of the reverberation added to the dry sound, `size` and
    // `damping` run from 0 to 1. The track grows by `tailSeconds`.
    static void reverb(Track &track, double wet, double size, double damping,
                       double tailSeconds = 2.5);
    // Echoes that bounce from side to side.
    static void pingPong(Track &track, double delaySeconds, double feedback, double wet,
                         double tailSeconds = 2.0);
    static void lowPass(Track &track, double frequency, double q = M_SQRT1_2);
    static void lowPass(Samples &samples, double frequency, double q = M_SQRT1_2);
    static void highPass(Samples &samples, double frequency, double q = M_SQRT1_2);
    static void bandPass(Samples &samples, double frequency, double q);
};
