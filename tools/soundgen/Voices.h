#pragma once

#include "Rng.h"
#include "Track.h"

#include <functional>
#include <vector>

// Pitched instruments. Each call plays one note held for `seconds` and returns it as a mono
// voice that includes the note's release; velocity runs from 0 to 1.
class Voices {
public:
    // Filtered saw waves with a lip scoop and a delayed vibrato; `spreadCents` detunes a
    // section of three players (0 for a single horn).
    static Samples brass(Rng &rng, double frequency, double seconds, double velocity,
                         double brightness = 1.0, double spreadCents = 7.0);
    static Samples violin(Rng &rng, double frequency, double seconds, double velocity);
    static Samples stringPad(Rng &rng, double frequency, double seconds, double velocity);
    // A plucked string (Karplus-Strong); brightness from 0 (thumb) to 1 (pick).
    static Samples pluck(Rng &rng, double frequency, double seconds, double velocity,
                         double brightness = 0.6, double sustain = 1.5);
    static Samples electricPiano(double frequency, double seconds, double velocity);
    static Samples bell(double frequency, double velocity, double seconds = 2.5);
    static Samples glockenspiel(double frequency, double velocity);
    static Samples musicBox(Rng &rng, double frequency, double velocity);
    static Samples marimba(Rng &rng, double frequency, double velocity);
    static Samples accordion(double frequency, double seconds, double velocity);
    static Samples flute(Rng &rng, double frequency, double seconds, double velocity);
    static Samples whistle(Rng &rng, double frequency, double seconds, double velocity);
    static Samples chipPulse(double frequency, double seconds, double velocity, double duty,
                             double fadeSeconds = 0.6);
    static Samples chipTriangle(double frequency, double seconds, double velocity);
    // A filtered saw bass; `cutoff` scales how far its filter opens.
    static Samples synthBass(double frequency, double seconds, double velocity,
                             double cutoff = 1.0);
    static Samples subBass(double frequency, double seconds, double velocity);
    static Samples supersaw(Rng &rng, double frequency, double seconds, double velocity,
                            double cutoff = 3000.0);
    // A tone made of octaves under a fixed bell-shaped spectrum: it names a pitch class but no
    // octave, so arpeggios built from it can rise for ever.
    static Samples shepard(double frequency, double seconds, double velocity);

    // Several notes of one voice started together (the chord's notes given as frequencies),
    // each a little after the other by `strum` seconds.
    static Samples chord(const std::vector<double> &frequencies, double strum,
                         const std::function<Samples(double)> &voice);
};
