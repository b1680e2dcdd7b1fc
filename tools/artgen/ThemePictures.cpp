/*
 * Paints six themed backgrounds as separate methods. Each layers a gradient ground, a faint
 * pattern and glow, then decorations, and ends with a vignette. The local helpers draw figures
 * only these pictures use: circuit traces, chips, binary-digit columns, corner fans and leaf
 * sprays. Each method seeds its own QRandomGenerator, and every helper given one draws from it in
 * call order, so a picture repeats exactly only while the order and number of draws stay the same.
 * Positions are given in a 1920 x 1080 layout, with Backdrop's calm area kept free of most
 * scattered pieces.
 */
#include "ThemePictures.h"

#include "Backdrop.h"
#include "Motifs.h"
#include "Nature.h"
#include "Ornaments.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

namespace {

QFont monoFont(qreal pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    // setPixelSize takes an int, so the size is rounded to whole pixels. Bold defaults to off.
    font.setPixelSize(qRound(pixels));
    font.setBold(bold);
    return font;
}

// Circuit traces that enter from one side and run towards the middle, bending at 45
// degrees, ending in round pads. `side` is -1 for the left edge, 1 for the right.
void circuitTraces(QPainter &painter, int side, int count, const QColor &colour,
                   QRandomGenerator &random)
{
    painter.save();
    for (int i = 0; i < count; ++i) {
        // Each trace starts 10 px beyond its edge at a random height of 40 to 1040. It then runs 2
        // to 4 horizontal legs of 40 to 170 px inward, joined by diagonal steps of 20 to 70 px up
        // or down.
        const qreal y = 40 + random.generateDouble() * 1000;
        qreal x = side < 0 ? -10 : 1930;
        QPainterPath trace(QPointF(x, y));
        QPointF at(x, y);
        const int legs = 2 + random.bounded(3);
        for (int leg = 0; leg < legs; ++leg) {
            const qreal run = 40 + random.generateDouble() * 130;
            at += QPointF(-side * run, 0);
            trace.lineTo(at);
            if (leg + 1 < legs) {
                const qreal bend =
                    (random.bounded(2) ? 1 : -1) * (20 + random.generateDouble() * 50);
                // Equal x and y moves make each bend exactly 45 degrees, and qAbs keeps the x step
                // pointing inward whichever way the bend goes.
                at += QPointF(-side * qAbs(bend), bend);
                trace.lineTo(at);
            }
        }
        // Keep the traces out of the middle.
        if ((side < 0 && at.x() > 400) || (side > 0 && at.x() < 1520))
            continue;
        // Skipped traces have already used their random draws, so fewer than count traces appear.
        // For example, four 170 px legs and three 70 px bends end 890 px in, at x 880, and are
        // dropped.
        const qreal width = 2 + random.bounded(3);
        painter.setBrush(Qt::NoBrush);
        // The first pass is a faint stroke four times the line width, which shows as a glow around
        // the line drawn next.
        painter.setPen(QPen(Backdrop::withAlpha(colour, 0.18), width * 4, Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(trace);
        painter.setPen(QPen(Backdrop::withAlpha(colour, 0.8), width, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        painter.drawPath(trace);
        // Each trace ends in a dark pad of radius 2.6 times its width, outlined in the trace
        // colour.
        painter.setPen(QPen(Backdrop::withAlpha(colour, 0.9), 2.5));
        painter.setBrush(QColor(0x06, 0x12, 0x22));
        painter.drawEllipse(at, width * 2.6, width * 2.6);
    }
    painter.restore();
}

// A microchip with pins on all four sides.
void chip(QPainter &painter, QPointF centre, qreal size, const QColor &colour)
{
    painter.save();
    // Six pins per side sit at (i + 0.5) / 6 of each edge and are 0.14 of the size long. The body
    // drawn after them uses the same pen, whose width is at least 2 (3.8 for a 190 px chip).
    const QRectF body(centre.x() - size / 2, centre.y() - size / 2, size, size);
    painter.setPen(QPen(Backdrop::withAlpha(colour, 0.85), qMax(2.0, size * 0.02)));
    const int pins = 6;
    for (int i = 0; i < pins; ++i) {
        const qreal t = body.left() + size * (i + 0.5) / pins;
        const qreal u = body.top() + size * (i + 0.5) / pins;
        painter.drawLine(QPointF(t, body.top()), QPointF(t, body.top() - size * 0.14));
        painter.drawLine(QPointF(t, body.bottom()), QPointF(t, body.bottom() + size * 0.14));
        painter.drawLine(QPointF(body.left(), u), QPointF(body.left() - size * 0.14, u));
        painter.drawLine(QPointF(body.right(), u), QPointF(body.right() + size * 0.14, u));
    }
    QLinearGradient shade(body.topLeft(), body.bottomRight());
    shade.setColorAt(0.0, QColor(0x1a, 0x2a, 0x40));
    shade.setColorAt(1.0, QColor(0x08, 0x10, 0x1c));
    painter.setBrush(shade);
    painter.drawRoundedRect(body, size * 0.06, size * 0.06);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Backdrop::withAlpha(colour, 0.5), qMax(1.0, size * 0.012)));
    // The inner outline is inset by 0.14 of the size on every side.
    painter.drawRoundedRect(body.adjusted(size * 0.14, size * 0.14, -size * 0.14, -size * 0.14),
                            size * 0.04, size * 0.04);
    painter.restore();
}

// Columns of binary digits that fade from bright at the outer edge to nothing inward.
void binaryColumns(QPainter &painter, qreal fromX, qreal toX, const QColor &colour,
                   QRandomGenerator &random)
{
    painter.save();
    const qreal step = 30;
    painter.setFont(monoFont(24, true));
    // The side is judged by comparing fromX with 960. That sets whether x steps up or down by 30
    // until it passes toX, so 10 to 420 gives 14 columns at 10, 40, ..., 400.
    const bool leftSide = fromX < 960;
    for (qreal x = fromX; leftSide ? x < toX : x > toX; x += leftSide ? step : -step) {
        // For 10 to 420, the column at 400 has a depth of 390 / 410, about 0.95, so it is nearly
        // invisible.
        const qreal depth = qAbs(x - fromX) / qAbs(toX - fromX); // 0 at the edge, 1 inside
        const qreal start = random.generateDouble() * 1080;
        const qreal length = 200 + random.generateDouble() * 600;
        // A stream starts at a random height, runs 200 to 800 px, and places one digit every 30
        // px, each picked by its own random draw.
        for (qreal y = start; y < start + length; y += 30) {
            const qreal tail = (y - start) / length; // the head of the stream is brightest
            // Alpha runs from 0.3 at the stream's start to 1.0 at its end, scaled by 1 - depth.
            // The last 5% of the stream uses a pale tint instead of the given colour.
            const qreal alpha = (1.0 - depth) * (0.3 + 0.7 * tail);
            painter.setPen(
                Backdrop::withAlpha(tail > 0.95 ? QColor(0xe0, 0xff, 0xf0) : colour, alpha));
            // y is wrapped modulo 1110, so a stream that runs past that height continues from the
            // top.
            painter.drawText(QPointF(x, std::fmod(y, 1110.0)),
                             random.bounded(2) ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
    painter.restore();
}

// Art-deco fans in a corner: rays and rings of fine gold lines.
void decoFan(QPainter &painter, QPointF corner, qreal radius, qreal fromDegrees,
             const QColor &colour)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // Four rings at a quarter, a half, three quarters and all of the radius, with the outer ring
    // drawn twice as thick.
    for (int ring = 1; ring <= 4; ++ring) {
        const qreal r = radius * ring / 4.0;
        painter.setPen(QPen(Backdrop::withAlpha(colour, 0.85), ring == 4 ? 7 : 3.5));
        // Qt arcs count in sixteenths of a degree and run counter-clockwise, while the rays below
        // use cos and sin in y-down coordinates. Negating both the start and the span puts the arc
        // over the same quarter as the rays. From 0, the arc runs from 3 o'clock to 6 o'clock.
        painter.drawArc(QRectF(corner.x() - r, corner.y() - r, r * 2, r * 2),
                        int(-fromDegrees * 16), int(-90 * 16));
    }
    painter.setPen(QPen(Backdrop::withAlpha(colour, 0.7), 3));
    // Thirteen rays, i from 0 to 12 inclusive, so both edges of the quarter get one. Each starts
    // at a quarter of the radius, which leaves the corner itself clear.
    for (int i = 0; i <= 12; ++i) {
        const qreal a = qDegreesToRadians(fromDegrees + 90.0 * i / 12);
        painter.drawLine(corner + QPointF(qCos(a), qSin(a)) * radius * 0.25,
                         corner + QPointF(qCos(a), qSin(a)) * radius);
    }
    // Scallops along the outer ring.
    painter.setPen(QPen(Backdrop::withAlpha(colour, 0.8), 2.5));
    // Twelve small circles, one halfway between each pair of neighbouring rays, just outside the
    // outer ring at 1.04 of the radius.
    for (int i = 0; i < 12; ++i) {
        const qreal a = fromDegrees + 90.0 * (i + 0.5) / 12;
        const QPointF at =
            corner +
            QPointF(qCos(qDegreesToRadians(a)), qSin(qDegreesToRadians(a))) * radius * 1.04;
        painter.drawEllipse(at, radius * 0.035, radius * 0.035);
    }
    painter.restore();
}

// Leaves fanning out from a corner, as a frame of greenery.
void leafSpray(QPainter &painter, QPointF corner, qreal length, qreal fromDegrees,
               const QColor &colour, QRandomGenerator &random)
{
    // Eleven leaves spread over 90 from fromDegrees in steps of 9, plus up to 6 of random jitter,
    // with lengths from 0.7 to 1.15 of length. Even indices take the lightened colour, giving six
    // lightened and five plain leaves.
    for (int i = 0; i < 11; ++i) {
        const qreal angle = fromDegrees + 90.0 * i / 10 + random.generateDouble() * 6;
        Nature::leaf(painter, corner, length * (0.7 + random.generateDouble() * 0.45), angle,
                     i % 2 ? colour : colour.lighter(125));
    }
}

} // namespace

void ThemePictures::programmersDay(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(5514);
    const QColor cyan(0x3a, 0xe0, 0xf0);
    const QColor green(0x4a, 0xf0, 0x9a);
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0x14, 0x36, 0x56)},
                                               {0.55, QColor(0x0a, 0x20, 0x3a)},
                                               {1.0, QColor(0x03, 0x0a, 0x16)}}));
    Backdrop::hexagons(painter, Backdrop::withAlpha(cyan, 0.07), 46, 1.5);
    Backdrop::calmGlow(painter, QColor(0x16, 0x3a, 0x5c), 0.8, 800);

    // The columns and traces share the generator in this order, so the right side's columns depend
    // on how many digits the left side drew.
    binaryColumns(painter, 10, 420, green, random);
    binaryColumns(painter, 1890, 1500, green, random);
    circuitTraces(painter, -1, 40, cyan, random);
    circuitTraces(painter, 1, 40, cyan, random);
    chip(painter, QPointF(200, 880), 190, cyan);
    chip(painter, QPointF(1730, 860), 150, cyan);

    // 1024 in glowing outline type in the upper left, a code bracket on the right.
    QPainterPath number;
    // The text becomes a path so it can be stroked twice. A wide faint stroke makes a glow, then a
    // thin bright outline goes over a translucent fill.
    number.addText(QPointF(46, 210), monoFont(170, true), QStringLiteral("1024"));
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(Backdrop::withAlpha(cyan, 0.25), 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(number);
    painter.setPen(QPen(Backdrop::withAlpha(QColor(0xd0, 0xfc, 0xff), 0.95), 4));
    painter.setBrush(Backdrop::withAlpha(cyan, 0.18));
    painter.drawPath(number);
    QPainterPath bracket;
    // The same two-pass stroke as for the number, here in green for the bracket in the upper
    // right.
    bracket.addText(QPointF(1560, 200), monoFont(150, true), QStringLiteral("</>"));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(Backdrop::withAlpha(green, 0.25), 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(bracket);
    painter.setPen(QPen(Backdrop::withAlpha(QColor(0xd8, 0xff, 0xe8), 0.95), 4));
    painter.setBrush(Backdrop::withAlpha(green, 0.18));
    painter.drawPath(bracket);
    painter.restore();
    Backdrop::vignette(painter, QColor(0x00, 0x04, 0x0a), 0.5);
}

void ThemePictures::star(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(5521);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0x1c, 0x1c, 0x4a)},
                                               {0.6, QColor(0x0e, 0x0e, 0x2c)},
                                               {1.0, QColor(0x04, 0x04, 0x10)}}));
    // Nebulae: large soft clouds of colour towards the corners.
    struct Cloud {
        QPointF at;
        qreal radius;
        QColor colour;
    };
    const Cloud nebulae[] = {{{200, 260}, 520, QColor(0x8a, 0x3a, 0xc8, 90)},
                             {{1760, 820}, 600, QColor(0x2a, 0x6a, 0xd8, 90)},
                             {{1700, 160}, 380, QColor(0xd8, 0x3a, 0x8a, 70)},
                             {{260, 960}, 420, QColor(0x2a, 0xa8, 0xc8, 60)}};
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const Cloud &cloud : nebulae) {
        // Each haze fades from its colour at the centre to fully transparent at its radius. The
        // ellipse is drawn at that same radius, so the cloud has no visible edge.
        QRadialGradient haze(cloud.at, cloud.radius);
        haze.setColorAt(0.0, cloud.colour);
        haze.setColorAt(1.0, Backdrop::withAlpha(cloud.colour, 0.0));
        painter.setBrush(haze);
        painter.drawEllipse(cloud.at, cloud.radius, cloud.radius);
    }
    // Stars of every size; the middle keeps only faint ones.
    for (int i = 0; i < 900; ++i) {
        // Every star takes four draws (position, brightness, radius) whether or not it lies in the
        // calm area. Calm stars reach at most 0.35 brightness (alpha 89) and radius 1.7. The
        // others get 0.3 to 1.0 (alpha 76 to 255) and a radius up to 2.5.
        const QPointF at(random.generateDouble() * 1920, random.generateDouble() * 1080);
        const bool quiet = calm.contains(at);
        const qreal brightness =
            quiet ? 0.35 * random.generateDouble() : 0.3 + 0.7 * random.generateDouble();
        painter.setBrush(QColor(255, 250, 240, int(255 * brightness)));
        const qreal radius = 0.7 + random.generateDouble() * (quiet ? 1.0 : 1.8);
        painter.drawEllipse(at, radius, radius);
    }
    painter.restore();
    Ornaments::sparkles(painter, Backdrop::area(), calm, 30, 26, QColor(0xe8, 0xf0, 0xff), random);

    // Shooting stars.
    painter.save();
    for (const QLineF &streak :
         {QLineF(1400, 60, 1560, 170), QLineF(1780, 380, 1890, 460), QLineF(120, 620, 260, 720)}) {
        // The gradient runs from clear at p1 to bright at p2, so each streak's bright head is its
        // second point.
        QLinearGradient tail(streak.p1(), streak.p2());
        tail.setColorAt(0.0, QColor(255, 255, 255, 0));
        tail.setColorAt(1.0, QColor(255, 255, 255, 230));
        painter.setPen(QPen(QBrush(tail), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(streak);
    }
    painter.restore();
    Nature::moon(painter, QPointF(230, 200), 95, QColor(0xd8, 0xd8, 0xe0));
    Nature::planet(painter, QPointF(1700, 860), 190, QColor(0xd8, 0x8a, 0x4a),
                   QColor(0xf0, 0xd8, 0xb0), -18);
    Nature::planet(painter, QPointF(1560, 260), 40, QColor(0x6a, 0x9a, 0xe8),
                   QColor(0xc8, 0xe0, 0xff), 20);
    Backdrop::vignette(painter, QColor(0x00, 0x00, 0x06), 0.5);
}

void ThemePictures::golden(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(5522);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xff, 0xf4, 0xd6)},
                                               {0.4, QColor(0xf6, 0xdc, 0x9a)},
                                               {0.66, QColor(0xdc, 0xac, 0x4c)},
                                               {0.86, QColor(0xa4, 0x6e, 0x1c)},
                                               {1.0, QColor(0x4a, 0x2e, 0x06)}}));
    Backdrop::diamondLattice(painter, QColor(0xff, 0xf0, 0xc0, 40), 56, 1.5);
    Backdrop::calmGlow(painter, QColor(0xff, 0xf4, 0xd6), 0.9, 780);
    Ornaments::bokeh(painter, Backdrop::area(), calm, 30, 60,
                     {QColor(0xff, 0xe8, 0xa0), QColor(0xff, 0xf6, 0xd8)}, 0.3, random);
    const QColor line(0x7a, 0x48, 0x06);
    // One fan per corner, with the start angle turning by 90 each time so every fan opens into the
    // picture. Top-right from 90 covers down to left, and bottom-right from 180 covers left to up.
    decoFan(painter, QPointF(0, 0), 380, 0, line);
    decoFan(painter, QPointF(1920, 0), 380, 90, line);
    decoFan(painter, QPointF(1920, 1080), 380, 180, line);
    decoFan(painter, QPointF(0, 1080), 380, 270, line);
    Motifs::goldWave(painter, QRectF(0, 920, 1920, 160), 22, 0.5, 56, 0.6);
    Motifs::goldWave(painter, QRectF(0, 950, 1920, 130), 16, 2.4, 40, 0.85);
    Ornaments::sparkles(painter, Backdrop::area(), calm, 50, 24, QColor(0xff, 0xfa, 0xe0), random);
    // The frame comes after the sparkles and before the vignette, so the vignette darkens it along
    // with the edges.
    Backdrop::goldFrame(painter, 24, QColor(0x8a, 0x5a, 0x10), 0.7);
    Backdrop::vignette(painter, QColor(0x3a, 0x20, 0x00), 0.45);
}

void ThemePictures::red(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(5524);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xd8, 0x30, 0x38)},
                                               {0.5, QColor(0xb4, 0x14, 0x20)},
                                               {0.82, QColor(0x76, 0x06, 0x12)},
                                               {1.0, QColor(0x3c, 0x00, 0x08)}}));
    Backdrop::fishScales(painter, QColor(0xff, 0xc8, 0x80, 34), 40, 2);
    Backdrop::calmGlow(painter, QColor(0xd4, 0x2c, 0x34), 0.95, 760);
    Ornaments::bokeh(painter, Backdrop::area(), calm, 40, 60,
                     {QColor(0xff, 0x9a, 0x80), QColor(0xff, 0xd0, 0x90)}, 0.25, random);
    // Silk and gold sweeping through the lower corners.
    Motifs::goldWave(painter, QRectF(0, 930, 1920, 150), 24, 1.6, 50, 0.6);
    // The silk paths start off canvas and are mirrored about x = 960 (-60/1980, 150/1770,
    // 330/1590, 640/1280), so both lower corners match. Each wide red ribbon is drawn before its
    // narrower gold one.
    Ornaments::silk(painter, {{-60, 700}, {150, 860}, {330, 980}, {640, 1100}}, 120,
                    QColor(0xf0, 0x3a, 0x3a));
    Ornaments::silk(painter, {{-60, 860}, {220, 990}, {480, 1100}}, 64, QColor(0xf2, 0xbe, 0x3c));
    Ornaments::silk(painter, {{1980, 700}, {1770, 860}, {1590, 980}, {1280, 1100}}, 120,
                    QColor(0xf0, 0x3a, 0x3a));
    Ornaments::silk(painter, {{1980, 860}, {1700, 990}, {1440, 1100}}, 64,
                    QColor(0xf2, 0xbe, 0x3c));
    Ornaments::sparkles(painter, Backdrop::area(), calm, 40, 22, QColor(0xff, 0xe0, 0xa0), random);
    Backdrop::goldFrame(painter, 24, QColor(0xf2, 0xbe, 0x3c), 0.7);
    Backdrop::vignette(painter, QColor(0x20, 0x00, 0x04), 0.5);
}

void ThemePictures::blue(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(5525);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xec, 0xf6, 0xff)},
                                               {0.42, QColor(0xbc, 0xdc, 0xfa)},
                                               {0.66, QColor(0x4c, 0x8e, 0xd8)},
                                               {0.86, QColor(0x1a, 0x4a, 0x9c)},
                                               {1.0, QColor(0x08, 0x1c, 0x4a)}}));
    Backdrop::hexagons(painter, QColor(255, 255, 255, 30), 52, 2);
    Backdrop::calmGlow(painter, QColor(0xec, 0xf6, 0xff), 0.9, 780);
    // The rays come from just above the top-right corner, while the green picture uses the
    // top-left.
    Backdrop::rays(painter, QPointF(1920, -100), 30, 200, 1600, QColor(255, 255, 255, 50));
    Ornaments::bokeh(painter, Backdrop::area(), calm, 50, 60,
                     {QColor(0xc8, 0xe8, 0xff), QColor(0xff, 0xff, 0xff)}, 0.3, random);
    // Flowing bands of light along the foot.
    for (int i = 0; i < 4; ++i) {
        QPainterPath wave;
        // Sampled every 10 px from -20 to 1940 so each band runs past both edges. The first sample
        // starts the path.
        for (int x = -20; x <= 1940; x += 10) {
            const qreal y =
                960 + i * 22 + 40 * qSin(x / 300.0 + i * 0.9) + 18 * qSin(x / 110.0 + i);
            if (x == -20)
                wave.moveTo(x, y);
            else
                wave.lineTo(x, y);
        }
        painter.save();
        // Later, lower bands get less alpha (120, 100, 80, 60) and thinner pens (5 down to 2 px).
        painter.setPen(QPen(QColor(255, 255, 255, 120 - i * 20), 5 - i));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(wave);
        painter.restore();
    }
    Ornaments::sparkles(painter, Backdrop::area(), calm, 46, 22, QColor(255, 255, 255), random);
    Backdrop::vignette(painter, QColor(0x02, 0x0a, 0x2a), 0.45);
}

void ThemePictures::green(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(5526);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xf2, 0xfb, 0xec)},
                                               {0.42, QColor(0xcc, 0xee, 0xc4)},
                                               {0.66, QColor(0x5c, 0xb2, 0x6c)},
                                               {0.86, QColor(0x1e, 0x6c, 0x3c)},
                                               {1.0, QColor(0x08, 0x30, 0x18)}}));
    Backdrop::waveLines(painter, QColor(255, 255, 255, 26), 48, 20, 2);
    Backdrop::calmGlow(painter, QColor(0xf2, 0xfb, 0xec), 0.9, 780);
    Backdrop::rays(painter, QPointF(0, -100), 30, 200, 1600, QColor(255, 255, 230, 50));
    Ornaments::bokeh(painter, Backdrop::area(), calm, 50, 60,
                     {QColor(0xe0, 0xff, 0xc0), QColor(0xff, 0xff, 0xe8)}, 0.3, random);
    const QColor leaf(0x2e, 0x8a, 0x44);
    // Sprays sit 20 px outside each corner, with the start angle turning by 90 per corner. The two
    // lower sprays use a length of 360 instead of 330.
    leafSpray(painter, QPointF(-20, -20), 330, 90, leaf, random);
    leafSpray(painter, QPointF(1940, -20), 330, 180, leaf, random);
    leafSpray(painter, QPointF(1940, 1100), 360, 270, leaf, random);
    leafSpray(painter, QPointF(-20, 1100), 360, 0, leaf, random);
    Ornaments::sparkles(painter, Backdrop::area(), calm, 40, 22, QColor(0xff, 0xff, 0xe0), random);
    Backdrop::vignette(painter, QColor(0x02, 0x20, 0x0a), 0.45);
}
