#pragma once

#include <QSize>

class QPainter;

// Backgrounds for the Chinese festivals and wishes of wealth, in red and gold.
class ChineseFestivalPictures {
public:
    // "Spring Festival": lanterns, plum blossom and 福 charms round a warm golden heart.
    static void springFestival(QPainter &painter, const QSize &size);
    // "Chinese New Year": couplets, firecrackers and golden clouds on deep red.
    static void chineseNewYear(QPainter &painter, const QSize &size);
    // "Kung Hei Fat Choy": showers of gold coins and ingots.
    static void kungHeiFatChoy(QPainter &painter, const QSize &size);
    // "Fortune": Chinese knots, clouds and a 福 medallion in crimson and gold.
    static void fortune(QPainter &painter, const QSize &size);
};
