#include "stage/SystemRandom.h"

#include <QRandomGenerator>

quint64 SystemRandom::next64()
{
    return QRandomGenerator::system()->generate64();
}
