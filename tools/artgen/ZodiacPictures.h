#pragma once

#include <QSize>

class QPainter;

// Backgrounds for the twelve years of the Chinese zodiac: each shows a medallion with the
// animal's character and a seal wishing the year well, with decorations of its own.
class ZodiacPictures {
public:
    static void rat(QPainter &painter, const QSize &size);
    static void ox(QPainter &painter, const QSize &size);
    static void tiger(QPainter &painter, const QSize &size);
    static void rabbit(QPainter &painter, const QSize &size);
    static void dragon(QPainter &painter, const QSize &size);
    static void snake(QPainter &painter, const QSize &size);
    static void horse(QPainter &painter, const QSize &size);
    static void sheep(QPainter &painter, const QSize &size);
    static void monkey(QPainter &painter, const QSize &size);
    static void rooster(QPainter &painter, const QSize &size);
    static void dog(QPainter &painter, const QSize &size);
    static void pig(QPainter &painter, const QSize &size);
};
