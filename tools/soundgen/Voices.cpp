/*
 * Synthesises single pitched notes as mono Samples. Each voice runs a per-sample loop over time t
 * = i·dt that combines oscillators, filters and envelopes, and most then rescale the result with
 * normalisePeak so that velocity sets the peak. The sustained voices size their buffers to the
 * held time plus their own release, so the tail is included. The anonymous helpers supply envelope
 * shapes and the additive partials engine shared by the struck voices, and chord mixes several
 * notes through a Track.
 */
#include "Voices.h"

#include "Biquad.h"
#include "Decay.h"
#include "Oscillator.h"
#include "Svf.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double dt = 1.0 / Track::rate;

// Exponential fall that reaches 1/e after `seconds`. It serves both as an envelope and for short
// pitch and brightness transients.
double decay(double t, double seconds)
{
    return std::exp(-t / seconds);
}

// Attack, decay to sustain, hold until `held`, then release; smooth at both ends.
double adsr(double t, double held, double attack, double decaySeconds, double sustain,
            double release)
{
    // Pre-release level: a quarter-sine rise to 1 over `attack`, then an exponential glide from 1
    // towards `sustain`. The two pieces meet at 1 when time equals attack.
    auto level = [&](double time) {
        if (time < attack)
            return std::sin(0.5 * M_PI * time / attack);
        return sustain + (1.0 - sustain) * std::exp(-(time - attack) / decaySeconds);
    };
    if (t < held)
        return level(t);
    // Release starts from whatever level was reached at `held`, so a note cut off during its
    // attack releases from below 1.
    const double x = (t - held) / release;
    if (x >= 1.0)
        return 0.0;
    // exp(-4x)·(1−x) falls smoothly and reaches exactly zero at x = 1. For example, halfway
    // through the release it keeps exp(-2)·0.5 ≈ 0.068 of the held level.
    return level(held) * std::exp(-4.0 * x) * (1.0 - x);
}

double smoothStep(double edge0, double edge1, double x)
{
    // Hermite smoothstep: 0 before edge0, 1 after edge1, and 0.5 at the midpoint. The voices use
    // it to fade vibrato in after the onset.
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Sums sine partials (ratio, level, decay in seconds) with a short soft onset.
Samples partials(double frequency, double velocity, double seconds, const double *ratios,
                 const double *levels, const double *decays, int count, double onsetSeconds)
{
    const int n = Track::frames(seconds);
    Samples out(n, 0.0f);
    // Each partial gets its own oscillator and decay, and all partials are summed into the same
    // buffer.
    for (int p = 0; p < count; ++p) {
        const double f = frequency * ratios[p];
        // Partials above 0.45 of the rate (about 19.8 kHz) are skipped rather than allowed to
        // alias.
        if (f > Track::rate * 0.45)
            continue;
        Oscillator mode;
        Decay fall(decays[p], levels[p]);
        for (int i = 0; i < n; ++i)
            out[i] += float(mode.sine(f) * fall.next());
    }
    // A linear ramp over the onset. max(1, …) keeps the division defined when the onset rounds to
    // zero frames.
    const int rise = std::max(1, Track::frames(onsetSeconds));
    for (int i = 0; i < std::min(rise, n); ++i)
        out[i] *= float(double(i) / rise);
    // The tail fade is a fifth of the note, capped at 0.2 s: 2 s gives 0.2 s and 0.5 s gives 0.1
    // s.
    fadeTail(out, std::min(0.2, seconds * 0.2));
    // The peak, not the partial levels, sets the loudness, so the levels only fix the balance
    // between partials.
    normalisePeak(out, velocity);
    return out;
}

} // namespace

Samples Voices::brass(Rng &rng, double frequency, double seconds, double velocity,
                      double brightness, double spreadCents)
{
    const double release = 0.12;
    const int n = Track::frames(seconds + release);
    Samples out(n);
    // A positive spread gives three players at −spread, 0 and +spread cents, each jittered by up
    // to ±1.5 cents. Otherwise there is a single untuned player.
    const int players = spreadCents > 0.0 ? 3 : 1;
    std::vector<Oscillator> oscillators;
    std::vector<double> detunes;
    for (int p = 0; p < players; ++p) {
        oscillators.emplace_back(rng.uniform());
        const double cents = players == 1 ? 0.0 : (p - 1) * spreadCents + rng.range(-1.5, 1.5);
        // Converts cents to a frequency ratio: 7 cents gives 2^(7/1200) ≈ 1.0040.
        detunes.push_back(std::pow(2.0, cents / 1200.0));
    }
    const double vibratoRate = rng.range(5.0, 5.8);
    Svf filter;
    Biquad breath(Biquad::Kind::BandPass, frequency * 2.0, 2.0);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        // Pitch starts 1.5% flat and recovers with a 35 ms time constant.
        const double scoop = 1.0 - 0.015 * decay(t, 0.035);
        const double vibrato =
            1.0 + 0.0045 * smoothStep(0.2, 0.6, t) * std::sin(2.0 * M_PI * vibratoRate * t);
        const double f = frequency * scoop * vibrato;
        double sum = 0.0;
        for (int p = 0; p < players; ++p)
            sum += oscillators[p].saw(f * detunes[p]);
        sum /= players;
        const double envelope = adsr(t, seconds, 0.03, 0.12, 0.8, release);
        // The bell opens with the breath: brighter at the attack and when played loud.
        const double blare = 1.0 + 0.6 * decay(t, 0.08);
        // The cutoff follows the envelope. For example, at 440 Hz with brightness 1, velocity 1, a
        // full envelope and no blare, it is 440·(1.5+7) ≈ 3.7 kHz; with a silent envelope it rests
        // at 1.5× the pitch.
        const double cutoff =
            frequency * brightness * (1.5 + (2.0 + 5.0 * velocity) * envelope * blare);
        // The cutoff is capped at 14 kHz here, and Svf clamps it again to 0.45 of the rate.
        double value = filter.lowPass(float(sum), std::min(cutoff, 14000.0), 0.9);
        value += 0.05 * breath.process(float(rng.bipolar())) * envelope;
        // tanh is applied after the envelope, so only the loud part of the note is soft-clipped
        // and the timbre thickens with level.
        out[i] = float(std::tanh(1.3 * value * envelope));
    }
    normalisePeak(out, velocity);
    return out;
}

Samples Voices::violin(Rng &rng, double frequency, double seconds, double velocity)
{
    const double release = 0.25;
    const int n = Track::frames(seconds + release);
    Samples raw(n);
    Oscillator oscillator(rng.uniform());
    const double vibratoRate = rng.range(5.4, 6.0);
    double drift = 0.0;
    Biquad bowNoise(Biquad::Kind::HighPass, 2500.0);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        // Leaky random walk: each sample keeps 99.95% of the drift and adds up to ±0.00002, giving
        // a slow pitch wander around zero.
        drift = drift * 0.9995 + rng.bipolar() * 0.00002;
        const double vibrato =
            1.0 + 0.005 * smoothStep(0.12, 0.45, t) * std::sin(2.0 * M_PI * vibratoRate * t);
        const double envelope = adsr(t, seconds, 0.09, 0.3, 0.85, release);
        // Drift is added to the vibrato ratio, so it shifts pitch as a fraction of the frequency.
        const double saw = oscillator.saw(frequency * (vibrato + drift));
        raw[i] = float((saw + 0.08 * bowNoise.process(float(rng.bipolar()))) * envelope);
    }
    // The body's resonances, then the bridge's roll-off.
    Biquad wood(Biquad::Kind::Peak, 290.0, 1.2, 6.0);
    Biquad middle(Biquad::Kind::Peak, 1000.0, 1.4, 3.0);
    Biquad bridge(Biquad::Kind::Peak, 2900.0, 1.5, 6.0);
    Biquad top(Biquad::Kind::LowPass, 6500.0);
    Biquad bottom(Biquad::Kind::HighPass, 190.0);
    // The body chain runs after the whole note is generated, in the order wood, middle, bridge,
    // then the low-pass and the high-pass.
    for (float &sample : raw)
        sample = bottom.process(top.process(bridge.process(middle.process(wood.process(sample)))));
    normalisePeak(raw, velocity);
    return raw;
}

Samples Voices::stringPad(Rng &rng, double frequency, double seconds, double velocity)
{
    const double release = 0.6;
    const int n = Track::frames(seconds + release);
    Samples out(n);
    constexpr int players = 4;
    // Four saws each get a random start phase, a detune within ±9 cents and their own vibrato
    // rate, so the ensemble beats unevenly.
    Oscillator oscillators[players];
    double detunes[players], rates[players];
    for (int p = 0; p < players; ++p) {
        oscillators[p] = Oscillator(rng.uniform());
        detunes[p] = std::pow(2.0, rng.range(-9.0, 9.0) / 1200.0);
        rates[p] = rng.range(4.8, 6.2);
    }
    // The cutoff is 8× the pitch up to 2.6 kHz, so low notes sound darker; 220 Hz gives 1760 Hz.
    Biquad warm(Biquad::Kind::LowPass, std::min(2600.0, frequency * 8.0));
    Biquad low(Biquad::Kind::HighPass, 120.0);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        double sum = 0.0;
        for (int p = 0; p < players; ++p) {
            // Adding p to the sine's phase offsets each player's vibrato from the others.
            const double vibrato = 1.0 + 0.003 * std::sin(2.0 * M_PI * rates[p] * t + p);
            sum += oscillators[p].saw(frequency * detunes[p] * vibrato);
        }
        const double envelope = adsr(t, seconds, 0.35, 0.5, 0.9, release);
        out[i] = float(low.process(warm.process(float(sum / players))) * envelope);
    }
    normalisePeak(out, velocity);
    return out;
}

Samples Voices::pluck(Rng &rng, double frequency, double seconds, double velocity,
                      double brightness, double sustain)
{
    const double release = 0.08;
    // The length is the held time plus release, but never more than 1.5× the sustain time.
    const double length = std::min(seconds + release, sustain * 1.5);
    const int n = Track::frames(length);
    Samples out(n, 0.0f);
    // The loop averages two neighbouring samples, which adds half a sample of delay.
    const double delay = Track::rate / frequency - 0.5;
    // Only just over one period is seeded with filtered noise, so the first interpolated reads of
    // the loop land inside that burst.
    const int excited = std::min(n, int(std::ceil(delay)) + 2);
    // Pick brightness sets the cutoff between 800 Hz and 9.8 kHz; brightness 0.6 with velocity 1
    // gives 800 + 5400 = 6.2 kHz.
    Biquad shape(Biquad::Kind::LowPass, 800.0 + 9000.0 * brightness * (0.5 + 0.5 * velocity));
    for (int i = 0; i < excited; ++i)
        out[i] = shape.process(float(rng.bipolar()));
    // Per-pass gain chosen so that after sustain·frequency passes (about `sustain` seconds) the
    // string has fallen to 10^-3, that is −60 dB.
    const double loss = std::pow(10.0, -3.0 / (sustain * frequency));
    // Linear interpolation between neighbouring samples provides the fractional delay that tunes
    // the string between whole-sample periods.
    auto at = [&](double position) {
        const int index = int(position);
        const double fraction = position - index;
        return out[index] * (1.0 - fraction) + out[index + 1] * fraction;
    };
    for (int i = excited; i < n; ++i)
        out[i] = float(loss * 0.5 * (at(i - delay) + at(i - delay - 1.0)));
    Biquad body(Biquad::Kind::HighPass, 60.0);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        // A 0.8 ms ramp softens the start of the noise burst.
        double envelope = std::min(1.0, t / 0.0008);
        if (t > seconds)
            envelope *= std::max(0.0, 1.0 - (t - seconds) / release);
        out[i] = float(body.process(out[i]) * envelope);
    }
    fadeTail(out, 0.02);
    normalisePeak(out, velocity);
    return out;
}

Samples Voices::electricPiano(double frequency, double seconds, double velocity)
{
    const double release = 0.25;
    const double ring = std::min(seconds, 3.5);
    const int n = Track::frames(ring + release);
    Samples out(n);
    Oscillator carrier, modulator, tine;
    // Lower notes ring longer: 2.2 s at 261.6 Hz, and about 1.79 s an octave up, since 2.2·0.5^0.3
    // ≈ 1.79.
    const double life = 2.2 * std::pow(261.6 / frequency, 0.3);
    Decay index(0.3, 0.5 + 2.0 * velocity), tineLevel(0.025, 0.15 * velocity), level(life);
    // The 14× tine is skipped once it would pass 0.45 of the rate, which is for notes above about
    // 1417 Hz. Its level still advances every sample.
    const bool withTine = frequency * 14.0 < Track::rate * 0.45;
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        // Phase modulation: the modulator bends the carrier's phase, strongly at first.
        const double bent =
            carrier.phase() + (index.next() + 0.25) * modulator.sine(frequency) / (2.0 * M_PI);
        // The carrier's output is discarded; the call only advances its phase for the next sample.
        carrier.sine(frequency);
        double value = std::sin(2.0 * M_PI * bent);
        const double tineValue = tineLevel.next() * tine.sine(frequency * 14.0);
        if (withTine)
            value += tineValue;
        // A 2 ms attack ramp. Past `ring` (the held time capped at 3.5 s) the note releases
        // linearly to zero over 0.25 s.
        double envelope = level.next() * std::min(1.0, t / 0.002);
        if (t > ring)
            envelope *= std::max(0.0, 1.0 - (t - ring) / release);
        out[i] = float(value * envelope);
    }
    normalisePeak(out, velocity);
    return out;
}

Samples Voices::bell(double frequency, double velocity, double seconds)
{
    // Inharmonic ratios. The lower five partials decay in proportion to the note length, and the
    // top two after fixed times.
    const double ratios[7] = {1.0, 2.0, 2.76, 4.07, 5.43, 6.8, 8.2};
    const double levels[7] = {1.0, 0.55, 0.4, 0.28, 0.2, 0.12, 0.07};
    const double decays[7] = {
        seconds * 0.4, seconds * 0.25, seconds * 0.15, seconds * 0.1, seconds * 0.07, 0.12, 0.08};
    return partials(frequency, velocity, seconds, ratios, levels, decays, 7, 0.0008);
}

Samples Voices::glockenspiel(double frequency, double velocity)
{
    const double ratios[4] = {1.0, 2.76, 5.40, 8.93};
    const double levels[4] = {1.0, 0.3, 0.15, 0.06};
    const double decays[4] = {0.7, 0.22, 0.1, 0.05};
    return partials(frequency, velocity, 2.0, ratios, levels, decays, 4, 0.0005);
}

Samples Voices::musicBox(Rng &rng, double frequency, double velocity)
{
    // Each tooth's fundamental rings against a slightly mistuned twin, which gives the shimmer.
    const double twin = 1.0 + rng.range(0.0008, 0.002);
    const double ratios[5] = {1.0, twin, 4.1, 10.2, 2.0};
    const double levels[5] = {1.0, 0.45, 0.22, 0.07, 0.08};
    const double decays[5] = {1.1, 1.0, 0.18, 0.06, 0.4};
    return partials(frequency, velocity, 2.2, ratios, levels, decays, 5, 0.0004);
}

Samples Voices::marimba(Rng &rng, double frequency, double velocity)
{
    // Bars ring shorter as pitch rises: 0.55 s at 220 Hz and about 0.43 s an octave up.
    const double life = 0.55 * std::pow(220.0 / frequency, 0.35);
    const double ratios[4] = {1.0, 3.93, 9.2, 0.5};
    // Overtone levels grow with velocity, so harder strokes are brighter even though the sum is
    // then normalised to velocity.
    const double levels[4] = {1.0, 0.28 * velocity, 0.08 * velocity, 0.06};
    const double decays[4] = {life, 0.09, 0.03, life * 0.8};
    // Four lifetimes plus 0.1 s lets the fundamental fall to about e^-4 ≈ 0.018 before the tail
    // fade.
    Samples out = partials(frequency, velocity, life * 4.0 + 0.1, ratios, levels, decays, 4, 0.001);
    // The mallet's soft knock.
    Biquad knock(Biquad::Kind::BandPass, std::min(frequency * 3.0, 3000.0), 1.5);
    // The knock covers at most the first 400 samples (about 9 ms) and falls with a 2 ms time
    // constant.
    for (size_t i = 0; i < std::min<size_t>(out.size(), 400); ++i)
        out[i] +=
            float(0.15 * velocity * knock.process(float(rng.bipolar())) * decay(i * dt, 0.002));
    return out;
}

Samples Voices::accordion(double frequency, double seconds, double velocity)
{
    const double release = 0.1;
    const int n = Track::frames(seconds + release);
    Samples out(n);
    // Two reeds tuned apart (the musette's beat) and one an octave down.
    Oscillator reed1, reed2(0.3), reed3(0.6);
    Biquad tone(Biquad::Kind::LowPass, 3800.0);
    Biquad nasal(Biquad::Kind::Peak, 1300.0, 1.2, 5.0);
    Biquad low(Biquad::Kind::HighPass, 90.0);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        // Reed two sits 0.45% above reed one, so at 440 Hz they beat about twice a second.
        // Dividing by 2.5 matches the summed weights 1 + 1 + 0.5.
        const double value = reed1.pulse(frequency, 0.32) + reed2.pulse(frequency * 1.0045, 0.32) +
                             0.5 * reed3.pulse(frequency * 0.5, 0.4);
        // The bellows add a slow ±5% swell at 0.8 Hz.
        const double bellows = 1.0 + 0.05 * std::sin(2.0 * M_PI * 0.8 * t);
        const double envelope = adsr(t, seconds, 0.04, 0.2, 0.9, release) * bellows;
        out[i] = float(low.process(nasal.process(tone.process(float(value / 2.5)))) * envelope);
    }
    normalisePeak(out, velocity);
    return out;
}

Samples Voices::flute(Rng &rng, double frequency, double seconds, double velocity)
{
    const double release = 0.12;
    const int n = Track::frames(seconds + release);
    Samples out(n);
    // The phase is advanced by hand, so vibrato changes the frequency without jumps; the random
    // start keeps repeated notes from beginning identically.
    double phase = rng.uniform() * 2.0 * M_PI;
    Biquad breath(Biquad::Kind::BandPass, std::min(frequency * 2.0, 9000.0), 1.0);
    Biquad chiff(Biquad::Kind::BandPass, std::min(frequency * 3.0, 9000.0), 2.0);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const double wobble = std::sin(2.0 * M_PI * 4.8 * t);
        const double vibrato = 1.0 + 0.004 * smoothStep(0.2, 0.5, t) * wobble;
        phase += 2.0 * M_PI * frequency * vibrato * dt;
        // Wrapping keeps the phase within one turn, so long notes keep sine precision.
        phase = std::fmod(phase, 2.0 * M_PI);
        const double tone =
            std::sin(phase) + 0.18 * std::sin(2.0 * phase) + 0.06 * std::sin(3.0 * phase);
        const float noise = float(rng.bipolar());
        // The same wobble also drives a 5% tremolo, faded in together with the vibrato.
        const double envelope = adsr(t, seconds, 0.06, 0.2, 0.9, release) *
                                (1.0 + 0.05 * smoothStep(0.2, 0.5, t) * wobble);
        // Steady breath noise plus a chiff burst at three times the pitch that dies within about
        // 30 ms.
        const double air =
            0.12 * breath.process(noise) + 0.5 * chiff.process(noise) * decay(t, 0.03);
        out[i] = float((tone + air) * envelope);
    }
    normalisePeak(out, velocity);
    return out;
}

Samples Voices::whistle(Rng &rng, double frequency, double seconds, double velocity)
{
    const double release = 0.06;
    const int n = Track::frames(seconds + release);
    Samples out(n);
    double phase = 0.0;
    Biquad air(Biquad::Kind::BandPass, std::min(frequency, 9000.0), 3.0);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        // A whistled note slides up into pitch and wavers quickly.
        const double slide = 1.0 - 0.03 * decay(t, 0.025);
        const double vibrato =
            1.0 + 0.007 * smoothStep(0.05, 0.25, t) * std::sin(2.0 * M_PI * 6.2 * t);
        phase += 2.0 * M_PI * frequency * slide * vibrato * dt;
        phase = std::fmod(phase, 2.0 * M_PI);
        const double envelope = adsr(t, seconds, 0.025, 0.1, 0.85, release);
        const double value = std::sin(phase) + 0.04 * std::sin(2.0 * phase) +
                             0.08 * air.process(float(rng.bipolar()));
        out[i] = float(value * envelope);
    }
    normalisePeak(out, velocity);
    return out;
}

Samples Voices::chipPulse(double frequency, double seconds, double velocity, double duty,
                          double fadeSeconds)
{
    const double release = 0.02;
    const int n = Track::frames(seconds + release);
    Samples out(n);
    Oscillator oscillator;
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        // Volume in sixteen steps, as the old sound chips had it.
        const double falling = 15.0 - std::floor(std::min(t / fadeSeconds, 1.0) * 8.0);
        double level = falling / 15.0;
        if (t > seconds)
            level *= std::max(0.0, 1.0 - (t - seconds) / release);
        // A 1 ms linear attack. Chip voices skip normalisePeak, so velocity and the 0.5 set their
        // loudness directly.
        level *= std::min(1.0, t / 0.001);
        out[i] = float(oscillator.pulse(frequency, duty) * level * velocity * 0.5);
    }
    return out;
}

Samples Voices::chipTriangle(double frequency, double seconds, double velocity)
{
    const double release = 0.01;
    const int n = Track::frames(seconds + release);
    Samples out(n);
    Oscillator oscillator;
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        double level = std::min(1.0, t / 0.002);
        if (t > seconds)
            level *= std::max(0.0, 1.0 - (t - seconds) / release);
        // As with the pulse, nothing normalises this voice afterwards, so velocity and 0.6 set its
        // level.
        out[i] = float(oscillator.steppedTriangle(frequency) * level * velocity * 0.6);
    }
    return out;
}

Samples Voices::synthBass(double frequency, double seconds, double velocity, double cutoff)
{
    const double release = 0.05;
    const int n = Track::frames(seconds + release);
    Samples out(n);
    Oscillator saw, square(0.25);
    Svf filter;
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        // A saw plus a square one octave down adds weight below the played note.
        const double value = saw.saw(frequency) + 0.5 * square.pulse(frequency * 0.5, 0.5);
        // The filter opens to 10.5× the pitch at full velocity and closes towards 1.5× with a 100
        // ms time constant. At 110 Hz and velocity 1 it falls from 1155 Hz towards 165 Hz.
        const double open = frequency * cutoff * (1.5 + 9.0 * velocity * decay(t, 0.1));
        const double envelope = adsr(t, seconds, 0.003, 0.2, 0.85, release);
        // q 1.4 adds a slight resonance, and tanh then rounds off the peaks.
        out[i] = float(std::tanh(1.5 * filter.lowPass(float(value), open, 1.4)) * envelope);
    }
    normalisePeak(out, velocity);
    return out;
}

Samples Voices::subBass(double frequency, double seconds, double velocity)
{
    const double release = 0.06;
    const int n = Track::frames(seconds + release);
    Samples out(n);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        phase += 2.0 * M_PI * frequency * dt;
        phase = std::fmod(phase, 2.0 * M_PI);
        const double envelope = adsr(t, seconds, 0.006, 0.3, 0.9, release);
        // tanh of 1.3× the sum adds soft saturation on top of the 15% second harmonic.
        out[i] =
            float(std::tanh(1.3 * (std::sin(phase) + 0.15 * std::sin(2.0 * phase))) * envelope);
    }
    normalisePeak(out, velocity);
    return out;
}

Samples Voices::supersaw(Rng &rng, double frequency, double seconds, double velocity, double cutoff)
{
    const double release = 0.2;
    const int n = Track::frames(seconds + release);
    Samples out(n);
    constexpr int voices = 7;
    Oscillator oscillators[voices];
    double detunes[voices];
    for (int v = 0; v < voices; ++v) {
        oscillators[v] = Oscillator(rng.uniform());
        // Seven saws spread in 6-cent steps from −18 to +18 cents, each jittered by ±2 cents.
        detunes[v] = std::pow(2.0, ((v - 3) * 6.0 + rng.range(-2.0, 2.0)) / 1200.0);
    }
    Svf filter;
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        double sum = 0.0;
        for (int v = 0; v < voices; ++v)
            sum += oscillators[v].saw(frequency * detunes[v]);
        // The cutoff starts at (1 + 1.5·velocity) times `cutoff` and settles back to `cutoff` with
        // a 150 ms time constant.
        const double open = cutoff * (1.0 + 1.5 * velocity * decay(t, 0.15));
        const double envelope = adsr(t, seconds, 0.006, 0.3, 0.8, release);
        out[i] = float(filter.lowPass(float(sum / voices), open, 0.8) * envelope);
    }
    normalisePeak(out, velocity);
    return out;
}

Samples Voices::shepard(double frequency, double seconds, double velocity)
{
    const double release = 0.3;
    const int n = Track::frames(seconds + release);
    Samples out(n, 0.0f);
    double base = frequency;
    // Folds the pitch into the octave just above 20 Hz: 440 Hz halves down to 13.75 Hz, then
    // doubles back to 27.5 Hz.
    while (base > 20.0)
        base /= 2.0;
    while (base < 20.0)
        base *= 2.0;
    // Gaussian weights in log frequency around 500 Hz, with a 1.2-octave width, so the middle
    // octaves dominate and the edges fade out.
    const double centre = std::log2(500.0);
    // Octaves stop below 12 kHz; from 27.5 Hz the series runs to 7040 Hz, nine octaves in all.
    for (double f = base; f < 12000.0; f *= 2.0) {
        const double distance = (std::log2(f) - centre) / 1.2;
        const double level = std::exp(-0.5 * distance * distance);
        Oscillator octave;
        for (int i = 0; i < n; ++i)
            out[i] += float(level * octave.sine(f));
    }
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        out[i] *= float(adsr(t, seconds, 0.004, 0.25, 0.35, release));
    }
    normalisePeak(out, velocity);
    return out;
}

Samples Voices::chord(const std::vector<double> &frequencies, double strum,
                      const std::function<Samples(double)> &voice)
{
    // Mixing through a Track lets later notes extend the buffer. Each note is scaled by 1/√count
    // (a triad by about 0.577) at centre pan, so the returned left channel matches the right.
    Track sum;
    for (size_t i = 0; i < frequencies.size(); ++i)
        sum.mix(voice(frequencies[i]), strum * double(i),
                1.0 / std::sqrt(double(frequencies.size())));
    return sum.left();
}
