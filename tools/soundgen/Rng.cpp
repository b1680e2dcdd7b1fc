/*
 * Seeds a splitmix64 state from the mixed seed and draws every value from next(): uniform keeps
 * its top 53 bits, the ranged helpers scale uniform, and gauss applies the Box–Muller transform.
 */
#include "Rng.h"

#include <cmath>

Rng::Rng(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull)
{
}

// splitmix64: fast, and good enough for noise and humanising.
std::uint64_t Rng::next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform()
{
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::bipolar()
{
    return uniform() * 2.0 - 1.0;
}

double Rng::range(double low, double high)
{
    return low + (high - low) * uniform();
}

int Rng::below(int count)
{
    return count <= 0 ? 0 : int(uniform() * count);
}

bool Rng::chance(double probability)
{
    return uniform() < probability;
}

double Rng::gauss()
{
    // 1 - uniform() lies in (0, 1], so log never sees zero.
    const double u = 1.0 - uniform();
    const double v = uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
}
