#pragma once

// A phase accumulator with band-limited (polyBLEP) saw and pulse shapes, so that bright notes
// do not alias. Each call advances the phase by one sample at the given frequency.
class Oscillator {
public:
    explicit Oscillator(double phase = 0.0) : m_phase(phase) {}

    float sine(double frequency);
    float saw(double frequency);
    float pulse(double frequency, double duty = 0.5);
    // The stepped triangle of old game consoles (32 levels).
    float steppedTriangle(double frequency);

    double phase() const { return m_phase; }

private:
    double advance(double frequency);

    double m_phase;
};
