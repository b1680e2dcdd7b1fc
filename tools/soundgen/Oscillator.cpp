/*
 * Produces one sample per call from a phase kept in [0, 1). advance returns the phase from before
 * the step and then moves it on by frequency / Track::rate. Each shape maps that phase to a value
 * near -1..1, and saw and pulse subtract a polyBLEP correction at each jump.
 */
#include "Oscillator.h"

#include "Track.h"

#include <cmath>

namespace {

// Nonzero only within dt of a wrap. For example, t = 0.25 dt gives 0.5 - 0.0625 - 1 = -0.5625.
double polyBlep(double t, double dt)
{
    if (dt <= 0.0)
        return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

double Oscillator::advance(double frequency)
{
    const double current = m_phase;
    m_phase += frequency / Track::rate;
    // floor also folds the phase back into [0, 1) when the frequency is negative.
    m_phase -= std::floor(m_phase);
    return current;
}

float Oscillator::sine(double frequency)
{
    return float(std::sin(2.0 * M_PI * advance(frequency)));
}

float Oscillator::saw(double frequency)
{
    const double dt = std::abs(frequency) / Track::rate;
    const double t = advance(frequency);
    return float(2.0 * t - 1.0 - polyBlep(t, dt));
}

float Oscillator::pulse(double frequency, double duty)
{
    const double dt = std::abs(frequency) / Track::rate;
    const double t = advance(frequency);
    double value = t < duty ? 1.0 : -1.0;
    value += polyBlep(t, dt);
    double shifted = t - duty;
    shifted -= std::floor(shifted);
    value -= polyBlep(shifted, dt);
    // Centre the wave so that narrow pulses carry no offset.
    return float(value - (2.0 * duty - 1.0));
}

float Oscillator::steppedTriangle(double frequency)
{
    const double t = advance(frequency);
    const double ramp = t < 0.5 ? 2.0 * t : 2.0 - 2.0 * t; // 0..1..0
    return float(std::floor(ramp * 15.999) / 7.5 - 1.0);
}
