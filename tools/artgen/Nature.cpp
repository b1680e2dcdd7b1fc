/*
 * Draws plants, landscape pieces, sky bodies and small creatures for the generated pictures. Most
 * shapes are built around the origin after translating to the given point and rotating by angle,
 * so "up" in their geometry is negative y. Several petal and leaf shapes share the petalPath
 * outline. Every method that changes pen, brush, transform, opacity or clip does so between save
 * and restore, so the caller's painter state comes back unchanged. blossomBranch reuses flower and
 * takes its random numbers from the caller's QRandomGenerator, so a fixed seed repeats the same
 * blossoms.
 */
#include "Nature.h"

#include "Backdrop.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

namespace {

// A petal: a pointed oval from the origin pointing up (towards -y).
QPainterPath petalPath(qreal length, qreal width, qreal roundness = 0.55)
{
    // The two cubic curves mirror each other across the y axis, one up the right side and one back
    // down the left. width sets how far the base bulges. The control points near the tip sit at
    // ±width·roundness·1.6, so flower's 0.8 gives 1.28·width for a blunt tip, and leaf's 0.5 gives
    // 0.8·width for a narrower one.
    QPainterPath petal(QPointF(0, 0));
    petal.cubicTo(QPointF(width, -length * 0.2), QPointF(width * roundness * 1.6, -length),
                  QPointF(0, -length));
    petal.cubicTo(QPointF(-width * roundness * 1.6, -length), QPointF(-width, -length * 0.2),
                  QPointF(0, 0));
    return petal;
}

} // namespace

void Nature::flower(QPainter &painter, QPointF centre, qreal radius, int petals,
                    const QColor &petal, const QColor &heart, qreal angle)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    painter.setPen(Qt::NoPen);
    // The petal outline is built once and reused in a frame rotated 360/petals degrees further for
    // each petal.
    const QPainterPath shape = petalPath(radius, radius * 0.42, 0.8);
    for (int i = 0; i < petals; ++i) {
        painter.save();
        painter.rotate(360.0 * i / petals);
        // The gradient runs from the petal's base to its tip: darker at the base, the plain colour
        // at 45%, lighter at the tip. A vein from 20% to 70% of the radius follows.
        QLinearGradient shade(QPointF(0, 0), QPointF(0, -radius));
        shade.setColorAt(0.0, petal.darker(125));
        shade.setColorAt(0.45, petal);
        shade.setColorAt(1.0, petal.lighter(125));
        painter.setBrush(shade);
        painter.drawPath(shape);
        painter.setPen(QPen(Backdrop::withAlpha(petal.darker(140), 0.5), qMax(0.8, radius * 0.02)));
        painter.drawLine(QPointF(0, -radius * 0.2), QPointF(0, -radius * 0.7));
        // The pen is cleared after the vein so the next petal's fill gets no outline.
        painter.setPen(Qt::NoPen);
        painter.restore();
    }
    // The heart's gradient is centred slightly up and left. The ten dots go every 36 degrees, a
    // full circle, at 0.15 of the radius.
    QRadialGradient middle(QPointF(-radius * 0.05, -radius * 0.05), radius * 0.28);
    middle.setColorAt(0.0, heart.lighter(140));
    middle.setColorAt(1.0, heart.darker(130));
    painter.setBrush(middle);
    painter.drawEllipse(QPointF(0, 0), radius * 0.22, radius * 0.22);
    painter.setBrush(heart.darker(160));
    for (int i = 0; i < 10; ++i)
        painter.drawEllipse(Backdrop::polar(i * 36.0, radius * 0.15), radius * 0.025,
                            radius * 0.025);
    painter.restore();
}

void Nature::rose(QPainter &painter, QPointF centre, qreal radius, const QColor &colour,
                  qreal angle)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    QColor edge = colour.darker(135);
    edge.setAlpha(140);
    // One translucent darker pen (alpha 140) outlines every rose petal.
    painter.setPen(QPen(edge, qMax(0.8, radius * 0.015)));
    const int rings = 5;
    for (int ring = 0; ring < rings; ++ring) {
        // There are five rings, each 18% shorter than the one before: 1.0, 0.82, 0.64, 0.46 and
        // 0.28 of radius. The outer three rings have five petals and the inner two have four. Each
        // ring turns a further 37 degrees so petals do not line up.
        const qreal share = 1.0 - ring * 0.18;
        const int petals = 5 - (ring >= 3 ? 1 : 0);
        // Deeper and richer towards the heart, without turning grey.
        const QColor tone =
            QColor::fromHsv(qMax(0, colour.hsvHue()), qMin(255, colour.hsvSaturation() + ring * 22),
                            qMax(0, colour.value() - ring * 8));
        for (int i = 0; i < petals; ++i) {
            painter.save();
            painter.rotate(360.0 * i / petals + ring * 37.0);
            QRadialGradient shade(QPointF(0, -radius * share * 0.6), radius * share * 0.7);
            shade.setColorAt(0.0, tone.lighter(130));
            shade.setColorAt(1.0, tone);
            painter.setBrush(shade);
            painter.drawPath(petalPath(radius * share, radius * share * 0.62, 0.95));
            painter.restore();
        }
    }
    // A tight swirl in the heart.
    painter.setBrush(Qt::NoBrush);
    // The swirl uses the same hue with saturation raised by 120 and value lowered by 70, both
    // clamped, so it reads darker than every ring.
    painter.setPen(
        QPen(QColor::fromHsv(qMax(0, colour.hsvHue()), qMin(255, colour.hsvSaturation() + 120),
                             qMax(0, colour.value() - 70)),
             qMax(1.0, radius * 0.04), Qt::SolidLine, Qt::RoundCap));
    QPainterPath swirl;
    // 41 points spiral one and a half turns (540 degrees) while the radius grows from 0.05 to 0.23
    // of the rose's radius.
    for (int i = 0; i <= 40; ++i) {
        const qreal t = i / 40.0;
        const QPointF point = Backdrop::polar(t * 540.0, radius * 0.05 + radius * 0.18 * t);
        if (i == 0)
            swirl.moveTo(point);
        else
            swirl.lineTo(point);
    }
    painter.drawPath(swirl);
    painter.restore();
}

void Nature::chrysanthemum(QPainter &painter, QPointF centre, qreal radius, const QColor &colour,
                           qreal angle)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    painter.setPen(Qt::NoPen);
    const int layers = 4;
    for (int layer = 0; layer < layers; ++layer) {
        // Layers shorten from 1.0 to 0.4 of radius and thin out from 28 to 16 petals. Each layer
        // is offset by 6.5 degrees, and each petal is only 10% as wide as it is long.
        const qreal length = radius * (1.0 - layer * 0.2);
        const int petals = 28 - layer * 4;
        // The layers are darkened by 124, 118, 112 and 106 percent, then lightened by 100, 108,
        // 116 and 124, so the inner layers come out brighter.
        const QColor tone = colour.darker(100 + (layers - layer) * 6).lighter(100 + layer * 8);
        for (int i = 0; i < petals; ++i) {
            painter.save();
            painter.rotate(360.0 * i / petals + layer * 6.5);
            QLinearGradient shade(QPointF(0, 0), QPointF(0, -length));
            shade.setColorAt(0.0, tone.darker(140));
            shade.setColorAt(1.0, tone.lighter(115));
            painter.setBrush(shade);
            painter.drawPath(petalPath(length, length * 0.1, 0.6));
            painter.restore();
        }
    }
    painter.setBrush(colour.darker(150));
    painter.drawEllipse(QPointF(0, 0), radius * 0.12, radius * 0.12);
    painter.restore();
}

void Nature::tulip(QPainter &painter, QPointF base, qreal height, const QColor &colour, qreal angle)
{
    painter.save();
    painter.translate(base);
    painter.rotate(angle);
    const QColor green(0x3c, 0x8c, 0x3e);
    painter.setPen(QPen(green, qMax(1.5, height * 0.03), Qt::SolidLine, Qt::RoundCap));
    QPainterPath stem(QPointF(0, 0));
    // The stem curves up to 0.72·height. The cup's lowest point is 0.82·height - 0.55·0.2·height =
    // 0.71·height above base, so the bloom overlaps the stem top and no gap shows.
    stem.quadTo(QPointF(height * 0.06, -height * 0.4), QPointF(0, -height * 0.72));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(stem);
    painter.setPen(Qt::NoPen);
    painter.setBrush(green.darker(110));
    // The blade is one leaf on the right of the stem, rising from near the base to half the
    // height.
    QPainterPath blade(QPointF(0, -height * 0.05));
    blade.quadTo(QPointF(height * 0.22, -height * 0.2), QPointF(height * 0.16, -height * 0.5));
    blade.quadTo(QPointF(height * 0.08, -height * 0.22), QPointF(0, -height * 0.05));
    painter.drawPath(blade);

    const QPointF cup(0, -height * 0.82);
    const qreal w = height * 0.13;
    const qreal h = height * 0.2;
    QLinearGradient shade(cup - QPointF(w, 0), cup + QPointF(w, 0));
    shade.setColorAt(0.0, colour.lighter(125));
    shade.setColorAt(0.6, colour);
    shade.setColorAt(1.0, colour.darker(150));
    painter.setBrush(shade);
    // The bloom's top edge zig-zags through three petal tips: the outer two at 0.5·h above the cup
    // centre and the middle one at 0.6·h. The two cubic curves swell to 1.1·w on each side before
    // meeting 0.55·h below it.
    QPainterPath bloom(cup + QPointF(-w, -h * 0.5));
    bloom.lineTo(cup + QPointF(-w * 0.5, -h * 0.15));
    bloom.lineTo(cup + QPointF(0, -h * 0.6));
    bloom.lineTo(cup + QPointF(w * 0.5, -h * 0.15));
    bloom.lineTo(cup + QPointF(w, -h * 0.5));
    bloom.cubicTo(cup + QPointF(w * 1.1, h * 0.3), cup + QPointF(w * 0.6, h * 0.55),
                  cup + QPointF(0, h * 0.55));
    bloom.cubicTo(cup + QPointF(-w * 0.6, h * 0.55), cup + QPointF(-w * 1.1, h * 0.3),
                  cup + QPointF(-w, -h * 0.5));
    painter.drawPath(bloom);
    painter.restore();
}

void Nature::leaf(QPainter &painter, QPointF stalk, qreal length, qreal angle, const QColor &colour)
{
    painter.save();
    painter.translate(stalk);
    painter.rotate(angle);
    // The gradient runs across the leaf, lighter on its left and darker on its right. The pale
    // midrib stops at 90% of the length, short of the tip.
    const QPainterPath shape = petalPath(length, length * 0.32, 0.5);
    QLinearGradient shade(QPointF(-length * 0.3, 0), QPointF(length * 0.3, 0));
    shade.setColorAt(0.0, colour.lighter(125));
    shade.setColorAt(1.0, colour.darker(135));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(shape);
    painter.setPen(QPen(Backdrop::withAlpha(colour.lighter(160), 0.7), qMax(0.8, length * 0.025)));
    painter.drawLine(QPointF(0, 0), QPointF(0, -length * 0.9));
    painter.restore();
}

void Nature::clover(QPainter &painter, QPointF centre, qreal radius, qreal angle, int leaves,
                    qreal alpha)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    // The opacity is multiplied rather than set, so an opacity already on the painter still
    // applies.
    painter.setOpacity(painter.opacity() * alpha);
    const QColor green(0x2e, 0x9a, 0x48);

    // The stem curves downward and to the right (positive y), away from the leaves, which point up
    // before rotation.
    QPainterPath stem(QPointF(0, 0));
    stem.cubicTo(QPointF(radius * 0.1, radius * 0.6), QPointF(radius * 0.45, radius * 0.9),
                 QPointF(radius * 0.55, radius * 1.35));
    painter.setPen(QPen(green.darker(130), radius * 0.09, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(stem);

    // Each leaf is a heart whose point touches the middle.
    for (int i = 0; i < leaves; ++i) {
        painter.save();
        // Leaves are spaced 360/leaves apart. A four-leaf clover is turned a further 45 degrees so
        // its leaves form an X rather than a plus.
        painter.rotate(360.0 * i / leaves + (leaves == 4 ? 45 : 0));
        // Each heart starts at the centre, swells out to lobes peaking near 1.08·radius and dips
        // to a notch at 0.8·radius on the leaf's axis.
        QPainterPath heart(QPointF(0, 0));
        heart.cubicTo(QPointF(radius * 0.1, -radius * 0.25), QPointF(radius * 0.62, -radius * 0.45),
                      QPointF(radius * 0.42, -radius * 0.86));
        heart.cubicTo(QPointF(radius * 0.28, -radius * 1.08),
                      QPointF(radius * 0.04, -radius * 0.98), QPointF(0, -radius * 0.8));
        heart.cubicTo(QPointF(-radius * 0.04, -radius * 0.98),
                      QPointF(-radius * 0.28, -radius * 1.08),
                      QPointF(-radius * 0.42, -radius * 0.86));
        heart.cubicTo(QPointF(-radius * 0.62, -radius * 0.45),
                      QPointF(-radius * 0.1, -radius * 0.25), QPointF(0, 0));
        QRadialGradient shade(QPointF(0, -radius * 0.55), radius * 0.7);
        shade.setColorAt(0.0, green.lighter(135));
        shade.setColorAt(1.0, green.darker(125));
        painter.setPen(QPen(green.darker(160), qMax(1.0, radius * 0.025)));
        painter.setBrush(shade);
        painter.drawPath(heart);
        // The pale chevron clover leaves carry.
        painter.setPen(QPen(Backdrop::withAlpha(QColor(0xd8, 0xf5, 0xc8), 0.55), radius * 0.05,
                            Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        QPainterPath chevron(QPointF(-radius * 0.25, -radius * 0.62));
        chevron.quadTo(QPointF(0, -radius * 0.4), QPointF(radius * 0.25, -radius * 0.62));
        painter.drawPath(chevron);
        painter.setPen(QPen(Backdrop::withAlpha(green.darker(150), 0.6), qMax(0.8, radius * 0.02)));
        painter.drawLine(QPointF(0, -radius * 0.05), QPointF(0, -radius * 0.75));
        painter.restore();
    }
    painter.restore();
}

QPainterPath Nature::mapleLeafPath(qreal radius)
{
    // Outline of one half, as (degrees from the tip, share of the radius); mirrored.
    static const QPointF half[] = {{0, 1.0},    {9, 0.58},   {17, 0.66}, {28, 0.42}, {47, 0.98},
                                   {55, 0.66},  {63, 0.74},  {75, 0.45}, {98, 0.78}, {112, 0.52},
                                   {128, 0.42}, {150, 0.22}, {172, 0.16}};
    QPainterPath path;
    QList<QPointF> points;
    for (const QPointF &corner : half)
        points << Backdrop::polar(corner.x() - 90.0, corner.y() * radius);
    // The mirrored half uses negated angles in reverse order, from index 12 down to 1. The outline
    // thus runs down one side and back up the other without repeating the tip, giving 13 + 12 = 25
    // corners.
    for (int i = int(std::size(half)) - 1; i >= 1; --i)
        points << Backdrop::polar(-half[i].x() - 90.0, half[i].y() * radius);
    path.moveTo(points.first());
    for (const QPointF &point : points)
        path.lineTo(point);
    path.closeSubpath();
    return path;
}

void Nature::mapleLeaf(QPainter &painter, QPointF centre, qreal radius, qreal angle,
                       const QColor &colour)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    QRadialGradient shade(QPointF(-radius * 0.2, -radius * 0.3), radius * 1.2);
    shade.setColorAt(0.0, colour.lighter(135));
    shade.setColorAt(0.6, colour);
    shade.setColorAt(1.0, colour.darker(150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(mapleLeafPath(radius));
    painter.setPen(QPen(Backdrop::withAlpha(colour.darker(170), 0.7), qMax(1.0, radius * 0.035),
                        Qt::SolidLine, Qt::RoundCap));
    // The veins run from just below the centre to 0.8 of the radius along the tip and the four
    // main lobes. The last line is the stalk, pointing down.
    for (qreal veinAngle : {0.0, 47.0, -47.0, 98.0, -98.0})
        painter.drawLine(QPointF(0, radius * 0.05),
                         Backdrop::polar(veinAngle - 90.0, radius * 0.8));
    painter.drawLine(QPointF(0, radius * 0.05), QPointF(0, radius * 0.5));
    painter.restore();
}

void Nature::wheat(QPainter &painter, QPointF foot, qreal length, qreal angle, const QColor &colour)
{
    painter.save();
    painter.translate(foot);
    painter.rotate(angle);
    painter.setPen(
        QPen(colour.darker(130), qMax(1.2, length * 0.015), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0, 0), QPointF(0, -length));
    painter.setPen(Qt::NoPen);
    const int grains = 9;
    for (int i = 0; i < grains; ++i) {
        // Grains cover the upper half of the stalk, y from 0.5 to about 0.94 of length. Each step
        // shrinks grains by 4%, so the top pair is 0.68 the size of the lowest.
        const qreal y = -length * (0.5 + 0.5 * i / grains);
        const qreal size = length * 0.075 * (1.0 - i * 0.04);
        for (int side = -1; side <= 1; side += 2) {
            painter.save();
            painter.translate(0, y);
            // Each grain of a pair is tilted 28 degrees left or right in its own frame, and the
            // restore brings the frame back for the next.
            painter.rotate(side * 28.0);
            QLinearGradient shade(QPointF(-size * 0.4, 0), QPointF(size * 0.4, 0));
            shade.setColorAt(0.0, colour.lighter(130));
            shade.setColorAt(1.0, colour.darker(120));
            painter.setBrush(shade);
            painter.drawEllipse(QPointF(0, -size * 0.6), size * 0.38, size * 0.85);
            painter.restore();
        }
    }
    // Awns: the fine bristles at the top.
    painter.setPen(QPen(Backdrop::withAlpha(colour.lighter(110), 0.8), qMax(0.8, length * 0.006)));
    // Awns are drawn for every other grain, i = 0, 2, 4, 6 and 8, on both sides. Each starts
    // 0.05·length above its grain and slants 0.2·length further up.
    for (int i = 0; i < grains; i += 2)
        for (int side = -1; side <= 1; side += 2) {
            const qreal y = -length * (0.5 + 0.5 * i / grains) - length * 0.05;
            painter.drawLine(QPointF(side * length * 0.03, y),
                             QPointF(side * length * 0.12, y - length * 0.2));
        }
    painter.restore();
}

void Nature::pumpkin(QPainter &painter, QPointF base, qreal width, const QColor &colour)
{
    painter.save();
    // base is the bottom centre, and the pumpkin is 0.62 times as tall as it is wide.
    const qreal height = width * 0.62;
    const QPointF centre = base - QPointF(0, height / 2);
    painter.setPen(QPen(colour.darker(170), qMax(1.0, width * 0.008)));
    // Ribs from the outside in, so the middle one is on top.
    const qreal shares[] = {1.0, 0.78, 0.5};
    // All three ellipses have full height, with widths at 100%, 78% and 50%. Each gets its own
    // outline, so the overlaps read as ribs. The outer one is lightened 120 and darkened 140
    // percent, the middle one 125 both ways.
    for (qreal share : shares) {
        QRadialGradient shade(centre - QPointF(width * 0.15, height * 0.2), width * 0.6);
        shade.setColorAt(0.0, colour.lighter(130 - share * 10));
        shade.setColorAt(1.0, colour.darker(110 + share * 30));
        painter.setBrush(shade);
        painter.drawEllipse(centre, width / 2 * share, height / 2);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x5a, 0x6a, 0x20));
    // The stalk is a closed curved wedge that rises from the pumpkin's top and bends to the right.
    QPainterPath stalk(centre + QPointF(-width * 0.04, -height * 0.45));
    stalk.quadTo(centre + QPointF(-width * 0.02, -height * 0.7),
                 centre + QPointF(width * 0.08, -height * 0.74));
    stalk.lineTo(centre + QPointF(width * 0.09, -height * 0.66));
    stalk.quadTo(centre + QPointF(width * 0.04, -height * 0.6),
                 centre + QPointF(width * 0.04, -height * 0.45));
    stalk.closeSubpath();
    painter.drawPath(stalk);
    painter.restore();
}

void Nature::hills(QPainter &painter, qreal baseY, qreal amplitude, qreal wavelength, qreal phase,
                   const QColor &top, const QColor &bottom)
{
    // The land outline covers x from -10 to 1930 in steps of 10 (195 samples) and is closed along
    // y 1090. These extents are fixed and do not follow baseY or any other argument.
    QPainterPath land(QPointF(-10, 1090));
    for (int x = -10; x <= 1930; x += 10) {
        // A main sine with period wavelength is joined by a ripple at 0.35 of the amplitude. The
        // ripple has no 2π factor, so its period is wavelength·2π/5.1, about 1.23 wavelengths.
        // Crests can rise up to 1.35·amplitude above baseY.
        const qreal y = baseY - amplitude * qSin(x / wavelength * 2 * M_PI + phase) -
                        amplitude * 0.35 * qSin(x / wavelength * 5.1 + phase * 2);
        land.lineTo(x, y);
    }
    land.lineTo(1930, 1090);
    land.closeSubpath();
    // The gradient starts at 1.4·amplitude above baseY, just above the highest possible crest, so
    // every crest starts near the top colour.
    QLinearGradient shade(QPointF(0, baseY - amplitude * 1.4), QPointF(0, 1080));
    shade.setColorAt(0.0, top);
    shade.setColorAt(1.0, bottom);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(land);
    painter.restore();
}

void Nature::tree(QPainter &painter, QPointF base, qreal height, const QColor &leaves)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // The trunk tapers from 0.1·height wide at the base to 0.06·height where it ends, 0.55·height
    // up, beneath the crown.
    QPainterPath trunk(base + QPointF(-height * 0.05, 0));
    trunk.quadTo(base + QPointF(-height * 0.02, -height * 0.3),
                 base + QPointF(-height * 0.03, -height * 0.55));
    trunk.lineTo(base + QPointF(height * 0.03, -height * 0.55));
    trunk.quadTo(base + QPointF(height * 0.02, -height * 0.3), base + QPointF(height * 0.05, 0));
    trunk.closeSubpath();
    painter.setBrush(QColor(0x6a, 0x46, 0x2a));
    painter.drawPath(trunk);
    const QPointF crown = base - QPointF(0, height * 0.68);
    // The eight blob offsets are multiplied by height around a crown centre 0.68·height above
    // base. They are drawn in array order, so later blobs cover earlier ones.
    const QPointF blobs[] = {{0, 0},        {-0.2, 0.06}, {0.2, 0.06},    {-0.12, -0.14},
                             {0.12, -0.14}, {0, -0.22},   {-0.26, -0.04}, {0.26, -0.04}};
    for (const QPointF &blob : blobs) {
        const QPointF at = crown + blob * height;
        QRadialGradient shade(at - QPointF(height * 0.05, height * 0.06), height * 0.2);
        shade.setColorAt(0.0, leaves.lighter(135));
        shade.setColorAt(1.0, leaves.darker(125));
        painter.setBrush(shade);
        painter.drawEllipse(at, height * 0.17, height * 0.16);
    }
    painter.restore();
}

void Nature::pine(QPainter &painter, QPointF base, qreal height, const QColor &colour, qreal snow)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour.darker(180));
    // The trunk stub is 0.06·height wide and 0.12·height tall.
    painter.drawRect(
        QRectF(base.x() - height * 0.03, base.y() - height * 0.12, height * 0.06, height * 0.12));
    const int tiers = 4;
    for (int tier = 0; tier < tiers; ++tier) {
        // Each tier is 0.38·height tall, with tier bottoms 0.2·height apart so tiers overlap. Half
        // widths shrink from 0.26 to 0.11 of height, and the top tier's apex sits 1.06·height
        // above base.
        const qreal bottom = base.y() - height * 0.08 - tier * height * 0.2;
        const qreal top = bottom - height * 0.38;
        const qreal half = height * (0.26 - tier * 0.05);
        QPolygonF layer;
        layer << QPointF(base.x(), top) << QPointF(base.x() + half, bottom)
              << QPointF(base.x() - half, bottom);
        QLinearGradient shade(QPointF(base.x() - half, 0), QPointF(base.x() + half, 0));
        shade.setColorAt(0.0, colour.lighter(115));
        shade.setColorAt(1.0, colour.darker(140));
        painter.setBrush(shade);
        painter.drawPolygon(layer);
        // The snow cap covers the top 35% of each tier, with a ragged lower edge. Its alpha is
        // snow, and a snow of zero or less skips it.
        if (snow > 0) {
            QPolygonF cap;
            const qreal depth = (bottom - top) * 0.35;
            cap << QPointF(base.x(), top) << QPointF(base.x() + half * 0.35, top + depth)
                << QPointF(base.x() + half * 0.1, top + depth * 0.85)
                << QPointF(base.x() - half * 0.1, top + depth)
                << QPointF(base.x() - half * 0.35, top + depth * 0.9);
            painter.setBrush(Backdrop::withAlpha(QColor(0xf4, 0xf8, 0xff), snow));
            painter.drawPolygon(cap);
        }
    }
    painter.restore();
}

void Nature::cloud(QPainter &painter, QPointF centre, qreal width, const QColor &colour,
                   qreal alpha)
{
    QPainterPath puff;
    puff.setFillRule(Qt::WindingFill); // the puffs overlap; overlaps must stay filled
    const QPointF blobs[] = {{-0.3, 0.05}, {-0.12, -0.12}, {0.1, -0.16}, {0.3, 0.0}, {0.0, 0.06}};
    const qreal sizes[] = {0.2, 0.25, 0.28, 0.2, 0.26};
    for (int i = 0; i < 5; ++i)
        puff.addEllipse(centre + blobs[i] * width, sizes[i] * width, sizes[i] * width * 0.85);
    // After the puffs are merged into one outline, everything below centre.y + 0.12·width is cut
    // away. This gives the cloud a flat base.
    QPainterPath flat;
    flat.addRect(QRectF(centre.x() - width * 0.55, centre.y() + width * 0.12, width * 1.1, width));
    puff = puff.simplified().subtracted(flat);
    // The gradient ends at that flat base: the colour at alpha on top, and darker at 0.9·alpha
    // along the bottom.
    QLinearGradient shade(centre - QPointF(0, width * 0.4), centre + QPointF(0, width * 0.12));
    shade.setColorAt(0.0, Backdrop::withAlpha(colour, alpha));
    shade.setColorAt(1.0, Backdrop::withAlpha(colour.darker(112), alpha * 0.9));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(puff);
    painter.restore();
}

void Nature::bird(QPainter &painter, QPointF centre, qreal span, const QColor &colour)
{
    // The two upper arcs run from wingtip to wingtip through a body point just below centre. The
    // two lower arcs return through a point 0.08·span lower still, so the filled shape thickens at
    // the middle and tapers to the tips.
    QPainterPath wings(centre + QPointF(-span / 2, -span * 0.05));
    wings.quadTo(centre + QPointF(-span * 0.25, -span * 0.28), centre + QPointF(0, span * 0.02));
    wings.quadTo(centre + QPointF(span * 0.25, -span * 0.28),
                 centre + QPointF(span / 2, -span * 0.05));
    wings.quadTo(centre + QPointF(span * 0.25, -span * 0.16), centre + QPointF(0, span * 0.1));
    wings.quadTo(centre + QPointF(-span * 0.25, -span * 0.16),
                 centre + QPointF(-span / 2, -span * 0.05));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(wings);
    painter.restore();
}

void Nature::butterfly(QPainter &painter, QPointF centre, qreal span, const QColor &colour,
                       qreal angle)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    painter.setPen(QPen(colour.darker(200), qMax(0.8, span * 0.012)));
    // side is -1 then 1. The upper wings are 0.24 by 0.18 span ellipses tilted 20 degrees outward;
    // the lower wings are smaller and tilted 25 degrees the other way. One shared pen outlines all
    // four.
    for (int side = -1; side <= 1; side += 2) {
        QRadialGradient shade(QPointF(side * span * 0.2, -span * 0.15), span * 0.35);
        shade.setColorAt(0.0, colour.lighter(150));
        shade.setColorAt(1.0, colour.darker(120));
        painter.setBrush(shade);
        painter.save();
        painter.rotate(side * 20.0);
        painter.drawEllipse(QPointF(side * span * 0.24, -span * 0.12), span * 0.24, span * 0.18);
        painter.restore();
        painter.save();
        painter.rotate(-side * 25.0);
        painter.drawEllipse(QPointF(side * span * 0.16, span * 0.14), span * 0.15, span * 0.12);
        painter.restore();
    }
    painter.setBrush(colour.darker(250));
    // The body is a slim dark ellipse, and the two antennae spread from its upper end. Up is
    // negative y before the rotation by angle.
    painter.drawEllipse(QPointF(0, 0), span * 0.035, span * 0.2);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(0, -span * 0.18), QPointF(-span * 0.1, -span * 0.32));
    painter.drawLine(QPointF(0, -span * 0.18), QPointF(span * 0.1, -span * 0.32));
    painter.restore();
}

void Nature::sun(QPainter &painter, QPointF centre, qreal radius, const QColor &colour)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // The halo reaches four times the radius. It is at 0.7 alpha of a lighter colour in the
    // middle, 0.3 alpha at 1.2 radii and clear at its edge. The near-white disc centre sits over
    // it.
    QRadialGradient halo(centre, radius * 4);
    halo.setColorAt(0.0, Backdrop::withAlpha(colour.lighter(120), 0.7));
    halo.setColorAt(0.3, Backdrop::withAlpha(colour, 0.3));
    halo.setColorAt(1.0, Backdrop::withAlpha(colour, 0.0));
    painter.setBrush(halo);
    painter.drawEllipse(centre, radius * 4, radius * 4);
    QRadialGradient disc(centre, radius);
    disc.setColorAt(0.0, QColor(0xff, 0xfb, 0xe8));
    disc.setColorAt(0.8, colour.lighter(130));
    disc.setColorAt(1.0, colour);
    painter.setBrush(disc);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

void Nature::moon(QPainter &painter, QPointF centre, qreal radius, const QColor &colour)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    QRadialGradient halo(centre, radius * 2.6);
    halo.setColorAt(0.0, Backdrop::withAlpha(colour, 0.45));
    halo.setColorAt(1.0, Backdrop::withAlpha(colour, 0.0));
    painter.setBrush(halo);
    painter.drawEllipse(centre, radius * 2.6, radius * 2.6);
    // The disc's gradient is shifted up and left so the moon looks lit from there. Three
    // translucent darker ellipses over it act as craters.
    QRadialGradient disc(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.4);
    disc.setColorAt(0.0, colour.lighter(115));
    disc.setColorAt(1.0, colour.darker(115));
    painter.setBrush(disc);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(Backdrop::withAlpha(colour.darker(135), 0.35));
    painter.drawEllipse(centre + QPointF(-radius * 0.3, -radius * 0.1), radius * 0.25,
                        radius * 0.2);
    painter.drawEllipse(centre + QPointF(radius * 0.25, radius * 0.3), radius * 0.2, radius * 0.15);
    painter.drawEllipse(centre + QPointF(radius * 0.1, -radius * 0.4), radius * 0.12, radius * 0.1);
    painter.restore();
}

void Nature::planet(QPainter &painter, QPointF centre, qreal radius, const QColor &colour,
                    const QColor &ring, qreal tilt)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(tilt);
    // The ring box is 4 radii wide and 0.84 radii tall, so the ring reads as a tilted ellipse
    // before the rotation by tilt.
    const QRectF ringBox(-radius * 2.0, -radius * 0.42, radius * 4.0, radius * 0.84);
    auto drawRing = [&](int start, int span) {
        for (int band = 0; band < 3; ++band) {
            // The three bands take 100%, 88% and 76% of the box, each lighter and 0.15 less opaque
            // than the last. Scaling left and top along with the size keeps each box centred on
            // the origin.
            const qreal grow = 1.0 - band * 0.12;
            QRectF box(ringBox.left() * grow, ringBox.top() * grow, ringBox.width() * grow,
                       ringBox.height() * grow);
            painter.setPen(
                QPen(Backdrop::withAlpha(ring.lighter(100 + band * 12), 0.75 - band * 0.15),
                     radius * 0.09, Qt::SolidLine, Qt::FlatCap));
            painter.setBrush(Qt::NoBrush);
            // drawArc takes angles in sixteenths of a degree, counter-clockwise from three
            // o'clock.
            painter.drawArc(box, start * 16, span * 16);
        }
    };
    // The ring is drawn in two halves around the body. The upper half (0 to 180 degrees) goes
    // first so the planet covers it; the lower half goes after, in front of it.
    drawRing(0, 180); // the far half, behind the planet
    painter.setPen(Qt::NoPen);
    QRadialGradient body(QPointF(-radius * 0.4, -radius * 0.4), radius * 1.6);
    body.setColorAt(0.0, colour.lighter(160));
    body.setColorAt(0.5, colour);
    body.setColorAt(1.0, colour.darker(300));
    painter.setBrush(body);
    painter.drawEllipse(QPointF(0, 0), radius, radius);
    // Cloud bands across the planet.
    painter.save();
    QPainterPath sphere;
    sphere.addEllipse(QPointF(0, 0), radius, radius);
    // The clip keeps the cloud bands inside the disc. The inner save and restore lift the clip
    // again before the near ring is drawn, so the ring can reach beyond the planet.
    painter.setClipPath(sphere);
    for (int band = -3; band <= 3; ++band) {
        // Seven bands sit 0.28·radius apart. band % 2 is nonzero for odd bands, including -3 and
        // -1, so lighter and darker bands alternate.
        painter.setBrush(
            Backdrop::withAlpha(band % 2 ? colour.lighter(130) : colour.darker(130), 0.25));
        painter.drawEllipse(QPointF(0, band * radius * 0.28), radius * 1.3, radius * 0.08);
    }
    painter.restore();
    drawRing(180, 180); // the near half, in front
    painter.restore();
}

void Nature::blossomBranch(QPainter &painter, QPointF from, QPointF to, qreal thickness,
                           const QColor &blossom, QRandomGenerator &random)
{
    painter.save();
    const QPointF along = to - from;
    // across is the chord turned a quarter turn and cut to 12%. Adding it at 0.3 and subtracting
    // it at 0.65 bends the branch into a gentle S.
    const QPointF across(-along.y() * 0.12, along.x() * 0.12);
    QPainterPath branch(from);
    branch.cubicTo(from + along * 0.3 + across, from + along * 0.65 - across, to);
    const QColor bark(0x4a, 0x2c, 0x22);
    // The branch thins towards its tip: draw it in shrinking strokes.
    const int segments = 12;
    for (int i = 0; i < segments; ++i) {
        const qreal t0 = qreal(i) / segments;
        const qreal t1 = qreal(i + 1) / segments;
        // The pen shrinks from full thickness on the first segment to about 0.27·thickness on the
        // last (t0 = 11/12). Round caps hide the joins between segments.
        painter.setPen(QPen(bark, thickness * (1.0 - t0 * 0.8), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(branch.pointAtPercent(t0), branch.pointAtPercent(t1));
    }
    // Twigs with flowers and buds.
    for (int i = 0; i < 6; ++i) {
        // Six twigs sit at t = 0.15, 0.29, … 0.85 and alternate 50 degrees to either side of the
        // branch's direction. Each is thickness·(4 - 2t) long, from 3.7 down to 2.3 thicknesses.
        const qreal t = 0.15 + i * 0.14;
        const QPointF at = branch.pointAtPercent(t);
        const qreal heading = -branch.angleAtPercent(t) + (i % 2 ? 50 : -50);
        const QPointF tip = at + Backdrop::polar(heading, thickness * (4.0 - t * 2));
        painter.setPen(QPen(bark, thickness * 0.35 * (1.0 - t * 0.5), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at, tip);
        // Each flower's radius ranges from 1.3 to 1.9 thicknesses. Its turn is drawn from 0 to 71
        // degrees, because five petals repeat every 72 degrees. The random calls always come in
        // the same order, so a given seed reproduces the branch.
        flower(painter, tip, thickness * (1.3 + random.generateDouble() * 0.6), 5, blossom,
               QColor(0xf6, 0xd0, 0x50), random.bounded(72));
        // The bud sits halfway along its twig, pushed 0.6·thickness to one side of it.
        const QPointF bud = at + (tip - at) * 0.5 + Backdrop::polar(heading + 90, thickness * 0.6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(blossom.darker(125));
        painter.drawEllipse(bud, thickness * 0.35, thickness * 0.35);
    }
    // Three more flowers sit directly on the branch, nudged up and right, at radii from 1.5 to 2.0
    // thicknesses; the last is at the very tip.
    for (qreal t : {0.45, 0.78, 0.98}) {
        const QPointF at = branch.pointAtPercent(t);
        flower(painter, at + QPointF(thickness * 0.3, -thickness * 0.6),
               thickness * (1.5 + random.generateDouble() * 0.5), 5, blossom,
               QColor(0xf6, 0xd0, 0x50), random.bounded(72));
    }
    painter.restore();
}
