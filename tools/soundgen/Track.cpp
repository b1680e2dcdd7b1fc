/*
 * Holds two equal-length channels that grow on demand: mixing pads both with silence to fit the
 * incoming material, foldLoop wraps any overhang back onto the start, and the free helpers shape a
 * mono voice before it is mixed in.
 */
#include "Track.h"

#include <algorithm>
#include <cmath>

Track::Track(double seconds) : m_left(frames(seconds), 0.0f), m_right(frames(seconds), 0.0f)
{
}

int Track::frames(double seconds)
{
    // Rounds to the nearest frame and clamps negatives to zero, so 1.5 s gives 66150 frames and a
    // negative time gives 0.
    return std::max(0, int(std::lround(seconds * rate)));
}

void Track::setLength(int frames)
{
    m_left.resize(frames, 0.0f);
    m_right.resize(frames, 0.0f);
}

void Track::mix(const Samples &voice, double at, double gain, double pan)
{
    const int start = frames(at);
    if (int(voice.size()) + start > length())
        setLength(int(voice.size()) + start);
    // Maps pan -1..1 to an angle 0..π/2. The √2 lifts centre (cos = sin ≈ 0.707) to unity gain in
    // both channels, while hard left gives √2 left and 0 right.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * M_PI / 4.0;
    const float leftGain = float(gain * std::cos(angle) * M_SQRT2);
    const float rightGain = float(gain * std::sin(angle) * M_SQRT2);
    for (size_t i = 0; i < voice.size(); ++i) {
        m_left[start + i] += voice[i] * leftGain;
        m_right[start + i] += voice[i] * rightGain;
    }
}

void Track::mix(const Track &other, double at, double gain)
{
    const int start = frames(at);
    if (other.length() + start > length())
        setLength(other.length() + start);
    for (int i = 0; i < other.length(); ++i) {
        m_left[start + i] += float(other.m_left[i] * gain);
        m_right[start + i] += float(other.m_right[i] * gain);
    }
}

void Track::scale(double gain)
{
    for (float &sample : m_left)
        sample = float(sample * gain);
    for (float &sample : m_right)
        sample = float(sample * gain);
}

void Track::foldLoop(int loopFrames)
{
    if (loopFrames <= 0)
        return;
    // Each sample past the loop lands on i modulo loopFrames, so a tail longer than two loops
    // wraps more than once.
    for (int i = loopFrames; i < length(); ++i) {
        m_left[i % loopFrames] += m_left[i];
        m_right[i % loopFrames] += m_right[i];
    }
    setLength(loopFrames);
}

void normalisePeak(Samples &samples, double level)
{
    float peak = 0.0f;
    for (float sample : samples)
        peak = std::max(peak, std::abs(sample));
    if (peak > 0.0f) {
        const float gain = float(level / peak);
        for (float &sample : samples)
            sample *= gain;
    }
}

void fadeTail(Samples &samples, double seconds)
{
    const int count = std::min(int(samples.size()), Track::frames(seconds));
    for (int i = 0; i < count; ++i) {
        // x runs from 0 at the last sample up towards 1, so the gain is 0 at the very end and
        // rises to nearly 1 where the fade begins.
        const double x = double(i) / count;
        samples[samples.size() - 1 - i] *= float(0.5 - 0.5 * std::cos(M_PI * x));
    }
}
