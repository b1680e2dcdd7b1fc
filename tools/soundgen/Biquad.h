#pragma once

#include "Track.h"

#include <cmath>

// A fixed second-order filter (the usual audio cookbook shapes).
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass, Peak, LowShelf, HighShelf };

    Biquad(Kind kind, double frequency, double q = M_SQRT1_2, double gainDb = 0.0);

    float process(float input);
    void run(Samples &samples);

private:
    double m_b0 = 1.0, m_b1 = 0.0, m_b2 = 0.0, m_a1 = 0.0, m_a2 = 0.0;
    double m_z1 = 0.0, m_z2 = 0.0;
};
