#pragma once

#include <cstdint>

// A small seeded generator: every sound is rendered from a fixed seed, so each build writes the
// same files.
class Rng {
public:
    explicit Rng(std::uint64_t seed);

    std::uint64_t next();
    double uniform();                      // [0, 1)
    double bipolar();                      // [-1, 1)
    double range(double low, double high); // [low, high)
    int below(int count);                  // 0 .. count - 1
    bool chance(double probability);
    double gauss();

private:
    std::uint64_t m_state;
};
