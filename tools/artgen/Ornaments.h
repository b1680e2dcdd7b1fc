#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>

class QPainter;
class QRandomGenerator;

// Party and celebration objects for the stage backgrounds, each drawn from geometry alone.
// Sizes are in canvas pixels; `angle` is in degrees, clockwise.
class Ornaments {
public:
    // A heart `size` wide, its point down.
    static QPainterPath heartPath(QPointF centre, qreal size);
    // A glossy heart.
    static void heart(QPainter &painter, QPointF centre, qreal size, const QColor &colour,
                      qreal angle = 0);
    // A heart drawn as a line only.
    static void heartOutline(QPainter &painter, QPointF centre, qreal size, const QColor &colour,
                             qreal width, qreal angle = 0);
    // A balloon whose string runs down to `stringEnd`.
    static void balloon(QPainter &painter, QPointF centre, qreal size, const QColor &colour,
                        QPointF stringEnd);
    // A wrapped present standing on its bottom edge at `base`.
    static void gift(QPainter &painter, QPointF base, qreal size, const QColor &paper,
                     const QColor &ribbon, qreal angle = 0);
    // A firework burst: rays of sparks with a glow.
    static void firework(QPainter &painter, QPointF centre, qreal radius, const QColor &colour,
                         QRandomGenerator &random);
    // A Christmas bauble hanging on a thread from `hookY`.
    static void bauble(QPainter &painter, QPointF centre, qreal radius, const QColor &colour,
                       qreal hookY);
    // A six-armed snowflake.
    static void snowflake(QPainter &painter, QPointF centre, qreal radius, const QColor &colour,
                          qreal angle = 0);
    // A decorated fir tree standing on `base`.
    static void christmasTree(QPainter &painter, QPointF base, qreal height,
                              QRandomGenerator &random);
    // A sprig of holly: two spiky leaves and berries.
    static void holly(QPainter &painter, QPointF centre, qreal size, qreal angle);
    // A layered birthday cake with lit candles, standing on `base`.
    static void cake(QPainter &painter, QPointF base, qreal width);
    // A champagne flute standing on `base`, leaning by `angle`.
    static void flute(QPainter &painter, QPointF base, qreal height, qreal angle);
    // Two interlocked wedding rings, the first with a stone.
    static void rings(QPainter &painter, QPointF centre, qreal radius, qreal angle);
    // A striped party hat standing on `base`.
    static void partyHat(QPainter &painter, QPointF base, qreal height, const QColor &colour,
                         const QColor &stripe, qreal angle);
    // Glowing bulbs on a sagging wire from `from` to `to`.
    static void stringLights(QPainter &painter, QPointF from, QPointF to, qreal sag, int bulbs,
                             qreal bulbSize, const QList<QColor> &colours);
    // A toothed gear wheel.
    static void gear(QPainter &painter, QPointF centre, qreal radius, int teeth,
                     const QColor &colour, qreal angle = 0);
    // A flag on a pole, waving; `pole` is the top of the pole, the cloth flies to the right
    // (or left when `width` is negative).
    static QPainterPath flagCloth(QPointF pole, qreal width, qreal height, qreal wave);
    static void flag(QPainter &painter, QPointF pole, qreal width, qreal height,
                     const QColor &colour, qreal poleLength);
    // A flowing silk ribbon along `spine` (points), `width` thick.
    static void silk(QPainter &painter, const QList<QPointF> &spine, qreal width,
                     const QColor &colour);
    // A folded paper plane with a dashed trail behind it.
    static void paperPlane(QPainter &painter, QPointF centre, qreal size, qreal angle,
                           const QColor &colour, qreal trail);
    // A rosette of gold light: a star of thin rays.
    static void sparkle(QPainter &painter, QPointF centre, qreal radius, const QColor &colour);
    // Many small white-gold sparkles in `area` outside `keepClear`.
    static void sparkles(QPainter &painter, const QRectF &area, const QPainterPath &keepClear,
                         int count, qreal size, const QColor &colour, QRandomGenerator &random);
    // Soft round light discs of the given colours.
    static void bokeh(QPainter &painter, const QRectF &area, const QPainterPath &keepClear,
                      int count, qreal size, const QList<QColor> &colours, qreal alpha,
                      QRandomGenerator &random);
};
