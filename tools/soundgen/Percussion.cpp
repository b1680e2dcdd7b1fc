/*
 * Builds each hit sample by sample into a mono buffer sized with Track::frames, mixing
 * oscillators, filtered noise and decays. Most hits then pass through fadeTail and normalisePeak
 * with their velocity. Every random value comes from the caller's Rng, so the number and order of
 * draws in one hit shifts what later hits from the same generator receive. The helpers decay and
 * onset are closed-form functions of time t = i * dt. The Decay, Biquad, Svf and Oscillator
 * objects keep state that advances once per call, so each is called exactly once per frame inside
 * its loop.
 */
#include "Percussion.h"

#include "Biquad.h"
#include "Decay.h"
#include "Oscillator.h"
#include "Svf.h"

#include <algorithm>
#include <cmath>

namespace {

// Seconds per frame, so frame i sits at t = i * dt.
constexpr double dt = 1.0 / Track::rate;

// Plain exponential with time constant `seconds`. For example, decay(0.1, 0.05) = e^-2 ≈ 0.135.
double decay(double t, double seconds)
{
    return std::exp(-t / seconds);
}

// A short rise that keeps a hit from starting with a step.
double onset(double t, double seconds = 0.0008)
{
    // Linear ramp to 1. With the default 0.0008 s, a frame at t = 0.0004 s is scaled by 0.5.
    return t >= seconds ? 1.0 : t / seconds;
}

// Six square waves at unrelated frequencies: the metallic core of hats and cymbals.
class MetalVoice {
public:
    // Each square is detuned by up to ±2% and starts at a random phase, so two voices built from
    // the same ratios still differ.
    MetalVoice(Rng &rng, double scale)
    {
        const double ratios[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
        for (int i = 0; i < 6; ++i) {
            m_frequencies[i] = ratios[i] * scale * rng.range(0.98, 1.02);
            m_oscillators[i] = Oscillator(rng.uniform());
        }
    }
    float next()
    {
        float sum = 0.0f;
        for (int i = 0; i < 6; ++i)
            sum += m_oscillators[i].pulse(m_frequencies[i]);
        // Dividing by six brings the sum of six squares of about ±1 back to roughly -1..1.
        return sum / 6.0f;
    }

private:
    double m_frequencies[6];
    Oscillator m_oscillators[6];
};

} // namespace

Samples Percussion::kick(Rng &rng, double velocity, double pitch, double decaySeconds)
{
    // The length follows the decay setting. decaySeconds 1.0 gives 0.7 s, which is 3.5 time
    // constants of the 0.2 s level decay.
    const int n = Track::frames(0.6 * decaySeconds + 0.1);
    Samples out(n);
    Oscillator body;
    Decay sweep(0.032), level(0.2 * decaySeconds), tick(0.004);
    Biquad clickFilter(Biquad::Kind::HighPass, 1800.0);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        // The body sits at pitch * (46 + 110 * sweep) Hz, so it starts higher and slides down
        // toward 46 Hz times pitch as the sweep value falls.
        const double frequency = pitch * (46.0 + 110.0 * sweep.next());
        const double tone = body.sine(frequency) * level.next() * onset(t, 0.002);
        const double click = clickFilter.process(float(rng.bipolar())) * tick.next();
        // tanh(1.6x) / tanh(1.6) saturates softly yet maps an input of exactly ±1 to ±1. Velocity
        // enters here only through the click's share.
        out[i] = float(std::tanh(1.6 * (tone + 0.35 * velocity * click)) / std::tanh(1.6));
    }
    fadeTail(out, 0.03);
    // The kick is scaled by velocity directly instead of by normalisePeak, so its peak follows the
    // saturated shape times velocity.
    for (float &sample : out)
        sample *= float(velocity);
    return out;
}

Samples Percussion::snare(Rng &rng, double velocity, double tune, double snappy)
{
    // snappy lengthens both the buffer and the rattle decay. snappy 1 gives 0.42 s, and snappy 0
    // gives 0.12 s with a zero rattle time constant.
    const int n = Track::frames(0.12 + 0.3 * snappy);
    Samples out(n);
    Biquad high(Biquad::Kind::HighPass, 1100.0);
    Biquad low(Biquad::Kind::LowPass, 4500.0 + 5000.0 * velocity);
    Biquad presence(Biquad::Kind::Peak, 3200.0, 1.0, 4.0);
    // Small random start phases, under 0.05 of a cycle, keep repeated snares from starting
    // identically.
    Oscillator head1(rng.uniform() * 0.05), head2(rng.uniform() * 0.05);
    Decay drop(0.012), level1(0.05), level2(0.03), rattle(0.085 * snappy);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        // Both heads use the same bend factor, so their 185:335 ratio holds while the pitch drops.
        const double bend = 1.0 + 0.18 * drop.next();
        const double body = 0.65 * head1.sine(185.0 * tune * bend) * level1.next() +
                            0.35 * head2.sine(335.0 * tune * bend) * level2.next();
        // The wire noise is confined between a 1100 Hz high-pass and a low-pass that opens with
        // velocity (4.5 kHz at 0, 9.5 kHz at 1), then lifted around 3.2 kHz.
        const double wires =
            presence.process(low.process(high.process(float(rng.bipolar())))) * rattle.next();
        out[i] = float((body * (0.55 + 0.2 * velocity) + 1.1 * wires) * onset(t));
    }
    fadeTail(out, 0.03);
    normalisePeak(out, velocity);
    return out;
}

Samples Percussion::tom(Rng &rng, double frequency, double velocity, double decaySeconds)
{
    const int n = Track::frames(0.9 * decaySeconds + 0.1);
    Samples out(n);
    Oscillator head1, head2;
    Decay drop(0.045), level1(0.3 * decaySeconds), level2(0.07 * decaySeconds);
    Decay stickLevel(0.005), skinLevel(0.04);
    Biquad stick(Biquad::Kind::BandPass, 2500.0, 0.8);
    Biquad skin(Biquad::Kind::LowPass, 900.0);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        // The bend scales with velocity, so a soft stroke barely changes pitch while a hard one
        // starts sharper.
        const double bend = 1.0 + 0.3 * velocity * drop.next();
        const float noise = float(rng.bipolar());
        const double body = head1.sine(frequency * bend) * level1.next() +
                            0.3 * head2.sine(frequency * 1.59 * bend) * level2.next();
        // One noise sample feeds both the stick band-pass and the skin low-pass, so the two attack
        // parts share the same grain.
        const double attack = 0.6 * velocity * stick.process(noise) * stickLevel.next() +
                              0.25 * skin.process(noise) * skinLevel.next();
        out[i] = float(std::tanh(1.4 * (body + attack) * onset(t, 0.0015)));
    }
    fadeTail(out, 0.05);
    normalisePeak(out, velocity);
    return out;
}

Samples Percussion::bigDrum(Rng &rng, double frequency, double velocity)
{
    const int n = Track::frames(1.6);
    Samples out(n);
    // Four drum-head modes. The higher ones are quieter, and the Decay table below makes them die
    // sooner.
    const double ratios[4] = {1.0, 1.59, 2.14, 2.65};
    const double levels[4] = {1.0, 0.45, 0.25, 0.15};
    Oscillator modes[4];
    Decay decays[4] = {Decay(0.55), Decay(0.25), Decay(0.15), Decay(0.1)};
    Decay drop(0.06), skinLevel(0.03), slapLevel(0.006);
    // The skin filter opens with velocity, from 500 Hz at 0 to 1200 Hz at 1, making a harder
    // stroke brighter.
    Biquad skin(Biquad::Kind::LowPass, 500.0 + 700.0 * velocity);
    Biquad slap(Biquad::Kind::BandPass, 1400.0, 0.9);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const double bend = 1.0 + 0.22 * drop.next();
        double body = 0.0;
        for (int p = 0; p < 4; ++p)
            body += levels[p] * modes[p].sine(frequency * ratios[p] * bend) * decays[p].next();
        const float noise = float(rng.bipolar());
        const double hit = 0.6 * skin.process(noise) * skinLevel.next() +
                           0.25 * velocity * slap.process(noise) * slapLevel.next();
        out[i] = float(std::tanh(1.2 * (body + hit) * onset(t, 0.002)));
    }
    fadeTail(out, 0.1);
    normalisePeak(out, velocity);
    return out;
}

Samples Percussion::hiHat(Rng &rng, double velocity, double decaySeconds)
{
    // The buffer is six decay time constants plus 10 ms. For example, decaySeconds 0.1 gives 0.61
    // s.
    const int n = Track::frames(decaySeconds * 6.0 + 0.01);
    Samples out(n);
    // Scale 1.7 puts the lowest square near 349 Hz (205.3 * 1.7), before the ±2% detune.
    MetalVoice metal(rng, 1.7);
    Biquad band(Biquad::Kind::BandPass, 9500.0, 0.9);
    Biquad high(Biquad::Kind::HighPass, 6500.0);
    Decay level(decaySeconds);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const double source = 0.7 * metal.next() + 0.45 * rng.bipolar();
        out[i] = float(high.process(band.process(float(source))) * level.next() * onset(t, 0.0005));
    }
    // The tail fade is never longer than the decay itself, so very short hats are not faded for 20
    // ms.
    fadeTail(out, std::min(0.02, decaySeconds));
    normalisePeak(out, velocity);
    return out;
}

Samples Percussion::cymbal(Rng &rng, double velocity, double decaySeconds, double brightness)
{
    // Without an explicit length, the cymbal lasts four decay time constants.
    return cymbal(rng, velocity, decaySeconds, brightness, decaySeconds * 4.0);
}

Samples Percussion::cymbal(Rng &rng, double velocity, double decaySeconds, double brightness,
                           double seconds)
{
    const int n = Track::frames(seconds);
    Samples out(n);
    MetalVoice metalLow(rng, 1.0);
    MetalVoice metalHigh(rng, 2.3);
    Biquad high(Biquad::Kind::HighPass, 2800.0 * brightness);
    Biquad air(Biquad::Kind::HighShelf, 8000.0, 0.7, 3.0);
    Svf tone;
    // darkening runs at half the wash's time constant, so the tone closes sooner than the level
    // falls.
    Decay darkening(decaySeconds * 0.5), strike(0.06), wash(decaySeconds);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const double source =
            0.45 * metalLow.next() + 0.45 * metalHigh.next() + 0.6 * rng.bipolar();
        // The wash darkens as it dies away.
        const double cutoff = (5000.0 + 9000.0 * velocity * darkening.next()) * brightness;
        const double shaped = tone.lowPass(float(source), cutoff, 0.6);
        const double level = 0.6 * strike.next() + 0.5 * wash.next();
        out[i] = float(air.process(high.process(float(shaped))) * level * onset(t, 0.001));
    }
    // The fade is 30% of the length but capped at 0.3 s.
    fadeTail(out, std::min(0.3, seconds * 0.3));
    normalisePeak(out, velocity);
    return out;
}

Samples Percussion::chokedCymbal(Rng &rng, double velocity, double seconds)
{
    // A fixed 0.6 s decay and 0.8 brightness; only the cut length comes from the caller.
    return cymbal(rng, velocity, 0.6, 0.8, seconds);
}

Samples Percussion::clap(Rng &rng, double velocity)
{
    const int n = Track::frames(0.35);
    Samples out(n);
    Biquad band(Biquad::Kind::BandPass, 1250.0, 1.1);
    Biquad high(Biquad::Kind::HighPass, 700.0);
    // Four noise bursts about 10 ms apart. Taking the max of their envelopes rather than the sum
    // keeps the level at or under 1 where they overlap.
    const double bursts[4] = {0.0, 0.0095, 0.0205, 0.031};
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        double level = 0.0;
        for (double start : bursts) {
            if (t >= start)
                level = std::max(level, decay(t - start, 0.0045) * onset(t - start, 0.0004));
        }
        // The last burst also starts a longer 85 ms tail at 0.55, which gives the clap its room.
        if (t >= bursts[3])
            level = std::max(level, 0.55 * decay(t - bursts[3], 0.085));
        out[i] = float(high.process(band.process(float(rng.bipolar()))) * level);
    }
    fadeTail(out, 0.03);
    normalisePeak(out, velocity);
    return out;
}

Samples Percussion::handClap(Rng &rng, double velocity, double tone)
{
    const int n = Track::frames(0.09);
    Samples out(n);
    // The band centre is drawn afresh on every call, so even with a fixed tone no two claps share
    // the same colour.
    const double centre = rng.range(900.0, 2100.0) * tone;
    Biquad band(Biquad::Kind::BandPass, centre, rng.range(1.0, 2.5));
    Biquad hollow(Biquad::Kind::BandPass, rng.range(380.0, 650.0) * tone, 3.0);
    Decay level(rng.range(0.008, 0.016));
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const float noise = float(rng.bipolar());
        out[i] = float((band.process(noise) + 0.6 * hollow.process(noise)) * level.next() *
                       onset(t, 0.0012));
    }
    fadeTail(out, 0.01);
    normalisePeak(out, velocity);
    return out;
}

Samples Percussion::shaker(Rng &rng, double velocity, double seconds)
{
    const int n = Track::frames(seconds + 0.03);
    Samples out(n);
    Biquad band(Biquad::Kind::BandPass, 6500.0, 1.3);
    Biquad high(Biquad::Kind::HighPass, 3500.0);
    // The level rises along a quarter sine to its peak at 35% of `seconds`, then falls with a time
    // constant of a quarter of `seconds`. For example, seconds 0.12 peaks at 0.042 s.
    const double peakAt = seconds * 0.35;
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const double level =
            t < peakAt ? std::sin(0.5 * M_PI * t / peakAt) : decay(t - peakAt, seconds * 0.25);
        // Grains in the shell: the noise comes in small random bursts.
        const double grain = rng.chance(0.35) ? rng.bipolar() : 0.3 * rng.bipolar();
        out[i] = float(high.process(band.process(float(grain))) * level);
    }
    fadeTail(out, 0.02);
    normalisePeak(out, velocity);
    return out;
}

Samples Percussion::click(Rng &rng, double frequency, double velocity, double decaySeconds)
{
    // decaySeconds 1 gives a 70 ms buffer; the rings' time constants scale with the same factor.
    const int n = Track::frames(0.06 * decaySeconds + 0.01);
    Samples out(n);
    Biquad high(Biquad::Kind::HighPass, 2000.0);
    Oscillator ring1(rng.uniform()), ring2(rng.uniform());
    Decay tickLevel(0.0012), ring1Level(0.011 * decaySeconds), ring2Level(0.005 * decaySeconds);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const double tick = high.process(float(rng.bipolar())) * tickLevel.next();
        const double ring = ring1.sine(frequency) * ring1Level.next() +
                            0.4 * ring2.sine(frequency * 2.31) * ring2Level.next();
        out[i] = float((0.8 * tick + ring) * onset(t, 0.0003));
    }
    fadeTail(out, 0.004);
    normalisePeak(out, velocity);
    return out;
}

Samples Percussion::timpani(Rng &rng, double frequency, double velocity)
{
    const int n = Track::frames(2.6);
    Samples out(n);
    const double ratios[8] = {1.0, 1.504, 1.742, 2.0, 2.245, 2.494, 2.8, 2.979};
    const double levels[8] = {1.0, 0.55, 0.35, 0.32, 0.2, 0.16, 0.1, 0.08};
    const double lives[8] = {1.7, 1.0, 0.75, 0.65, 0.5, 0.4, 0.3, 0.25};
    std::vector<Oscillator> modes;
    std::vector<Decay> decays;
    for (int p = 0; p < 8; ++p) {
        modes.emplace_back(rng.uniform());
        // The fundamental keeps its table level, while each upper mode is scaled by 0.5 + 0.6 *
        // velocity, which is 0.5 at velocity 0 and 1.1 at velocity 1.
        decays.emplace_back(lives[p], p == 0 ? levels[p] : levels[p] * (0.5 + 0.6 * velocity));
    }
    Decay drop(0.06), thumpLevel(0.02);
    Biquad mallet(Biquad::Kind::LowPass, 500.0 + 600.0 * velocity);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        // The bend is at most 2.5% times velocity, a slight pitch drop after the stroke.
        const double bend = 1.0 + 0.025 * velocity * drop.next();
        double body = 0.0;
        for (int p = 0; p < 8; ++p)
            body += modes[p].sine(frequency * ratios[p] * bend) * decays[p].next();
        const double thump = 0.8 * mallet.process(float(rng.bipolar())) * thumpLevel.next();
        // The eight summed modes are halved before the thump is added, so the body does not swamp
        // the mallet.
        out[i] = float((0.5 * body + thump) * onset(t, 0.003));
    }
    fadeTail(out, 0.3);
    normalisePeak(out, velocity);
    return out;
}

Samples Percussion::gong(Rng &rng, double frequency, double velocity, double seconds, double bloom)
{
    const int n = Track::frames(seconds);
    Samples out(n, 0.0f);
    // Partials spread unevenly up to six octaves over the fundamental, some in close pairs
    // that beat slowly.
    constexpr int count = 64;
    // highest is the top partial in octaves, capped at six octaves (ratio 64) and at 12 kHz. For
    // example, 330 Hz gives log2(36.4) ≈ 5.2 octaves, while 72 Hz reaches the cap of 6.
    const double highest = std::log2(std::min(64.0, 12000.0 / frequency));
    for (int p = 0; p < count; ++p) {
        double ratio = p == 0 ? 1.0 : std::pow(2.0, rng.range(0.0, highest));
        // Every ninth partial (p = 9, 18, …, 63, seven in all) is moved to within 0.2–0.6% of the
        // fundamental.
        if (p > 0 && p % 9 == 0)
            ratio = 1.0 + rng.range(0.002, 0.006); // beats against the fundamental
        const double octaves = std::log2(ratio);
        // The level falls as ratio^0.35. For example, ratio 4 gives 0.6 / 1.62 ≈ 0.37 before the
        // random 0.5–1 factor.
        const double level = (p == 0 ? 1.0 : 0.6 / std::pow(ratio, 0.35)) * rng.range(0.5, 1.0);
        // Higher partials ring shorter. At 4 octaves, 4^1.5 = 8, so life = seconds * 0.38 / 1.64 ≈
        // 0.23 * seconds.
        const double life = seconds * 0.38 / (1.0 + 0.08 * std::pow(octaves, 1.5));
        // Upper partials swell after the stroke: the gong's bloom.
        const double swell = bloom * 0.15 * std::log2(ratio + 1.0);
        const double glide = rng.range(-0.004, 0.0);
        const double phase = rng.uniform();
        Oscillator mode(phase);
        // rise is floored at 1e-4 s so that bloom 0 never gives a zero time constant. Its level
        // starts each partial at 30%, growing toward full as 1 - rise approaches 1.
        Decay fall(life, level), settle(0.8), rise(std::max(swell, 1e-4));
        // Each partial renders the whole buffer in its own pass and adds into out, which is why
        // out starts at 0.
        for (int i = 0; i < n; ++i) {
            const double bend = 1.0 + glide * (1.0 - settle.next());
            const double grown = 1.0 - rise.next();
            out[i] +=
                float(mode.sine(frequency * ratio * bend) * fall.next() * (0.3 + 0.7 * grown));
        }
    }
    // The beater: a soft thump and a brief clang.
    Biquad thump(Biquad::Kind::LowPass, 250.0);
    // The clang band follows the pitch but is capped at 4 kHz.
    Biquad clang(Biquad::Kind::BandPass, std::min(frequency * 12.0, 4000.0), 0.8);
    Decay thumpLevel(0.04), clangLevel(0.025);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const float noise = float(rng.bipolar());
        const double strike = 3.0 * thump.process(noise) * thumpLevel.next() +
                              1.2 * clang.process(noise) * clangLevel.next();
        // The sum of 64 partials is divided by 4 before the beater is added.
        out[i] = float((out[i] / 4.0 + strike) * onset(t, 0.003));
    }
    fadeTail(out, seconds * 0.25);
    normalisePeak(out, velocity);
    return out;
}

Samples Percussion::handGong(Rng &rng, double frequency, double velocity, double glide)
{
    const int n = Track::frames(1.8);
    Samples out(n);
    const double ratios[5] = {1.0, 1.47, 2.09, 2.56, 3.21};
    const double levels[5] = {1.0, 0.5, 0.35, 0.2, 0.12};
    const double lives[5] = {0.9, 0.55, 0.4, 0.25, 0.18};
    Oscillator modes[5];
    std::vector<Decay> decays;
    for (int p = 0; p < 5; ++p)
        decays.emplace_back(lives[p], levels[p]);
    Decay settle(0.12), strokeLevel(0.01);
    Biquad stroke(Biquad::Kind::BandPass, frequency * 4.0, 1.0);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        // The pitch starts off by `glide` (for example, -0.08 is 8% flat) and slides back to the
        // written frequency as settle falls.
        const double slide = 1.0 + glide * (1.0 - settle.next());
        double body = 0.0;
        for (int p = 0; p < 5; ++p)
            body += modes[p].sine(frequency * ratios[p] * slide) * decays[p].next();
        const double hit = stroke.process(float(rng.bipolar())) * strokeLevel.next();
        out[i] = float((body + hit) * onset(t, 0.001));
    }
    fadeTail(out, 0.3);
    normalisePeak(out, velocity);
    return out;
}

Samples Percussion::heartbeat(Rng &rng, double velocity)
{
    const int n = Track::frames(0.4);
    Samples out(n);
    Oscillator body;
    Decay sweep(0.035), level(0.09), thudLevel(0.025);
    Biquad thud(Biquad::Kind::BandPass, 260.0, 1.2);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const double frequency = 55.0 + 40.0 * sweep.next();
        const double tone = body.sine(frequency) * level.next() * onset(t, 0.006);
        const double soft = thud.process(float(rng.bipolar())) * thudLevel.next();
        // Saturation gives the thump the harmonics that small speakers can play.
        out[i] = float(std::tanh(3.0 * tone + 2.0 * soft));
    }
    fadeTail(out, 0.08);
    normalisePeak(out, velocity);
    return out;
}

Samples Percussion::chipNoise(Rng &rng, double velocity, double seconds, double clock)
{
    const int n = Track::frames(seconds);
    Samples out(n);
    // Adding 1 keeps the seed off zero; a register holding all zeros would only ever shift out
    // zeros.
    unsigned lfsr = 1u + unsigned(rng.below(0x7FFE));
    double counter = 0.0;
    float bit = 1.0f;
    for (int i = 0; i < n; ++i) {
        // counter counts clock cycles. Each whole cycle shifts the register once, so at a clock
        // above the sample rate several shifts fall in one frame and only the last bit is heard.
        counter += clock * dt;
        while (counter >= 1.0) {
            counter -= 1.0;
            // The XOR of bits 0 and 1 is fed into bit 14, making a 15-bit register.
            const unsigned feedback = (lfsr ^ (lfsr >> 1)) & 1u;
            lfsr = (lfsr >> 1) | (feedback << 14);
            bit = (lfsr & 1u) ? 1.0f : -1.0f;
        }
        // Volume in sixteen steps, falling one step per frame of a 60 Hz display.
        const double t = i * dt;
        // This reduces to 15 - floor(15 t / seconds), so the level falls in even steps over
        // `seconds`. For example, at t = seconds / 2 it gives 15 - 7 = 8.
        const double steps = std::max(0.0, 15.0 - std::floor(t * 60.0 * 15.0 / (seconds * 60.0)));
        out[i] = float(bit * steps / 15.0 * velocity * 0.8);
    }
    fadeTail(out, 0.004);
    return out;
}

Samples Percussion::crackle(Rng &rng, double velocity)
{
    // About 15% of crackles are longer pops with an added woody resonance; the rest are clicks of
    // a few milliseconds.
    const bool pop = rng.chance(0.15);
    const double length = pop ? rng.range(0.015, 0.04) : rng.range(0.0008, 0.004);
    const int n = Track::frames(length + 0.005);
    Samples out(n);
    Biquad high(Biquad::Kind::HighPass, rng.range(1200.0, 4000.0));
    Biquad wood(Biquad::Kind::BandPass, rng.range(250.0, 800.0), 4.0);
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const float noise = float(rng.bipolar());
        double value = high.process(noise) * decay(t, length * 0.4);
        if (pop)
            value += 3.0 * wood.process(noise) * decay(t, length * 0.5);
        out[i] = float(value);
    }
    fadeTail(out, 0.002);
    normalisePeak(out, velocity);
    return out;
}

Samples Percussion::crowd(Rng &rng, double seconds)
{
    const int n = Track::frames(seconds);
    Samples out(n);
    Biquad first(Biquad::Kind::BandPass, 750.0, 1.5);
    Biquad second(Biquad::Kind::BandPass, 1250.0, 1.8);
    Biquad third(Biquad::Kind::BandPass, 2600.0, 2.5);
    Svf breath;
    for (int i = 0; i < n; ++i) {
        // x is the fraction of the length, from 0 up to just under 1.
        const double x = double(i) / n;
        const float noise = float(rng.bipolar());
        const double vowel =
            first.process(noise) + 0.7 * second.process(noise) + 0.35 * third.process(noise);
        // The crowd's level drifts as voices join and stop.
        const double drift = 0.75 + 0.5 * breath.lowPass(float(rng.bipolar()), 3.0, 0.7) * 20.0;
        const double shape =
            std::min(1.0, x / 0.15) * (x > 0.4 ? std::pow(1.0 - (x - 0.4) / 0.6, 2.0) : 1.0);
        out[i] = float(vowel * std::clamp(drift, 0.4, 1.2) * shape);
    }
    normalisePeak(out, 1.0);
    return out;
}

Samples Percussion::boom(Rng &rng, double seconds)
{
    const int n = Track::frames(seconds);
    Samples out(n);
    double phase = 0.0;
    Svf rumble;
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        // The pitch starts at 82 Hz (27 + 55) and falls toward 27 Hz with a 0.22 s time constant.
        const double frequency = 27.0 + 55.0 * decay(t, 0.22);
        // The phase is accumulated rather than computed as sin(2π f t), so the changing frequency
        // never makes the wave jump.
        phase += 2.0 * M_PI * frequency * dt;
        const double body = std::sin(phase) * decay(t, seconds * 0.22) * onset(t, 0.004);
        const double cutoff = 90.0 + 600.0 * decay(t, 0.3);
        const double noise =
            rumble.lowPass(float(rng.bipolar()), cutoff, 0.8) * decay(t, seconds * 0.3);
        // The 1.8 drive into tanh flattens the loud start and keeps the sum within ±1.
        out[i] = float(std::tanh(1.8 * (body + 2.5 * noise)));
    }
    fadeTail(out, seconds * 0.3);
    normalisePeak(out, 1.0);
    return out;
}

Samples Percussion::noise(Rng &rng, double seconds)
{
    // Raw bipolar noise with no fade or normalising; callers filter and shape it.
    Samples out(Track::frames(seconds));
    for (float &sample : out)
        sample = float(rng.bipolar());
    return out;
}
