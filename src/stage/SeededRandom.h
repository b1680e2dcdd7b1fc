#pragma once

#include "stage/RandomSource.h"

#include <random>

// A repeatable sequence for tests and benchmarks: the same seed gives the same draws.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(quint64 seed);

    quint64 next64() override;
    QString name() const override { return QStringLiteral("seeded generator"); }

private:
    std::mt19937_64 m_engine;
};
