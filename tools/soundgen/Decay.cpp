/*
 * Sets the per-sample factor so that the value falls to 1/e after `seconds`.
 */
#include "Decay.h"

#include "Track.h"

#include <cmath>

Decay::Decay(double seconds, double start)
    : m_value(start), m_factor(std::exp(-1.0 / (seconds * Track::rate)))
{
}
