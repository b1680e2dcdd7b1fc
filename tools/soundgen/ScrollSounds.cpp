/*
 * Renders looping beds that must repeat without a seam. Each function seeds its own Rng, picks a
 * Loop of whole beats, mixes percussion and voices into a Track exactly one loop long, adds
 * effects, and hands the result to folded, which calls the track's foldLoop with the loop's frame
 * count. Layers that sound throughout are built by periodic from periodicNoise and fitted
 * frequencies, so that their last frame runs into their first. Every draw comes from the one Rng
 * in call order, so moving or adding a call changes each later sound.
 */
#include "ScrollSounds.h"

#include "Biquad.h"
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

namespace {

// A loop of whole beats at a tempo.
struct Loop {
    double bpm;
    int beats;

    // Seconds per beat: 120 bpm gives 0.5 s, so eight beats make a 4 s loop.
    double beat() const { return 60.0 / bpm; }
    double seconds() const { return beats * beat(); }
    int frames() const { return Track::frames(seconds()); }
    // Fractional positions are allowed: at(1.5) at 120 bpm is 0.75 s.
    double at(double beatPosition) const { return beatPosition * beat(); }
};

Track folded(Track track, const Loop &loop)
{
    track.foldLoop(loop.frames());
    return track;
}

// A sustained source that repeats with the loop. The generator runs for two loop lengths so
// that the filters inside it settle; the second length is kept.
Samples periodic(int frames, const std::function<float(int)> &generator)
{
    Samples out(frames);
    // The generator sees each index i % frames twice; state captured by reference in it, such as
    // filters and oscillators, carries over from the first pass, so the kept second pass starts
    // settled.
    for (int i = 0; i < 2 * frames; ++i) {
        const float value = generator(i % frames);
        if (i >= frames)
            out[i - frames] = value;
    }
    return out;
}

// The nearest frequency that fits a whole number of cycles into the loop.
double fitted(double frequency, int frames)
{
    // At least one cycle. For a 4 s loop, 82.4 Hz gives 329.6 cycles, rounded to 330, so 82.5 Hz.
    const double cycles = std::max(1.0, std::round(frequency * frames / Track::rate));
    return cycles * Track::rate / frames;
}

// White noise exactly one loop long: read round and round, it repeats with the loop.
Samples periodicNoise(Rng &rng, int frames)
{
    // Indexed by loop frame, so reading noise[i] inside periodic wraps exactly at the loop's end.
    Samples noise(frames);
    for (float &sample : noise)
        sample = float(rng.bipolar());
    return noise;
}

// Ducks a bus after every beat, the pumping of dance music; the shape repeats with the beat, so
// it survives the fold.
void pump(Track &track, double beatSeconds, double depth)
{
    // A 4 ms linear dip to 1 - depth, then an exponential recovery with a time constant of 22% of
    // a beat. At 128 bpm with depth 0.45, the gain is 0.55 at 4 ms and about 0.83 some 0.1 s
    // later.
    const double attack = 0.004;
    for (int i = 0; i < track.length(); ++i) {
        // Time is measured from the track's start, so every dip falls on a beat.
        const double t = std::fmod(double(i) / Track::rate, beatSeconds);
        const double gain = t < attack
                                ? 1.0 - depth * t / attack
                                : 1.0 - depth * std::exp(-(t - attack) / (beatSeconds * 0.22));
        track.left()[i] *= float(gain);
        track.right()[i] *= float(gain);
    }
}

} // namespace

Track ScrollSounds::snareRoll()
{
    // A fixed seed of its own per loop keeps each render the same from build to build and
    // independent of the other loops.
    Rng rng(101);
    const Loop loop{120.0, 8};
    Track track(loop.seconds());
    // Double strokes in 32nd notes, accented on the beats, the hands a little apart.
    const double stroke = loop.beat() / 8.0;
    // Each pass lays a stroke and a softer second stroke half a stroke later, 64 passes over eight
    // beats.
    for (int i = 0; i < loop.beats * 8; ++i) {
        const bool right = i % 2 == 0;
        // 0.88 on each beat, 0.64 on each half beat and 0.5 elsewhere, then the right hand gains
        // 0.04 and jitter is added before clamping to [0.2, 1].
        double velocity = 0.5 + (i % 8 == 0 ? 0.38 : (i % 4 == 0 ? 0.14 : 0.0));
        velocity = std::clamp(velocity + (right ? 0.04 : 0.0) + rng.range(-0.05, 0.05), 0.2, 1.0);
        // Strokes are only ever late, by up to 2.5 ms, so the first one never lands before zero.
        const double at = i * stroke + rng.range(0.0, 0.0025);
        const double pan = right ? 0.18 : -0.18;
        track.mix(Percussion::snare(rng, velocity, 1.0, 1.15), at, 1.0, pan);
        track.mix(Percussion::snare(rng, velocity * 0.55, 1.0, 0.9),
                  at + stroke * 0.5 + rng.range(0.0, 0.002), 1.0, pan);
    }
    // Kicks fall on beats 0, 2, 4 and 6, the louder ones on 0 and 4.
    for (int beat = 0; beat < loop.beats; beat += 2) {
        const double velocity = beat % 4 == 0 ? 0.85 : 0.55;
        track.mix(Percussion::kick(rng, velocity, 0.85, 1.3), loop.at(beat), 0.9);
    }
    Effects::reverb(track, 0.16, 0.5, 0.5, 1.5);
    return folded(track, loop);
}

Track ScrollSounds::tomRoll()
{
    Rng rng(102);
    const Loop loop{140.0, 8};
    Track track(loop.seconds());
    // Indexes 0 to 3 run from high to low, and pans uses the same index.
    const double toms[4] = {220.0, 165.0, 123.0, 92.0};
    const double pans[4] = {-0.4, -0.12, 0.15, 0.4};
    // Sixteenths that wander down the kit and back, accented three-three-two.
    const int walk[16] = {0, 0, 1, 0, 1, 1, 2, 1, 0, 1, 2, 2, 3, 2, 3, 3};
    // The accents at 0, 3 and 6 and then at 8, 11 and 14 split each group of eight as three,
    // three, two.
    const bool accent[16] = {1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    const double step = loop.beat() / 4.0;
    for (int i = 0; i < loop.beats * 4; ++i) {
        const int bar = i / 16;
        int drum = walk[i % 16];
        // Of the last four sixteenths of bar 1, the even ones take drum 3 and the odd ones drum 2.
        if (bar == 1 && i % 16 >= 12)
            drum = 3 - (i % 2); // the second bar ends on the low toms
        const double velocity =
            std::clamp((accent[i % 16] ? 0.95 : 0.6) + rng.range(-0.06, 0.06), 0.2, 1.0);
        // Tuning wanders by half a percent so repeated hits differ.
        track.mix(Percussion::tom(rng, toms[drum] * rng.range(0.995, 1.005), velocity, 1.0),
                  i * step + rng.range(0.0, 0.003), 1.0, pans[drum]);
    }
    for (int beat = 0; beat < loop.beats; ++beat) {
        track.mix(Percussion::kick(rng, beat % 2 == 0 ? 0.9 : 0.6, 0.9), loop.at(beat), 0.85);
        // Beats 1 and 5 add a kick half a beat later.
        if (beat % 4 == 1)
            track.mix(Percussion::kick(rng, 0.5, 0.9), loop.at(beat + 0.5), 0.85);
    }
    Effects::reverb(track, 0.2, 0.55, 0.45, 1.8);
    return folded(track, loop);
}

Track ScrollSounds::gallopingRoll()
{
    Rng rng(103);
    const Loop loop{150.0, 8};
    Track track(loop.seconds());
    // Triplets: an accent and two lighter strokes, a floor tom on the off beats' first stroke,
    // and a falling fill of toms across the last beat.
    const double step = loop.beat() / 3.0;
    const double fill[3] = {196.0, 147.0, 110.0};
    // 24 triplet strokes: beats 0 to 6 are played normally, and beat 7 becomes the fill.
    for (int i = 0; i < loop.beats * 3; ++i) {
        const int beat = i / 3;
        const int within = i % 3;
        const double at = i * step + rng.range(0.0, 0.002);
        const double velocity = std::clamp(
            (within == 0 ? 0.95 : 0.55 + 0.1 * within) + rng.range(-0.05, 0.05), 0.2, 1.0);
        if (beat == loop.beats - 1) {
            // The fill falls 196, 147, 110 Hz while its pan moves 0.3, 0, -0.3.
            track.mix(Percussion::tom(rng, fill[within], velocity, 1.1), at, 1.0,
                      0.3 - 0.3 * within);
            continue;
        }
        if (within == 0 && beat % 2 == 1) {
            track.mix(Percussion::tom(rng, 98.0, velocity, 1.2), at, 1.0, 0.3);
        } else {
            track.mix(Percussion::snare(rng, velocity, 1.08, 0.9), at, 1.0,
                      within == 1 ? -0.15 : 0.15);
        }
        // A ruff: a quick grace note before every other accent.
        if (within == 2 && beat % 2 == 1)
            track.mix(Percussion::snare(rng, 0.4, 1.08, 0.7), at + step * 0.5, 1.0, -0.1);
    }
    for (int beat = 0; beat < loop.beats; ++beat)
        track.mix(Percussion::kick(rng, beat % 2 == 0 ? 0.95 : 0.65, 1.0), loop.at(beat), 0.9);
    // A cymbal on beats 0 and 4 only.
    for (int beat = 0; beat < loop.beats; beat += 4)
        track.mix(Percussion::cymbal(rng, 0.35, 0.5, 1.1), loop.at(beat), 0.6, 0.35);
    Effects::reverb(track, 0.15, 0.45, 0.5, 1.5);
    return folded(track, loop);
}

Track ScrollSounds::ratchet()
{
    Rng rng(104);
    const Loop loop{120.0, 4}; // two seconds, nine pegs a beat
    Track track(loop.seconds());
    // 36 pegs across the 2 s loop, about 55.6 ms apart.
    const int pegs = loop.beats * 9;
    const double spacing = loop.seconds() / pegs;
    for (int i = 0; i < pegs; ++i) {
        const double at = i * spacing + rng.range(0.0, 0.0015);
        // The flapper strikes a peg, then slaps back against the next.
        const double tone = (i % 3 == 0 ? 1850.0 : 1650.0) * rng.range(0.97, 1.03);
        track.mix(Percussion::click(rng, tone, rng.range(0.75, 0.95), 1.0), at, 1.0, 0.1);
        // The slap back sounds 11 ms after each strike, lower and quieter.
        track.mix(Percussion::click(rng, 780.0 * rng.range(0.95, 1.05), 0.35, 1.6), at + 0.011, 1.0,
                  0.05);
    }
    // The wheel's hum, swelling with each peg.
    const int frames = loop.frames();
    const Samples noise = periodicNoise(rng, frames);
    // Captured by reference in the generator below, so periodic's first pass settles its state.
    Biquad hum(Biquad::Kind::BandPass, 320.0, 0.7);
    const Samples whirr = periodic(frames, [&](int i) {
        const double t = double(i) / Track::rate;
        // sin² with a period of one peg spacing swings the gain between 0.6 and 1; 36 whole
        // periods fill the loop, so the swell is continuous at the wrap.
        const double pulse = 0.6 + 0.4 * std::pow(std::sin(M_PI * t / spacing), 2.0);
        return float(hum.process(noise[i]) * pulse);
    });
    track.mix(whirr, 0.0, 0.12);
    Effects::reverb(track, 0.08, 0.3, 0.6, 0.8);
    return folded(track, loop);
}

Track ScrollSounds::danceLoop()
{
    Rng rng(105);
    // Sixteen beats at 128 bpm: four bars, 7.5 s.
    const Loop loop{128.0, 16};
    const double beat = loop.beat();
    // Drums and music are built apart so that only the music is pumped and put through reverb and
    // delay.
    Track drums(loop.seconds());
    Track music(loop.seconds());
    for (int step = 0; step < loop.beats * 4; ++step) {
        const double at = step * beat / 4.0;
        // Sixteenth steps: a kick on every beat, clap and snare on the second and fourth beats of
        // each bar, a longer hat on each off beat and short ones elsewhere.
        if (step % 4 == 0)
            drums.mix(Percussion::kick(rng, 1.0, 1.0), at, 1.0);
        if (step % 8 == 4) {
            drums.mix(Percussion::clap(rng, 0.85), at, 0.8, -0.05);
            drums.mix(Percussion::snare(rng, 0.5, 1.1, 0.8), at, 0.4);
        }
        if (step % 4 == 2)
            drums.mix(Percussion::hiHat(rng, 0.55, 0.09), at, 0.55, 0.25);
        else
            drums.mix(Percussion::hiHat(rng, step % 2 == 0 ? 0.3 : 0.2, 0.025), at, 0.5, 0.3);
    }
    // F, C, D minor, B flat: a bar each.
    const char *chords[4] = {"A3+C4+F4", "G3+C4+E4", "A3+D4+F4", "Bb3+D4+F4"};
    const char *roots[4] = {"F2", "C2", "D2", "Bb1"};
    // Stab positions in sixteenths within the bar.
    const int stabs[6] = {0, 3, 6, 8, 11, 14};
    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = loop.at(bar * 4);
        for (int stab : stabs) {
            // One supersaw per chord note, each placed at its own random pan.
            for (double frequency : Score::chord(chords[bar]))
                music.mix(Voices::supersaw(rng, frequency, beat * 0.35, 0.8, 2600.0),
                          barStart + stab * beat / 4.0, 0.3, rng.range(-0.3, 0.3));
        }
        const double root = Score::frequency(roots[bar]);
        for (int step : {2, 6, 7, 10, 14, 15}) {
            // Steps 7 and 15 jump the root an octave, shorter and quieter.
            const bool up = step == 7 || step == 15;
            music.mix(Voices::synthBass(root * (up ? 2.0 : 1.0), beat * (up ? 0.2 : 0.4), 0.9),
                      barStart + step * beat / 4.0, up ? 0.45 : 0.6);
        }
    }
    // The four lines last 4 beats each, 16 in all, exactly one loop.
    const auto hook = Score::parse("A5:.5 r:.25 A5:.25 C6:.5 A5:.5 G5:.75 F5:.75 G5:.5 "
                                   "G5:.5 r:.25 G5:.25 C6:.5 G5:.5 E5:1 r:1 "
                                   "F5:.5 r:.25 F5:.25 A5:.5 D6:.5 C6:.75 A5:.75 G5:.5 "
                                   "F5:.5 G5:.5 A5:.5 Bb5:.5 A5:1 G5:1");
    // The hook doubled an octave lower on a plucked voice, left of centre.
    Score::play(
        music, Score::transposed(hook, -12), loop.bpm, 0.0,
        [&](double f, double s, double v) { return Voices::pluck(rng, f, s, v, 0.9, 1.2); }, 0.55,
        -0.15);
    // The glockenspiel ignores the held length and plays at written pitch, right of centre.
    Score::play(
        music, hook, loop.bpm, 0.0,
        [&](double f, double, double v) { return Voices::glockenspiel(f, v); }, 0.22, 0.2);
    // Pumped before reverb and delay, so the effect tails are not ducked.
    pump(music, beat, 0.45);
    Effects::reverb(music, 0.18, 0.6, 0.4, 2.0);
    Effects::pingPong(music, beat * 0.75, 0.3, 0.15, 2.0);
    Track track(loop.seconds());
    track.mix(drums, 0.0, 1.0);
    track.mix(music, 0.0, 1.0);
    return folded(track, loop);
}

Track ScrollSounds::marimbaLoop()
{
    Rng rng(106);
    const Loop loop{120.0, 16};
    const double beat = loop.beat();
    const double step = beat / 4.0;
    Track track(loop.seconds());
    // G, E minor, C, D.
    const char *chords[4] = {"G3+B3+D4", "G3+B3+E4", "G3+C4+E4", "F#3+A3+D4"};
    const char *roots[4] = {"G2", "E2", "C2", "D2"};
    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = loop.at(bar * 4);
        // Strums fall on the off-beat eighths of each bar.
        for (int s : {2, 6, 10, 14}) {
            const Samples strum = Voices::chord(Score::chord(chords[bar]), 0.012, [&](double f) {
                return Voices::pluck(rng, f, beat * 0.3, 0.7, 0.65, 0.8);
            });
            track.mix(strum, barStart + s * step, 0.45, 0.3);
        }
        const double root = Score::frequency(roots[bar]);
        // Root, fifth and octave at sixteenths 0, 6 and 12.
        const double bassNotes[3] = {root, root * 1.5, root * 2.0};
        const int bassSteps[3] = {0, 6, 12};
        for (int k = 0; k < 3; ++k)
            track.mix(Voices::pluck(rng, bassNotes[k], beat * 1.2, 0.9, 0.3, 1.0),
                      barStart + bassSteps[k] * step, 0.8, -0.05);
    }
    // Four lines of 4 beats each, 16 beats, one loop.
    const auto melody = Score::parse("B5:1 A5:.5 G5:.5 D5:1.5 r:.5 "
                                     "E5:.5 G5:.5 B5:.5 D6:1 B5:.5 A5:1 "
                                     "G5:.5 E5:.5 C5:1 E5:.5 G5:1 A5:.5 "
                                     "F#5:1 A5:.5 D6:1.5 r:1");
    // Marimba players roll long notes.
    for (const Note &note : Score::transposed(melody, -12)) {
        if (note.midi < 0)
            continue;
        const double f = Score::frequency(note.midi);
        // A note of a beat or longer is rolled in sixteenths: 1.5 beats gives 6 strokes, the first
        // at 0.9 and the rest at 0.55.
        const int strokes = note.beats >= 1.0 ? int(note.beats * 4.0) : 1;
        for (int k = 0; k < strokes; ++k) {
            const double velocity = k == 0 ? 0.9 : 0.55;
            track.mix(Voices::marimba(rng, f, velocity), loop.at(note.beat) + k * step, 0.7, -0.2);
        }
    }
    // Percussion: shaker, congas, a son clave across two bars, a soft kick.
    const int clave[5] = {0, 6, 12, 20, 24};
    for (int s = 0; s < loop.beats * 4; ++s) {
        const double at = s * step;
        // The shaker is louder on odd sixteenths.
        track.mix(Percussion::shaker(rng, s % 2 == 1 ? 0.55 : 0.3, 0.08), at, 0.3, 0.45);
        const int inBar = s % 16;
        // A high conga at sixteenths 6, 7 and 14 of each bar, a low one at 10 and 15, a kick at 0
        // and 10.
        if (inBar == 6 || inBar == 7 || inBar == 14)
            track.mix(Percussion::tom(rng, 330.0, 0.6, 0.45), at, 0.45, 0.35);
        if (inBar == 10 || inBar == 15)
            track.mix(Percussion::tom(rng, 235.0, 0.7, 0.5), at, 0.45, 0.4);
        if (inBar == 0 || inBar == 10)
            track.mix(Percussion::kick(rng, 0.7, 1.05), at, 0.7);
        if (std::find(std::begin(clave), std::end(clave), s % 32) != std::end(clave))
            track.mix(Percussion::click(rng, 2400.0, 0.6, 2.0), at, 0.35, -0.35);
    }
    Effects::reverb(track, 0.15, 0.55, 0.5, 2.0);
    return folded(track, loop);
}

Track ScrollSounds::pulsingSynth()
{
    Rng rng(107);
    const Loop loop{120.0, 16};
    const double beat = loop.beat();
    const double step = beat / 4.0;
    Track track(loop.seconds());
    const char *roots[4] = {"D2", "D2", "Bb1", "A1"};
    for (int s = 0; s < loop.beats * 4; ++s) {
        const double at = s * step;
        // s / 16 picks the bar, so each root holds for one bar.
        const double root = Score::frequency(roots[s / 16]);
        // The third sixteenth of each beat jumps an octave.
        const double f = s % 4 == 2 ? root * 2.0 : root;
        // The filter opens and closes twice a loop.
        const double sweep = std::pow(std::sin(M_PI * at / (loop.seconds() / 2.0)), 2.0);
        const double velocity = s % 4 == 0 ? 0.95 : 0.7;
        track.mix(Voices::synthBass(f, step * 0.6, velocity, 0.5 + 1.4 * sweep), at, 0.75,
                  s % 2 == 0 ? -0.1 : 0.1);
    }
    // D minor for 8 beats, B flat for 4, then A major for the last 4, ending on beat 16.
    const char *pads[3] = {"D4+F4+A4", "Bb3+D4+F4", "A3+C#4+E4"};
    const double padStarts[3] = {0.0, 8.0, 12.0};
    const double padLengths[3] = {8.0, 4.0, 4.0};
    for (int p = 0; p < 3; ++p) {
        for (double f : Score::chord(pads[p]))
            track.mix(Voices::stringPad(rng, f, padLengths[p] * beat, 0.8), loop.at(padStarts[p]),
                      0.22, rng.range(-0.5, 0.5));
    }
    // Half-beat hats, louder on the off beats, and a kick every second beat.
    for (int half = 0; half < loop.beats * 2; ++half) {
        const double at = half * beat / 2.0;
        track.mix(Percussion::hiHat(rng, half % 2 == 1 ? 0.4 : 0.22, 0.03), at, 0.45, 0.3);
        if (half % 4 == 0)
            track.mix(Percussion::kick(rng, 0.75, 0.95, 1.2), at, 0.7);
    }
    Effects::reverb(track, 0.2, 0.65, 0.4, 2.5);
    return folded(track, loop);
}

Track ScrollSounds::risingArpeggio()
{
    Rng rng(108);
    // Twelve beats are 48 sixteenths: six groups of eight, each two beats long.
    const Loop loop{120.0, 12};
    const double beat = loop.beat();
    const double step = beat / 4.0;
    Track track(loop.seconds());
    // Each half bar climbs a minor-seventh arpeggio and the next starts a tone higher. The
    // notes have no octave of their own, so after six climbs the loop is back where it began
    // and the rise never ends.
    const int shape[8] = {0, 3, 7, 10, 12, 15, 19, 22};
    for (int group = 0; group < 6; ++group) {
        for (int k = 0; k < 8; ++k) {
            // Groups start at 62, 64 up to 72; a seventh would start at 74, twelve above 62.
            const int midi = 62 + group * 2 + shape[k];
            const double velocity = k == 0 ? 1.0 : 0.75;
            track.mix(Voices::shepard(Score::frequency(midi), step * 0.8, velocity),
                      (group * 8 + k) * step, 0.6, k % 2 == 0 ? -0.2 : 0.2);
        }
    }
    for (int half = 0; half < loop.beats * 2; ++half) {
        const double at = half * beat / 2.0;
        track.mix(Percussion::hiHat(rng, half % 2 == 1 ? 0.35 : 0.2, 0.03), at, 0.4, 0.35);
        // A kick on every beat.
        if (half % 2 == 0)
            track.mix(Percussion::kick(rng, 0.6, 0.9, 1.1), at, 0.55);
    }
    Effects::pingPong(track, beat * 0.75, 0.35, 0.25, 2.5);
    Effects::reverb(track, 0.18, 0.6, 0.5, 2.0);
    return folded(track, loop);
}

Track ScrollSounds::heartbeat()
{
    Rng rng(109);
    // At 72 bpm a beat is about 0.83 s and the loop about 6.67 s.
    const Loop loop{72.0, 8};
    const double beat = loop.beat();
    Track track(loop.seconds());
    for (int b = 0; b < loop.beats; ++b) {
        track.mix(Percussion::heartbeat(rng, 1.0), loop.at(b), 1.0);
        // A softer second beat 0.27 s after the first.
        track.mix(Percussion::heartbeat(rng, 0.7), loop.at(b) + 0.27, 0.8);
    }
    // A clock ticks twice a beat.
    for (int half = 0; half < loop.beats * 2; ++half)
        track.mix(Percussion::click(rng, half % 2 == 0 ? 2400.0 : 2000.0, 0.3, 1.5),
                  half * beat / 2.0, 0.35, half % 2 == 0 ? -0.3 : 0.3);
    // A dark drone and a faint high tone that swells once a loop.
    const int frames = loop.frames();
    const double low = fitted(55.0, frames);
    const double fifth = fitted(82.4, frames);
    const double high = fitted(880.0, frames);
    // Two cycles a loop above the high tone, so the two sines beat twice a loop, and both complete
    // whole cycles.
    const double beating = high + 2.0 * Track::rate / double(frames);
    // Oscillator and filter state persists across calls to the generator, which captures them by
    // reference.
    Oscillator sawLow, sawFifth;
    Svf dark;
    const Samples drone = periodic(frames, [&](int i) {
        const double t = double(i) / Track::rate;
        const double body = sawLow.saw(low) + 0.7 * sawFifth.saw(fifth);
        // sin² over the whole loop: silent at its start and end, loudest halfway.
        const double swell = std::pow(std::sin(M_PI * t / loop.seconds()), 2.0);
        const double shimmer = std::sin(2.0 * M_PI * high * t) + std::sin(2.0 * M_PI * beating * t);
        return float(dark.lowPass(float(body), 260.0, 0.8) * 0.5 + 0.08 * swell * shimmer);
    });
    track.mix(drone, 0.0, 0.35);
    Effects::reverb(track, 0.15, 0.6, 0.5, 2.0);
    return folded(track, loop);
}

Track ScrollSounds::shakerGroove()
{
    Rng rng(110);
    const Loop loop{100.0, 8};
    const double beat = loop.beat();
    const double step = beat / 4.0;
    Track track(loop.seconds());
    const double shakes[4] = {0.5, 0.3, 0.85, 0.35};
    // Positions in sixteenths across the whole 32-sixteenth loop, so no modulo is needed.
    const int high[7] = {2, 3, 10, 18, 19, 26, 30};
    const int low[5] = {6, 14, 22, 24, 27};
    const int kicks[4] = {0, 11, 16, 27};
    for (int s = 0; s < loop.beats * 4; ++s) {
        const double at = s * step;
        track.mix(Percussion::shaker(rng, shakes[s % 4] + rng.range(-0.05, 0.05), 0.1),
                  at + rng.range(0.0, 0.003), 0.6, s % 2 == 0 ? 0.3 : 0.4);
        if (std::find(std::begin(high), std::end(high), s) != std::end(high))
            track.mix(Percussion::tom(rng, 420.0, 0.75, 0.28), at, 0.5, -0.35);
        if (std::find(std::begin(low), std::end(low), s) != std::end(low))
            track.mix(Percussion::tom(rng, 300.0, 0.8, 0.32), at, 0.5, -0.25);
        if (std::find(std::begin(kicks), std::end(kicks), s) != std::end(kicks))
            track.mix(Percussion::kick(rng, 0.75, 1.0), at, 0.7);
    }
    // Nine notes lasting 8 beats in all, one loop.
    const auto bass = Score::parse("E2:1.5 E2:.5 G2:1 A2:1 Bb2:.75 A2:.75 G2:.5 E2:1 D2:1");
    Score::play(
        track, bass, loop.bpm, 0.0,
        [&](double f, double s, double v) { return Voices::pluck(rng, f, s, v, 0.35, 1.2); }, 0.9,
        -0.05, 0.9);
    Effects::reverb(track, 0.12, 0.5, 0.5, 1.5);
    return folded(track, loop);
}

Track ScrollSounds::timpaniRoll()
{
    Rng rng(111);
    // 90 bpm gives a 0.667 s beat and a 2.667 s bar: two bars per loop.
    const Loop loop{90.0, 8};
    const double beat = loop.beat();
    const double bar = 4.0 * beat;
    Track track(loop.seconds());
    // 32nd-note strokes, 64 in all.
    const double stroke = beat / 8.0;
    const double g2 = Score::frequency("G2");
    for (int i = 0; i < loop.beats * 8; ++i) {
        const double at = i * stroke;
        // The roll swells towards each bar line.
        const double phase = std::fmod(at, bar) / bar;
        const double velocity =
            std::clamp(0.45 + 0.3 * phase * phase + rng.range(-0.05, 0.05), 0.2, 1.0);
        track.mix(Percussion::timpani(rng, g2 * rng.range(0.998, 1.002), velocity),
                  at + rng.range(0.0, 0.003), 1.0, i % 2 == 0 ? -0.15 : 0.15);
    }
    for (int b = 0; b < loop.beats; b += 4) {
        // Beats 0 and 4, the two bar lines, get a D2 stroke and a big drum together.
        track.mix(Percussion::timpani(rng, Score::frequency("D2"), 1.0), loop.at(b), 1.2, 0.2);
        track.mix(Percussion::bigDrum(rng, 55.0, 0.9), loop.at(b), 0.8);
    }
    // A suspended cymbal rolled with soft mallets, rising into each bar line, and low strings
    // trembling underneath.
    const int frames = loop.frames();
    const Samples noise = periodicNoise(rng, frames);
    Biquad wash(Biquad::Kind::HighPass, 4500.0);
    Biquad sheen(Biquad::Kind::LowPass, 11000.0);
    const double low = fitted(49.0, frames);
    const double octave = fitted(98.0, frames);
    // sin² of π f t repeats f times a second, so the fitted value keeps the tremble in whole
    // cycles per loop.
    const double tremolo = fitted(9.0, frames);
    Oscillator saw1, saw2;
    Svf strings;
    const Samples sustained = periodic(frames, [&](int i) {
        const double t = double(i) / Track::rate;
        const double phase = std::fmod(t, bar) / bar;
        const double rise =
            phase < 0.97 ? std::pow(phase, 2.5) : (1.0 - phase) / 0.03 * std::pow(0.97, 2.5);
        // Highpass at 4500 Hz then lowpass at 11000 Hz keep a band of noise for the cymbal.
        const double cymbal = sheen.process(wash.process(noise[i])) * rise;
        const double body = strings.lowPass(saw1.saw(low) + saw2.saw(octave), 420.0, 0.7);
        const double tremble = 0.65 + 0.35 * std::pow(std::sin(M_PI * tremolo * t), 2.0);
        return float(0.25 * cymbal + 0.35 * body * tremble);
    });
    track.mix(sustained, 0.0, 0.6);
    Effects::reverb(track, 0.22, 0.7, 0.45, 2.5);
    return folded(track, loop);
}
