/*
 * Paints a set of commemoration-day backdrops with QPainter, using hard-coded positions on a 1920
 * by 1080 layout. Each public function creates a Backdrop::Frame, seeds its own QRandomGenerator
 * with a fixed number and takes the calm area, then paints a gradient base and a calm glow, then
 * the day's motifs, then randomly scattered decoration that is given the calm path. The fixed
 * seeds make each picture come out the same on every run, as long as the random calls stay in the
 * same order. The helpers in the anonymous namespace are used only here: flowerCluster in
 * womensDay, and laurel with armyStar in armyDay.
 */
#include "CommemorationPictures.h"

#include "Backdrop.h"
#include "ChineseMotifs.h"
#include "Motifs.h"
#include "Nature.h"
#include "Ornaments.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

namespace {

// A bunch of flowers and leaves round `centre`, spread over `radius`.
void flowerCluster(QPainter &painter, QPointF centre, qreal radius, QRandomGenerator &random)
{
    // Five colours, matching random.bounded(5) below, so each index from 0 to 4 picks a valid
    // entry.
    static const QColor petals[] = {QColor(0xff, 0x8a, 0xb0), QColor(0xff, 0xd0, 0xe0),
                                    QColor(0xc8, 0x8a, 0xe8), QColor(0xff, 0xb0, 0x80),
                                    QColor(0xe8, 0x4a, 0x7a)};
    const QColor leafGreen(0x4a, 0x9a, 0x5a);
    // Leaves are drawn before blooms so the flowers overlap them. Every leaf sits at 0.4 of the
    // radius in a random direction; with radius 300 that is 120 px out, and each leaf is 135 to
    // 210 px long.
    for (int i = 0; i < 9; ++i)
        Nature::leaf(painter, centre + Backdrop::polar(random.bounded(360), radius * 0.4),
                     radius * (0.45 + random.generateDouble() * 0.25), random.bounded(360),
                     leafGreen);
    // Seven blooms fall within 0.7 of the radius. With radius 300 each is 60 to 108 px.
    for (int i = 0; i < 7; ++i) {
        const QPointF at =
            centre + Backdrop::polar(random.bounded(360), radius * random.generateDouble() * 0.7);
        const qreal size = radius * (0.2 + random.generateDouble() * 0.16);
        const QColor colour = petals[random.bounded(5)];
        // i = 0, 3 and 6 give three roses. The other four are flowers with 5 to 7 petals, since
        // bounded(3) returns 0, 1 or 2.
        if (i % 3 == 0)
            Nature::rose(painter, at, size * 1.1, colour, random.bounded(72));
        else
            Nature::flower(painter, at, size, 5 + random.bounded(3), colour,
                           QColor(0xf6, 0xc8, 0x40), random.bounded(72));
    }
}

// A red five-pointed star with a gold rim, the characters 八一 on it.
void armyStar(QPainter &painter, QPointF centre, qreal radius)
{
    // save/restore keeps the gold pen and gradient brush from leaking into the caller. goldText
    // runs after the restore.
    painter.save();
    // Rays are painted first, reaching from 0.8 to 2.8 radii, so the star covers their inner ends.
    // With radius 150 they span 120 to 420 px.
    Backdrop::rays(painter, centre, 24, radius * 0.8, radius * 2.8, QColor(255, 220, 130, 90));
    const QPainterPath star = Motifs::starPath(centre, radius, radius * 0.42);
    painter.setPen(
        QPen(Motifs::gold(), radius * 0.07, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The gradient centre is shifted up and left so the star looks lit from that corner.
    QRadialGradient shade(centre - QPointF(radius * 0.2, radius * 0.25), radius * 1.1);
    shade.setColorAt(0.0, QColor(0xf0, 0x3a, 0x30));
    shade.setColorAt(1.0, QColor(0xa8, 0x0a, 0x14));
    painter.setBrush(shade);
    painter.drawPath(star);
    painter.restore();
    // The text is half the star's radius and nudged down a little. For radius 150 it is 75 px high
    // and 9 px below the centre.
    ChineseMotifs::goldText(painter, QStringLiteral("八一"), centre + QPointF(0, radius * 0.06),
                            radius * 0.5, QColor(0x70, 0x06, 0x0a));
}

// A laurel branch along an arc, leaves paired on both sides.
void laurel(QPainter &painter, QPointF centre, qreal radius, qreal fromDegrees, qreal toDegrees,
            const QColor &colour)
{
    // The pen is changed here, so it is restored at the end to leave the caller's pen untouched.
    painter.save();
    QPainterPath stem;
    const int leaves = 12;
    // A stem with twelve leaves has thirteen points, i = 0 through 12. The first point starts the
    // path and the rest join it with lines.
    for (int i = 0; i <= leaves; ++i) {
        const qreal a = fromDegrees + (toDegrees - fromDegrees) * i / leaves;
        const QPointF at = centre + Backdrop::polar(a, radius);
        if (i == 0)
            stem.moveTo(at);
        else
            stem.lineTo(at);
    }
    painter.setPen(QPen(colour.darker(130), radius * 0.02, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(stem);
    // The sign records which way the arc runs. For 95 to 0 it is -1; for 85 to 180 it is +1.
    const qreal direction = toDegrees > fromDegrees ? 1 : -1;
    for (int i = 1; i <= leaves; ++i) {
        const qreal a = fromDegrees + (toDegrees - fromDegrees) * i / leaves;
        const QPointF at = centre + Backdrop::polar(a, radius);
        // A leaf at angle 0 points up; turn the pair to follow the stem.
        const qreal heading = direction > 0 ? a + 180 : a;
        // The leaves are 0.22 radius long, about 42 px at radius 190. They start at i = 1, so the
        // stem's start point has no leaf.
        Nature::leaf(painter, at, radius * 0.22, heading - 35, colour);
        Nature::leaf(painter, at, radius * 0.22, heading + 35, colour);
    }
    painter.restore();
}

} // namespace

void CommemorationPictures::womensDay(QPainter &painter, const QSize &size)
{
    // Because this is a named local, it lives until the function returns and spans all the drawing
    // below.
    Backdrop::Frame frame(painter, size);
    // A fixed seed makes the random scatter the same on every run. Adding, removing or reordering
    // any random call changes every placement after it.
    QRandomGenerator random(3306);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xff, 0xf4, 0xf6)},
                                               {0.42, QColor(0xfb, 0xdc, 0xe8)},
                                               {0.68, QColor(0xe2, 0xa4, 0xd2)},
                                               {0.86, QColor(0xa0, 0x58, 0xa8)},
                                               {1.0, QColor(0x5a, 0x22, 0x62)}}));
    Backdrop::waveLines(painter, QColor(255, 255, 255, 26), 56, 18, 2);
    Backdrop::calmGlow(painter, QColor(0xff, 0xf4, 0xf6), 0.9, 760);
    // Bokeh is placed with the calm path, as is every later random scatter in these pictures.
    Ornaments::bokeh(painter, Backdrop::area(), calm, 40, 50,
                     {QColor(0xff, 0xe0, 0xf0), QColor(0xf0, 0xd0, 0xff)}, 0.3, random);

    // Tulips along the foot of both sides.
    static const QColor tulips[] = {QColor(0xe8, 0x3a, 0x6a), QColor(0xff, 0x8a, 0xb0),
                                    QColor(0xc8, 0x5a, 0xd8), QColor(0xff, 0xb0, 0x60)};
    // Six tulips per side are spaced 62 px apart: x runs 40 to 350 on the left and 1880 down to
    // 1570 on the right. Heights cycle through 330, 390 and 450. Tilts run from -12 to 13 on the
    // left and the mirror of that on the right. The right side is offset in both height and colour
    // so the two sides do not match.
    for (int i = 0; i < 6; ++i) {
        Nature::tulip(painter, QPointF(40 + i * 62, 1090), 330 + (i % 3) * 60, tulips[i % 4],
                      -12 + i * 5);
        Nature::tulip(painter, QPointF(1880 - i * 62, 1090), 330 + ((i + 1) % 3) * 60,
                      tulips[(i + 2) % 4], 12 - i * 5);
    }
    // Both clusters draw from the same generator, so the right one depends on how many values the
    // left one used.
    flowerCluster(painter, QPointF(90, 90), 300, random);
    flowerCluster(painter, QPointF(1830, 90), 300, random);
    Nature::butterfly(painter, QPointF(300, 430), 160, QColor(0xff, 0x9a, 0xc8), -20);
    Nature::butterfly(painter, QPointF(1640, 400), 130, QColor(0xb8, 0x8a, 0xf0), 18);
    Nature::butterfly(painter, QPointF(1770, 620), 100, QColor(0xff, 0xc0, 0x70), -8);
    Ornaments::sparkles(painter, Backdrop::area(), calm, 34, 20, QColor(255, 250, 240), random);
    Backdrop::vignette(painter, QColor(0x40, 0x10, 0x48), 0.4);
}

void CommemorationPictures::laborDay(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(3307);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xff, 0xf6, 0xe2)},
                                               {0.42, QColor(0xff, 0xe2, 0xa8)},
                                               {0.64, QColor(0xf0, 0x8a, 0x3a)},
                                               {0.84, QColor(0xc8, 0x1e, 0x1e)},
                                               {1.0, QColor(0x72, 0x06, 0x0e)}}));
    Backdrop::rays(painter, QPointF(960, 1180), 44, 400, 1700, QColor(255, 230, 170, 70));
    Backdrop::calmGlow(painter, QColor(0xff, 0xf6, 0xe2), 0.9, 780);

    // Red flags flying from the upper corners.
    Ornaments::flag(painter, QPointF(60, 70), 320, 200, QColor(0xd8, 0x1e, 0x22), 700);
    // translate(1920, 0) with scale(-1, 1) mirrors the x axis. The same flag call then lands at x
    // = 1860, facing the other way.
    painter.save();
    painter.translate(1920, 0);
    painter.scale(-1, 1);
    Ornaments::flag(painter, QPointF(60, 70), 320, 200, QColor(0xd8, 0x1e, 0x22), 700);
    painter.restore();
    // The stars are placed at the same x distance from each edge (160 and 1920 - 160), so they
    // match the mirrored flags.
    Motifs::goldStar(painter, QPointF(160, 150), 40, 0.2);
    Motifs::goldStar(painter, QPointF(1760, 150), 40, 0.2);

    // Gears and wheat: work in the workshop and in the field.
    const QColor gold(0xe8, 0xb0, 0x3a);
    // Three gears of falling size (170, 105 and 80) are stacked in the lower-left corner, each
    // with different tooth counts and shades.
    Ornaments::gear(painter, QPointF(190, 900), 170, 16, gold, 4);
    Ornaments::gear(painter, QPointF(385, 1010), 105, 11, gold.darker(110), 12);
    Ornaments::gear(painter, QPointF(70, 690), 80, 9, gold.lighter(110), 0);
    // All seven stalks grow from one base point and fan out from -36 to 30 in steps of 11. Their
    // heights cycle through 420, 460 and 500.
    for (int i = 0; i < 7; ++i)
        Nature::wheat(painter, QPointF(1760, 1100), 420 + (i % 3) * 40, -36 + i * 11,
                      QColor(0xe8, 0xb8, 0x4a));
    // A second, shorter sheaf of four stalks sits 200 px further left.
    for (int i = 0; i < 4; ++i)
        Nature::wheat(painter, QPointF(1560, 1100), 280 + (i % 2) * 40, -20 + i * 12,
                      QColor(0xf0, 0xc8, 0x60));
    Motifs::goldWave(painter, QRectF(0, 930, 1920, 150), 20, 2.0, 44, 0.55);
    Motifs::starField(painter, Backdrop::area(), calm, 30, 20, random);
    Backdrop::vignette(painter, QColor(0x40, 0x02, 0x06), 0.45);
}

void CommemorationPictures::youthDay(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(3308);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::linear(painter, QPointF(0, 0), QPointF(1920, 1080),
                     Backdrop::stops({{0.0, QColor(0x0c, 0x5a, 0x86)},
                                      {0.45, QColor(0x22, 0x9a, 0xa6)},
                                      {1.0, QColor(0x3a, 0xb0, 0x6a)}}));
    // The ray centre lies below the bottom edge (y 1300 on a 1080 height), so only the upper part
    // of the fan shows.
    Backdrop::rays(painter, QPointF(960, 1300), 48, 300, 2200, QColor(255, 255, 255, 50));
    Backdrop::calmGlow(painter, QColor(0xf0, 0xfb, 0xf4), 0.92, 800);

    // Red silk ribbons sweeping up both sides.
    Ornaments::silk(painter,
                    {{-40, 1000}, {160, 820}, {60, 560}, {260, 330}, {150, 60}, {320, -40}}, 90,
                    QColor(0xd8, 0x1e, 0x2a));
    // These points are the left ribbon mirrored about x = 960 (x becomes 1920 - x). For example,
    // -40 becomes 1960 and 160 becomes 1760.
    Ornaments::silk(painter,
                    {{1960, 1000}, {1760, 820}, {1860, 560}, {1660, 330}, {1770, 60}, {1600, -40}},
                    90, QColor(0xd8, 0x1e, 0x2a));
    // The narrower gold ribbons are drawn after the red ones so they lie on top.
    Ornaments::silk(painter, {{-40, 760}, {120, 620}, {20, 420}, {160, 200}, {40, -40}}, 46,
                    QColor(0xf2, 0xbe, 0x3c));
    Ornaments::silk(painter, {{1960, 760}, {1800, 620}, {1900, 420}, {1760, 200}, {1880, -40}}, 46,
                    QColor(0xf2, 0xbe, 0x3c));

    // Paper planes climbing away, trails behind them.
    Ornaments::paperPlane(painter, QPointF(330, 600), 110, -30, QColor(255, 255, 255), 200);
    Ornaments::paperPlane(painter, QPointF(1600, 420), 90, -40, QColor(255, 250, 230), 180);
    Ornaments::paperPlane(painter, QPointF(1700, 820), 70, -25, QColor(255, 255, 255), 140);
    Ornaments::paperPlane(painter, QPointF(330, 180), 60, -20, QColor(255, 240, 220), 110);
    // Hills come after the planes, so the ground covers anything that reaches below its line.
    Nature::hills(painter, 1010, 26, 900, 1.0, QColor(0x5c, 0xc0, 0x74), QColor(0x2a, 0x80, 0x4a));
    Ornaments::sparkles(painter, Backdrop::area(), calm, 40, 20, QColor(255, 250, 220), random);
    Motifs::starField(painter, Backdrop::area(), calm, 14, 18, random);
    Backdrop::vignette(painter, QColor(0x04, 0x30, 0x40), 0.4);
}

void CommemorationPictures::childrensDay(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(3309);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::linear(painter, QPointF(0, 0), QPointF(0, 1080),
                     Backdrop::stops({{0.0, QColor(0x3a, 0xa4, 0xec)},
                                      {0.55, QColor(0x9c, 0xd6, 0xfa)},
                                      {1.0, QColor(0xdc, 0xf2, 0xff)}}));
    Backdrop::calmGlow(painter, QColor(0xf4, 0xfb, 0xff), 0.9, 780);

    // A rainbow rising from the left edge.
    painter.save();
    // Six bands are indexed by i from 0 to 5, from the outer red to the inner violet.
    static const QColor bands[] = {QColor(0xf0, 0x3a, 0x3a), QColor(0xff, 0x9a, 0x2a),
                                   QColor(0xff, 0xd8, 0x3a), QColor(0x4a, 0xc0, 0x5a),
                                   QColor(0x3a, 0x8a, 0xe8), QColor(0x8a, 0x5a, 0xd8)};
    painter.setBrush(Qt::NoBrush);
    // Each band is 26 px wide and the radius steps down by 26, so neighbouring bands touch without
    // gaps. The radii run from 430 to 300.
    for (int i = 0; i < 6; ++i) {
        QColor band = bands[i];
        band.setAlpha(190);
        painter.setPen(QPen(band, 26, Qt::SolidLine, Qt::FlatCap));
        const qreal radius = 430 - i * 26;
        // The circle is centred at (-60, -60), off the top-left corner. Qt angles are in
        // sixteenths of a degree and run counter-clockwise from three o'clock. Starting at 270 and
        // spanning 90 draws the quarter from six o'clock to three o'clock, the only part inside
        // the canvas.
        painter.drawArc(QRectF(-60 - radius, -60 - radius, radius * 2, radius * 2), 270 * 16,
                        90 * 16);
    }
    painter.restore();
    Nature::sun(painter, QPointF(1780, 130), 75, QColor(0xff, 0xd0, 0x40));

    // All five clouds share one size and opacity; only their positions differ.
    for (const QPointF &at : {QPointF(330, 330), QPointF(90, 640), QPointF(1580, 120),
                              QPointF(1850, 700), QPointF(300, 820)})
        Nature::cloud(painter, at, 240, QColor(255, 255, 255), 0.92);

    // Hills with flowers along the foot.
    Nature::hills(painter, 990, 30, 700, 0.4, QColor(0x8a, 0xd8, 0x6a), QColor(0x4a, 0xa8, 0x4a));
    Nature::hills(painter, 1040, 22, 520, 2.0, QColor(0x6a, 0xc8, 0x5a), QColor(0x3a, 0x90, 0x3a));
    static const QColor petals[] = {QColor(0xff, 0x6a, 0x8a), QColor(0xff, 0xd8, 0x3a),
                                    QColor(0xff, 0xff, 0xff), QColor(0xb8, 0x8a, 0xf0)};
    // Thirty-four flowers are placed along the grass. x ranges from 0 to 1919, y from 1030 to
    // 1074, and size from 12 to 19 px. Colours cycle through the four petals in order.
    for (int i = 0; i < 34; ++i) {
        const qreal x = random.bounded(1920);
        Nature::flower(painter, QPointF(x, 1030 + random.bounded(45)), 12 + random.bounded(8), 5,
                       petals[i % 4], QColor(0xff, 0xc0, 0x30), random.bounded(72));
    }

    // Bunches of balloons on both sides.
    static const QColor colours[] = {QColor(0xf0, 0x3a, 0x4a), QColor(0xff, 0xc8, 0x2a),
                                     QColor(0x3a, 0x9a, 0xf0), QColor(0x4a, 0xc8, 0x6a),
                                     QColor(0xff, 0x7a, 0xc0), QColor(0x9a, 0x5a, 0xe8)};
    const QPointF left[] = {{110, 440}, {250, 500}, {90, 620}, {230, 680}, {360, 600}};
    const QPointF right[] = {{1800, 340}, {1670, 420}, {1840, 560}, {1700, 630}, {1560, 540}};
    // Each side's five balloons alternate between 150 and 130 px. Their strings gather at (230,
    // 960) on the left and (1690, 960) on the right. The right side starts three colours later, so
    // the two bunches differ.
    for (int i = 0; i < 5; ++i) {
        Ornaments::balloon(painter, left[i], 150 - (i % 2) * 20, colours[i], QPointF(230, 960));
        Ornaments::balloon(painter, right[i], 150 - (i % 2) * 20, colours[(i + 3) % 6],
                           QPointF(1690, 960));
    }
    Motifs::confetti(painter, Backdrop::area(), calm, 90, 18, random);
}

void CommemorationPictures::armyDay(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(3311);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xf8, 0xf4, 0xe2)},
                                               {0.42, QColor(0xec, 0xe4, 0xbc)},
                                               {0.66, QColor(0xa8, 0xa8, 0x64)},
                                               {0.85, QColor(0x5a, 0x6a, 0x30)},
                                               {1.0, QColor(0x28, 0x32, 0x14)}}));
    Backdrop::diagonalStripes(painter, QColor(0x30, 0x3a, 0x10, 16), 44, 14);
    Backdrop::calmGlow(painter, QColor(0xf8, 0xf4, 0xe2), 0.92, 780);

    // A flag in each lower corner, its pole leaning in, the cloth flying towards the middle.
    const QColor red(0xd0, 0x1a, 0x1e);
    // side 0 draws the left flag. side 1 mirrors the x axis first, so the same steps draw the
    // right flag.
    for (int side = 0; side < 2; ++side) {
        painter.save();
        if (side == 1) {
            painter.translate(1920, 0);
            painter.scale(-1, 1);
        }
        // The flag is placed relative to a pivot at (50, 1100), just below the bottom edge.
        painter.translate(50, 1100);
        // In screen coordinates a 10 degree rotation is clockwise. The point (0, -600) moves to
        // about (104, -591), so the top of the pole leans in towards the middle.
        painter.rotate(10);
        Ornaments::flag(painter, QPointF(0, -600), 300, 190, red, 620);
        painter.restore();
    }
    // Each star sits in a laurel wreath.
    for (const QPointF &at : {QPointF(210, 220), QPointF(1710, 220)}) {
        // Two branches from the same centre start at 95 and 85, leaving a 10 degree gap between
        // their starts, and run to 0 and 180.
        laurel(painter, at, 190, 95, 0, QColor(0xc8, 0x9a, 0x2a));
        laurel(painter, at, 190, 85, 180, QColor(0xc8, 0x9a, 0x2a));
        // The star is drawn after both branches so it covers the stems' inner ends. At radius 150
        // it is 40 px smaller than the wreath.
        armyStar(painter, at, 150);
    }
    Motifs::starField(painter, Backdrop::area(), calm, 26, 20, random);
    Backdrop::vignette(painter, QColor(0x18, 0x20, 0x08), 0.45);
}

void CommemorationPictures::seniorsDay(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(3312);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::linear(painter, QPointF(0, 0), QPointF(0, 1080),
                     Backdrop::stops({{0.0, QColor(0xe8, 0xa8, 0x5a)},
                                      {0.45, QColor(0xfb, 0xe8, 0xc4)},
                                      {1.0, QColor(0xf4, 0xd0, 0x98)}}));
    Backdrop::calmGlow(painter, QColor(0xff, 0xf8, 0xea), 0.9, 800);
    Nature::sun(painter, QPointF(1690, 200), 95, QColor(0xff, 0x8a, 0x3a));

    // Far mountains in layers, lower in the middle.
    Nature::hills(painter, 930, 70, 1100, 2.4, QColor(0xc8, 0x9a, 0x8a, 170),
                  QColor(0xd8, 0xb0, 0x90, 170));
    Nature::hills(painter, 990, 50, 800, 0.6, QColor(0xa8, 0x74, 0x5a, 200),
                  QColor(0xb8, 0x84, 0x5a, 200));
    Nature::hills(painter, 1050, 26, 600, 3.0, QColor(0x8a, 0x5a, 0x30), QColor(0x6a, 0x40, 0x20));

    // Pines on the left hill, cranes flying to the right.
    Nature::pine(painter, QPointF(110, 1000), 420, QColor(0x2e, 0x5a, 0x3a));
    Nature::pine(painter, QPointF(270, 1030), 300, QColor(0x3a, 0x6a, 0x40));
    // All five birds share one size and colour, bunched on the right near the sun.
    for (const QPointF &at : {QPointF(1560, 330), QPointF(1640, 380), QPointF(1500, 400),
                              QPointF(1760, 420), QPointF(1620, 300)})
        Nature::bird(painter, at, 64, QColor(0x5a, 0x3a, 0x2a, 210));

    // Chrysanthemums, the flower of the double ninth.
    static const QColor blooms[] = {QColor(0xf6, 0xc0, 0x2a), QColor(0xf0, 0x8a, 0x2a),
                                    QColor(0xff, 0xd8, 0x6a), QColor(0xe0, 0x5a, 0x2a)};
    const QPointF left[] = {{330, 990}, {200, 1060}, {430, 1060}};
    const QPointF right[] = {{1600, 990}, {1760, 950}, {1860, 1060}, {1690, 1070}};
    // Left blooms shrink 90, 80, 70. Right blooms shrink 100, 88, 76, 64. The right colours start
    // one step later.
    for (int i = 0; i < 3; ++i)
        Nature::chrysanthemum(painter, left[i], 90 - i * 10, blooms[i], i * 20);
    for (int i = 0; i < 4; ++i)
        Nature::chrysanthemum(painter, right[i], 100 - i * 12, blooms[(i + 1) % 4], i * 15);
    // Fourteen tries are made at a maple leaf in the top 600 px.
    for (int i = 0; i < 14; ++i) {
        QPointF at;
        // A leaf is drawn only when pointOutside reports success, so there may be fewer than
        // fourteen.
        if (Backdrop::pointOutside(QRectF(0, 0, 1920, 600), calm, random, &at))
            Nature::mapleLeaf(painter, at, 18 + random.bounded(14), random.bounded(360),
                              QColor(0xd8, 0x5a, 0x2a));
    }
    Backdrop::vignette(painter, QColor(0x5a, 0x2a, 0x08), 0.35);
}

void CommemorationPictures::nationalDay(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(3313);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xff, 0xf2, 0xd8)},
                                               {0.4, QColor(0xff, 0xd6, 0x86)},
                                               {0.62, QColor(0xec, 0x6a, 0x2a)},
                                               {0.82, QColor(0xc4, 0x12, 0x1a)},
                                               {1.0, QColor(0x70, 0x04, 0x0c)}}));
    Backdrop::rays(painter, QPointF(190, 200), 36, 120, 1300, QColor(255, 224, 150, 70));
    Backdrop::calmGlow(painter, QColor(0xff, 0xf2, 0xd8), 0.92, 780);

    // Five gold stars: a large one with four small ones turned towards it.
    const QPointF big(190, 200);
    Motifs::goldStar(painter, big, 110, 0.5);
    // The four small stars sit on a rough arc to the right of the big star at (190, 200).
    const QPointF small[] = {{370, 90}, {430, 190}, {430, 320}, {370, 420}};
    for (const QPointF &at : small) {
        // This finds the direction from the small star to the big one, in degrees. For (370, 90)
        // it is atan2(110, -180), about 148.6, so the rotation below is about 238.6.
        const qreal towards = qRadiansToDegrees(qAtan2(big.y() - at.y(), big.x() - at.x()));
        painter.save();
        painter.translate(at);
        painter.rotate(towards + 90); // one tip points at the big star
        Motifs::goldStar(painter, QPointF(0, 0), 38, 0.4);
        painter.restore();
    }

    // Fireworks take the generator, so their random draws come before those of the sparkles later
    // on.
    Ornaments::firework(painter, QPointF(1720, 210), 190, QColor(0xff, 0xd0, 0x4a), random);
    Ornaments::firework(painter, QPointF(1560, 90), 90, QColor(0xff, 0x80, 0x60), random);
    Ornaments::firework(painter, QPointF(1830, 500), 110, QColor(0xff, 0xe8, 0x8a), random);

    // Red silk sweeping along the foot, gold under it.
    Motifs::goldWave(painter, QRectF(0, 900, 1920, 180), 26, 0.4, 64, 0.7);
    // The red silk is drawn after the gold wave and before the narrower gold silk, giving that
    // stacking from back to front.
    Ornaments::silk(painter,
                    {{-60, 900}, {300, 1010}, {700, 1040}, {1100, 1030}, {1500, 990}, {1980, 880}},
                    70, QColor(0xd8, 0x1a, 0x22));
    Ornaments::silk(painter, {{-60, 1060}, {400, 980}, {900, 1070}, {1400, 1050}, {1980, 980}}, 50,
                    QColor(0xf2, 0xbe, 0x3c));
    // The two lanterns are the same size but hang at different heights on the two sides.
    Motifs::lantern(painter, QPointF(110, 650), 170, 430);
    Motifs::lantern(painter, QPointF(1810, 760), 170, 560);
    Ornaments::sparkles(painter, Backdrop::area(), calm, 36, 20, QColor(0xff, 0xf0, 0xc0), random);
    Backdrop::vignette(painter, QColor(0x40, 0x02, 0x06), 0.45);
}
