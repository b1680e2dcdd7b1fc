/*
 * Turns a filter kind, frequency, Q and gain into five second-order filter coefficients, then
 * filters one sample at a time in transposed direct form II. The constructor fixes the
 * coefficients. The two state values m_z1 and m_z2 carry over from call to call, so run continues
 * one unbroken signal, and each separate signal needs its own Biquad.
 */
#include "Biquad.h"

#include <algorithm>

Biquad::Biquad(Kind kind, double frequency, double q, double gainDb)
{
    // The clamp keeps the corner between 10 Hz and 0.45 of the rate, below the Nyquist limit, so w
    // stays under 0.9π and alpha stays positive.
    const double f = std::clamp(frequency, 10.0, Track::rate * 0.45);
    const double w = 2.0 * M_PI * f / Track::rate;
    const double cosW = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    // This is the square root of the linear gain, used only by Peak and the shelves; for example,
    // 6 dB gives a of about 1.41, and 0 dB gives 1.
    const double a = std::pow(10.0, gainDb / 40.0);
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;
    switch (kind) {
    case Kind::LowPass:
        b0 = (1.0 - cosW) / 2.0;
        b1 = 1.0 - cosW;
        b2 = b0;
        a0 = 1.0 + alpha;
        a1 = -2.0 * cosW;
        a2 = 1.0 - alpha;
        break;
    case Kind::HighPass:
        b0 = (1.0 + cosW) / 2.0;
        b1 = -(1.0 + cosW);
        b2 = b0;
        a0 = 1.0 + alpha;
        a1 = -2.0 * cosW;
        a2 = 1.0 - alpha;
        break;
    case Kind::BandPass: // peak gain 1 at the centre
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        a0 = 1.0 + alpha;
        a1 = -2.0 * cosW;
        a2 = 1.0 - alpha;
        break;
    case Kind::Peak:
        b0 = 1.0 + alpha * a;
        b1 = -2.0 * cosW;
        b2 = 1.0 - alpha * a;
        a0 = 1.0 + alpha / a;
        a1 = -2.0 * cosW;
        a2 = 1.0 - alpha / a;
        break;
    case Kind::LowShelf: {
        const double s = 2.0 * std::sqrt(a) * alpha;
        b0 = a * ((a + 1.0) - (a - 1.0) * cosW + s);
        b1 = 2.0 * a * ((a - 1.0) - (a + 1.0) * cosW);
        b2 = a * ((a + 1.0) - (a - 1.0) * cosW - s);
        a0 = (a + 1.0) + (a - 1.0) * cosW + s;
        a1 = -2.0 * ((a - 1.0) + (a + 1.0) * cosW);
        a2 = (a + 1.0) + (a - 1.0) * cosW - s;
        break;
    }
    case Kind::HighShelf: {
        const double s = 2.0 * std::sqrt(a) * alpha;
        b0 = a * ((a + 1.0) + (a - 1.0) * cosW + s);
        b1 = -2.0 * a * ((a - 1.0) + (a + 1.0) * cosW);
        b2 = a * ((a + 1.0) + (a - 1.0) * cosW - s);
        a0 = (a + 1.0) - (a - 1.0) * cosW + s;
        a1 = 2.0 * ((a - 1.0) - (a + 1.0) * cosW);
        a2 = (a + 1.0) - (a - 1.0) * cosW - s;
        break;
    }
    }
    // Dividing everything by a0 fixes the leading feedback term at 1, so process needs only five
    // multiplications.
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = a1 / a0;
    m_a2 = a2 / a0;
}

float Biquad::process(float input)
{
    // The output is the current input plus the state left by the two previous samples; the two
    // state lines then prepare the next call.
    const double out = m_b0 * input + m_z1;
    m_z1 = m_b1 * input - m_a1 * out + m_z2;
    m_z2 = m_b2 * input - m_a2 * out;
    return float(out);
}

void Biquad::run(Samples &samples)
{
    for (float &sample : samples)
        sample = process(sample);
}
