/*
 * Steps a state-variable filter one sample at a time, recomputing its coefficients from each
 * call's cutoff and q, while the two integrator states carry between calls and give low, band and
 * high together.
 */
#include "Svf.h"

#include "Track.h"

#include <algorithm>
#include <cmath>

// Zavalishin's trapezoidal form: stable under fast cutoff changes.
Svf::Outputs Svf::process(float input, double cutoff, double q)
{
    const double f = std::clamp(cutoff, 10.0, Track::rate * 0.45);
    const double g = std::tan(M_PI * f / Track::rate);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - m_ic2;
    const double v1 = a1 * m_ic1 + a2 * v3;
    const double v2 = m_ic2 + a2 * m_ic1 + a3 * v3;
    m_ic1 = 2.0 * v1 - m_ic1;
    m_ic2 = 2.0 * v2 - m_ic2;
    return {float(v2), float(v1), float(input - k * v1 - v2)};
}
