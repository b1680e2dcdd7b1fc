#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;
class QRandomGenerator;

// Plants, landscape and sky for the stage backgrounds, each drawn from geometry alone.
// Sizes are in canvas pixels; `angle` is in degrees, clockwise.
class Nature {
public:
    // A round flower of `petals` petals around a dotted heart.
    static void flower(QPainter &painter, QPointF centre, qreal radius, int petals,
                       const QColor &petal, const QColor &heart, qreal angle = 0);
    // A rose seen from above: rings of petals getting darker towards the middle.
    static void rose(QPainter &painter, QPointF centre, qreal radius, const QColor &colour,
                     qreal angle = 0);
    // A chrysanthemum: many thin petals in layers.
    static void chrysanthemum(QPainter &painter, QPointF centre, qreal radius, const QColor &colour,
                              qreal angle = 0);
    // A tulip on a stem whose foot is at `base`.
    static void tulip(QPainter &painter, QPointF base, qreal height, const QColor &colour,
                      qreal angle);
    // A simple pointed leaf from `stalk` towards `angle`.
    static void leaf(QPainter &painter, QPointF stalk, qreal length, qreal angle,
                     const QColor &colour);
    // A four-leaf (or three-leaf) clover on a short stem.
    static void clover(QPainter &painter, QPointF centre, qreal radius, qreal angle, int leaves = 4,
                       qreal alpha = 1.0);
    // A maple leaf pointing towards `angle` (0 = up).
    static QPainterPath mapleLeafPath(qreal radius);
    static void mapleLeaf(QPainter &painter, QPointF centre, qreal radius, qreal angle,
                          const QColor &colour);
    // An ear of wheat from `foot` leaning by `angle`.
    static void wheat(QPainter &painter, QPointF foot, qreal length, qreal angle,
                      const QColor &colour);
    // A ribbed pumpkin sitting on `base`.
    static void pumpkin(QPainter &painter, QPointF base, qreal width, const QColor &colour);
    // A rolling hill line across the canvas filled down to the bottom.
    static void hills(QPainter &painter, qreal baseY, qreal amplitude, qreal wavelength,
                      qreal phase, const QColor &top, const QColor &bottom);
    // A round leafy tree standing on `base`.
    static void tree(QPainter &painter, QPointF base, qreal height, const QColor &leaves);
    // A pine standing on `base`.
    static void pine(QPainter &painter, QPointF base, qreal height, const QColor &colour,
                     qreal snow = 0);
    // A fluffy cloud.
    static void cloud(QPainter &painter, QPointF centre, qreal width, const QColor &colour,
                      qreal alpha);
    // A flying bird seen from afar, a soft "m" shape.
    static void bird(QPainter &painter, QPointF centre, qreal span, const QColor &colour);
    // A butterfly with wings of `colour`.
    static void butterfly(QPainter &painter, QPointF centre, qreal span, const QColor &colour,
                          qreal angle);
    // A sun with a halo.
    static void sun(QPainter &painter, QPointF centre, qreal radius, const QColor &colour);
    // A full moon with faint seas.
    static void moon(QPainter &painter, QPointF centre, qreal radius, const QColor &colour);
    // A ringed planet.
    static void planet(QPainter &painter, QPointF centre, qreal radius, const QColor &colour,
                       const QColor &ring, qreal tilt);
    // A blossoming branch (plum or cherry) from `from` to `to`.
    static void blossomBranch(QPainter &painter, QPointF from, QPointF to, qreal thickness,
                              const QColor &blossom, QRandomGenerator &random);
};
