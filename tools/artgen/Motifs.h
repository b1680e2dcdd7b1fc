#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;
class QRandomGenerator;

// Festive shapes shared by the generated pictures. Every shape is drawn from geometry alone,
// so the pictures need no image or font file of anyone else's.
class Motifs {
public:
    // A regular star with `points` tips; the first tip points up.
    static QPainterPath starPath(QPointF centre, qreal outerRadius, qreal innerRadius,
                                 int points = 5);
    // A shaded gold star with a soft glow around it.
    static void goldStar(QPainter &painter, QPointF centre, qreal radius, qreal glowAlpha = 0.35);
    // A slim four-pointed twinkle, the kind that sits beside stars.
    static void twinkle(QPainter &painter, QPointF centre, qreal radius, const QColor &colour);
    // A round paper lantern hanging on a string from `hookY` down to `centre`.
    static void lantern(QPainter &painter, QPointF centre, qreal height, qreal hookY);
    // Confetti scattered over `area`, leaving `keepClear` untouched.
    static void confetti(QPainter &painter, const QRectF &area, const QPainterPath &keepClear,
                         int count, qreal size, QRandomGenerator &random);
    // Stars and twinkles scattered over `area`, leaving `keepClear` untouched.
    static void starField(QPainter &painter, const QRectF &area, const QPainterPath &keepClear,
                          int count, qreal size, QRandomGenerator &random);
    // Soft out-of-focus light discs.
    static void bokeh(QPainter &painter, const QRectF &area, const QPainterPath &keepClear,
                      int count, qreal size, QRandomGenerator &random);
    // Light rays fanning out of `origin`, fading in from `innerRadius` to full at `outerRadius`.
    static void lightRays(QPainter &painter, QPointF origin, int rays, qreal innerRadius,
                          qreal outerRadius, const QColor &colour);
    // A flowing gold ribbon band along the bottom edge of `area`.
    static void goldWave(QPainter &painter, const QRectF &area, qreal amplitude, qreal phase,
                         qreal thickness, qreal alpha);
    // A line of small triangular pennants hanging from a sagging cord between two points.
    static void bunting(QPainter &painter, QPointF from, QPointF to, qreal sag, int flags,
                        qreal flagHeight);

    // The palette the pictures share.
    static QColor deepRed() { return QColor(0x8a, 0x0b, 0x12); }
    static QColor festiveRed() { return QColor(0xc8, 0x1d, 0x25); }
    static QColor gold() { return QColor(0xf2, 0xbe, 0x3c); }
    static QColor paleGold() { return QColor(0xff, 0xe3, 0x8f); }
    static QColor ivory() { return QColor(0xff, 0xf8, 0xe7); }
};
