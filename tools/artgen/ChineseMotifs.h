#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QString>

class QPainter;

// Chinese festive motifs for the stage backgrounds: coins, ingots, clouds, seals, couplets.
// Characters are drawn as outlines from an installed system font that has Chinese glyphs.
class ChineseMotifs {
public:
    // The bold font used for characters, `pixels` high.
    static QFont characterFont(qreal pixels);
    // `text` as a path centred on `centre`, its glyphs `pixels` high.
    static QPainterPath textPath(const QString &text, QPointF centre, qreal pixels);
    // Characters filled with gold and edged in `edge`.
    static void goldText(QPainter &painter, const QString &text, QPointF centre, qreal pixels,
                         const QColor &edge);

    // A round coin with a square hole.
    static void coin(QPainter &painter, QPointF centre, qreal radius, qreal angle = 0);
    // A gold ingot (the boat-shaped yuanbao) sitting on `base`.
    static void ingot(QPainter &painter, QPointF base, qreal width);
    // An auspicious cloud: curled lobes with a tail; `mirrored` turns the tail to the left.
    static void auspiciousCloud(QPainter &painter, QPointF centre, qreal width, const QColor &fill,
                                const QColor &line, bool mirrored = false);
    // A round medallion: gold rims round a coloured disc bearing `character`.
    static void medallion(QPainter &painter, QPointF centre, qreal radius, const QString &character,
                          const QColor &disc);
    // A square red seal with one character, or up to four in two rows.
    static void seal(QPainter &painter, QPointF centre, qreal size, const QString &text,
                     qreal angle = 0);
    // A vertical couplet scroll from `top`, `width` wide, one character per cell.
    static void couplet(QPainter &painter, QPointF top, qreal width, const QString &text);
    // A red diamond with a gold border and `character` upright in it.
    static void diamondCharm(QPainter &painter, QPointF centre, qreal size,
                             const QString &character);
    // A Chinese knot hanging from a cord that starts at `hookY`.
    static void knot(QPainter &painter, QPointF centre, qreal size, qreal hookY);
    // A string of firecrackers hanging from `top`.
    static void firecrackers(QPainter &painter, QPointF top, qreal length, qreal size);
    // A peach of longevity with two leaves.
    static void peach(QPainter &painter, QPointF centre, qreal size, qreal angle = 0);
    // A folding fan opened upwards, its pivot at `pivot`.
    static void fan(QPainter &painter, QPointF pivot, qreal radius, qreal angle,
                    const QColor &paper);
};
