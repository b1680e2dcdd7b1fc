#pragma once

#include <QColor>
#include <QGradientStops>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <initializer_list>
#include <utility>

class QPainter;
class QRandomGenerator;

// The composition every stage background shares. The pictures are drawn on a 1920 x 1080
// canvas: photos, the big draw text and the main title fill the middle and the top centre,
// the subtitles sit near 70% and 75% of the height, so the motifs keep to the sides, the top
// corners and the foot, and the middle gets a soft, low-contrast glow.
class Backdrop {
public:
    static constexpr qreal width = 1920;
    static constexpr qreal height = 1080;

    // Scales the painter from the canvas to `size` and turns on smooth drawing; the painter is
    // restored when the frame goes out of scope.
    class Frame {
    public:
        Frame(QPainter &painter, const QSize &size);
        ~Frame();
        Frame(const Frame &) = delete;
        Frame &operator=(const Frame &) = delete;

    private:
        QPainter &m_painter;
    };

    // Small helpers the painters share.
    static QGradientStops stops(std::initializer_list<std::pair<qreal, QColor>> list);
    static QColor withAlpha(QColor colour, qreal alpha);
    // The point `radius` away from the origin at `degrees`, clockwise from three o'clock.
    static QPointF polar(qreal degrees, qreal radius);

    static QRectF area() { return QRectF(0, 0, width, height); }
    // Where the stage's own content goes; scattered motifs stay out of it.
    static QPainterPath calmArea();
    // The heart of the calm area, a little above the middle.
    static QPointF heart() { return QPointF(960, 470); }

    // Fills the canvas with a gradient running from `from` to `to` through `stops`.
    static void linear(QPainter &painter, QPointF from, QPointF to, const QGradientStops &stops);
    // Fills the canvas with a radial gradient round the heart (wider than high).
    static void radial(QPainter &painter, const QGradientStops &stops, qreal radius = 1150);
    // The soft glow that calms the middle: `colour` at full `strength` in the heart, fading out
    // towards the edges. Painted over patterns, it quietens them where the text goes.
    static void calmGlow(QPainter &painter, const QColor &colour, qreal strength,
                         qreal radius = 900);
    // Darkens the corners with `colour`.
    static void vignette(QPainter &painter, const QColor &colour, qreal alpha);

    // Repeating patterns over the whole canvas, in a faint `colour`.
    static void diamondLattice(QPainter &painter, const QColor &colour, qreal step, qreal width);
    static void dotGrid(QPainter &painter, const QColor &colour, qreal step, qreal radius);
    static void diagonalStripes(QPainter &painter, const QColor &colour, qreal step, qreal width);
    static void fishScales(QPainter &painter, const QColor &colour, qreal radius, qreal width);
    static void hexagons(QPainter &painter, const QColor &colour, qreal radius, qreal width);
    static void waveLines(QPainter &painter, const QColor &colour, qreal step, qreal amplitude,
                          qreal width);
    // Interlocking circles, the old coin-chain lattice of festive paper.
    static void coinLattice(QPainter &painter, const QColor &colour, qreal radius, qreal width);

    // Beams of light fanning out of `origin`: they fade in after `innerRadius` and out again
    // before `outerRadius`, so they have no hard ends.
    static void rays(QPainter &painter, QPointF origin, int count, qreal innerRadius,
                     qreal outerRadius, const QColor &colour);

    // A thin double frame of gold lines inset from the canvas edge, with curled corners.
    static void goldFrame(QPainter &painter, qreal inset, const QColor &colour, qreal alpha);

    // A random point in `area` outside `keepClear`; false when none turned up.
    static bool pointOutside(const QRectF &area, const QPainterPath &keepClear,
                             QRandomGenerator &random, QPointF *point);
};
