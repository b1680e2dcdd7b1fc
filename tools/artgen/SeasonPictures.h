#pragma once

#include <QSize>

class QPainter;

// Backgrounds for the seasons and their holidays.
class SeasonPictures {
public:
    // "Clover": four-leaf clovers on fresh green.
    static void clover(QPainter &painter, const QSize &size);
    // "MerryChristmas": baubles, holly and snowflakes in red and gold.
    static void merryChristmas(QPainter &painter, const QSize &size);
    // "Christmas": a snowy night with lit fir trees.
    static void christmasNight(QPainter &painter, const QSize &size);
    // "Thanksgiving": autumn leaves, wheat and pumpkins in warm orange.
    static void thanksgiving(QPainter &painter, const QSize &size);
    // "Nature": sky, sun, rolling hills and trees.
    static void nature(QPainter &painter, const QSize &size);
};
