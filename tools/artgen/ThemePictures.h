#pragma once

#include <QSize>

class QPainter;

// Backgrounds that are a colour or a mood rather than a date.
class ThemePictures {
public:
    // "Programmer's Day": circuit traces, binary and 1024 on dark blue.
    static void programmersDay(QPainter &painter, const QSize &size);
    // "Star": a starfield with a nebula, a ringed planet and a moon.
    static void star(QPainter &painter, const QSize &size);
    // "Golden": deep gold with art-deco fans and sparkles.
    static void golden(QPainter &painter, const QSize &size);
    // "Red": rich red with a lattice and gold light.
    static void red(QPainter &painter, const QSize &size);
    // "Blue": deep blue with hexagons, light rays and soft waves.
    static void blue(QPainter &painter, const QSize &size);
    // "Green": emerald with leaves and light.
    static void green(QPainter &painter, const QSize &size);
};
