#pragma once

#include "Track.h"

#include <functional>
#include <vector>

// One note of a phrase, in beats from the phrase's start.
struct Note {
    double beat;
    double beats;
    int midi;
    double velocity;
};

// Phrases written as text, and the playing of them on a voice.
//
// A phrase is a list of tokens "pitch:beats" separated by blanks. The pitch is a note name with
// its octave ("C5", "F#4", "Bb3"), several joined by '+' for a chord, or "r" for a rest. A token
// may end in '!' (accent) or '~' (soft).
class Score {
public:
    // Turns a note, its held length in seconds and its velocity into sound.
    using Voice = std::function<Samples(double frequency, double seconds, double velocity)>;

    static std::vector<Note> parse(const char *phrase, double startBeat = 0.0);
    static double frequency(int midi);
    static double frequency(const char *noteName);
    static int midi(const char *noteName);
    // The frequencies of a chord written as "C4+E4+G4".
    static std::vector<double> chord(const char *noteNames);
    // The total length of a phrase, in beats.
    static double length(const std::vector<Note> &notes);
    static std::vector<Note> transposed(std::vector<Note> notes, int semitones);

    // Mixes every note into the track, the phrase's first beat at `at` seconds; `legato` scales
    // each note's held length.
    static void play(Track &track, const std::vector<Note> &notes, double bpm, double at,
                     const Voice &voice, double gain = 1.0, double pan = 0.0, double legato = 1.0);
};
