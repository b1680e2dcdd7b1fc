#pragma once

// An exponential fall, e^(-t / seconds), computed with one multiplication per sample.
class Decay {
public:
    explicit Decay(double seconds, double start = 1.0);

    // The value at the current sample; then moves on one sample.
    double next()
    {
        const double value = m_value;
        m_value *= m_factor;
        return value;
    }

private:
    double m_value;
    double m_factor;
};
