/*
 * Each 64-bit word comes from a Mersenne Twister seeded once.
 */
#include "stage/SeededRandom.h"

SeededRandom::SeededRandom(quint64 seed) : m_engine(seed)
{
}

quint64 SeededRandom::next64()
{
    return m_engine();
}
