#pragma once

#include <vector>

using Samples = std::vector<float>;

// Scales a voice so that its loudest sample reaches `level`; silence stays silent.
void normalisePeak(Samples &samples, double level);
// Fades the last `seconds` of a voice out along a half cosine, so it never ends in a click.
void fadeTail(Samples &samples, double seconds);

// A stereo buffer at the program's one sample rate, into which voices are mixed.
class Track {
public:
    static constexpr int rate = 44100;

    Track() = default;
    explicit Track(double seconds);

    static int frames(double seconds);

    int length() const { return int(m_left.size()); }
    double seconds() const { return double(length()) / rate; }
    void setLength(int frames);

    // Adds a mono voice starting at `at` seconds; pan runs from -1 (left) to 1 (right) at equal
    // power, centre leaving the voice at full level in both channels. Grows the track as needed.
    void mix(const Samples &voice, double at, double gain = 1.0, double pan = 0.0);
    void mix(const Track &other, double at, double gain = 1.0);

    Samples &left() { return m_left; }
    Samples &right() { return m_right; }
    const Samples &left() const { return m_left; }
    const Samples &right() const { return m_right; }
    Samples &channel(int index) { return index == 0 ? m_left : m_right; }
    const Samples &channel(int index) const { return index == 0 ? m_left : m_right; }

    void scale(double gain);

    // Folds everything past `loopFrames` back onto the start, as often as it reaches, and cuts
    // the track to that length: the decays and echoes of the end then ring on into the start,
    // as they do when the loop plays again and again.
    void foldLoop(int loopFrames);

private:
    Samples m_left;
    Samples m_right;
};
