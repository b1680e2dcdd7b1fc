/*
 * Adds reverb and ping-pong echoes to a Track, and runs Biquad filters over a track or a buffer.
 * The reverb mixes both channels to mono, feeds that through parallel damped combs and then
 * allpasses in series, and adds the result onto each channel. The right channel uses slightly
 * longer delays than the left. Both effects lengthen the track by their tail first, so the ringing
 * has room after the dry sound.
 */
#include "Effects.h"

#include "Biquad.h"

#include <array>

namespace {

// The classic eight parallel damped combs and four allpasses per channel.
class Comb {
public:
    explicit Comb(int size) : m_buffer(size, 0.0f) {}
    // Returns the sample written one buffer length ago. m_store is a one-pole smoothing of that
    // output, and it feeds back into the buffer; a larger damp keeps more of the old store, which
    // dulls the tail.
    float process(float input, float feedback, float damp)
    {
        const float out = m_buffer[m_index];
        m_store = out * (1.0f - damp) + m_store * damp;
        m_buffer[m_index] = input + m_store * feedback;
        if (++m_index >= int(m_buffer.size()))
            m_index = 0;
        return out;
    }

private:
    Samples m_buffer;
    float m_store = 0.0f;
    int m_index = 0;
};

class Allpass {
public:
    explicit Allpass(int size) : m_buffer(size, 0.0f) {}
    // Each pass feeds half of the buffered sample back, and the output is the buffered sample
    // minus the input.
    float process(float input)
    {
        const float buffered = m_buffer[m_index];
        const float out = buffered - input;
        m_buffer[m_index] = input + buffered * 0.5f;
        if (++m_index >= int(m_buffer.size()))
            m_index = 0;
        return out;
    }

private:
    Samples m_buffer;
    int m_index = 0;
};

constexpr std::array<int, 8> combSizes{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> allpassSizes{556, 441, 341, 225};
// The right channel's delays are each this many samples longer than the left's, so the two reverb
// tails differ.
constexpr int stereoSpread = 23;

} // namespace

void Effects::reverb(Track &track, double wet, double size, double damping, double tailSeconds)
{
    const int dryLength = track.length();
    track.setLength(dryLength + Track::frames(tailSeconds));
    // Size 0..1 maps to feedback 0.7..0.98, which stays under 1 so the combs die away; damping
    // 0..1 maps to damp 0..0.4.
    const float feedback = float(0.7 + 0.28 * size);
    const float damp = float(0.4 * damping);
    for (int channel = 0; channel < 2; ++channel) {
        const int spread = channel == 0 ? 0 : stereoSpread;
        std::vector<Comb> combs;
        for (int combSize : combSizes)
            combs.emplace_back(combSize + spread);
        std::vector<Allpass> allpasses;
        for (int allpassSize : allpassSizes)
            allpasses.emplace_back(allpassSize + spread);
        const Samples &left = track.left();
        const Samples &right = track.right();
        Samples out(track.length(), 0.0f);
        for (int i = 0; i < track.length(); ++i) {
            // Both channels feed each side's reverb, so a sound panned to one side still
            // reverberates on both.
            const float input = (left[i] + right[i]) * 0.015f;
            float sum = 0.0f;
            for (Comb &comb : combs)
                sum += comb.process(input, feedback, damp);
            for (Allpass &allpass : allpasses)
                sum = allpass.process(sum);
            out[i] = sum;
        }
        // The reverb is added onto the dry signal, so a wet of 0 only lengthens the track with
        // silence.
        Samples &target = track.channel(channel);
        for (int i = 0; i < track.length(); ++i)
            target[i] += float(out[i] * wet * 3.0);
    }
}

void Effects::pingPong(Track &track, double delaySeconds, double feedback, double wet,
                       double tailSeconds)
{
    const int dryLength = track.length();
    track.setLength(dryLength + Track::frames(tailSeconds));
    // The delay is at least one sample, so each echo reads only earlier positions.
    const int delay = std::max(1, Track::frames(delaySeconds));
    Samples &left = track.left();
    Samples &right = track.right();
    Samples echoLeft(track.length(), 0.0f);
    Samples echoRight(track.length(), 0.0f);
    // The left echo takes the fresh mono mix plus the right echo fed back, and the right echo
    // takes the left echo fed back. For feedback 0.5, a click therefore repeats on the left at one
    // delay, on the right at two delays at 0.5, and on the left at three delays at 0.25.
    for (int i = delay; i < track.length(); ++i) {
        const float mono = (left[i - delay] + right[i - delay]) * 0.5f;
        echoLeft[i] = float(mono + echoRight[i - delay] * feedback);
        echoRight[i] = float(echoLeft[i - delay] * feedback);
    }
    for (int i = 0; i < track.length(); ++i) {
        left[i] += float(echoLeft[i] * wet);
        right[i] += float(echoRight[i] * wet);
    }
}

void Effects::lowPass(Track &track, double frequency, double q)
{
    // Each channel gets its own filter, so the state of one channel never leaks into the other.
    lowPass(track.left(), frequency, q);
    lowPass(track.right(), frequency, q);
}

void Effects::lowPass(Samples &samples, double frequency, double q)
{
    // A fresh filter starts from zero state on every call and is discarded afterwards.
    Biquad(Biquad::Kind::LowPass, frequency, q).run(samples);
}

void Effects::highPass(Samples &samples, double frequency, double q)
{
    Biquad(Biquad::Kind::HighPass, frequency, q).run(samples);
}

void Effects::bandPass(Samples &samples, double frequency, double q)
{
    Biquad(Biquad::Kind::BandPass, frequency, q).run(samples);
}
