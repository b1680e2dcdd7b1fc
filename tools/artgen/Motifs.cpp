/*
 * Draws the shared festive shapes with QPainter: bevelled stars and twinkles, a hanging lantern,
 * scattered confetti, star fields and light discs, fanned rays, a wavy gold band and a line of
 * pennants. Every public method except starField saves the painter state before it changes pen,
 * brush, transform or opacity, and restores it before returning. starField leaves state handling
 * to the goldStar and twinkle calls it makes. The scattering methods place shapes through
 * pickPoint and take every random number from the caller's QRandomGenerator, so one seed always
 * yields the same layout. A shape that finds no free point is skipped, so count is an upper bound
 * rather than an exact number.
 */
#include "Motifs.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>
#include <array>

namespace {

// The colour comes in by value and a copy goes back with its alpha replaced. Alpha is clamped to
// 0..1 first, so 1.3 becomes fully opaque and -0.2 fully clear, rather than being passed through
// to setAlphaF.
QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return colour;
}

// A random point of `area` outside `keepClear`; gives up after a few tries so a crowded area
// cannot loop for ever.
bool pickPoint(const QRectF &area, const QPainterPath &keepClear, QRandomGenerator &random,
               QPointF *point)
{
    // Tries at most 40 candidates, each uniform over area. If keepClear covers the whole area,
    // every try fails, the function returns false and *point is left unchanged; callers then skip
    // that shape.
    for (int attempt = 0; attempt < 40; ++attempt) {
        const QPointF candidate(area.left() + random.generateDouble() * area.width(),
                                area.top() + random.generateDouble() * area.height());
        if (!keepClear.contains(candidate)) {
            *point = candidate;
            return true;
        }
    }
    return false;
}

// Evaluates the quadratic Bezier from a through control to b at t in 0..1, the same curve quadTo
// draws, so bunting can seat flags exactly on its cord. With a = (0,0), control = (0,20), b =
// (100,0) and t = 0.5: u = 0.5, giving 0.25·a + 0.5·control + 0.25·b = (25, 10).
QPointF quadPoint(QPointF a, QPointF control, QPointF b, qreal t)
{
    const qreal u = 1.0 - t;
    return u * u * a + 2 * u * t * control + t * t * b;
}

} // namespace

// Corners alternate between outer and inner radius every 180/points degrees, starting at -90
// degrees, which is straight up in Qt's y-down coordinates. For points = 5 that gives 10 corners
// at -90, -54, -18, … degrees, with the even ones on outerRadius.
QPainterPath Motifs::starPath(QPointF centre, qreal outerRadius, qreal innerRadius, int points)
{
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const qreal angle = qDegreesToRadians(-90.0 + i * 180.0 / points);
        const qreal radius = (i % 2 == 0) ? outerRadius : innerRadius;
        const QPointF corner = centre + QPointF(qCos(angle), qSin(angle)) * radius;
        if (i == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}

void Motifs::goldStar(QPainter &painter, QPointF centre, qreal radius, qreal glowAlpha)
{
    // The glow is drawn first so the star covers its middle. It reaches 2.4 times the radius and
    // fades from paleGold at glowAlpha to clear; a glowAlpha of zero or less skips it.
    painter.save();
    painter.setPen(Qt::NoPen);
    if (glowAlpha > 0) {
        QRadialGradient glow(centre, radius * 2.4);
        glow.setColorAt(0.0, withAlpha(paleGold(), glowAlpha));
        glow.setColorAt(1.0, withAlpha(paleGold(), 0.0));
        painter.setBrush(glow);
        painter.drawEllipse(centre, radius * 2.4, radius * 2.4);
    }

    // Two shades per arm make the star look bevelled.
    const int points = 5;
    const qreal inner = radius * 0.45;
    for (int i = 0; i < points; ++i) {
        // Each arm is split along its axis into two triangles from the centre: one to the tip and
        // the inner corner before it, lit, and one to the tip and the inner corner after it,
        // shaded.
        const qreal tipAngle = qDegreesToRadians(-90.0 + i * 360.0 / points);
        // The inner corners lie half a step either side of the tip, 36 degrees for five points.
        // This matches starPath's corners at the same 0.45 inner ratio, so the outline stroked
        // below lines up with the facet edges.
        const qreal before = tipAngle - M_PI / points;
        const qreal after = tipAngle + M_PI / points;
        const QPointF tip = centre + QPointF(qCos(tipAngle), qSin(tipAngle)) * radius;
        const QPointF left = centre + QPointF(qCos(before), qSin(before)) * inner;
        const QPointF right = centre + QPointF(qCos(after), qSin(after)) * inner;
        const std::array<QPointF, 3> lit{centre, left, tip};
        const std::array<QPointF, 3> shaded{centre, tip, right};
        painter.setBrush(QColor(0xff, 0xe7, 0x8a));
        painter.drawPolygon(lit.data(), 3);
        painter.setBrush(QColor(0xe0, 0x9a, 0x1c));
        painter.drawPolygon(shaded.data(), 3);
    }
    painter.setBrush(Qt::NoBrush);
    // The outline is stroked last, over the facets, with a width that never drops below 0.8 so
    // small stars keep a visible edge.
    painter.setPen(QPen(QColor(0xb0, 0x6d, 0x08), qMax(0.8, radius * 0.04)));
    painter.drawPath(starPath(centre, radius, inner, points));
    painter.restore();
}

void Motifs::twinkle(QPainter &painter, QPointF centre, qreal radius, const QColor &colour)
{
    // A glow of colour at 0.55 alpha fades out at radius. Over it goes a four-pointed starPath
    // whose inner radius is only 0.16 of the outer, which keeps the arms thin.
    painter.save();
    painter.setPen(Qt::NoPen);
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0.0, withAlpha(colour, 0.55));
    glow.setColorAt(1.0, withAlpha(colour, 0.0));
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(colour);
    painter.drawPath(starPath(centre, radius, radius * 0.16, 4));
    painter.restore();
}

void Motifs::lantern(QPainter &painter, QPointF centre, qreal height, qreal hookY)
{
    painter.save();
    // Every size follows height. For height 100, the body is 92 by 70 centred on centre, and each
    // cap is 42.32 by 8. Each cap overlaps the body by 30% of its own height, the top cap at the
    // body's top and the bottom cap at its bottom.
    const qreal bodyWidth = height * 0.92;
    const qreal bodyHeight = height * 0.70;
    const qreal capWidth = bodyWidth * 0.46;
    const qreal capHeight = height * 0.08;
    const QRectF body(centre.x() - bodyWidth / 2, centre.y() - bodyHeight / 2, bodyWidth,
                      bodyHeight);
    const QRectF topCap(centre.x() - capWidth / 2, body.top() - capHeight * 0.7, capWidth,
                        capHeight);
    const QRectF bottomCap(centre.x() - capWidth / 2, body.bottom() - capHeight * 0.3, capWidth,
                           capHeight);

    painter.setPen(QPen(QColor(0x7a, 0x4a, 0x10), qMax(1.0, height * 0.012)));
    // The string ends at the top edge of the top cap, so it never crosses the cap.
    painter.drawLine(QPointF(centre.x(), hookY), QPointF(centre.x(), topCap.top()));

    // Tassel first, so the cap covers its knot.
    const qreal tasselTop = bottomCap.bottom();
    const qreal tasselLength = height * 0.36;
    painter.setPen(QPen(gold(), qMax(1.0, height * 0.014), Qt::SolidLine, Qt::RoundCap));
    // Nine threads, i from -4 to 4, fan out from under the bottom cap. Each starts at 0.3 of its
    // spread off centre and ends at the full spread, so at height 100 the outer threads end 4.8
    // units either side.
    for (int i = -4; i <= 4; ++i) {
        const qreal spread = i * height * 0.012;
        painter.drawLine(QPointF(centre.x() + spread * 0.3, tasselTop),
                         QPointF(centre.x() + spread, tasselTop + tasselLength));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd9, 0x9a, 0x22));
    painter.drawEllipse(QPointF(centre.x(), tasselTop + height * 0.02), height * 0.035,
                        height * 0.035);

    // The orange glow is painted before the body, so only the part beyond the body's edge stays
    // visible.
    QRadialGradient glow(centre, bodyWidth * 0.95);
    glow.setColorAt(0.0, QColor(0xff, 0x9a, 0x3c, 90));
    glow.setColorAt(1.0, QColor(0xff, 0x9a, 0x3c, 0));
    painter.setBrush(glow);
    painter.drawEllipse(centre, bodyWidth * 0.95, bodyWidth * 0.95);

    // The highlight's centre is moved up and left of the body centre, which lights the body from
    // the top left.
    QRadialGradient shade(centre - QPointF(bodyWidth * 0.15, bodyHeight * 0.18), bodyWidth * 0.65);
    shade.setColorAt(0.0, QColor(0xff, 0x7b, 0x4a));
    shade.setColorAt(0.45, festiveRed());
    shade.setColorAt(1.0, deepRed());
    painter.setBrush(shade);
    painter.drawEllipse(body);

    // Gold ribs follow the lantern's round shape.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(gold(), 0.65), qMax(1.0, height * 0.01)));
    // Each rib is an ellipse as tall as the body but 28% or 62% as wide, centred on the lantern.
    for (qreal share : {0.28, 0.62}) {
        QRectF rib = body;
        rib.setWidth(bodyWidth * share);
        rib.moveCenter(centre);
        painter.drawEllipse(rib);
    }

    QLinearGradient capShade(topCap.topLeft(), topCap.bottomLeft());
    capShade.setColorAt(0.0, paleGold());
    capShade.setColorAt(1.0, QColor(0xc0, 0x80, 0x10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(capShade);
    painter.drawRoundedRect(topCap, capHeight * 0.3, capHeight * 0.3);
    // The gradient is moved onto the bottom cap's rectangle and set again as the brush, so that
    // cap is also shaded top to bottom within its own height.
    capShade.setStart(bottomCap.topLeft());
    capShade.setFinalStop(bottomCap.bottomLeft());
    painter.setBrush(capShade);
    painter.drawRoundedRect(bottomCap, capHeight * 0.3, capHeight * 0.3);
    painter.restore();
}

void Motifs::confetti(QPainter &painter, const QRectF &area, const QPainterPath &keepClear,
                      int count, qreal size, QRandomGenerator &random)
{
    // Each piece picks one of these seven colours with equal chance.
    static const std::array<QColor, 7> colours{QColor(0xf2, 0xbe, 0x3c), QColor(0xff, 0xd9, 0x66),
                                               QColor(0xe8, 0x3a, 0x3a), QColor(0xff, 0x7b, 0x54),
                                               QColor(0xff, 0xf4, 0xd6), QColor(0xd9, 0x3a, 0x7a),
                                               QColor(0x2e, 0xb8, 0xa6)};
    painter.save();
    for (int i = 0; i < count; ++i) {
        QPointF at;
        if (!pickPoint(area, keepClear, random, &at))
            continue;
        const QColor colour = colours[random.bounded(int(colours.size()))];
        // A piece's scale ranges from 0.6 to 1.4 times size.
        const qreal scale = size * (0.6 + random.generateDouble() * 0.8);
        // The inner save and restore wrap each piece, so its translate, rotate and opacity do not
        // carry over to the next one.
        painter.save();
        painter.translate(at);
        painter.rotate(random.bounded(360));
        painter.setOpacity(0.75 + random.generateDouble() * 0.25);
        // bounded(3) picks strip, sequin or streamer with equal chance. The strip is scale by
        // 0.4·scale and centred on the chosen point.
        switch (random.bounded(3)) {
        case 0: // paper strip
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawRect(QRectF(-scale / 2, -scale / 5, scale, scale * 0.4));
            break;
        case 1: // round sequin
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawEllipse(QPointF(0, 0), scale * 0.3, scale * 0.3);
            break;
        default: { // curled streamer
            QPainterPath curl(QPointF(-scale, 0));
            curl.cubicTo(QPointF(-scale / 2, -scale * 0.7), QPointF(0, scale * 0.7),
                         QPointF(scale, 0));
            painter.setPen(QPen(colour, qMax(1.0, scale * 0.16), Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(curl);
            break;
        }
        }
        painter.restore();
    }
    painter.restore();
}

void Motifs::starField(QPainter &painter, const QRectF &area, const QPainterPath &keepClear,
                       int count, qreal size, QRandomGenerator &random)
{
    for (int i = 0; i < count; ++i) {
        QPointF at;
        if (!pickPoint(area, keepClear, random, &at))
            continue;
        // The radius ranges from 0.45 to 1.2 times size. On average one point in three gets an
        // ivory twinkle at 1.1 times that radius; the rest get gold stars with a 0.3 glow.
        const qreal radius = size * (0.45 + random.generateDouble() * 0.75);
        if (random.bounded(3) == 0)
            twinkle(painter, at, radius * 1.1, ivory());
        else
            goldStar(painter, at, radius, 0.3);
    }
}

void Motifs::bokeh(QPainter &painter, const QRectF &area, const QPainterPath &keepClear, int count,
                   qreal size, QRandomGenerator &random)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        QPointF at;
        if (!pickPoint(area, keepClear, random, &at))
            continue;
        // The radius ranges from 0.5 to 1.5 times size, and the tint is paleGold or a peach tone
        // with equal chance. Each disc stays at 0.22 to 0.16 alpha over its inner 80% and then
        // fades to clear, so overlapping discs build up softly.
        const qreal radius = size * (0.5 + random.generateDouble());
        const QColor tint = random.bounded(2) ? paleGold() : QColor(0xff, 0xb0, 0x80);
        QRadialGradient disc(at, radius);
        disc.setColorAt(0.0, withAlpha(tint, 0.22));
        disc.setColorAt(0.8, withAlpha(tint, 0.16));
        disc.setColorAt(1.0, withAlpha(tint, 0.0));
        painter.setBrush(disc);
        painter.drawEllipse(at, radius, radius);
    }
    painter.restore();
}

void Motifs::lightRays(QPainter &painter, QPointF origin, int rays, qreal innerRadius,
                       qreal outerRadius, const QColor &colour)
{
    painter.save();
    // One radial gradient serves every ray. It is clear up to innerRadius/outerRadius and reaches
    // the full colour at outerRadius; with inner 100 and outer 400 the clear stop sits at 0.25, so
    // each wedge is invisible near origin.
    QRadialGradient fade(origin, outerRadius);
    fade.setColorAt(0.0, withAlpha(colour, 0.0));
    fade.setColorAt(innerRadius / outerRadius, withAlpha(colour, 0.0));
    fade.setColorAt(1.0, colour);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    // Each wedge fills 45% of its angular step and leaves the rest as a gap. Twelve rays give
    // 30-degree steps holding 13.5-degree wedges.
    const qreal step = 360.0 / rays;
    for (int i = 0; i < rays; ++i) {
        const qreal from = qDegreesToRadians(i * step);
        const qreal to = qDegreesToRadians(i * step + step * 0.45);
        const std::array<QPointF, 3> wedge{origin,
                                           origin + QPointF(qCos(from), qSin(from)) * outerRadius,
                                           origin + QPointF(qCos(to), qSin(to)) * outerRadius};
        painter.drawPolygon(wedge.data(), 3);
    }
    painter.restore();
}

void Motifs::goldWave(QPainter &painter, const QRectF &area, qreal amplitude, qreal phase,
                      qreal thickness, qreal alpha)
{
    // The band is built from 121 samples. The top edge runs left to right, and the lower-edge
    // points are prepended so that, added after the top edge, they run right to left and close the
    // outline without crossing.
    const int steps = 120;
    QPainterPath band;
    QList<QPointF> lower;
    for (int i = 0; i <= steps; ++i) {
        const qreal x = area.left() + area.width() * i / steps;
        const qreal t = 2 * M_PI * i / steps;
        // The top edge lies between bottom - thickness - 2·amplitude and bottom - thickness, and
        // the band's width lies between 0.45 and 1.0 times thickness. The lower edge therefore
        // never goes below area.bottom(). With thickness 40 and amplitude 10, the top edge swings
        // between 60 and 40 above the bottom.
        const qreal top = area.bottom() - thickness - amplitude * (1 + qSin(1.4 * t + phase));
        const qreal width = thickness * (0.45 + 0.55 * (0.5 + 0.5 * qSin(0.9 * t + phase * 1.7)));
        if (i == 0)
            band.moveTo(x, top);
        else
            band.lineTo(x, top);
        lower.prepend(QPointF(x, top + width));
    }
    for (const QPointF &point : lower)
        band.lineTo(point);
    band.closeSubpath();

    // The shine runs horizontally: dark amber at both ends and brightest near the middle, with
    // every stop at the same alpha.
    QLinearGradient shine(area.topLeft(), area.topRight());
    shine.setColorAt(0.0, withAlpha(QColor(0xc8, 0x86, 0x14), alpha));
    shine.setColorAt(0.3, withAlpha(paleGold(), alpha));
    shine.setColorAt(0.55, withAlpha(gold(), alpha));
    shine.setColorAt(0.8, withAlpha(paleGold(), alpha));
    shine.setColorAt(1.0, withAlpha(QColor(0xc8, 0x86, 0x14), alpha));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawPath(band);
    painter.restore();
}

void Motifs::bunting(QPainter &painter, QPointF from, QPointF to, qreal sag, int flags,
                     qreal flagHeight)
{
    static const std::array<QColor, 3> colours{festiveRed(), gold(), ivory()};
    // The control point is the chord's midpoint pushed down by 2·sag, so the cord's own middle (t
    // = 0.5) hangs exactly sag below the chord's midpoint.
    const QPointF control = (from + to) / 2 + QPointF(0, sag * 2);
    painter.save();
    QPainterPath cord(from);
    cord.quadTo(control, to);
    painter.setPen(QPen(QColor(0x8a, 0x5a, 0x18), qMax(1.0, flagHeight * 0.05)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cord);

    // Each flag is 78% of the straight chord length divided by flags, leaving gaps between flags
    // even though the curve is a little longer than the chord. A 500-long chord with 10 flags
    // gives flags 39 wide.
    const qreal flagWidth = QLineF(from, to).length() / flags * 0.78;
    for (int i = 0; i < flags; ++i) {
        // Flags sit at the middle of equal steps in t, for example 0.05, 0.15, … 0.95 for ten
        // flags. Equal steps in t are not equal lengths along a sagging cord, so spacing varies
        // slightly.
        const qreal t = (i + 0.5) / flags;
        const QPointF at = quadPoint(from, control, to, t);
        // The flag's direction comes from a point 0.01 further along in t, clamped to 1 to stay on
        // the curve. Rotating by that direction makes each flag hang square to the cord's local
        // slope.
        const QPointF ahead = quadPoint(from, control, to, qMin(1.0, t + 0.01));
        const qreal angle = qRadiansToDegrees(qAtan2(ahead.y() - at.y(), ahead.x() - at.x()));
        painter.save();
        painter.translate(at);
        painter.rotate(angle);
        // In the rotated frame, the flag's top edge lies along the cord and its point hangs
        // flagHeight below it. Colours cycle red, gold, ivory by flag index.
        const std::array<QPointF, 3> flag{QPointF(-flagWidth / 2, 0), QPointF(flagWidth / 2, 0),
                                          QPointF(0, flagHeight)};
        QColor shade = colours[i % colours.size()];
        painter.setPen(QPen(shade.darker(130), qMax(1.0, flagHeight * 0.03)));
        painter.setBrush(shade);
        painter.drawPolygon(flag.data(), 3);
        painter.restore();
    }
    painter.restore();
}
