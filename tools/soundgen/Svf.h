#pragma once

// A state-variable filter whose cutoff may change on every sample (sweeps, envelopes).
class Svf {
public:
    struct Outputs {
        float low;
        float band;
        float high;
    };

    Outputs process(float input, double cutoff, double q);
    float lowPass(float input, double cutoff, double q) { return process(input, cutoff, q).low; }
    float bandPass(float input, double cutoff, double q) { return process(input, cutoff, q).band; }
    float highPass(float input, double cutoff, double q) { return process(input, cutoff, q).high; }

private:
    double m_ic1 = 0.0;
    double m_ic2 = 0.0;
};
