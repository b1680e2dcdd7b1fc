#pragma once

#include "Rng.h"
#include "Track.h"

// Drums, metal and noises, each one hit returned as a mono voice. Velocity runs from 0 to 1 and
// also brightens the hit, as a harder stroke does.
class Percussion {
public:
    static Samples kick(Rng &rng, double velocity, double pitch = 1.0, double decay = 1.0);
    static Samples snare(Rng &rng, double velocity, double tune = 1.0, double snappy = 1.0);
    static Samples tom(Rng &rng, double frequency, double velocity, double decay = 1.0);
    // A large low drum: the festival drum or the tribal floor drum.
    static Samples bigDrum(Rng &rng, double frequency, double velocity);
    static Samples hiHat(Rng &rng, double velocity, double decaySeconds);
    static Samples cymbal(Rng &rng, double velocity, double decaySeconds, double brightness = 1.0);
    // The same cymbal cut to `seconds`.
    static Samples cymbal(Rng &rng, double velocity, double decaySeconds, double brightness,
                          double seconds);
    // Hand cymbals struck together and damped against the chest.
    static Samples chokedCymbal(Rng &rng, double velocity, double seconds);
    static Samples clap(Rng &rng, double velocity);
    // One person's clap; `tone` moves the hollow of the hands up or down.
    static Samples handClap(Rng &rng, double velocity, double tone);
    static Samples shaker(Rng &rng, double velocity, double seconds);
    // A short hard click with a resonance: a peg striking a flapper, a clave, a rim.
    static Samples click(Rng &rng, double frequency, double velocity, double decay = 1.0);
    static Samples timpani(Rng &rng, double frequency, double velocity);
    // A gong: inharmonic partials that bloom after the stroke and ring long.
    static Samples gong(Rng &rng, double frequency, double velocity, double seconds,
                        double bloom = 1.0);
    // A small hand gong whose pitch slides after the stroke (up when `glide` > 0).
    static Samples handGong(Rng &rng, double frequency, double velocity, double glide);
    static Samples heartbeat(Rng &rng, double velocity);
    // The noise channel of old game consoles.
    static Samples chipNoise(Rng &rng, double velocity, double seconds, double clock);
    static Samples crackle(Rng &rng, double velocity);
    // Many voices cheering at once: noise through the formants of an open vowel, swelling in
    // and dying away over `seconds`.
    static Samples crowd(Rng &rng, double seconds);
    static Samples boom(Rng &rng, double seconds);
    static Samples noise(Rng &rng, double seconds);
};
