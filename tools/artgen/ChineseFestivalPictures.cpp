/*
 * Paints four festive backgrounds in red and gold, each into a given painter and size. Every
 * public function works in the same order. It holds a Backdrop::Frame for the whole call and seeds
 * a QRandomGenerator with a fixed number. It then lays a radial gradient, a faint lattice or
 * pattern, a glow and light rays. Next it places motifs from ChineseMotifs, Motifs and Nature,
 * mostly in pairs mirrored about x 960 on a 1920-wide layout. It finishes with sparkles and a
 * vignette. The helpers in the anonymous namespace are shared by more than one picture.
 */
#include "ChineseFestivalPictures.h"

#include "Backdrop.h"
#include "ChineseMotifs.h"
#include "Motifs.h"
#include "Nature.h"
#include "Ornaments.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtMath>

namespace {

// Shared by cornerClouds and by the faint pattern in fortune, where cloudGold becomes the outline
// instead of the fill.
const QColor cloudGold(0xf5, 0xc8, 0x5a);
const QColor cloudLine(0xa8, 0x62, 0x0e);

// Golden clouds rolling in from both lower corners.
void cornerClouds(QPainter &painter)
{
    // Each large cloud sits behind a smaller one nearer the bottom edge. The right-hand pair uses
    // 1920 minus the left x and the mirrored flag, so the two corners match.
    ChineseMotifs::auspiciousCloud(painter, QPointF(150, 990), 300, cloudGold, cloudLine);
    ChineseMotifs::auspiciousCloud(painter, QPointF(360, 1050), 220, cloudGold, cloudLine);
    ChineseMotifs::auspiciousCloud(painter, QPointF(1770, 990), 300, cloudGold, cloudLine, true);
    ChineseMotifs::auspiciousCloud(painter, QPointF(1560, 1050), 220, cloudGold, cloudLine, true);
}

// Lanterns hanging one under another on a single cord.
void lanternString(QPainter &painter, qreal x, qreal top, int count, qreal height)
{
    // Each lantern's centre is 0.75 × height below its hook, and the next hook is 0.75 × height
    // below that centre, so lanterns repeat every 1.5 × height. With top 0 and height 150, hooks
    // fall at 0, 225 and 450, and centres at 112.5, 337.5 and 562.5. A count of zero draws
    // nothing.
    qreal hook = top;
    for (int i = 0; i < count; ++i) {
        const qreal centreY = hook + height * 0.75;
        Motifs::lantern(painter, QPointF(x, centreY), height, hook);
        hook = centreY + height * 0.75;
    }
}

// Coins tumbling down a stream from `from` towards `to`.
void coinStream(QPainter &painter, QPointF from, QPointF to, int count, qreal size,
                QRandomGenerator &random)
{
    for (int i = 0; i < count; ++i) {
        // t picks a point along the line. The offset of up to ±80 on each axis is scaled by 0.4 +
        // t, so coins near `from` stay within ±32 of the line and those near `to` scatter up to
        // ±112, widening the stream as it falls. Radius runs from 0.6 to 1.2 times size, and the
        // turn is a whole number of degrees from 0 to 89.
        const qreal t = random.generateDouble();
        const QPointF along = from + (to - from) * t;
        const QPointF spread(random.generateDouble() * 160 - 80,
                             random.generateDouble() * 160 - 80);
        ChineseMotifs::coin(painter, along + spread * (0.4 + t),
                            size * (0.6 + random.generateDouble() * 0.6), random.bounded(90));
    }
}

} // namespace

void ChineseFestivalPictures::springFestival(QPainter &painter, const QSize &size)
{
    // frame is a local object, so it stays alive until the function returns, and every drawing
    // step below runs while it exists.
    Backdrop::Frame frame(painter, size);
    // A fixed seed makes the picture the same on every run. Adding or removing a random draw
    // anywhere below shifts every later random value.
    QRandomGenerator random(2202);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xff, 0xf4, 0xda)},
                                               {0.4, QColor(0xff, 0xdc, 0xa0)},
                                               {0.62, QColor(0xf0, 0x8a, 0x46)},
                                               {0.8, QColor(0xc8, 0x22, 0x22)},
                                               {1.0, QColor(0x74, 0x06, 0x10)}}));
    Backdrop::coinLattice(painter, QColor(0xff, 0xd8, 0x80, 34), 46, 2);
    Backdrop::calmGlow(painter, QColor(0xff, 0xf4, 0xda), 0.95, 780);
    Motifs::lightRays(painter, Backdrop::heart(), 36, 600, 1500, QColor(255, 236, 190, 50));

    Nature::blossomBranch(painter, QPointF(-20, 300), QPointF(380, 40), 16,
                          QColor(0xff, 0xb8, 0xc8), random);
    Nature::blossomBranch(painter, QPointF(1940, 300), QPointF(1540, 40), 16,
                          QColor(0xff, 0xb8, 0xc8), random);
    // Strings of three lanterns hang at the outer edges, with a single smaller lantern just inside
    // each. With height 150, the last centre of a long string is at y 562.5.
    lanternString(painter, 110, 0, 3, 150);
    lanternString(painter, 1810, 0, 3, 150);
    lanternString(painter, 290, 0, 1, 120);
    lanternString(painter, 1630, 0, 1, 120);

    ChineseMotifs::diamondCharm(painter, QPointF(300, 640), 170, QStringLiteral("福"));
    ChineseMotifs::diamondCharm(painter, QPointF(1620, 640), 170, QStringLiteral("福"));
    // Two overlapping gold waves run along the bottom band. The second starts 30 pixels lower and
    // is drawn over the first.
    Motifs::goldWave(painter, QRectF(0, 900, 1920, 180), 24, 0.8, 60, 0.55);
    Motifs::goldWave(painter, QRectF(0, 930, 1920, 150), 18, 3.0, 44, 0.8);
    // The clouds come after the waves, so they cover them in the corners.
    cornerClouds(painter);
    Ornaments::sparkles(painter, Backdrop::area(), calm, 40, 20, QColor(0xff, 0xec, 0xb0), random);
    // The vignette comes last, so it darkens the edges over every motif.
    Backdrop::vignette(painter, QColor(0x50, 0x02, 0x08), 0.5);
}

void ChineseFestivalPictures::chineseNewYear(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(2203);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xd0, 0x2a, 0x2a)},
                                               {0.55, QColor(0xb0, 0x14, 0x1c)},
                                               {0.85, QColor(0x80, 0x08, 0x12)},
                                               {1.0, QColor(0x52, 0x03, 0x0a)}}));
    Backdrop::coinLattice(painter, QColor(0xff, 0xc8, 0x50, 30), 52, 2);
    Backdrop::calmGlow(painter, QColor(0xd4, 0x30, 0x2c), 0.95, 760);
    Motifs::lightRays(painter, Backdrop::heart(), 40, 500, 1500, QColor(255, 200, 120, 36));

    // The couplet's first line hangs on the right, the second on the left.
    ChineseMotifs::couplet(painter, QPointF(1810, 50), 112, QStringLiteral("天增岁月人增寿"));
    // With seven characters at width 112, the scroll is 117.6 × 7 + 33.6 = 856.8 tall. It runs
    // from y 50 to about 907, just above the gold wave at 920.
    ChineseMotifs::couplet(painter, QPointF(110, 50), 112, QStringLiteral("春满乾坤福满门"));
    // Each firecracker cord hangs from y 220 to 740, between the couplet and the centre.
    ChineseMotifs::firecrackers(painter, QPointF(300, 220), 520, 110);
    ChineseMotifs::firecrackers(painter, QPointF(1620, 220), 520, 110);
    // A charm of size 180 reaches 90 above its centre, so at y 120 it ends just above the
    // firecracker cords at 220.
    ChineseMotifs::diamondCharm(painter, QPointF(300, 120), 180, QStringLiteral("福"));
    ChineseMotifs::diamondCharm(painter, QPointF(1620, 120), 180, QStringLiteral("春"));
    Motifs::goldWave(painter, QRectF(0, 920, 1920, 160), 20, 1.4, 50, 0.6);
    cornerClouds(painter);
    Ornaments::sparkles(painter, Backdrop::area(), calm, 36, 20, QColor(0xff, 0xe0, 0x90), random);
    Backdrop::vignette(painter, QColor(0x30, 0x00, 0x04), 0.5);
}

void ChineseFestivalPictures::kungHeiFatChoy(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(2220);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xff, 0xf4, 0xd4)},
                                               {0.42, QColor(0xfc, 0xda, 0x8a)},
                                               {0.66, QColor(0xe8, 0x8a, 0x34)},
                                               {0.84, QColor(0xb8, 0x1c, 0x1c)},
                                               {1.0, QColor(0x6a, 0x06, 0x0c)}}));
    Backdrop::diamondLattice(painter, QColor(0xff, 0xe0, 0x90, 30), 60, 2);
    Backdrop::calmGlow(painter, QColor(0xff, 0xf4, 0xd4), 0.95, 760);
    Motifs::lightRays(painter, Backdrop::heart(), 30, 560, 1500, QColor(255, 240, 190, 60));

    // Both streams draw from the same generator in turn, so the right stream's coins are not a
    // mirror image of the left's.
    coinStream(painter, QPointF(0, 0), QPointF(260, 700), 26, 46, random);
    coinStream(painter, QPointF(1920, 0), QPointF(1660, 700), 26, 46, random);
    ChineseMotifs::medallion(painter, QPointF(230, 470), 120, QStringLiteral("发"),
                             QColor(0xc0, 0x14, 0x1c));
    ChineseMotifs::medallion(painter, QPointF(1690, 470), 120, QStringLiteral("财"),
                             QColor(0xc0, 0x14, 0x1c));

    // Heaps of ingots and coins on the floor of both corners.
    for (int side = 0; side < 2; ++side) {
        // mirror and edge turn one layout into both corners. On side 0, x counts right from 0; on
        // side 1, it counts left from 1920.
        const qreal mirror = side == 0 ? 1 : -1;
        const qreal edge = side == 0 ? 0 : 1920;
        // Nine coins land 40 to 419 pixels in from the edge, between y 1020 and 1079, with radius
        // 40 to 53. They are drawn before the two ingots, so the ingots sit on top.
        for (int i = 0; i < 9; ++i)
            ChineseMotifs::coin(
                painter,
                QPointF(edge + mirror * (40 + random.bounded(380)), 1020 + random.bounded(60)),
                40 + random.bounded(14), random.bounded(90));
        ChineseMotifs::ingot(painter, QPointF(edge + mirror * 150, 1050), 240);
        ChineseMotifs::ingot(painter, QPointF(edge + mirror * 330, 1070), 170);
    }
    Ornaments::sparkles(painter, Backdrop::area(), calm, 46, 22, QColor(0xff, 0xf0, 0xc0), random);
    Backdrop::vignette(painter, QColor(0x40, 0x02, 0x06), 0.5);
}

void ChineseFestivalPictures::fortune(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(2223);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xc4, 0x1e, 0x2e)},
                                               {0.5, QColor(0xa8, 0x10, 0x24)},
                                               {0.82, QColor(0x6e, 0x06, 0x18)},
                                               {1.0, QColor(0x40, 0x02, 0x0c)}}));
    // Golden clouds as a faint all-over pattern.
    painter.save();
    // The low opacity turns the whole grid into a faint texture. save and restore keep it from
    // dimming the later motifs.
    painter.setOpacity(0.12);
    // Seven rows of nine clouds sit 240 apart, with odd rows shifted by 120 to stagger them. The
    // fill is fully transparent, so only the cloudGold outlines show, and column % 2 mirrors every
    // other cloud.
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 9; ++column)
            ChineseMotifs::auspiciousCloud(painter,
                                           QPointF(column * 240 + (row % 2) * 120, row * 170 + 40),
                                           150, QColor(0xf5, 0xc8, 0x5a, 0), cloudGold, column % 2);
    painter.restore();
    Backdrop::calmGlow(painter, QColor(0xc8, 0x24, 0x30), 0.95, 760);
    Motifs::lightRays(painter, Backdrop::heart(), 28, 560, 1500, QColor(255, 210, 140, 40));

    // A hook y of 0 runs each knot's cord up to the top edge, and the smaller inner knots hang
    // higher.
    ChineseMotifs::knot(painter, QPointF(130, 420), 200, 0);
    ChineseMotifs::knot(painter, QPointF(310, 260), 130, 0);
    ChineseMotifs::knot(painter, QPointF(1790, 420), 200, 0);
    ChineseMotifs::knot(painter, QPointF(1610, 260), 130, 0);
    // The fans are tilted opposite ways, by -30 and 30 degrees, so the pair is mirrored.
    ChineseMotifs::fan(painter, QPointF(140, 1010), 260, -30, QColor(0xf0, 0xb8, 0x40));
    ChineseMotifs::fan(painter, QPointF(1780, 1010), 260, 30, QColor(0xf0, 0xb8, 0x40));
    ChineseMotifs::ingot(painter, QPointF(330, 1060), 200);
    ChineseMotifs::ingot(painter, QPointF(1590, 1060), 200);
    ChineseMotifs::auspiciousCloud(painter, QPointF(300, 820), 220, cloudGold, cloudLine);
    ChineseMotifs::auspiciousCloud(painter, QPointF(1620, 820), 220, cloudGold, cloudLine, true);
    Ornaments::sparkles(painter, Backdrop::area(), calm, 40, 20, QColor(0xff, 0xe0, 0x90), random);
    Backdrop::vignette(painter, QColor(0x20, 0x00, 0x04), 0.5);
}
