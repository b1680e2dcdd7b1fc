/*
 * Builds each result tune as a stereo Track. Each tune seeds its own Rng with a distinct constant,
 * parses note text with Score, renders it through Voices and Percussion, and mixes every event at
 * a time given as a beat index times 60/bpm seconds. Reverb or ping-pong echo comes last, so it
 * processes the finished mix. Three helpers are shared by the tunes: playChords spreads a chord's
 * notes across the stereo field, backbeat lays down a basic drum pattern, and trill builds
 * alternating note text for Score::parse.
 */
#include "ResultTunes.h"

#include "Effects.h"
#include "Oscillator.h"
#include "Percussion.h"
#include "Rng.h"
#include "Score.h"
#include "Svf.h"
#include "Voices.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

// Seconds per frame at Track::rate. Only raceFanfare's per-frame engine loop uses it, to turn a
// frame index into a time.
constexpr double dt = 1.0 / Track::rate;

// One chord event: its start in beats from the given offset, its length in beats, and its note
// names joined by "+" for Score::chord.
struct Chord {
    double beat;
    double beats;
    const char *notes;
};

// Plays each chord's notes together on one voice, spread a little across the stereo field.
void playChords(Track &track, const std::vector<Chord> &chords, double bpm, double at,
                const std::function<Samples(double frequency, double seconds)> &voice, double gain,
                double spread = 0.4)
{
    // Length of one beat in seconds. At 140 bpm this is about 0.43 s.
    const double beat = 60.0 / bpm;
    for (const Chord &chord : chords) {
        const std::vector<double> notes = Score::chord(chord.notes);
        for (size_t k = 0; k < notes.size(); ++k) {
            // Spreads the notes evenly from -spread to +spread. With three notes and spread 0.4, k
            // = 0, 1, 2 gives pans of -0.4, 0 and +0.4. A single note is centred, which also
            // avoids dividing by notes.size() - 1 = 0.
            const double pan =
                notes.size() > 1 ? spread * (2.0 * k / (notes.size() - 1) - 1.0) : 0.0;
            // Dividing the gain by the square root of the note count keeps thick chords from
            // getting much louder. Each note of a four-note chord is mixed at gain / 2.
            track.mix(voice(notes[k], chord.beats * beat), at + chord.beat * beat,
                      gain / std::sqrt(double(notes.size())), pan);
        }
    }
}

// Kick on one and three, snare on two and four, hats on the eighths.
void backbeat(Track &track, Rng &rng, double bpm, double at, int beats, double level = 1.0)
{
    // The backbeat starts at time `at` and runs for `beats` whole beats. `level` scales every hit.
    const double beat = 60.0 / bpm;
    for (int b = 0; b < beats; ++b) {
        const double t = at + b * beat;
        // Counting from zero, the even beats (0, 2, ...) are beats one and three of each bar.
        if (b % 2 == 0)
            track.mix(Percussion::kick(rng, 0.95), t, 0.9 * level);
        else
            track.mix(Percussion::snare(rng, 0.85), t, 0.7 * level, 0.05);
        // Two hats per beat, one on the beat and a softer one on the off-beat half a beat later,
        // both panned 0.3 right.
        track.mix(Percussion::hiHat(rng, 0.45, 0.04), t, 0.4 * level, 0.3);
        track.mix(Percussion::hiHat(rng, 0.3, 0.04), t + beat / 2.0, 0.4 * level, 0.3);
    }
}

// Builds `notes` tokens that alternate between upper and lower, starting with upper, each `each`
// beats long. A count of zero or less gives an empty string. Every token ends with a space, so
// more note text can be appended directly, as butterflies does.
std::string trill(const char *upper, const char *lower, int notes, double each)
{
    std::string text;
    for (int k = 0; k < notes; ++k)
        text += std::string(k % 2 == 0 ? upper : lower) + ":" + std::to_string(each) + " ";
    return text;
}

} // namespace

// The melody is sixteen half-beat notes (8 beats) and then F6 held from beat 8. At 140 bpm the
// 10.5 beats of chords and bass take about 4.5 s of the 6 s track, which leaves room for the
// reverb tail.
Track ResultTunes::marimbaJingle()
{
    Rng rng(301);
    const double bpm = 140.0;
    Track track(6.0);
    const auto melody = Score::parse("C5:.5 F5:.5 A5:.5 C6:.5 Bb5:.5 G5:.5 E5:.5 G5:.5 "
                                     "F5:.5 A5:.5 C6:.5 F6:.5 E6:.5 C6:.5 D6:.5 E6:.5 F6:2!");
    Score::play(
        track, melody, bpm, 0.0,
        [&](double f, double, double v) { return Voices::marimba(rng, f, v); }, 0.8, -0.15);
    // The last note rolled, and doubled by a glockenspiel.
    const double beat = 60.0 / bpm;
    // Repeats F6 every quarter beat from 8.25 to 9.25 beats. The melody's own F6 supplies the hit
    // at beat 8.
    for (int k = 1; k < 6; ++k)
        track.mix(Voices::marimba(rng, Score::frequency("F6"), 0.5), (8 + k * 0.25) * beat, 0.5,
                  -0.15);
    track.mix(Voices::glockenspiel(Score::frequency("F6"), 0.8), 8 * beat, 0.3, 0.3);
    // The chord lengths add up to 10.5 beats, the same as the bass line below.
    playChords(
        track,
        {{0, 2, "A3+C4+F4"},
         {2, 2, "Bb3+C4+E4+G4"},
         {4, 1, "A3+C4+F4"},
         {5, 1, "A3+D4+F4"},
         {6, 1, "Bb3+D4+F4"},
         {7, 1, "Bb3+C4+E4"},
         {8, 2.5, "A3+C4+F4+A4"}},
        bpm, 0.0, [](double f, double s) { return Voices::electricPiano(f, s, 0.6); }, 0.5);
    // Bass lengths 2+2+1+1+1+1 put the final F2 at beat 8, with the melody's last note.
    const auto bass = Score::parse("F2:2 C2:2 F2:1 D2:1 Bb1:1 C2:1 F2:2.5");
    Score::play(
        track, bass, bpm, 0.0,
        [&](double f, double s, double v) { return Voices::pluck(rng, f, s, v, 0.35, 1.0); }, 0.8,
        0.05);
    // Sixteen eighth notes cover the 8 beats before the final note. The odd (off-beat) shakes get
    // the higher velocity.
    for (int e = 0; e < 16; ++e)
        track.mix(Percussion::shaker(rng, e % 2 == 1 ? 0.5 : 0.3, 0.09), e * beat / 2.0, 0.25,
                  0.45);
    // The cymbal lands on beat 8 with the held F6.
    track.mix(Percussion::cymbal(rng, 0.5, 1.2), 8 * beat, 0.3, 0.35);
    Effects::reverb(track, 0.2, 0.65, 0.45, 2.0);
    return track;
}

// The melody reaches D6 at beat 8 (4 + 4 beats of phrases). Bass, drums and the final kick and
// cymbal all land on that beat.
Track ResultTunes::synthJingle()
{
    Rng rng(302);
    const double bpm = 120.0;
    Track track(6.5);
    const auto melody = Score::parse("D5:.5 E5:.5 F#5:.5 A5:1 F#5:.5 B5:1 "
                                     "A5:.5 G5:.5 F#5:.5 E5:.5 F#5:.5 G5:.5 A5:1 D6:2!");
    Score::play(
        track, melody, bpm, 0.0,
        [&](double f, double s, double v) { return Voices::supersaw(rng, f, s, v, 4200.0); }, 0.45,
        -0.1, 0.95);
    // The same melody again on a pluck voice, an octave up (f * 2.0), panned right and quieter, to
    // brighten the lead.
    Score::play(
        track, melody, bpm, 0.0,
        [&](double f, double s, double v) { return Voices::pluck(rng, f * 2.0, s, v, 0.9, 0.8); },
        0.2, 0.25);
    playChords(
        track,
        {{0, 2, "D4+F#4+A4"},
         {2, 2, "D4+F#4+B4"},
         {4, 2, "D4+G4+B4"},
         {6, 2, "C#4+E4+A4"},
         {8, 2.5, "D4+F#4+A4+D5"}},
        bpm, 0.0, [](double f, double s) { return Voices::electricPiano(f, s, 0.7); }, 0.55);
    // e / 4 picks one root for each group of four eighths, that is two beats. Eighths 0–3 use D2,
    // 4–7 B1, 8–11 G1 and 12–15 A1. Odd eighths are doubled in frequency, giving the
    // octave-bouncing bass.
    const char *roots[5] = {"D2", "B1", "G1", "A1", "D2"};
    const double beat = 60.0 / bpm;
    for (int e = 0; e < 16; ++e)
        track.mix(Voices::synthBass(Score::frequency(roots[e / 4]) * (e % 2 ? 2.0 : 1.0),
                                    beat * 0.4, 0.85),
                  e * beat / 2.0, 0.5);
    // A held D2 under the final chord at beat 8.
    track.mix(Voices::synthBass(Score::frequency("D2"), beat * 2.0, 0.9), 8 * beat, 0.55);
    // Eight beats of backbeat, ending before the accented hit on beat 8.
    backbeat(track, rng, bpm, 0.0, 8);
    track.mix(Percussion::kick(rng, 1.0, 1.0, 1.3), 8 * beat, 0.9);
    track.mix(Percussion::cymbal(rng, 0.9, 1.4), 8 * beat, 0.5, -0.3);
    Effects::reverb(track, 0.18, 0.65, 0.4, 2.0);
    return track;
}

// Three tom-and-click bounces at 0, 0.3 and 0.6 s come before the band, which starts at 1.0 s. At
// 100 bpm a beat is 0.6 s, so the closing hit at start + 8 beats falls at 5.8 s of the 8.5 s
// track.
Track ResultTunes::arenaFanfare()
{
    Rng rng(303);
    const double bpm = 100.0;
    const double beat = 60.0 / bpm;
    Track track(8.5);
    // The ball bounced three times on the court's floor, then the band.
    for (int k = 0; k < 3; ++k) {
        const double at = k * 0.3;
        track.mix(Percussion::tom(rng, 140.0, 0.8, 0.5), at, 0.8, -0.2);
        track.mix(Percussion::click(rng, 650.0, 0.4, 3.0), at, 0.3, -0.2);
    }
    const double start = 1.0;
    // Each stab line lasts 4 beats once its rests are counted. The closing E4+G4+B4+E5 chord
    // begins at beat 8, where `end` puts the final kick and cymbal.
    const auto stabs = Score::parse("E4+G4+B4:.25! r:.75 E4+G4+B4:.25 r:.25 G4+B4+D5:.5! r:.5 "
                                    "A4+C5+E5:.5 B4+D5+F#5:1! "
                                    "E4+G4+B4:.25! r:.75 E4+G4+B4:.25 r:.25 D5+F#5+A5:.5! r:.5 "
                                    "E5+G5+B5:1.5! E4+G4+B4+E5:2!");
    Score::play(
        track, stabs, bpm, start,
        [&](double f, double s, double v) { return Voices::brass(rng, f, s, v, 1.2); }, 0.55, 0.0,
        0.9);
    // The bass follows the stabs' rhythm in two 4-beat phrases and ends on E2 at beat 8.
    const auto bass = Score::parse("E2:.75 E2:.25 r:.5 G2:.5 A2:.5 r:.5 B2:1 "
                                   "E2:.75 E2:.25 r:.5 D3:.5 E3:2 E2:2");
    Score::play(
        track, bass, bpm, start,
        [](double f, double s, double v) { return Voices::synthBass(f, s, v, 0.9); }, 0.7);
    // Two 4-beat bars. Kicks fall at 0, 1.75 and 2.5 beats for a syncopated feel. Snare and clap
    // fall together on beats 1 and 3 (counted from zero), and eight hats on the eighths.
    for (int bar = 0; bar < 2; ++bar) {
        const double at = start + bar * 4 * beat;
        for (double k : {0.0, 1.75, 2.5})
            track.mix(Percussion::kick(rng, 1.0), at + k * beat, 0.9);
        for (double s : {1.0, 3.0}) {
            track.mix(Percussion::snare(rng, 0.9), at + s * beat, 0.6);
            track.mix(Percussion::clap(rng, 0.8), at + s * beat, 0.5, -0.1);
        }
        for (int e = 0; e < 8; ++e)
            track.mix(Percussion::hiHat(rng, e % 2 ? 0.5 : 0.3, 0.035), at + e * beat / 2.0, 0.4,
                      0.3);
    }
    // The ending hits align with the final stab chord at beat 8 after `start`.
    const double end = start + 8 * beat;
    track.mix(Percussion::kick(rng, 1.0, 0.95, 1.4), end, 1.0);
    track.mix(Percussion::cymbal(rng, 1.0, 1.5), end, 0.6, -0.3);
    track.mix(Percussion::snare(rng, 1.0), end, 0.6);
    Effects::reverb(track, 0.2, 0.75, 0.4, 2.0);
    return track;
}

// In 3/4 at 180 bpm a beat is 1/3 s, so the seven bars take 7 s. The melody's 21 beats put the
// final D5 on bar 6's downbeat.
Track ResultTunes::accordionWaltz()
{
    Rng rng(304);
    const double bpm = 180.0;
    Track track(8.5);
    const auto melody = Score::parse("A4:1 D5:1 F5:1 E5:1.5 D5:.5 C#5:1 D5:1 G5:1 Bb5:1 "
                                     "A5:2 G5:.5 F5:.5 E5:1 F5:1 A5:1 G5:1 E5:1 C#5:1 D5:3!");
    Score::play(
        track, melody, bpm, 0.0,
        [](double f, double s, double v) { return Voices::accordion(f, s, v); }, 0.7, -0.1, 0.95);
    // Oom-pah-pah: the bass on one, the chord on two and three.
    const char *chords[7] = {"F3+A3+D4",  "G3+A3+C#4", "G3+Bb3+D4", "F3+A3+D4",
                             "G3+Bb3+E4", "G3+A3+C#4", "F3+A3+D4"};
    // Parallel to `chords`: index `bar` gives that bar's bass note and its chord.
    const char *basses[7] = {"D2", "A1", "G2", "D2", "G2", "A1", "D2"};
    const double beat = 60.0 / bpm;
    for (int bar = 0; bar < 7; ++bar) {
        const double at = bar * 3 * beat;
        // The last bar's bass rings for all three beats. Earlier ones are cut to 0.9 beat so each
        // oom stays separate.
        const double bassLength = bar == 6 ? 3.0 * beat : beat * 0.9;
        track.mix(Voices::pluck(rng, Score::frequency(basses[bar]), bassLength, 0.9, 0.4, 1.2), at,
                  0.8);
        // The last bar sounds one sustained chord on its downbeat instead of two short pahs.
        // `continue` skips the loop below.
        if (bar == 6) {
            for (double f : Score::chord(chords[bar]))
                track.mix(Voices::accordion(f, 3.0 * beat, 0.6), at, 0.25, 0.25);
            continue;
        }
        // b = 1 and 2 are the second and third beats of the bar, the two pahs.
        for (int b = 1; b < 3; ++b) {
            for (double f : Score::chord(chords[bar]))
                track.mix(Voices::accordion(f, beat * 0.35, 0.55), at + b * beat, 0.22, 0.25);
        }
    }
    Effects::reverb(track, 0.2, 0.6, 0.5, 2.0);
    return track;
}

// A synthesized car pass comes first, drawn frame by frame into the first 2.4 s. The fanfare
// enters at 1.55 s, while the engine is still fading.
Track ResultTunes::raceFanfare()
{
    Rng rng(305);
    Track track(8.5);
    // A car screams past from left to right, changing gear on the way.
    const double engineLength = 2.4;
    // Time in seconds at which the car is nearest. Loudness, Doppler shift and pan all centre on
    // it.
    const double passAt = 1.2;
    Oscillator saw, pulse, low;
    Svf tone;
    Svf wind;
    const int n = Track::frames(engineLength);
    // The loop writes straight into the first n frames of both channels. Each frame adds to what
    // is there, so it does not overwrite the mix.
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        // The rpm rises from 0.55 to 1.0 over the first 0.75 s, then from 0.78 toward 1.08 at 2.4
        // s. For example, t = 0.5 gives 0.55 + 0.45 * 0.667 ≈ 0.85.
        double rpm = t < 0.75 ? 0.55 + 0.45 * t / 0.75 : 0.78 + 0.3 * (t - 0.75) / 1.65;
        // For 70 ms after 0.75 s the rpm falls from 1.0 to 0.78, the gear change. It ends near the
        // 0.78 where the second ramp begins.
        if (t >= 0.75 && t < 0.82)
            rpm = 1.0 - 0.22 * (t - 0.75) / 0.07;
        // Pitch factor about 1.12 well before the pass, exactly 1.0 at passAt and about 0.88 after
        // it. The 0.15 s scale sets how quickly the pitch drops.
        const double doppler = 1.0 - 0.12 * std::tanh((t - passAt) / 0.15);
        const double f = 175.0 * rpm * doppler;
        // A saw at f, a pulse an octave up with 0.3 duty, and a saw an octave down, mixed 1 : 0.6
        // : 0.5.
        const double raw = saw.saw(f) + 0.6 * pulse.pulse(f * 2.0, 0.3) + 0.5 * low.saw(f * 0.5);
        // tanh of the signal times 2.5 soft-clips it before a 2600 Hz low-pass, for a gritty but
        // rounded engine.
        const double engine = tone.lowPass(float(std::tanh(2.5 * raw)), 2600.0, 0.9);
        // Band-passed noise around 1200 Hz for the air rush. It takes one Rng draw per frame.
        const double rush = wind.bandPass(float(rng.bipolar()), 1200.0, 0.8);
        const double distance = (t - passAt) / 0.35;
        // 1/(1+d²) peaks at 1 at passAt. At t = 0.5, d = -2 and the level is 0.2. The min term
        // fades out the last 0.3 s, reaching 0 at t = 2.4.
        const double level =
            1.0 / (1.0 + distance * distance) * std::min(1.0, (engineLength - t) / 0.3);
        const double value = (engine + 0.5 * rush) * level;
        // The angle moves from about 0.1·π/4 to 1.9·π/4 as the car passes. Cosine and sine give
        // constant-power panning, and times √2 the centre position has both gains at 1, scaled by
        // 0.6.
        const double angle = (std::tanh((t - passAt) / 0.3) * 0.9 + 1.0) * M_PI / 4.0;
        track.left()[i] += float(value * std::cos(angle) * M_SQRT2 * 0.6);
        track.right()[i] += float(value * std::sin(angle) * M_SQRT2 * 0.6);
    }
    // Then the fanfare.
    const double bpm = 140.0;
    const double beat = 60.0 / bpm;
    // The fanfare starts 0.35 s after the car's closest point, while the engine is still audible.
    const double start = 1.55;
    const auto lead = Score::parse("D5:.75! D5:.25 A5:1! G5:.5 F#5:.5 E5:.5 F#5:.5 "
                                   "D6:1.5! B5:.5 A5:1 F#5:.5 A5:.5 D6:2!");
    const auto harmony = Score::parse("F#4:.75 F#4:.25 D5:1 B4:.5 A4:.5 G4:.5 A4:.5 "
                                      "F#5:1.5 G5:.5 F#5:1 D5:.5 F#5:.5 A5:2");
    // One shared horn lambda for lead and harmony. It captures rng by reference, so both parts
    // draw from the same generator in call order.
    auto horn = [&](double f, double s, double v) { return Voices::brass(rng, f, s, v, 1.1); };
    Score::play(track, lead, bpm, start, horn, 0.55, -0.15, 0.95);
    Score::play(track, harmony, bpm, start, horn, 0.4, 0.2, 0.95);
    playChords(
        track,
        {{0, 4, "D4+F#4+A4"}, {4, 2, "D4+G4+B4"}, {6, 2, "C#4+E4+A4"}, {8, 2, "D4+F#4+A4+D5"}}, bpm,
        start, [&](double f, double s) { return Voices::supersaw(rng, f, s, 0.7, 2500.0); }, 0.3);
    // Same octave-bounce bass as synthJingle: e / 4 gives D2, D2, G2, A2 for each two-beat group.
    const char *roots[5] = {"D2", "D2", "G2", "A2", "D2"};
    for (int e = 0; e < 16; ++e)
        track.mix(Voices::synthBass(Score::frequency(roots[e / 4]) * (e % 2 ? 2.0 : 1.0),
                                    beat * 0.4, 0.85),
                  start + e * beat / 2.0, 0.5);
    track.mix(Voices::synthBass(Score::frequency("D2"), beat * 2.0, 0.9), start + 8 * beat, 0.55);
    // Only 7 beats of backbeat, which leaves beat 7 free for the tom fill.
    backbeat(track, rng, bpm, start, 7);
    // A descending four-tom fill in quarter-beat steps through beat 7. The pan moves from 0.4 to
    // -0.35.
    const double fill[4] = {220.0, 175.0, 131.0, 98.0};
    for (int k = 0; k < 4; ++k)
        track.mix(Percussion::tom(rng, fill[k], 0.9), start + (7 + k * 0.25) * beat, 0.7,
                  0.4 - 0.25 * k);
    // A crash at the very start of the fanfare, besides the one at the end.
    track.mix(Percussion::cymbal(rng, 0.9, 1.2), start, 0.45, 0.3);
    track.mix(Percussion::kick(rng, 1.0, 0.95, 1.4), start + 8 * beat, 1.0);
    track.mix(Percussion::cymbal(rng, 1.0, 1.6), start + 8 * beat, 0.6, -0.3);
    Effects::reverb(track, 0.18, 0.7, 0.4, 2.0);
    return track;
}

// At 150 bpm a beat is 0.4 s. The lead's three phrases last 4, 4 and 1 beats, so the held A6
// starts at beat 9, where the extra chord notes and the closing noise burst land.
Track ResultTunes::chiptune()
{
    Rng rng(306);
    const double bpm = 150.0;
    const double beat = 60.0 / bpm;
    Track track(6.0);
    const auto lead =
        Score::parse("E5:.25 A5:.25 C#6:.25 E6:.25 D6:.5 C#6:.25 B5:.25 C#6:.5 A5:.5 E5:1 "
                     "F#5:.25 A5:.25 D6:.25 F#6:.25 E6:.5 D6:.25 C#6:.25 B5:.5 G#5:.5 E5:1 "
                     "A5:.125 C#6:.125 E6:.125 A6:.125 A5:.125 C#6:.125 E6:.125 A6:.125 "
                     "A6:2!");
    Score::play(
        track, lead, bpm, 0.0,
        [](double f, double s, double v) { return Voices::chipPulse(f, s, v, 0.25, 0.5); }, 0.8,
        -0.1, 0.9);
    // The old trick of an echo on a second pulse channel.
    Score::play(
        track, lead, bpm, beat * 0.375,
        [](double f, double s, double v) { return Voices::chipPulse(f, s, v, 0.125, 0.3); }, 0.3,
        0.35, 0.9);
    // The bass alternates octaves on eighths, ends on A2 held from beat 9.5, and is played as a
    // triangle at fixed velocity 1.0 (the lambda ignores v).
    const auto bass = Score::parse("A2:.5 A3:.5 A2:.5 A3:.5 A2:.5 A3:.5 A2:.5 A3:.5 "
                                   "D2:.5 D3:.5 D2:.5 D3:.5 E2:.5 E3:.5 E2:.5 E3:.5 "
                                   "A2:.5 A3:.5 E2:.5 A2:2");
    Score::play(
        track, bass, bpm, 0.0,
        [](double f, double s, double v) { return Voices::chipTriangle(f, s, 1.0); }, 0.9, 0.0,
        0.85);
    // C#6 here and E5 below sound with the lead's A6 at beat 9, making an A major chord.
    track.mix(Voices::chipPulse(Score::frequency("C#6"), beat * 2.0, 0.8, 0.5, 0.6), 9 * beat, 0.35,
              0.3);
    track.mix(Voices::chipPulse(Score::frequency("E5"), beat * 2.0, 0.8, 0.5, 0.6), 9 * beat, 0.3,
              -0.3);
    // Eighteen eighths cover the 9 beats before the final chord. A short noise hit sounds on every
    // eighth, a heavier one every second beat (e % 4 == 0), and another in between (e % 4 == 2).
    for (int e = 0; e < 18; ++e) {
        const double at = e * beat / 2.0;
        track.mix(Percussion::chipNoise(rng, 0.35, 0.04, 40000.0), at + beat / 2.0 * 0.0, 0.5, 0.2);
        if (e % 4 == 0)
            track.mix(Percussion::chipNoise(rng, 0.8, 0.09, 2500.0), at, 0.8);
        if (e % 4 == 2)
            track.mix(Percussion::chipNoise(rng, 0.7, 0.14, 12000.0), at, 0.6, -0.05);
    }
    track.mix(Percussion::chipNoise(rng, 0.8, 0.6, 9000.0), 9 * beat, 0.4);
    // The echo's first argument is half a beat, 0.2 s at this tempo.
    Effects::pingPong(track, beat * 0.5, 0.2, 0.12, 1.0);
    return track;
}

// At 126 bpm a beat is about 0.48 s. The melody's three 4-beat phrases put the held C6 at beat 12,
// where `end` places the closing hits and crowd.
Track ResultTunes::stadiumAnthem()
{
    Rng rng(307);
    const double bpm = 126.0;
    const double beat = 60.0 / bpm;
    Track track(9.5);
    const auto melody = Score::parse("G4:.5 C5:.5 E5:1 D5:.5 E5:.5 G5:1 "
                                     "A5:1.5 G5:.5 F5:.5 E5:.5 D5:1 "
                                     "B4:.5 D5:.5 G5:1 A5:.5 B5:.5 D6:1 C6:3!");
    auto horns = [&](double f, double s, double v) { return Voices::brass(rng, f, s, v, 1.15); };
    Score::play(track, melody, bpm, 0.0, horns, 0.55, -0.1, 0.95);
    // The same melody an octave lower on strings, under the horns and panned right.
    Score::play(
        track, Score::transposed(melody, -12), bpm, 0.0,
        [&](double f, double s, double v) { return Voices::stringPad(rng, f, s, v); }, 0.3, 0.25);
    playChords(
        track, {{0, 4, "C4+E4+G4"}, {4, 4, "C4+F4+A4"}, {8, 4, "B3+D4+G4"}, {12, 3, "C4+E4+G4+C5"}},
        bpm, 0.0, [&](double f, double s) { return Voices::stringPad(rng, f, s, 0.8); }, 0.35, 0.6);
    // The bass plays one note per beat for 15 beats. The root changes every four beats (C2, F2,
    // G2, then C2 for beats 12–14); b / 4 never exceeds 3 here, so std::min leaves it unchanged.
    const char *roots[4] = {"C2", "F2", "G2", "C2"};
    for (int b = 0; b < 15; ++b)
        track.mix(
            Voices::synthBass(Score::frequency(roots[std::min(b / 4, 3)]), beat * 0.8, 0.8, 0.8),
            b * beat, 0.5);
    // Twelve beats of a kick on every beat. A tom and cymbal mark every fourth beat, a snare and
    // clap fall on odd beats, and a tom fill sits in the last beat.
    for (int b = 0; b < 12; ++b) {
        const double at = b * beat;
        track.mix(Percussion::kick(rng, 1.0), at, 0.9);
        if (b % 4 == 0) {
            track.mix(Percussion::tom(rng, 98.0, 0.9, 1.3), at, 0.6, 0.25);
            track.mix(Percussion::cymbal(rng, 0.85, 1.2), at, 0.4, -0.3);
        }
        if (b % 2 == 1) {
            track.mix(Percussion::snare(rng, 0.9), at, 0.65);
            track.mix(Percussion::clap(rng, 0.8), at, 0.5, 0.1);
        }
        if (b == 11) {
            // Four toms a quarter beat apart through beat 11, falling in pitch and moving from
            // right to left.
            const double fill[4] = {220.0, 165.0, 131.0, 98.0};
            for (int k = 0; k < 4; ++k)
                track.mix(Percussion::tom(rng, fill[k], 0.85), at + k * beat / 4.0, 0.7,
                          0.4 - 0.25 * k);
        }
    }
    const double end = 12 * beat;
    track.mix(Percussion::kick(rng, 1.0, 0.95, 1.5), end, 1.0);
    track.mix(Percussion::tom(rng, 82.0, 1.0, 1.6), end, 0.7);
    track.mix(Percussion::cymbal(rng, 1.0, 2.0), end, 0.6, -0.3);
    // Two crowd swells start just before the final hit, offset by 50 ms and panned apart for
    // width.
    track.mix(Percussion::crowd(rng, 2.8), end - 0.2, 0.25, -0.3);
    track.mix(Percussion::crowd(rng, 2.8), end - 0.15, 0.25, 0.3);
    Effects::reverb(track, 0.22, 0.8, 0.4, 2.0);
    return track;
}

// At 90 bpm a beat is about 0.67 s. The violin's two 4-beat phrases lead to A5 held from beat 8,
// where the timpani hits.
Track ResultTunes::violinMelody()
{
    Rng rng(308);
    const double bpm = 90.0;
    const double beat = 60.0 / bpm;
    Track track(9.5);
    const auto melody = Score::parse("E5:1 A5:.5 B5:.5 C6:1 B5:.5 A5:.5 "
                                     "F5:.5 A5:.5 D6:1 C6:.5 B5:.5 G#5:1 A5:3!");
    Score::play(
        track, melody, bpm, 0.0,
        [&](double f, double s, double v) { return Voices::violin(rng, f, s, v); }, 0.7, -0.1,
        1.04);
    playChords(
        track, {{0, 4, "A3+C4+E4"}, {4, 2, "F3+A3+D4"}, {6, 2, "G#3+B3+E4"}, {8, 3, "A3+C#4+E4"}},
        bpm, 0.0, [&](double f, double s) { return Voices::stringPad(rng, f, s, 0.7); }, 0.35, 0.6);
    // The harp's broken chords.
    const auto harp = Score::parse("A2:.5 E3:.5 A3:.5 C4:.5 E4:.5 C4:.5 A3:.5 E3:.5 "
                                   "D3:.5 A3:.5 D4:.5 F4:.5 E3:.5 B3:.5 E4:.5 G#4:.5 "
                                   "A2:.25 E3:.25 A3:.25 C#4:.25 E4:.25 A4:2");
    // Adding 0.8 s to each written length lets the harp notes ring into the next ones.
    Score::play(
        track, harp, bpm, 0.0,
        [&](double f, double s, double v) { return Voices::pluck(rng, f, s + 0.8, v, 0.45, 2.0); },
        0.4, 0.3);
    track.mix(Percussion::timpani(rng, Score::frequency("A2"), 0.4), 8 * beat, 0.3);
    Effects::reverb(track, 0.3, 0.85, 0.45, 2.5);
    return track;
}

// Five clicks 60 ms apart make the winding sound. The tune starts at 0.45 s, after the last click
// at 0.24 s.
Track ResultTunes::musicBox()
{
    Rng rng(309);
    const double bpm = 112.0;
    Track track(9.0);
    // The spring wound up, then the tune.
    for (int k = 0; k < 5; ++k)
        track.mix(Percussion::click(rng, 2200.0, 0.5, 1.2), k * 0.06, 0.3, 0.2);
    const double start = 0.45;
    // Three-beat bars: four bars of 3 beats, the last being the held G5.
    const auto melody = Score::parse("D6:1 B5:.5 G5:.5 B5:1 E6:1 C6:.5 A5:.5 C6:1 "
                                     "F#6:.5 E6:.5 D6:.5 C6:.5 B5:.5 A5:.5 G5:3!");
    // The second lambda parameter (length) is unnamed, so the music-box voice gets only pitch and
    // velocity, and each note decays by itself.
    Score::play(
        track, melody, bpm, start,
        [&](double f, double, double v) { return Voices::musicBox(rng, f, v); }, 0.7, 0.1);
    // A low counter-line on the same voice at 80% velocity, ending on a G major chord under the
    // melody's final G5.
    const auto low = Score::parse("G3:1 D4:1 B4:1 C4:1 G4:1 E4:1 D4:1 A4:1 F#4:1 G3+D4+B4:3");
    Score::play(
        track, low, bpm, start,
        [&](double f, double, double v) { return Voices::musicBox(rng, f, v * 0.8); }, 0.5, -0.15);
    playChords(
        track, {{0, 3, "G3+B3+D4"}, {3, 3, "G3+C4+E4"}, {6, 3, "F#3+A3+D4"}, {9, 3, "G3+B3+D4"}},
        bpm, start, [&](double f, double s) { return Voices::stringPad(rng, f, s, 0.5); }, 0.12,
        0.6);
    Effects::reverb(track, 0.3, 0.75, 0.4, 2.5);
    return track;
}

// At 100 bpm a beat is 0.6 s. The harp sweep takes the first 0.4 s, and the melody, wings and pad
// start at 0.6 s.
Track ResultTunes::butterflies()
{
    Rng rng(310);
    const double bpm = 100.0;
    const double beat = 60.0 / bpm;
    Track track(8.0);
    // A harp sweeps up, a flute flutters, and a celesta's wings beat left and right.
    const char *sweep[11] = {"E4",  "F#4", "G#4", "B4",  "C#5", "E5",
                             "F#5", "G#5", "B5",  "C#6", "E6"};
    // Eleven notes 40 ms apart. Velocity rises from 0.6 to 0.9 and the pan moves from -0.5 to
    // +0.5, so the sweep climbs left to right.
    for (int k = 0; k < 11; ++k)
        track.mix(Voices::pluck(rng, Score::frequency(sweep[k]), 1.2, 0.6 + 0.03 * k, 0.7, 1.8),
                  k * 0.04, 0.4, -0.5 + 0.1 * k);
    const double start = 0.6;
    // 3 beats of phrase, then a 12-note F6/E6 trill of sixteenth-of-a-beat notes (0.75 beat), then
    // E6 held 1.5 beats, 5.25 beats in all.
    const std::string phrase = "B5:.5 C#6:.25 B5:.25 G#5:.5 E5:.5 F#5:.25 G#5:.25 B5:.5 " +
                               trill("F#6", "E6", 12, 0.0625) + "E6:1.5!";
    const auto melody = Score::parse(phrase.c_str());
    Score::play(
        track, melody, bpm, start,
        [&](double f, double s, double v) { return Voices::flute(rng, f, s, v); }, 0.6, -0.1);
    const char *wings[2][4] = {{"E5", "G#5", "B5", "E6"}, {"A5", "C#6", "E6", "A6"}};
    // Twenty-four quarter-beat notes cover 6 beats. Every 8 steps the chord alternates E, A, E,
    // and the pan alternates between -0.6 and +0.6 on each note.
    for (int s = 0; s < 24; ++s) {
        const int chord = (s / 8) % 2;
        // Within each 8 steps, k runs 0,1,2,3 and then 3,2,1,0, an up-and-down arpeggio.
        const int k = s % 8 < 4 ? s % 4 : 3 - s % 4;
        track.mix(Voices::glockenspiel(Score::frequency(wings[chord][k]), 0.45),
                  start + s * beat / 4.0, 0.25, s % 2 == 0 ? -0.6 : 0.6);
    }
    playChords(
        track, {{0, 2, "E4+G#4+B4"}, {2, 2, "A3+C#4+E4"}, {4, 3, "E4+G#4+B4"}}, bpm, start,
        [&](double f, double s) { return Voices::stringPad(rng, f, s, 0.6); }, 0.2, 0.6);
    // The closing sparkle starts one beat before the end of the melody, whose length Score::length
    // gives in beats.
    const double end = start + Score::length(melody) * beat - 1.0 * beat;
    const char *sparkle[4] = {"E6", "G#6", "B6", "E7"};
    for (int k = 0; k < 4; ++k)
        track.mix(Voices::glockenspiel(Score::frequency(sparkle[k]), 0.6), end + k * 0.07, 0.3,
                  -0.3 + 0.2 * k);
    Effects::reverb(track, 0.28, 0.8, 0.4, 2.5);
    return track;
}

// Only C, E and G from octave 4 to 6 are used, so the call stays on the notes the comment allows.
Track ResultTunes::bugleCall()
{
    Rng rng(311);
    const double bpm = 112.0;
    Track track(7.0);
    // Only the notes of a bugle's natural series.
    const auto call = Score::parse("C5:.5! C5:.25 C5:.25 E5:.5 G5:.5! E5:.5 C5:.5 G4:1 "
                                   "C5:.5 E5:.5 G5:.5 E5:.25 G5:.25 C6:2.5!");
    Score::play(
        track, call, bpm, 0.0,
        [&](double f, double s, double v) { return Voices::brass(rng, f, s, v, 1.45, 0.0); }, 0.8,
        0.0, 0.88);
    // The ping-pong echo comes before the reverb, so the echoes are reverberated too.
    Effects::pingPong(track, 0.33, 0.25, 0.12, 1.5);
    Effects::reverb(track, 0.3, 0.85, 0.35, 2.5);
    return track;
}

// At 116 bpm a beat is about 0.52 s. Bar 0 of the drums is a two-beat roll-off, and the bugles
// enter at `start`, the first beat of bar 1.
Track ResultTunes::bugleMarch()
{
    Rng rng(312);
    const double bpm = 116.0;
    const double beat = 60.0 / bpm;
    Track track(8.0);
    // A snare roll-off, then two bugles over the march.
    const double start = 2 * beat;
    const auto tune = Score::parse("C5:.25 C5:.25 G4:.5 C5:.5 E5:.5 G5:.5 E5:.5 C5:1 "
                                   "E5:.25 E5:.25 G5:.5 E5:.5 C5:.5 E5:.5 G4:.5 C5:1.5!");
    // The second bugle follows the tune's rhythm note for note, mostly a third to a fifth below.
    const auto second = Score::parse("G4:.25 G4:.25 C4:.5 G4:.5 C5:.5 E5:.5 C5:.5 G4:1 "
                                     "C5:.25 C5:.25 E5:.5 C5:.5 G4:.5 C5:.5 C4:.5 G4:1.5!");
    Score::play(
        track, tune, bpm, start,
        [&](double f, double s, double v) { return Voices::brass(rng, f, s, v, 1.35, 0.0); }, 0.6,
        -0.2, 0.85);
    Score::play(
        track, second, bpm, start,
        [&](double f, double s, double v) { return Voices::brass(rng, f, s, v, 1.2, 0.0); }, 0.4,
        0.25, 0.85);
    // Sixteenth-note march pattern per two-beat bar: 2 accent, 1 tap, 0 rest.
    const int rollOff[8] = {2, 0, 1, 0, 1, 1, 1, 0};
    // The march pattern is used on odd bars and the busier turn pattern on even bars after the
    // first.
    const int march[8] = {2, 0, 1, 1, 2, 0, 1, 0};
    const int turn[8] = {2, 1, 1, 1, 2, 1, 1, 1};
    // Five two-beat bars of eight sixteenths. For example, bar 2 step 3 is placed at (16 + 3) / 4
    // beats.
    for (int bar = 0; bar < 5; ++bar) {
        const int *pattern = bar == 0 ? rollOff : (bar % 2 == 0 ? turn : march);
        for (int s = 0; s < 8; ++s) {
            if (pattern[s] == 0)
                continue;
            const double at = (bar * 8 + s) * beat / 4.0;
            // Accents are fixed at 0.95. Taps vary randomly between 0.55 and 0.65 so repeated taps
            // do not sound identical.
            const double velocity = pattern[s] == 2 ? 0.95 : 0.55 + rng.range(0.0, 0.1);
            track.mix(Percussion::snare(rng, velocity, 1.05, 0.8), at, 0.55,
                      s % 2 == 0 ? 0.15 : -0.1);
        }
        // From bar 1 on, a big drum sounds on both beats of each bar, softer on the second. Odd
        // bars add a choked cymbal on their downbeat.
        if (bar > 0) {
            for (int b = 0; b < 2; ++b)
                track.mix(Percussion::bigDrum(rng, 70.0, b == 0 ? 0.9 : 0.7), (bar * 2 + b) * beat,
                          0.6);
            if (bar % 2 == 1)
                track.mix(Percussion::chokedCymbal(rng, 0.7, 0.4), bar * 2 * beat, 0.35, 0.35);
        }
    }
    // Ten beats from the top: the roll-off bar plus the tune's first 8 beats.
    const double end = start + 8 * beat;
    track.mix(Percussion::bigDrum(rng, 65.0, 1.0), end, 0.8);
    track.mix(Percussion::snare(rng, 1.0), end, 0.6);
    track.mix(Percussion::cymbal(rng, 0.9, 1.3), end, 0.45, 0.35);
    Effects::reverb(track, 0.22, 0.8, 0.4, 2.0);
    return track;
}

// At 132 bpm a beat is about 0.45 s. The melody's four 4-beat phrases end with G5 held from beat
// 14, where `end` places the closing hits.
Track ResultTunes::congratulations()
{
    Rng rng(313);
    const double bpm = 132.0;
    const double beat = 60.0 / bpm;
    Track track(9.5);
    const auto melody = Score::parse("D5:.5 G5:.5 B5:1 A5:.5 G5:.5 A5:1 "
                                     "C6:.5 B5:.5 A5:.5 G5:.5 F#5:.5 G5:.5 A5:1 "
                                     "B5:.5 D6:.5 E6:1 D6:.5 B5:.5 G5:1 "
                                     "A5:.5 B5:.5 A5:.5 F#5:.5 G5:2!");
    Score::play(
        track, melody, bpm, 0.0,
        [&](double f, double s, double v) { return Voices::brass(rng, f, s, v, 1.2); }, 0.55, -0.1,
        0.92);
    // The melody an octave up on glockenspiel, which is given only pitch and velocity.
    Score::play(
        track, Score::transposed(melody, 12), bpm, 0.0,
        [](double f, double, double v) { return Voices::glockenspiel(f, v); }, 0.18, 0.35);
    playChords(
        track,
        {{0, 4, "G3+B3+D4"},
         {4, 2, "G3+C4+E4"},
         {6, 2, "F#3+A3+D4"},
         {8, 2, "G3+B3+E4"},
         {10, 2, "G3+C4+E4"},
         {12, 2, "F#3+A3+D4"},
         {14, 2.5, "G3+B3+D4+G4"}},
        bpm, 0.0, [](double f, double s) { return Voices::electricPiano(f, s, 0.65); }, 0.5);
    // One bass note per beat for 14 beats, then G2 held 2 beats under the final note.
    const auto bass = Score::parse("G2:1 D2:1 G2:1 D2:1 C2:1 G2:1 D2:1 A2:1 "
                                   "E2:1 B2:1 C2:1 G2:1 D2:1 A2:1 G2:2");
    Score::play(
        track, bass, bpm, 0.0,
        [&](double f, double s, double v) { return Voices::pluck(rng, f, s, v, 0.35, 1.0); }, 0.8,
        0.0, 0.8);
    // Fourteen beats of backbeat at 90% level. The claps below sit on odd beats 1 to 13, doubling
    // the snares.
    backbeat(track, rng, bpm, 0.0, 14, 0.9);
    for (int b = 1; b < 14; b += 2)
        track.mix(Percussion::clap(rng, 0.7), b * beat, 0.4, -0.15);
    track.mix(Percussion::cymbal(rng, 0.8, 1.2), 0.0, 0.4, -0.3);
    const double end = 14 * beat;
    track.mix(Percussion::kick(rng, 1.0, 0.95, 1.4), end, 0.9);
    track.mix(Percussion::cymbal(rng, 1.0, 1.8), end, 0.55, 0.3);
    // A G major arpeggio from G5 to D7, 50 ms apart, starting 0.2 s after the final hit and moving
    // from left to right.
    const char *sparkle[6] = {"G5", "B5", "D6", "G6", "B6", "D7"};
    for (int k = 0; k < 6; ++k)
        track.mix(Voices::glockenspiel(Score::frequency(sparkle[k]), 0.5), end + 0.2 + k * 0.05,
                  0.15, -0.5 + 0.2 * k);
    Effects::reverb(track, 0.2, 0.7, 0.4, 2.0);
    return track;
}

// At 124 bpm a beat is about 0.48 s. Three 4-beat bars of strumming lead to a held chord at beat
// 12.
Track ResultTunes::happyGirl()
{
    Rng rng(314);
    const double bpm = 124.0;
    const double beat = 60.0 / bpm;
    Track track(8.0);
    const auto melody = Score::parse("E5:.5 G5:.5 C6:.75 A5:.25 G5:1 E5:1 "
                                     "F5:.5 A5:.5 C6:.5 A5:.5 G5:.75 F5:.25 D5:1 "
                                     "E5:.5 D5:.5 C5:.5 E5:.5 G5:1 C6:1.5!");
    // The whistle plays the melody an octave up (transposed by 12).
    Score::play(
        track, Score::transposed(melody, 12), bpm, 0.0,
        [&](double f, double s, double v) { return Voices::whistle(rng, f, s, v); }, 0.45, -0.1,
        0.9);
    // A ukulele strummed down, down-up, up, down-up across each bar.
    const char *shapes[4] = {"G4+C4+E4+C5", "A4+C4+F4+A4", "G4+D4+G4+B4", "G4+C4+E4+C5"};
    // Strum times in eighths within a 4-beat bar: beats 0, 1, 1.5, 2.5, 3 and 3.5.
    const int strums[6] = {0, 2, 3, 5, 6, 7}; // in eighths
    const bool upward[6] = {false, false, true, true, false, true};
    for (int bar = 0; bar < 3; ++bar) {
        for (int k = 0; k < 6; ++k) {
            // Bars 0 and 2 use shapes[0]. Bar 1 uses shapes[1] for strums in its first half
            // (before eighth 4) and shapes[2] after that.
            const char *shape = bar == 1 ? shapes[strums[k] < 4 ? 1 : 2] : shapes[0];
            std::vector<double> notes = Score::chord(shape);
            // Up-strums reverse the note order for Voices::chord, so the strum runs the other way
            // across the strings.
            if (upward[k])
                std::reverse(notes.begin(), notes.end());
            const Samples strum = Voices::chord(notes, 0.014, [&](double f) {
                return Voices::pluck(rng, f, beat * 0.45, 0.75, 0.75, 0.9);
            });
            // Up-strums are mixed at 0.3, lighter than down-strums at 0.4.
            track.mix(strum, (bar * 4 + strums[k] * 0.5) * beat, upward[k] ? 0.3 : 0.4, 0.3);
        }
    }
    // The closing chord is held 2 beats at a higher velocity, with a wider 0.02 passed to
    // Voices::chord.
    const Samples last = Voices::chord(Score::chord(shapes[3]), 0.02, [&](double f) {
        return Voices::pluck(rng, f, beat * 2.0, 0.9, 0.75, 1.5);
    });
    track.mix(last, 12 * beat, 0.5, 0.3);
    const auto bass =
        Score::parse("C3:1 G2:1 C3:1 E3:1 F2:1 A2:1 G2:1 B2:1 C3:1 G2:1 C3:1 E3:1 C3:2");
    Score::play(
        track, bass, bpm, 0.0,
        [&](double f, double s, double v) { return Voices::pluck(rng, f, s, v, 0.35, 1.0); }, 0.75,
        0.0, 0.7);
    // Twelve beats: kick on even beats and clap on odd ones, with shaker and hi-hat together on
    // each off-beat, panned to opposite sides.
    for (int b = 0; b < 12; ++b) {
        const double at = b * beat;
        if (b % 2 == 0)
            track.mix(Percussion::kick(rng, 0.8), at, 0.7);
        else
            track.mix(Percussion::clap(rng, 0.85), at, 0.55, -0.1);
        track.mix(Percussion::shaker(rng, 0.35, 0.08), at + beat / 2.0, 0.3, 0.45);
        track.mix(Percussion::hiHat(rng, 0.3, 0.05), at + beat / 2.0, 0.3, -0.4);
    }
    track.mix(Percussion::kick(rng, 0.9), 12 * beat, 0.7);
    track.mix(Voices::glockenspiel(Score::frequency("C7"), 0.7), 12 * beat, 0.25, 0.2);
    Effects::reverb(track, 0.18, 0.6, 0.45, 2.0);
    return track;
}
