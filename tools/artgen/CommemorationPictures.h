#pragma once

#include <QSize>

class QPainter;

// Backgrounds for the days of the calendar that honour a group of people.
class CommemorationPictures {
public:
    // "Women's Day": garlands of flowers and butterflies in rose and lilac.
    static void womensDay(QPainter &painter, const QSize &size);
    // "Labor Day": gears, wheat and red banners in red and gold.
    static void laborDay(QPainter &painter, const QSize &size);
    // "Youth Day": rising rays, paper planes and red ribbons on fresh green and blue.
    static void youthDay(QPainter &painter, const QSize &size);
    // "Children's Day": balloons, clouds, a rainbow and bunting in a bright sky.
    static void childrensDay(QPainter &painter, const QSize &size);
    // "Army Day": red stars with 八一, flags and laurels on olive green.
    static void armyDay(QPainter &painter, const QSize &size);
    // "Seniors' Day": chrysanthemums, pines and far mountains in autumn gold.
    static void seniorsDay(QPainter &painter, const QSize &size);
    // "National Day": the five gold stars, silk ribbons and fireworks in red and gold.
    static void nationalDay(QPainter &painter, const QSize &size);
};
