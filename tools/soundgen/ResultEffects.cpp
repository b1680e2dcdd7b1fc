/*
 * Builds finished event sounds, each a Track made from its own Rng with a fixed seed. Each builder
 * mixes Percussion hits, Voices notes and the local helpers into the track at offsets in seconds,
 * then runs reverb and sometimes other Effects over the whole track. All random choices in one
 * sound come from its generator in call order, so inserting or reordering a mix call changes every
 * later draw. Wander supplies slow random levels, riser and cheerWhistle make single layers, and
 * addClappers scatters many handClap hits.
 */
#include "ResultEffects.h"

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

namespace {

// Seconds per frame.
constexpr double dt = 1.0 / Track::rate;

// A value that wanders smoothly between 0 and 1, for flickering and swelling.
class Wander {
public:
    // A one-pole coefficient. Each frame the value moves this fraction of the way to its target.
    Wander(Rng &rng, double seconds) : m_rng(rng), m_coefficient(1.0 - std::exp(-dt / seconds))
    {
        m_target = m_value = rng.uniform();
    }
    double next()
    {
        // A new target is picked with a chance of four times the coefficient per frame, which is
        // roughly every quarter of `seconds` on average.
        if (m_rng.chance(m_coefficient * 4.0))
            m_target = m_rng.uniform();
        // The value starts and aims at draws from rng.uniform(), so it stays within their range.
        m_value += (m_target - m_value) * m_coefficient;
        return m_value;
    }

private:
    Rng &m_rng;
    double m_coefficient;
    double m_target;
    double m_value;
};

// Noise sweeping up through a band-pass filter, with a saw rising an octave beneath it.
Samples riser(Rng &rng, double seconds, double fromHz)
{
    const int n = Track::frames(seconds);
    Samples out(n);
    Svf filter;
    Oscillator saw1, saw2(0.5);
    Svf sawFilter;
    for (int i = 0; i < n; ++i) {
        const double x = double(i) / n;
        // The band-pass sweeps exponentially from 400 Hz to 9 kHz, passing √(400 × 9000) ≈ 1897 Hz
        // halfway through.
        const double cutoff = 400.0 * std::pow(9000.0 / 400.0, x);
        const double noise = filter.bandPass(float(rng.bipolar()), cutoff, 2.0);
        // The saw rises one octave over the riser, for example from 110 Hz to 220 Hz.
        const double pitch = fromHz * std::pow(2.0, x);
        // The second saw is detuned by 0.6% and starts half a cycle apart, giving a slow beating.
        const double tone = saw1.saw(pitch) + saw2.saw(pitch * 1.006);
        const double toned = sawFilter.lowPass(float(tone), 300.0 + 5000.0 * x * x, 1.5);
        // The x² swell keeps the start nearly silent and brings most of the energy at the end.
        out[i] = float((noise * 1.4 + 0.25 * toned) * x * x);
    }
    return out;
}

// A whistle of delight from the audience: up, and falling away.
Samples cheerWhistle(double seconds)
{
    const int n = Track::frames(seconds);
    Samples out(n);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double x = double(i) / n;
        // The pitch rises from 1900 Hz to 2800 Hz by x = 0.625, then sags by 500 Hz per unit of x
        // after 0.6, ending at 2600 Hz.
        const double frequency = 1900.0 + 900.0 * std::sin(M_PI * std::min(x * 1.6, 1.0) * 0.5) -
                                 500.0 * std::max(0.0, x - 0.6);
        phase += 2.0 * M_PI * frequency * dt;
        // sin²(πx) is zero at both ends, so the whistle needs no separate fade.
        const double level = std::sin(M_PI * x);
        out[i] = float(std::sin(phase) * level * level);
    }
    return out;
}

void addClappers(Track &track, Rng &rng, int count, double from, double to, double level)
{
    for (int c = 0; c < count; ++c) {
        // Each clapper draws a fixed rate (3.3–5.2 claps per second), tone, loudness and pan, so
        // the crowd is made of distinct people.
        const double rate = rng.range(3.3, 5.2);
        const double tone = rng.range(0.8, 1.25);
        const double loudness = rng.range(0.35, 1.0);
        const double pan = rng.range(-0.9, 0.9);
        const double start = from + rng.range(0.0, 0.35);
        // Each clapper stops 0.2–2.2 s before `to`, so the applause thins out instead of cutting
        // off.
        const double stop = to - rng.range(0.2, 2.2);
        // Each gap is 1/rate with about 7% Gaussian jitter, so no two clappers stay in step.
        for (double t = start; t < stop; t += (1.0 / rate) * (1.0 + 0.07 * rng.gauss())) {
            // People clap more softly as they are about to stop.
            const double tiring = std::min(1.0, (stop - t) / 1.2);
            const double velocity = loudness * rng.range(0.75, 1.0) * (0.35 + 0.65 * tiring);
            track.mix(Percussion::handClap(rng, velocity, tone), t, level, pan);
        }
    }
}

} // namespace

Track ResultEffects::result()
{
    Rng rng(201);
    Track track(3.5);
    // A quick sparkle up two octaves lands on the ding and a held major chord.
    const char *sparkle[7] = {"C5", "E5", "G5", "C6", "E6", "G6", "C7"};
    // Seven notes 35 ms apart, panned from -0.6 to +0.6, rising in velocity; the last starts at
    // 0.21 s, just before the landing.
    for (int k = 0; k < 7; ++k)
        track.mix(Voices::glockenspiel(Score::frequency(sparkle[k]), 0.5 + 0.07 * k), k * 0.035,
                  0.35, -0.6 + 0.2 * k);
    const double land = 0.25;
    track.mix(Voices::bell(Score::frequency("C6"), 1.0, 3.0), land, 0.8, -0.1);
    track.mix(Voices::bell(Score::frequency("G6"), 0.6, 2.5), land + 0.004, 0.45, 0.15);
    // Each chord note gets its own random pan in ±0.3, which widens the chord.
    for (double f : Score::chord("C4+E4+G4+C5"))
        track.mix(Voices::electricPiano(f, 1.8, 0.8), land, 0.35, rng.range(-0.3, 0.3));
    track.mix(Percussion::cymbal(rng, 0.4, 1.0, 1.2), land, 0.25, 0.3);
    Effects::reverb(track, 0.25, 0.7, 0.4, 2.0);
    return track;
}

Track ResultEffects::applause()
{
    Rng rng(202);
    const double length = 6.0;
    Track track(length);
    // 36 clappers over the six seconds.
    addClappers(track, rng, 36, 0.0, length, 0.5);
    // The hall's wash of distant hands.
    Samples bed = Percussion::noise(rng, length);
    Effects::bandPass(bed, 1700.0, 0.6);
    Wander swell(rng, 0.3);
    for (size_t i = 0; i < bed.size(); ++i) {
        const double t = i * dt;
        // The bed fades in over 0.5 s, holds until 3.5 s, then decays with a 1 s time constant.
        const double shape = std::min(1.0, t / 0.5) * (t > 3.5 ? std::exp(-(t - 3.5) / 1.0) : 1.0);
        // swell keeps the bed between 75% and 100% of its shape.
        bed[i] *= float(shape * (0.75 + 0.25 * swell.next()));
    }
    track.mix(bed, 0.0, 0.35);
    track.mix(cheerWhistle(0.55), 0.9, 0.12, -0.5);
    track.mix(cheerWhistle(0.45), 2.3, 0.09, 0.6);
    Effects::reverb(track, 0.2, 0.8, 0.5, 1.5);
    return track;
}

Track ResultEffects::gongs()
{
    Rng rng(203);
    Track track(8.0);
    // A small gong, a larger one, then the great gong.
    track.mix(Percussion::gong(rng, 330.0, 0.8, 3.5, 0.3), 0.0, 0.5, -0.45);
    track.mix(Percussion::gong(rng, 196.0, 0.9, 4.5, 0.6), 0.55, 0.6, 0.45);
    // The great gong at 72 Hz has the largest bloom and the longest ring.
    track.mix(Percussion::gong(rng, 72.0, 1.0, 7.0, 1.5), 1.15, 1.0, 0.0);
    Effects::reverb(track, 0.25, 0.85, 0.4, 2.5);
    return track;
}

Track ResultEffects::drumHit()
{
    Rng rng(204);
    Track track(4.0);
    const double hit = 0.62;
    // Fifteen snare strokes spread over 0.62 s (about 41 ms apart) build up to the hit. Velocity
    // rises as x², from 0.25 to about 0.82 on the last stroke.
    const int strokes = 15;
    for (int i = 0; i < strokes; ++i) {
        const double x = double(i) / strokes;
        track.mix(Percussion::snare(rng, 0.25 + 0.65 * x * x, 1.0, 0.9), i * hit / strokes, 1.0,
                  i % 2 == 0 ? -0.15 : 0.15);
    }
    track.mix(Percussion::kick(rng, 1.0, 0.9, 1.4), hit, 1.0);
    track.mix(Percussion::tom(rng, 98.0, 1.0, 1.5), hit, 0.8, 0.2);
    track.mix(Percussion::snare(rng, 1.0, 1.0, 1.3), hit, 0.9);
    track.mix(Percussion::timpani(rng, Score::frequency("G2"), 1.0), hit, 0.6);
    track.mix(Percussion::cymbal(rng, 1.0, 1.3), hit, 0.75, -0.3);
    track.mix(Percussion::cymbal(rng, 0.8, 1.1, 0.9), hit + 0.004, 0.5, 0.35);
    Effects::reverb(track, 0.2, 0.65, 0.45, 2.0);
    return track;
}

Track ResultEffects::explosion()
{
    Rng rng(205);
    Track track(5.0);
    // The crack, the boom, and debris falling.
    Samples crack = Percussion::noise(rng, 0.25);
    Effects::highPass(crack, 250.0);
    for (size_t i = 0; i < crack.size(); ++i)
        crack[i] *= float(std::exp(-double(i) * dt / 0.035));
    track.mix(crack, 0.0, 0.9);
    track.mix(Percussion::boom(rng, 4.5), 0.0, 1.0);
    // The blast's body: a wide roar that darkens as it fades.
    Samples blast = Percussion::noise(rng, 3.0);
    Svf blastFilter;
    for (size_t i = 0; i < blast.size(); ++i) {
        const double t = i * dt;
        // The cutoff starts at 3300 Hz and closes toward 300 Hz, while a 4 ms ramp avoids a step
        // at the start.
        blast[i] = blastFilter.lowPass(blast[i], 300.0 + 3000.0 * std::exp(-t / 0.25), 0.7) *
                   float(std::exp(-t / 0.6) * std::min(1.0, t / 0.004));
    }
    track.mix(blast, 0.0, 0.8, -0.1);
    for (int k = 0; k < 120; ++k) {
        // Raising the uniform draw to the power 1.8 bunches the debris toward 0.15 s, spread up to
        // 2.95 s.
        const double t = 0.15 + 2.8 * std::pow(rng.uniform(), 1.8);
        // Later debris is softer, with a 1.2 s time constant from 0.15 s.
        const double fade = std::exp(-(t - 0.15) / 1.2);
        track.mix(Percussion::crackle(rng, 0.8 * fade * rng.range(0.3, 1.0)), t, 0.8,
                  rng.range(-0.8, 0.8));
    }
    Effects::reverb(track, 0.3, 0.9, 0.6, 2.5);
    return track;
}

Track ResultEffects::tribalDrums()
{
    Rng rng(206);
    const double bpm = 124.0;
    // One step is a sixteenth note, 60 / 124 / 4 ≈ 0.121 s.
    const double step = 60.0 / bpm / 4.0;
    Track track(6.0);
    // Two bars of interlocking drums, then three hits together.
    const int low[9] = {0, 6, 8, 14, 16, 22, 24, 27, 30};
    const int middle[6] = {3, 10, 12, 19, 26, 28};
    const int high[10] = {2, 4, 7, 11, 15, 18, 20, 23, 29, 31};
    auto has = [](const int *list, int count, int value) {
        return std::find(list, list + count, value) != list + count;
    };
    for (int s = 0; s < 32; ++s) {
        // Each step lands up to 4 ms late, so the drums do not sound machine-tight.
        const double at = s * step + rng.range(0.0, 0.004);
        if (has(low, 9, s))
            track.mix(Percussion::bigDrum(rng, 62.0, s % 8 == 0 ? 1.0 : 0.8), at, 1.0, -0.1);
        if (has(middle, 6, s))
            track.mix(Percussion::tom(rng, 130.0, 0.85, 1.1), at, 0.75, 0.3);
        if (has(high, 10, s)) {
            track.mix(Percussion::tom(rng, 262.0, 0.6 + 0.2 * rng.uniform(), 0.4), at, 0.7, -0.4);
            track.mix(Percussion::click(rng, 900.0, 0.5, 2.0), at, 0.25, -0.4);
        }
        if (s % 2 == 0)
            track.mix(Percussion::shaker(rng, s % 4 == 2 ? 0.6 : 0.35, 0.12), at, 0.3, 0.5);
        if (s % 4 == 1)
            track.mix(Percussion::click(rng, 1100.0, 0.5, 1.5), at, 0.25, 0.45);
    }
    const double ending = 32 * step;
    for (int k = 0; k < 3; ++k) {
        // The three closing hits fall one beat (four steps) apart after the two bars.
        const double at = ending + k * 4 * step;
        const double velocity = k == 2 ? 1.0 : 0.85;
        track.mix(Percussion::bigDrum(rng, 58.0, velocity), at, 1.1);
        track.mix(Percussion::tom(rng, 130.0, velocity, 1.4), at, 0.8, 0.3);
        track.mix(Percussion::tom(rng, 262.0, velocity, 0.6), at, 0.6, -0.4);
    }
    Effects::reverb(track, 0.22, 0.75, 0.5, 2.0);
    return track;
}

Track ResultEffects::fire()
{
    Rng rng(207);
    const double length = 6.5;
    const int n = Track::frames(length);
    Track track(length);
    // The envelope fades in over 0.5 s and out over the last 1.5 s.
    auto envelope = [&](double t) {
        return std::min(1.0, t / 0.5) * std::min(1.0, (length - t) / 1.5);
    };
    // The roar of the flames and their hiss, flickering.
    Svf roarFilter;
    Biquad hissFilter(Biquad::Kind::HighPass, 3000.0);
    Wander flicker(rng, 0.08);
    Wander draught(rng, 0.5);
    Samples bed(n);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const double gust = draught.next();
        // The roar's low-pass moves between 250 Hz and 750 Hz with draught, and the same gust also
        // raises its level.
        const double roar = roarFilter.lowPass(float(rng.bipolar()), 250.0 + 500.0 * gust, 0.7);
        const double hiss = hissFilter.process(float(rng.bipolar()));
        bed[i] =
            float((1.6 * roar * (0.5 + 0.5 * gust) + 0.08 * hiss * flicker.next()) * envelope(t));
    }
    track.mix(bed, 0.0, 0.6);
    // Crackles come in clusters; a few pop loudly.
    double t = 0.05;
    while (t < length - 0.1) {
        // The product of two slow sines keeps busy between 0 and 1, so the rate varies between 25
        // and 95 crackles per second.
        const double busy = 0.5 + 0.5 * std::sin(2.0 * M_PI * 0.37 * t + 1.0) *
                                      std::sin(2.0 * M_PI * 0.23 * t + 0.3);
        const double rate = 25.0 + 70.0 * busy * busy;
        // Exponential gaps give random, Poisson-like arrivals at the current rate; 1 - u keeps the
        // log argument positive when u is 0.
        t += -std::log(1.0 - rng.uniform()) / rate;
        // Cubing the uniform draw makes most crackles soft and only a few loud.
        const double velocity = (0.05 + 0.9 * std::pow(rng.uniform(), 3.0)) * envelope(t);
        track.mix(Percussion::crackle(rng, velocity), t, 0.9, rng.range(-0.7, 0.7));
    }
    // Heard across a room, the sharpest clicks lose their top.
    Effects::lowPass(track, 9000.0);
    Effects::reverb(track, 0.1, 0.4, 0.5, 1.0);
    return track;
}

Track ResultEffects::gongsAndDrums()
{
    Rng rng(208);
    Track track(9.0);
    // The great drum starts slowly and quickens into a roll.
    double t = 0.0;
    double gap = 0.42;
    // Each gap is 14% shorter than the last, starting at 0.42 s. This gives 12 hits before the gap
    // falls to 0.075 s, with velocity rising from 0.6 to about 0.99.
    while (gap > 0.075) {
        track.mix(Percussion::bigDrum(rng, 82.0, std::min(1.0, 0.6 + 0.4 * (0.42 - gap) / 0.35)), t,
                  1.0, -0.1);
        t += gap;
        gap *= 0.86;
    }
    const double rollEnd = t + 0.45;
    // The roll then hits every 60 ms for 0.45 s (about eight hits), with velocity climbing from
    // 0.6 toward 1.
    for (int k = 0; t < rollEnd; ++k, t += 0.06)
        track.mix(Percussion::bigDrum(rng, 82.0, 0.6 + 0.4 * (t - rollEnd + 0.45) / 0.45), t, 0.9,
                  k % 2 == 0 ? -0.15 : 0.05);
    // Then the band: drum, cymbals and the small gong in a pattern.
    const double start = t + 0.05;
    track.mix(Percussion::chokedCymbal(rng, 1.0, 0.6), start, 0.8, 0.3);
    track.mix(Percussion::handGong(rng, 180.0, 1.0, -0.08), start, 0.7, -0.3);
    // One step is an eighth note at 132 bpm, about 0.227 s.
    const double step = 60.0 / 132.0 / 2.0;
    const int drum[10] = {0, 2, 3, 4, 6, 8, 10, 11, 12, 14};
    const int cymbals[4] = {2, 6, 10, 14};
    const int smallGong[6] = {1, 3, 5, 9, 11, 13};
    auto has = [](const int *list, int count, int value) {
        return std::find(list, list + count, value) != list + count;
    };
    for (int s = 0; s < 16; ++s) {
        const double at = start + s * step;
        if (has(drum, 10, s))
            track.mix(Percussion::bigDrum(rng, 95.0, s % 4 == 0 ? 1.0 : 0.7), at, 0.9, -0.1);
        if (has(cymbals, 4, s))
            track.mix(Percussion::chokedCymbal(rng, 0.8, 0.25), at, 0.6, 0.35);
        if (has(smallGong, 6, s))
            track.mix(Percussion::handGong(rng, 740.0, 0.7, 0.12), at, 0.45, -0.4);
    }
    // All together, and the great gong rings out.
    const double finale = start + 16 * step;
    track.mix(Percussion::bigDrum(rng, 78.0, 1.0), finale, 1.1);
    track.mix(Percussion::cymbal(rng, 1.0, 1.4, 0.9), finale, 0.6, 0.3);
    track.mix(Percussion::gong(rng, 85.0, 1.0, 4.5, 1.2), finale, 0.9, -0.1);
    Effects::reverb(track, 0.2, 0.75, 0.45, 2.0);
    return track;
}

Track ResultEffects::djDrop()
{
    Rng rng(209);
    const double bpm = 128.0;
    const double beat = 60.0 / bpm;
    Track drums(7.5);
    Track music(7.5);
    const double root = Score::frequency("A1");
    // Per beat, groove places a kick, an off-beat hat and bass, and a clap on every odd beat. full
    // adds the sub bass on the beat and a brighter bass setting.
    auto groove = [&](int fromBeat, int toBeat, bool full) {
        for (int b = fromBeat; b < toBeat; ++b) {
            const double at = b * beat;
            drums.mix(Percussion::kick(rng, 1.0, 1.0), at, 1.0);
            drums.mix(Percussion::hiHat(rng, 0.6, 0.1), at + beat / 2.0, 0.5, 0.25);
            if (b % 2 == 1)
                drums.mix(Percussion::clap(rng, 0.9), at, 0.8);
            music.mix(Voices::synthBass(root * 2.0, beat * 0.4, 0.9, full ? 1.3 : 0.8),
                      at + beat / 2.0, 0.6);
            if (full)
                music.mix(Voices::subBass(root, beat * 0.45, 1.0), at, 0.7);
        }
    };
    // A bar of beat, a bar rising, the drop, and a last stab.
    groove(0, 4, false);
    const double riseAt = 4 * beat;
    // The riser spans the four beats from beat 4 up to the drop.
    music.mix(riser(rng, 4 * beat, 110.0), riseAt, 0.55);
    for (int b = 4; b < 7; ++b)
        drums.mix(Percussion::kick(rng, 0.9, 1.0), b * beat, 0.9);
    // The snare build plays 2, 2, 4 and 8 hits per beat (16 in all). x rises from 0 to about 0.97,
    // raising both velocity and tuning.
    const int divisions[4] = {2, 2, 4, 8};
    for (int b = 0; b < 4; ++b) {
        for (int k = 0; k < divisions[b]; ++k) {
            const double x = (b + double(k) / divisions[b]) / 4.0;
            drums.mix(Percussion::snare(rng, 0.35 + 0.6 * x, 1.0 + 0.3 * x, 0.8),
                      riseAt + (b + double(k) / divisions[b]) * beat, 0.8, k % 2 == 0 ? -0.1 : 0.1);
        }
    }
    // The drop lands on beat 8, which is 8 * 60 / 128 = 3.75 s.
    const double drop = 8 * beat;
    drums.mix(Percussion::cymbal(rng, 1.0, 1.5), drop, 0.7, -0.25);
    for (double f : Score::chord("A3+C4+E4+A4"))
        music.mix(Voices::supersaw(rng, f, beat * 0.75, 1.0, 4000.0), drop, 0.4,
                  rng.range(-0.4, 0.4));
    groove(8, 12, true);
    for (int b = 8; b < 12; ++b) {
        // For the last two beats of the drop, the stabs change to a different chord.
        for (double f : Score::chord(b < 10 ? "A3+C4+E4" : "G3+C4+E4"))
            music.mix(Voices::supersaw(rng, f, beat * 0.3, 0.8, 3000.0), (b + 0.5) * beat, 0.3,
                      rng.range(-0.4, 0.4));
    }
    const double last = 12 * beat;
    drums.mix(Percussion::kick(rng, 1.0, 0.95, 1.5), last, 1.0);
    drums.mix(Percussion::cymbal(rng, 1.0, 1.8), last, 0.7, 0.25);
    for (double f : Score::chord("A3+C4+E4+A4"))
        music.mix(Voices::supersaw(rng, f, beat * 1.5, 1.0, 3500.0), last, 0.4,
                  rng.range(-0.4, 0.4));
    music.mix(Voices::subBass(root, beat * 1.5, 1.0), last, 0.8);
    // Reverb and ping-pong delay run on the music only; the drums are kept in their own track so
    // they stay dry.
    Effects::reverb(music, 0.2, 0.7, 0.4, 2.0);
    Effects::pingPong(music, beat * 0.75, 0.3, 0.18, 2.0);
    Track track;
    track.mix(drums, 0.0);
    track.mix(music, 0.0);
    return track;
}
