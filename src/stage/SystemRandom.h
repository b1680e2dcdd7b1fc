#pragma once

#include "stage/RandomSource.h"

// The program's randomness: the operating system's secure generator, so that nobody can predict
// or replay a draw.
class SystemRandom final : public RandomSource {
public:
    quint64 next64() override;
    QString name() const override { return QStringLiteral("system secure generator"); }
};
