#pragma once

#include <QSize>

class QPainter;

// Backgrounds for parties and celebrations.
class CelebrationPictures {
public:
    // "Happy holidays": gifts, string lights and confetti round a warm cream heart.
    static void holidays(QPainter &painter, const QSize &size);
    // "Happy New Year": fireworks over a midnight city in blue and gold.
    static void newYear(QPainter &painter, const QSize &size);
    // "Valentine's Day": hearts in rose and red, hanging and scattered.
    static void valentinesDay(QPainter &painter, const QSize &size);
    // "Wedding": gold rings, roses and a fine gold frame on champagne.
    static void wedding(QPainter &painter, const QSize &size);
    // "Happy birthday": a cake with candles, balloons and party hats.
    static void birthday(QPainter &painter, const QSize &size);
    // "Reception dinner": candlelight, champagne and gold bokeh on deep wine red.
    static void receptionDinner(QPainter &painter, const QSize &size);
};
