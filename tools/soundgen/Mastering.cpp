#include "Mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

double toDb(double linear)
{
    return 20.0 * std::log10(std::max(linear, 1e-12));
}

double fromDb(double db)
{
    return std::pow(10.0, db / 20.0);
}

} // namespace

double Mastering::loudnessDb(const Track &track, double windowSeconds)
{
    const int window = std::min(track.length(), Track::frames(windowSeconds));
    if (window <= 0)
        return toDb(0.0);
    const Samples &left = track.left();
    const Samples &right = track.right();
    auto power = [&](int i) {
        return 0.5 * (double(left[i]) * left[i] + double(right[i]) * right[i]);
    };
    double sum = 0.0;
    for (int i = 0; i < window; ++i)
        sum += power(i);
    double loudest = sum;
    for (int i = window; i < track.length(); ++i) {
        sum += power(i) - power(i - window);
        loudest = std::max(loudest, sum);
    }
    return 10.0 * std::log10(std::max(loudest / window, 1e-24));
}

double Mastering::peakDb(const Track &track)
{
    float peak = 0.0f;
    for (int c = 0; c < 2; ++c) {
        for (float sample : track.channel(c))
            peak = std::max(peak, std::abs(sample));
    }
    return toDb(peak);
}

void Mastering::limit(Track &track, double ceiling, bool cyclic)
{
    const int n = track.length();
    if (n == 0)
        return;
    const int lookahead = Track::frames(0.003);
    const double release = 1.0 - std::exp(-1.0 / (0.08 * Track::rate));
    auto index = [&](int i) { return cyclic ? ((i % n) + n) % n : std::clamp(i, 0, n - 1); };

    // The gain each sample needs on its own.
    std::vector<double> needed(n);
    for (int i = 0; i < n; ++i) {
        const double level = std::max(std::abs(track.left()[i]), std::abs(track.right()[i]));
        needed[i] = level > ceiling ? ceiling / level : 1.0;
    }
    // The smallest gain needed within the look-ahead, averaged over the same span: the gain
    // then reaches each peak's value before the peak, and never rises above what it needs.
    std::vector<double> minima(n);
    std::deque<int> window; // positions whose needed gains rise from front to back
    for (int j = 0; j < n + lookahead - 1; ++j) {
        while (!window.empty() && needed[index(window.back())] >= needed[index(j)])
            window.pop_back();
        window.push_back(j);
        const int i = j - lookahead + 1;
        if (i < 0)
            continue;
        while (window.front() < i)
            window.pop_front();
        minima[i] = needed[index(window.front())];
    }
    const int passes = cyclic ? 2 : 1;
    std::vector<double> gain(n, 1.0);
    double held = 1.0;
    for (int pass = 0; pass < passes; ++pass) {
        double sum = 0.0;
        for (int k = 0; k < lookahead; ++k)
            sum += minima[index(-k)];
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                sum += minima[index(i)] - minima[index(i - lookahead)];
            const double smoothed = sum / lookahead;
            held = std::min(smoothed, held + (1.0 - held) * release);
            gain[i] = held;
        }
    }
    for (int i = 0; i < n; ++i) {
        track.left()[i] = float(track.left()[i] * gain[i]);
        track.right()[i] = float(track.right()[i] * gain[i]);
    }
}

void Mastering::normalise(Track &track, bool cyclic, double ceilingDb)
{
    // A little under the ceiling, so that rounding to 16 bits cannot cross it.
    const double ceiling = fromDb(ceilingDb - 0.05);
    for (int round = 0; round < 6; ++round) {
        const double error = targetLoudnessDb - loudnessDb(track);
        if (std::abs(error) < 0.1 && peakDb(track) <= ceilingDb)
            break;
        track.scale(fromDb(error));
        limit(track, ceiling, cyclic);
    }
    // Limiting a very peaky sound can leave it short of the target; never exceed the ceiling.
    const double peak = peakDb(track);
    if (peak > ceilingDb - 0.05)
        track.scale(fromDb(ceilingDb - 0.05 - peak));
}

void Mastering::finishOneShot(Track &track, double maxSeconds)
{
    // The end is where the sound, measured over short blocks, has fallen well below its
    // loudest part: what follows is a tail nobody hears over a room's noise.
    const double floorPower = std::pow(10.0, (loudnessDb(track) - 40.0) / 10.0);
    const int block = Track::frames(0.02);
    int end = 0;
    for (int start = 0; start + block <= track.length(); start += block) {
        double sum = 0.0;
        for (int i = start; i < start + block; ++i)
            sum += 0.5 * (double(track.left()[i]) * track.left()[i] +
                          double(track.right()[i]) * track.right()[i]);
        if (sum / block > floorPower)
            end = start + block;
    }
    int fade = Track::frames(0.25);
    end = std::min(track.length(), end + fade / 2);
    const int longest = Track::frames(maxSeconds);
    if (end > longest) {
        end = longest;
        fade = Track::frames(1.2);
    }
    track.setLength(end);
    fade = std::min(fade, end);
    for (int i = 0; i < fade; ++i) {
        const float g = float(0.5 - 0.5 * std::cos(M_PI * double(i) / fade));
        track.left()[end - 1 - i] *= g;
        track.right()[end - 1 - i] *= g;
    }
    const int rise = std::min(end, Track::frames(0.003));
    for (int i = 0; i < rise; ++i) {
        const float g = float(double(i) / rise);
        track.left()[i] *= g;
        track.right()[i] *= g;
    }
}

void Mastering::startAtZeroCrossing(Track &track)
{
    const int n = track.length();
    if (n < 2)
        return;
    // Look a little before the loop's first beat, in the tail of its last one, for the quietest
    // and smoothest place: both channels near zero and barely moving.
    const int reach = std::min(n / 2, Track::frames(0.02));
    const Samples &left = track.left();
    const Samples &right = track.right();
    int best = 0;
    double bestScore = 1e9;
    for (int offset = -reach; offset <= 0; ++offset) {
        const int i = (offset + n) % n;
        const int before = (i + n - 1) % n;
        const double score = std::abs(left[i]) + std::abs(right[i]) + std::abs(left[before]) +
                             std::abs(right[before]) + 0.5 * std::abs(left[i] - left[before]) +
                             0.5 * std::abs(right[i] - right[before]);
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    std::rotate(track.left().begin(), track.left().begin() + best, track.left().end());
    std::rotate(track.right().begin(), track.right().begin() + best, track.right().end());
}
