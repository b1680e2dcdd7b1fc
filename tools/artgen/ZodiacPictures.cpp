/*
 * Paints the twelve zodiac-year backgrounds of ZodiacPictures. Each public method builds a Year
 * record and hands it to paintYear, which lays down the same stack every time: radial gradient,
 * the year's decorate lambda, sparkles, medallion, seal and vignette. A generator seeded from the
 * record is shared by the lambda and the sparkles. So each picture repeats exactly from run to
 * run, but any change in how many numbers the lambda draws moves the sparkles too. The helpers in
 * the anonymous namespace are reused across years and place shapes at fixed coordinates, mostly
 * mirrored about x = 960.
 */
#include "ZodiacPictures.h"

#include "Backdrop.h"
#include "ChineseMotifs.h"
#include "Motifs.h"
#include "Nature.h"
#include "Ornaments.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtMath>
#include <functional>

namespace {

// What sets one year's picture apart from the others.
struct Year {
    QString animal; // the animal's character, shown in the medallion
    QString wish;   // four characters for the seal
    // Stops for Backdrop::radial, the first layer painted; every year builds them with
    // Backdrop::stops running from offset 0.0 to 1.0.
    QGradientStops ground;
    QColor disc;  // the medallion's face
    QColor shade; // the vignette
    // Seeds the picture's QRandomGenerator, so the same seed gives the same layout on every run;
    // the years use consecutive values from 6628 to 6639.
    quint32 seed;
    // The year's own patterns, calm middle and decorations, painted before the medallion and
    // the seal.
    std::function<void(QPainter &, QRandomGenerator &)> decorate;
};

// Fill and outline shared by the gold auspicious clouds in cloudsBelow and in the ox, dragon and
// snake decorations, so all their clouds match.
const QColor cloudGold(0xf5, 0xc8, 0x5a);
const QColor cloudLine(0xa8, 0x62, 0x0e);
// Fixed anchors for the medallion and the seal, on the same y so they share a line; they are not
// scaled by size, which only reaches Backdrop::Frame.
const QPointF medallionAt(235, 480);
const QPointF sealAt(1690, 480);

// Draws one year from back to front; each later layer paints over the earlier ones, so the order
// of these calls is the picture's stacking order.
void paintYear(QPainter &painter, const QSize &size, const Year &year)
{
    // Frame is a local object, so it stays alive until paintYear returns and spans every layer,
    // the vignette included.
    Backdrop::Frame frame(painter, size);
    // The generator is created once here and passed by reference to decorate and then to sparkles,
    // so both consume one shared sequence.
    QRandomGenerator random(year.seed);
    Backdrop::radial(painter, year.ground);
    // Runs after the gradient so its patterns lie on it. It runs before the sparkles, so the
    // numbers it draws decide where the sparkles land.
    year.decorate(painter, random);
    Ornaments::sparkles(painter, Backdrop::area(), Backdrop::calmArea(), 36, 20,
                        QColor(0xff, 0xf0, 0xc0), random);
    // The medallion and the seal come after all decoration so no motif can cover them.
    ChineseMotifs::medallion(painter, medallionAt, 175, year.animal, year.disc);
    ChineseMotifs::seal(painter, sealAt, 250, year.wish, 4);
    // Last, so the vignette darkens the edges of everything, the medallion and seal included.
    Backdrop::vignette(painter, year.shade, 0.45);
}

// The calm middle: a glow over the patterns, before the motifs.
void calmMiddle(QPainter &painter, const QColor &colour)
{
    // Each decorate lambda calls this after whatever background layer it has (pattern, rays or
    // sunrises) and before its motifs. The glow therefore softens the background while leaving
    // later motifs at full strength; moving the call later would veil them.
    Backdrop::calmGlow(painter, colour, 0.92, 760);
}

// Two pairs mirrored about x = 960 (170 + 1750 = 1920, 400 + 1520 = 1920), with the extra true
// argument on the right-hand cloud of each pair. The smaller pair sits lower, at y 1060 against
// 990.
void cloudsBelow(QPainter &painter)
{
    ChineseMotifs::auspiciousCloud(painter, QPointF(170, 990), 300, cloudGold, cloudLine);
    ChineseMotifs::auspiciousCloud(painter, QPointF(1750, 990), 300, cloudGold, cloudLine, true);
    ChineseMotifs::auspiciousCloud(painter, QPointF(400, 1060), 200, cloudGold, cloudLine);
    ChineseMotifs::auspiciousCloud(painter, QPointF(1520, 1060), 200, cloudGold, cloudLine, true);
}

// Mirrored pairs (90/1830 and 370/1550): the outer lanterns are larger, 150 against 110, and hang
// lower, y 160 against 110.
void lanternPairs(QPainter &painter)
{
    Motifs::lantern(painter, QPointF(90, 160), 150, 0);
    Motifs::lantern(painter, QPointF(1830, 160), 150, 0);
    Motifs::lantern(painter, QPointF(370, 110), 110, 0);
    Motifs::lantern(painter, QPointF(1550, 110), 110, 0);
}

// Tries count coins in the area outside the calm region.
void coinsScattered(QPainter &painter, int count, QRandomGenerator &random)
{
    const QPainterPath calm = Backdrop::calmArea();
    for (int i = 0; i < count; ++i) {
        QPointF at;
        // When pointOutside reports failure, that iteration draws nothing and uses no size or
        // angle numbers, so count is an upper bound. Sizes fall in 24..43 and angles in 0..89,
        // since bounded(n) yields 0..n-1.
        if (Backdrop::pointOutside(Backdrop::area(), calm, random, &at))
            ChineseMotifs::coin(painter, at, 24 + random.bounded(20), random.bounded(90));
    }
}

// Tiger stripes down both edges.
void tigerStripes(QPainter &painter, QRandomGenerator &random)
{
    // Draws 22 stripes, 11 per side, each using three generator numbers in the order y, reach,
    // thick. All left stripes come first.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2a, 0x12, 0x04, 190));
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 11; ++i) {
            // Rows start 100 apart with up to 29 of jitter; for i = 10, y falls between 1040 and
            // 1069.
            const qreal y = 40 + i * 100 + random.bounded(30);
            const qreal reach = 90 + random.bounded(90);
            const qreal thick = 16 + random.bounded(14);
            // The root sits 10 px beyond the left edge (x 0) or the right edge (x 1920), so the
            // stripe seems to come from off-canvas; sign makes it grow inward.
            const qreal edge = side == 0 ? -10 : 1930;
            const qreal sign = side == 0 ? 1 : -1;
            // Example, left side with y 40, thick 20, reach 100: the stripe starts at (-10, 20),
            // curves out to a tip at (90, 68) and returns to (-10, 60).
            QPainterPath stripe(QPointF(edge, y - thick));
            stripe.cubicTo(QPointF(edge + sign * reach * 0.4, y - thick * 1.2),
                           QPointF(edge + sign * reach * 0.8, y + thick * 0.2),
                           QPointF(edge + sign * reach, y + thick * 1.4));
            stripe.cubicTo(QPointF(edge + sign * reach * 0.7, y + thick * 0.9),
                           QPointF(edge + sign * reach * 0.35, y + thick * 0.8),
                           QPointF(edge, y + thick));
            // Closing joins the end back to the start along the hidden edge, so the filled shape
            // has no open side.
            stripe.closeSubpath();
            painter.drawPath(stripe);
        }
    }
    painter.restore();
}

// A flaming pearl, the jewel dragons chase.
void flamingPearl(QPainter &painter, QPointF centre, qreal radius)
{
    // Seven flames fan out behind a shaded pearl; the save/restore pair leaves the caller's pen
    // and brush untouched.
    painter.save();
    painter.setPen(Qt::NoPen);
    // Angles run from -70 to 68 degrees in steps of 23 (i = 6 gives -70 + 138), so the fan spreads
    // around straight up.
    for (int i = 0; i < 7; ++i) {
        // Each flame gets its own save/restore, so the translate and rotate start fresh instead of
        // adding up across the loop.
        painter.save();
        painter.translate(centre);
        painter.rotate(-70 + i * 23);
        // Before rotation the flame's base spans -0.3r to 0.3r on the x axis and its tip is at
        // (0.15r, -2r). With the dragon's radius 46, the tip reaches 92 px above the centre.
        QPainterPath flame(QPointF(-radius * 0.3, 0));
        flame.quadTo(QPointF(-radius * 0.4, -radius * 1.3), QPointF(radius * 0.15, -radius * 2.0));
        flame.quadTo(QPointF(0, -radius * 1.0), QPointF(radius * 0.3, 0));
        QRadialGradient fire(QPointF(0, -radius), radius * 1.5);
        fire.setColorAt(0.0, QColor(0xff, 0xd0, 0x40, 230));
        fire.setColorAt(1.0, QColor(0xf0, 0x4a, 0x1a, 200));
        painter.setBrush(fire);
        painter.drawPath(flame);
        painter.restore();
    }
    // The pearl is painted after the flames so it covers their bases. The gradient centre is moved
    // up and left by 0.3r, which puts the brightest spot off-centre.
    QRadialGradient pearl(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.2);
    pearl.setColorAt(0.0, QColor(0xff, 0xff, 0xf4));
    pearl.setColorAt(0.6, QColor(0xff, 0xe8, 0xa8));
    pearl.setColorAt(1.0, QColor(0xd8, 0x9a, 0x3a));
    painter.setBrush(pearl);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

// Golden paw prints trotting up the side.
void pawPrints(QPainter &painter, QPointF from, QPointF to, int steps, qreal size)
{
    // Lays steps prints evenly from from to to, alternating left and right, each turned to face
    // the direction of travel.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf2, 0xbe, 0x3c, 150));
    // Prints are drawn with toes toward negative y, so adding 90 degrees to the travel angle from
    // atan2 turns them to point along the path.
    const qreal heading = qRadiansToDegrees(qAtan2(to.y() - from.y(), to.x() - from.x())) + 90;
    for (int i = 0; i < steps; ++i) {
        // Position is i/(steps - 1) of the way along, so steps must be at least 2. Example (dog,
        // 380,1060 to 110,700, size 50): i = 1 gives (326, 988) plus 30 in x for the odd step, so
        // (356, 988).
        const QPointF at = from + (to - from) * (qreal(i) / (steps - 1)) +
                           QPointF((i % 2 ? 1 : -1) * size * 0.6, 0);
        painter.save();
        painter.translate(at);
        painter.rotate(heading);
        painter.drawEllipse(QPointF(0, size * 0.15), size * 0.42, size * 0.36);
        // The four toes sit at -0.39, -0.13, 0.13 and 0.39 of size in x; the middle two are placed
        // higher (-0.45) than the outer two (-0.3).
        for (int toe = 0; toe < 4; ++toe) {
            const qreal x = (toe - 1.5) * size * 0.26;
            const qreal y = -size * (toe == 0 || toe == 3 ? 0.3 : 0.45);
            painter.drawEllipse(QPointF(x, y), size * 0.13, size * 0.16);
        }
        painter.restore();
    }
    painter.restore();
}

// A rising sun with rays behind the lower corner.
void sunrise(QPainter &painter, QPointF centre)
{
    // Rays first, so the sun disc is painted over their common centre.
    Backdrop::rays(painter, centre, 30, 120, 900, QColor(255, 220, 140, 90));
    Nature::sun(painter, centre, 110, QColor(0xff, 0x7a, 0x2a));
}

} // namespace

// The braced initialiser fills Year in field order (animal, wish, ground, disc, shade, seed,
// decorate), so adding or reordering fields in Year changes what every year passes here.
void ZodiacPictures::rat(QPainter &painter, const QSize &size)
{
    paintYear(painter, size,
              {QStringLiteral("鼠"), QStringLiteral("鼠年大吉"),
               Backdrop::stops({{0.0, QColor(0xff, 0xf2, 0xd8)},
                                {0.42, QColor(0xfa, 0xd4, 0x94)},
                                {0.64, QColor(0xe8, 0x6a, 0x3a)},
                                {0.84, QColor(0xb8, 0x12, 0x1c)},
                                {1.0, QColor(0x62, 0x04, 0x0c)}}),
               QColor(0xc0, 0x14, 0x1c), QColor(0x40, 0x02, 0x06), 6628,
               [](QPainter &p, QRandomGenerator &random) {
                   // The background lattice comes before calmMiddle so the glow can soften it in
                   // the middle.
                   Backdrop::coinLattice(p, QColor(0xff, 0xd8, 0x80, 34), 46, 2);
                   calmMiddle(p, QColor(0xff, 0xf2, 0xd8));
                   lanternPairs(p);
                   // The blossom branches draw from the generator after the coins, and they start
                   // 20 px outside each edge (x -20 and 1940) at mirrored positions.
                   coinsScattered(p, 22, random);
                   Nature::blossomBranch(p, QPointF(-20, 1000), QPointF(380, 760), 14,
                                         QColor(0xff, 0xc0, 0xd0), random);
                   Nature::blossomBranch(p, QPointF(1940, 1000), QPointF(1540, 760), 14,
                                         QColor(0xff, 0xc0, 0xd0), random);
               }});
}

// This lambda ignores the generator, so the sparkles are the only random layer in this picture.
void ZodiacPictures::ox(QPainter &painter, const QSize &size)
{
    paintYear(painter, size,
              {QStringLiteral("牛"), QStringLiteral("牛年吉祥"),
               Backdrop::stops({{0.0, QColor(0xd2, 0x2e, 0x2a)},
                                {0.55, QColor(0xb0, 0x16, 0x1c)},
                                {0.85, QColor(0x76, 0x08, 0x10)},
                                {1.0, QColor(0x48, 0x02, 0x08)}}),
               QColor(0x8a, 0x0a, 0x12), QColor(0x20, 0x00, 0x04), 6629,
               [](QPainter &p, QRandomGenerator &) {
                   Backdrop::diamondLattice(p, QColor(0xff, 0xc8, 0x60, 30), 60, 2);
                   calmMiddle(p, QColor(0xd2, 0x2e, 0x2a));
                   // These rays come after calmMiddle, so unlike the horse's they are not softened
                   // by the glow.
                   Backdrop::rays(p, Backdrop::heart(), 40, 500, 1400, QColor(255, 200, 120, 40));
                   ChineseMotifs::auspiciousCloud(p, QPointF(150, 130), 260, cloudGold, cloudLine);
                   ChineseMotifs::auspiciousCloud(p, QPointF(1770, 130), 260, cloudGold, cloudLine,
                                                  true);
                   cloudsBelow(p);
                   // Ingots mirrored about x = 960 (250 + 1670 = 1920).
                   ChineseMotifs::ingot(p, QPointF(250, 900), 190);
                   ChineseMotifs::ingot(p, QPointF(1670, 900), 190);
               }});
}

// Warm gold tiger year.
void ZodiacPictures::tiger(QPainter &painter, const QSize &size)
{
    paintYear(painter, size,
              {QStringLiteral("虎"), QStringLiteral("虎年大吉"),
               Backdrop::stops({{0.0, QColor(0xff, 0xf8, 0xe0)},
                                {0.42, QColor(0xfc, 0xe6, 0x9a)},
                                {0.66, QColor(0xf4, 0xc0, 0x3a)},
                                {0.86, QColor(0xd8, 0x8a, 0x14)},
                                {1.0, QColor(0x6a, 0x3a, 0x04)}}),
               QColor(0xd0, 0x5a, 0x10), QColor(0x40, 0x18, 0x00), 6630,
               [](QPainter &p, QRandomGenerator &random) {
                   Backdrop::diagonalStripes(p, QColor(255, 255, 255, 20), 70, 20);
                   calmMiddle(p, QColor(0xff, 0xf4, 0xdc));
                   // tigerStripes is the lambda's first use of the generator, taking 66 numbers (3
                   // for each of 22 stripes) before the star field and the sparkles.
                   tigerStripes(p, random);
                   // The wave band spans y 920 to 1080 across the full width.
                   Motifs::goldWave(p, QRectF(0, 920, 1920, 160), 22, 0.9, 56, 0.7);
                   Motifs::starField(p, Backdrop::area(), Backdrop::calmArea(), 24, 22, random);
                   Motifs::lantern(p, QPointF(350, 120), 120, 0);
                   Motifs::lantern(p, QPointF(1570, 120), 120, 0);
               }});
}

// Pale pink rabbit year.
void ZodiacPictures::rabbit(QPainter &painter, const QSize &size)
{
    paintYear(painter, size,
              {QStringLiteral("兔"), QStringLiteral("玉兔呈祥"),
               Backdrop::stops({{0.0, QColor(0xfd, 0xf2, 0xf2)},
                                {0.42, QColor(0xf8, 0xd6, 0xd8)},
                                {0.66, QColor(0xd8, 0x7a, 0x90)},
                                {0.86, QColor(0xa0, 0x2a, 0x4a)},
                                {1.0, QColor(0x4a, 0x0a, 0x22)}}),
               QColor(0xc8, 0x2a, 0x4a), QColor(0x30, 0x04, 0x14), 6631,
               [](QPainter &p, QRandomGenerator &random) {
                   Backdrop::waveLines(p, QColor(255, 255, 255, 28), 52, 18, 2);
                   calmMiddle(p, QColor(0xfd, 0xf2, 0xf2));
                   // The moon sits top right, and the three branches are placed top left, bottom
                   // right and bottom left, so the picture is not mirrored.
                   Nature::moon(p, QPointF(1600, 150), 100, QColor(0xff, 0xf4, 0xd8));
                   Nature::blossomBranch(p, QPointF(-20, 60), QPointF(400, 200), 16,
                                         QColor(0xff, 0xf0, 0xf4), random);
                   Nature::blossomBranch(p, QPointF(1940, 900), QPointF(1540, 1040), 16,
                                         QColor(0xff, 0xb8, 0xc8), random);
                   Nature::blossomBranch(p, QPointF(-20, 960), QPointF(380, 1060), 12,
                                         QColor(0xff, 0xb8, 0xc8), random);
                   ChineseMotifs::auspiciousCloud(p, QPointF(1780, 260), 220,
                                                  QColor(0xff, 0xf0, 0xf0),
                                                  QColor(0xc8, 0x7a, 0x8a), true);
               }});
}

// Red and gold dragon year.
void ZodiacPictures::dragon(QPainter &painter, const QSize &size)
{
    paintYear(painter, size,
              {QStringLiteral("龙"), QStringLiteral("龙年大吉"),
               Backdrop::stops({{0.0, QColor(0xff, 0xf0, 0xd0)},
                                {0.4, QColor(0xfa, 0xcc, 0x7a)},
                                {0.62, QColor(0xe0, 0x5a, 0x2a)},
                                {0.84, QColor(0xaa, 0x10, 0x1a)},
                                {1.0, QColor(0x5a, 0x04, 0x0a)}}),
               QColor(0xb8, 0x10, 0x1a), QColor(0x3a, 0x02, 0x06), 6632,
               [](QPainter &p, QRandomGenerator &random) {
                   Backdrop::fishScales(p, QColor(0xff, 0xd0, 0x70, 44), 34, 2);
                   calmMiddle(p, QColor(0xff, 0xf0, 0xd0));
                   // The pearl sits top left. The two fireworks then draw from the generator in
                   // order, the right one first.
                   flamingPearl(p, QPointF(360, 170), 46);
                   Ornaments::firework(p, QPointF(1760, 160), 150, QColor(0xff, 0xd0, 0x50),
                                       random);
                   Ornaments::firework(p, QPointF(130, 150), 110, QColor(0xff, 0x8a, 0x5a), random);
                   // An extra cloud just below the pearl, then the standard pair of pairs along
                   // the bottom.
                   ChineseMotifs::auspiciousCloud(p, QPointF(330, 250), 200, cloudGold, cloudLine);
                   cloudsBelow(p);
               }});
}

// Jade-green snake year.
void ZodiacPictures::snake(QPainter &painter, const QSize &size)
{
    paintYear(painter, size,
              {QStringLiteral("蛇"), QStringLiteral("蛇年吉祥"),
               Backdrop::stops({{0.0, QColor(0xf0, 0xfa, 0xf2)},
                                {0.42, QColor(0xc8, 0xec, 0xd8)},
                                {0.66, QColor(0x4c, 0xaa, 0x8a)},
                                {0.86, QColor(0x14, 0x66, 0x56)},
                                {1.0, QColor(0x04, 0x2e, 0x28)}}),
               QColor(0x1a, 0x7a, 0x62), QColor(0x02, 0x1c, 0x16), 6633,
               [](QPainter &p, QRandomGenerator &random) {
                   Backdrop::fishScales(p, QColor(0xf2, 0xd8, 0x8a, 50), 30, 2);
                   calmMiddle(p, QColor(0xf0, 0xfa, 0xf2));
                   coinsScattered(p, 20, random);
                   // The same pair of clouds as the upper pair in cloudsBelow, without the smaller
                   // lower pair.
                   ChineseMotifs::auspiciousCloud(p, QPointF(170, 990), 300, cloudGold, cloudLine);
                   ChineseMotifs::auspiciousCloud(p, QPointF(1750, 990), 300, cloudGold, cloudLine,
                                                  true);
                   Motifs::lantern(p, QPointF(100, 150), 150, 0);
                   Motifs::lantern(p, QPointF(1820, 150), 150, 0);
               }});
}

// Gold and brown horse year.
void ZodiacPictures::horse(QPainter &painter, const QSize &size)
{
    paintYear(painter, size,
              {QStringLiteral("马"), QStringLiteral("马到成功"),
               Backdrop::stops({{0.0, QColor(0xff, 0xf6, 0xe0)},
                                {0.42, QColor(0xf6, 0xe0, 0xa8)},
                                {0.66, QColor(0xd8, 0xa8, 0x4a)},
                                {0.86, QColor(0x8a, 0x4a, 0x14)},
                                {1.0, QColor(0x3a, 0x1a, 0x04)}}),
               QColor(0xb0, 0x1c, 0x1c), QColor(0x2a, 0x12, 0x00), 6634,
               [](QPainter &p, QRandomGenerator &random) {
                   // The rays fan up from (960, 1200), below the bottom centre, and come before
                   // calmMiddle so the glow softens them.
                   Backdrop::rays(p, QPointF(960, 1200), 50, 500, 2000, QColor(255, 240, 200, 40));
                   calmMiddle(p, QColor(0xff, 0xf6, 0xe0));
                   // Dust of a gallop: gold streaks rushing across the foot.
                   Motifs::goldWave(p, QRectF(0, 900, 1920, 180), 30, 0.2, 60, 0.6);
                   // This band (y 940 to 1080) overlaps the lower part of the first one (y 900 to
                   // 1080), stacking two layers of streaks at the foot.
                   Motifs::goldWave(p, QRectF(0, 940, 1920, 140), 20, 2.2, 46, 0.85);
                   // Anchored on the top edge (y 0) and mirrored (80 + 1840 = 1920).
                   ChineseMotifs::firecrackers(p, QPointF(80, 0), 300, 90);
                   ChineseMotifs::firecrackers(p, QPointF(1840, 0), 300, 90);
                   Motifs::starField(p, Backdrop::area(), Backdrop::calmArea(), 22, 20, random);
               }});
}

// Pastoral green sheep year.
void ZodiacPictures::sheep(QPainter &painter, const QSize &size)
{
    paintYear(painter, size,
              {QStringLiteral("羊"), QStringLiteral("三羊开泰"),
               Backdrop::stops({{0.0, QColor(0xfb, 0xfa, 0xee)},
                                {0.42, QColor(0xee, 0xf0, 0xd0)},
                                {0.66, QColor(0xa8, 0xcc, 0x7a)},
                                {0.86, QColor(0x5a, 0x90, 0x3a)},
                                {1.0, QColor(0x24, 0x48, 0x16)}}),
               QColor(0xc0, 0x20, 0x24), QColor(0x10, 0x24, 0x08), 6635,
               [](QPainter &p, QRandomGenerator &random) {
                   // This year has no background pattern, so the glow is the lambda's first layer.
                   calmMiddle(p, QColor(0xfb, 0xfa, 0xee));
                   for (const QPointF &at : {QPointF(160, 120), QPointF(1760, 110),
                                             QPointF(330, 250), QPointF(1600, 240)})
                       Nature::cloud(p, at, 260, QColor(255, 255, 255), 0.85);
                   Nature::hills(p, 1010, 30, 800, 0.9, QColor(0x9a, 0xd0, 0x6a),
                                 QColor(0x5a, 0xa0, 0x4a));
                   // i % 3 cycles the petals through white, yellow and pink. Each flower takes x
                   // 0..1919, y 1030..1074, size 10..17 and a last argument of 0..71 from the
                   // generator.
                   static const QColor petals[] = {QColor(0xff, 0xff, 0xff),
                                                   QColor(0xff, 0xd8, 0x3a),
                                                   QColor(0xff, 0x8a, 0xa8)};
                   for (int i = 0; i < 30; ++i)
                       Nature::flower(p, QPointF(random.bounded(1920), 1030 + random.bounded(45)),
                                      10 + random.bounded(8), 5, petals[i % 3],
                                      QColor(0xff, 0xb0, 0x30), random.bounded(72));
                   // Lanterns are placed low (y 720), with 560 as the last argument where every
                   // other lantern here passes 0.
                   Motifs::lantern(p, QPointF(80, 720), 130, 560);
                   Motifs::lantern(p, QPointF(1840, 720), 130, 560);
               }});
}

// Peach-coloured monkey year.
void ZodiacPictures::monkey(QPainter &painter, const QSize &size)
{
    paintYear(painter, size,
              {QStringLiteral("猴"), QStringLiteral("猴年大吉"),
               Backdrop::stops({{0.0, QColor(0xff, 0xf4, 0xe6)},
                                {0.42, QColor(0xfc, 0xdc, 0xc0)},
                                {0.66, QColor(0xf0, 0x90, 0x5a)},
                                {0.86, QColor(0xc0, 0x40, 0x2a)},
                                {1.0, QColor(0x5a, 0x14, 0x0a)}}),
               QColor(0xc8, 0x3a, 0x24), QColor(0x3a, 0x0a, 0x04), 6636,
               [](QPainter &p, QRandomGenerator &random) {
                   Backdrop::dotGrid(p, QColor(255, 255, 255, 26), 44, 4);
                   calmMiddle(p, QColor(0xff, 0xf4, 0xe6));
                   Nature::blossomBranch(p, QPointF(-20, 120), QPointF(400, 40), 16,
                                         QColor(0xff, 0xa8, 0xc0), random);
                   Nature::blossomBranch(p, QPointF(1940, 120), QPointF(1520, 40), 16,
                                         QColor(0xff, 0xa8, 0xc0), random);
                   // Peaches mirrored about x = 960, the right-hand ones with the last argument
                   // negated (-10/10, 12/-12).
                   ChineseMotifs::peach(p, QPointF(150, 930), 170, -10);
                   ChineseMotifs::peach(p, QPointF(320, 990), 130, 12);
                   ChineseMotifs::peach(p, QPointF(1770, 930), 170, 10);
                   ChineseMotifs::peach(p, QPointF(1600, 990), 130, -12);
               }});
}

// Dawn-coloured rooster year.
void ZodiacPictures::rooster(QPainter &painter, const QSize &size)
{
    paintYear(painter, size,
              {QStringLiteral("鸡"), QStringLiteral("金鸡报晓"),
               Backdrop::stops({{0.0, QColor(0xff, 0xf6, 0xdc)},
                                {0.42, QColor(0xff, 0xde, 0x8e)},
                                {0.64, QColor(0xf4, 0xa0, 0x3a)},
                                {0.84, QColor(0xd0, 0x3a, 0x1a)},
                                {1.0, QColor(0x6a, 0x0c, 0x08)}}),
               QColor(0xd0, 0x3a, 0x1a), QColor(0x40, 0x06, 0x02), 6637,
               [](QPainter &p, QRandomGenerator &random) {
                   // Each sun is centred 40 px beyond a bottom corner, and both come before
                   // calmMiddle so the glow covers their rays in the middle.
                   sunrise(p, QPointF(-40, 1120));
                   sunrise(p, QPointF(1960, 1120));
                   calmMiddle(p, QColor(0xff, 0xf6, 0xdc));
                   // Five stalks per side, with the third argument alternating 300 and 340. The
                   // fourth runs -30, -16, -2, 12, 26 on the left and -26, -12, 2, 16, 30 on the
                   // right, the left values negated.
                   for (int i = 0; i < 5; ++i) {
                       Nature::wheat(p, QPointF(330, 1100), 300 + (i % 2) * 40, -30 + i * 14,
                                     QColor(0xf0, 0xc0, 0x50));
                       Nature::wheat(p, QPointF(1590, 1100), 300 + (i % 2) * 40, -26 + i * 14,
                                     QColor(0xf0, 0xc0, 0x50));
                   }
                   lanternPairs(p);
                   Motifs::starField(p, Backdrop::area(), Backdrop::calmArea(), 18, 20, random);
               }});
}

// This lambda ignores the generator; everything but the sparkles is fixed.
void ZodiacPictures::dog(QPainter &painter, const QSize &size)
{
    paintYear(painter, size,
              {QStringLiteral("狗"), QStringLiteral("狗年旺旺"),
               Backdrop::stops({{0.0, QColor(0xc8, 0x30, 0x26)},
                                {0.55, QColor(0xa8, 0x1c, 0x16)},
                                {0.85, QColor(0x6c, 0x0c, 0x0a)},
                                {1.0, QColor(0x3a, 0x04, 0x04)}}),
               QColor(0x8a, 0x14, 0x0e), QColor(0x20, 0x02, 0x02), 6638,
               [](QPainter &p, QRandomGenerator &) {
                   Backdrop::coinLattice(p, QColor(0xff, 0xc8, 0x60, 30), 50, 2);
                   calmMiddle(p, QColor(0xc8, 0x30, 0x26));
                   // The trails mirror each other (380 + 1540 = 1920, 110 + 1810 = 1920), climbing
                   // from the bottom toward the outer edges.
                   pawPrints(p, QPointF(380, 1060), QPointF(110, 700), 6, 50);
                   pawPrints(p, QPointF(1540, 1060), QPointF(1810, 700), 6, 50);
                   ChineseMotifs::knot(p, QPointF(110, 170), 150, 0);
                   ChineseMotifs::knot(p, QPointF(1810, 170), 150, 0);
                   Motifs::lantern(p, QPointF(360, 120), 120, 0);
                   Motifs::lantern(p, QPointF(1560, 120), 120, 0);
               }});
}

// Pink and red pig year.
void ZodiacPictures::pig(QPainter &painter, const QSize &size)
{
    paintYear(painter, size,
              {QStringLiteral("猪"), QStringLiteral("金猪送福"),
               Backdrop::stops({{0.0, QColor(0xff, 0xf3, 0xf0)},
                                {0.42, QColor(0xfc, 0xd8, 0xd0)},
                                {0.66, QColor(0xf0, 0x8a, 0x8a)},
                                {0.86, QColor(0xc0, 0x2a, 0x3a)},
                                {1.0, QColor(0x5a, 0x06, 0x14)}}),
               QColor(0xc0, 0x1a, 0x2a), QColor(0x3a, 0x02, 0x0a), 6639,
               [](QPainter &p, QRandomGenerator &random) {
                   Backdrop::coinLattice(p, QColor(0xff, 0xe0, 0x90, 36), 44, 2);
                   calmMiddle(p, QColor(0xff, 0xf3, 0xf0));
                   coinsScattered(p, 16, random);
                   // Ingots in mirrored pairs about x = 960, with the larger of each pair nearer
                   // the edge; the fans are mirrored too, with their fourth argument negated.
                   ChineseMotifs::ingot(p, QPointF(170, 1050), 260);
                   ChineseMotifs::ingot(p, QPointF(370, 1070), 170);
                   ChineseMotifs::ingot(p, QPointF(1750, 1050), 260);
                   ChineseMotifs::ingot(p, QPointF(1550, 1070), 170);
                   ChineseMotifs::fan(p, QPointF(120, 260), 230, 40, QColor(0xf0, 0xb8, 0x40));
                   ChineseMotifs::fan(p, QPointF(1800, 260), 230, -40, QColor(0xf0, 0xb8, 0x40));
               }});
}
