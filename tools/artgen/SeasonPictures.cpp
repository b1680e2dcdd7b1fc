/*
 * Paints five season and holiday backgrounds, each as one method that builds its picture in
 * back-to-front layers: a gradient ground, usually a faint pattern and a glow, then scattered and
 * placed ornaments, and in most pictures a vignette at the end. Each method seeds its own
 * QRandomGenerator with a fixed number, so a picture comes out the same on every run. That holds
 * only while the order and number of random draws stay the same, because adding or moving a draw
 * shifts every later one. Scattered pieces take points outside Backdrop's calm area. The local
 * helpers snowfall, snowflakes and snowGround serve the two Christmas pictures. Positions are
 * given in a 1920 x 1080 layout.
 */
#include "SeasonPictures.h"

#include "Backdrop.h"
#include "Motifs.h"
#include "Nature.h"
#include "Ornaments.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QtMath>

namespace {

// Snow falling everywhere, thinner where the text goes.
void snowfall(QPainter &painter, int count, QRandomGenerator &random)
{
    // Built once per call, and every random point below is tested against it.
    const QPainterPath calm = Backdrop::calmArea();
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Positions span the whole 1920 x 1080 layout. Each flake uses two random draws before the
        // calm test, even a flake that is then dropped.
        const QPointF at(random.generateDouble() * 1920, random.generateDouble() * 1080);
        const bool quiet = calm.contains(at);
        // Inside the calm area two flakes in three are skipped (bounded(3) gives 1 or 2), so the
        // text area keeps roughly a third of the density.
        if (quiet && random.bounded(3) != 0)
            continue;
        // Calm flakes get a radius of 1.5 to 4.0, the others 1.5 to 7.0.
        const qreal radius = 1.5 + random.generateDouble() * (quiet ? 2.5 : 5.5);
        // Calm flakes use a fixed alpha of 70, the others 120 to 229, so the edges read as the
        // heavier snow.
        painter.setBrush(QColor(255, 255, 255, quiet ? 70 : 120 + random.bounded(110)));
        painter.drawEllipse(at, radius, radius);
    }
    // Restores the pen and brush changed above, so later layers are unaffected.
    painter.restore();
}

// Snowflakes of several sizes outside the calm area.
void snowflakes(QPainter &painter, int count, qreal size, const QColor &colour,
                QRandomGenerator &random)
{
    const QPainterPath calm = Backdrop::calmArea();
    for (int i = 0; i < count; ++i) {
        QPointF at;
        // pointOutside can report failure, and then no flake is drawn on that pass, so count is an
        // upper bound. Flake size is scaled by 0.4 to 1.4, and the last argument is a random
        // integer from 0 to 59.
        if (Backdrop::pointOutside(Backdrop::area(), calm, random, &at))
            Ornaments::snowflake(painter, at, size * (0.4 + random.generateDouble()), colour,
                                 random.bounded(60));
    }
}

// A drift of snow along the foot of the picture.
void snowGround(QPainter &painter)
{
    // The second layer sits lower and is drawn after the first, so it covers the first layer's
    // foot and reads as the nearer drift.
    Nature::hills(painter, 1000, 34, 900, 0.8, QColor(0xe4, 0xee, 0xfa), QColor(0xb8, 0xcc, 0xe8));
    Nature::hills(painter, 1050, 20, 600, 2.6, QColor(0xf6, 0xfa, 0xff), QColor(0xd0, 0xdc, 0xf0));
}

// Built once on first use and returned by reference. Callers pick from it with
// random.bounded(size) or with an index modulo its size, so changing the number of colours needs
// no other edit.
const QList<QColor> &autumnColours()
{
    static const QList<QColor> colours{QColor(0xd8, 0x3a, 0x1e), QColor(0xf0, 0x8a, 0x20),
                                       QColor(0xf4, 0xb8, 0x30), QColor(0xa8, 0x4a, 0x1a),
                                       QColor(0xc8, 0x24, 0x2a)};
    return colours;
}

} // namespace

// Layers run back to front: radial ground, dot grid, calm glow, bokeh, scattered clovers, six
// fixed corner clovers, sparkles and vignette. Each later layer covers the earlier ones.
void SeasonPictures::clover(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    // The bokeh, the clover loop and the sparkles all draw from this generator in that order, so
    // reordering them changes the picture.
    QRandomGenerator random(4405);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xf6, 0xfc, 0xea)},
                                               {0.42, QColor(0xe0, 0xf4, 0xc4)},
                                               {0.66, QColor(0x8e, 0xcc, 0x66)},
                                               {0.86, QColor(0x3a, 0x8c, 0x3c)},
                                               {1.0, QColor(0x16, 0x4a, 0x1e)}}));
    Backdrop::dotGrid(painter, QColor(255, 255, 255, 24), 52, 4);
    Backdrop::calmGlow(painter, QColor(0xf6, 0xfc, 0xea), 0.9, 780);
    Ornaments::bokeh(painter, Backdrop::area(), calm, 46, 55,
                     {QColor(0xf0, 0xff, 0xc0), QColor(0xff, 0xff, 0xe0)}, 0.3, random);

    // Small clovers, some with three leaves, drifting about the edges.
    for (int i = 0; i < 46; ++i) {
        QPointF at;
        // When no point outside the calm area is found, the slot is skipped, so at most 46 clovers
        // appear.
        if (!Backdrop::pointOutside(Backdrop::area(), calm, random, &at))
            continue;
        // One draw in four (bounded(4) == 0) passes 3 instead of 4. Size runs from 22 to 47, the
        // angle from 0 to 359 and the last argument from 0.75 to 1.0.
        Nature::clover(painter, at, 22 + random.bounded(26), random.bounded(360),
                       random.bounded(4) == 0 ? 3 : 4, 0.75 + random.generateDouble() * 0.25);
    }
    // Large four-leaf clovers in the corners.
    Nature::clover(painter, QPointF(150, 170), 140, -20);
    Nature::clover(painter, QPointF(330, 80), 70, 25);
    Nature::clover(painter, QPointF(1790, 900), 160, 15);
    Nature::clover(painter, QPointF(1600, 1010), 80, -30);
    Nature::clover(painter, QPointF(1800, 160), 90, 40);
    Nature::clover(painter, QPointF(140, 920), 110, -40);
    // Sparkles come after the clovers so they lie on top, and the vignette then darkens the edges
    // over everything.
    Ornaments::sparkles(painter, Backdrop::area(), calm, 40, 20, QColor(0xff, 0xf4, 0xb0), random);
    Backdrop::vignette(painter, QColor(0x08, 0x30, 0x10), 0.4);
}

// The bauble loop mirrors the left corner onto the right, so both sides match without a second
// position table.
void SeasonPictures::merryChristmas(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(4410);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xff, 0xf4, 0xe4)},
                                               {0.42, QColor(0xfa, 0xdc, 0xb8)},
                                               {0.64, QColor(0xe0, 0x5a, 0x44)},
                                               {0.84, QColor(0xac, 0x14, 0x1e)},
                                               {1.0, QColor(0x5a, 0x06, 0x10)}}));
    Backdrop::diamondLattice(painter, QColor(0xff, 0xe0, 0xa0, 26), 64, 1.5);
    Backdrop::calmGlow(painter, QColor(0xff, 0xf4, 0xe4), 0.92, 780);
    snowflakes(painter, 30, 40, QColor(255, 255, 255, 170), random);

    // Baubles on ribbons from the top edge, in both upper corners.
    static const QColor colours[] = {QColor(0xd8, 0x1e, 0x2a), QColor(0xe8, 0xb0, 0x30),
                                     QColor(0x1e, 0x7a, 0x44), QColor(0xc8, 0xc8, 0xd8)};
    // Right-hand baubles use x = 1920 - x, odd indices drop 30 px, and size and colour alternate
    // the other way. For example, i = 1 gives a 50 px bauble of colours[1] at (170, 180) and a 64
    // px one of colours[2] at (1750, 210).
    const QPointF left[] = {{70, 300}, {170, 180}, {270, 380}, {370, 150}, {110, 500}};
    for (int i = 0; i < 5; ++i) {
        Ornaments::bauble(painter, left[i], 64 - (i % 2) * 14, colours[i % 4], 0);
        Ornaments::bauble(painter, QPointF(1920 - left[i].x(), left[i].y() + (i % 2) * 30),
                          64 - ((i + 1) % 2) * 14, colours[(i + 1) % 4], 0);
    }
    // Holly and gifts come in mirrored pairs (x 120/1800 and 330/1590) with opposite tilts.
    Ornaments::holly(painter, QPointF(120, 960), 150, -20);
    Ornaments::holly(painter, QPointF(1800, 960), 150, 20);
    Ornaments::gift(painter, QPointF(330, 1075), 150, QColor(0x1e, 0x7a, 0x44),
                    QColor(0xe8, 0xb0, 0x30), -4);
    Ornaments::gift(painter, QPointF(1590, 1075), 150, QColor(0xe8, 0xb0, 0x30),
                    QColor(0xd8, 0x1e, 0x2a), 4);
    // Drawn after the gifts, so wherever the two overlap the wave is on top.
    Motifs::goldWave(painter, QRectF(0, 930, 1920, 150), 20, 1.0, 44, 0.55);
    Motifs::starField(painter, Backdrop::area(), calm, 30, 20, random);
    Backdrop::vignette(painter, QColor(0x30, 0x00, 0x06), 0.45);
}

// Uses a vertical sky instead of the radial ground of the other pictures. No calm path is built
// here because snowflakes and snowfall each fetch their own.
void SeasonPictures::christmasNight(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(4416);
    Backdrop::linear(painter, QPointF(0, 0), QPointF(0, 1080),
                     Backdrop::stops({{0.0, QColor(0x08, 0x14, 0x34)},
                                      {0.6, QColor(0x1c, 0x36, 0x66)},
                                      {1.0, QColor(0x3a, 0x58, 0x8a)}}));
    Backdrop::calmGlow(painter, QColor(0x3a, 0x56, 0x8c), 0.6, 820);
    Nature::moon(painter, QPointF(1720, 170), 80, QColor(0xf6, 0xf0, 0xd8));
    snowflakes(painter, 16, 50, QColor(255, 255, 255, 110), random);

    // A snowy wood on both sides, the decorated trees in front.
    const QColor fir(0x1e, 0x5a, 0x3c);
    // Background pines come first, then snowGround covers their feet, then the decorated trees and
    // gifts stand on the snow. Snowfall goes last so flakes fall in front of everything.
    for (const QPointF &at :
         {QPointF(40, 960), QPointF(330, 990), QPointF(1600, 990), QPointF(1880, 960)})
        Nature::pine(painter, at, 330, fir.darker(130), 0.9);
    snowGround(painter);
    // The tree also takes the shared generator, so its decoration depends on how many draws the
    // snowflakes used before it.
    Ornaments::christmasTree(painter, QPointF(190, 1040), 560, random);
    Ornaments::christmasTree(painter, QPointF(1740, 1040), 520, random);
    Ornaments::gift(painter, QPointF(360, 1070), 110, QColor(0xd8, 0x1e, 0x2a),
                    QColor(0xe8, 0xb0, 0x30), -5);
    Ornaments::gift(painter, QPointF(1560, 1070), 110, QColor(0xe8, 0xb0, 0x30),
                    QColor(0xd8, 0x1e, 0x2a), 5);
    // Of the 520 tries, only about a third of those that land in the calm area survive snowfall's
    // thinning.
    snowfall(painter, 520, random);
    Backdrop::vignette(painter, QColor(0x02, 0x06, 0x14), 0.45);
}

// Falling leaves avoid the calm area, while the corner heaps, wheat, pumpkins and the bottom row
// use fixed or corner-bound positions without a calm test.
void SeasonPictures::thanksgiving(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(4415);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xff, 0xf6, 0xe4)},
                                               {0.42, QColor(0xfc, 0xe2, 0xb4)},
                                               {0.66, QColor(0xe8, 0xa0, 0x54)},
                                               {0.86, QColor(0xb0, 0x54, 0x1e)},
                                               {1.0, QColor(0x54, 0x22, 0x08)}}));
    Backdrop::waveLines(painter, QColor(255, 240, 210, 22), 60, 16, 2);
    Backdrop::calmGlow(painter, QColor(0xff, 0xf6, 0xe4), 0.9, 780);

    // A reference to the single static list, so no list is copied per call.
    const QList<QColor> &colours = autumnColours();
    // Leaves falling about the edges...
    for (int i = 0; i < 40; ++i) {
        QPointF at;
        if (!Backdrop::pointOutside(Backdrop::area(), calm, random, &at))
            continue;
        const QColor colour = colours[random.bounded(int(colours.size()))];
        // One leaf in three is a plain leaf of size 40 to 69. The rest are maple leaves of size 24
        // to 49, each with a random colour and angle.
        if (random.bounded(3) == 0)
            Nature::leaf(painter, at, 40 + random.bounded(30), random.bounded(360), colour);
        else
            Nature::mapleLeaf(painter, at, 24 + random.bounded(26), random.bounded(360), colour);
    }
    // ...and heaped in the corners.
    for (int i = 0; i < 16; ++i) {
        // Each pass places a matching pair. The left leaf lands within x 0..299 and y 0..259. The
        // right leaf is mirrored to x 1621..1920, with the opposite angle and a colour two places
        // further on.
        const qreal angle = random.bounded(360);
        const QColor colour = colours[i % colours.size()];
        Nature::mapleLeaf(painter, QPointF(random.bounded(300), random.bounded(260)),
                          60 + random.bounded(50), angle, colour);
        Nature::mapleLeaf(painter, QPointF(1920 - random.bounded(300), random.bounded(260)),
                          60 + random.bounded(50), -angle, colours[(i + 2) % colours.size()]);
    }
    // Six stalks share one base below the bottom edge. Their angles run from -30 to 30 in steps of
    // 12, and their lengths cycle 380, 420, 460.
    for (int i = 0; i < 6; ++i)
        Nature::wheat(painter, QPointF(1780, 1100), 380 + (i % 3) * 40, -30 + i * 12,
                      QColor(0xe0, 0xa8, 0x40));
    Nature::pumpkin(painter, QPointF(190, 1070), 300, QColor(0xe8, 0x7a, 0x1a));
    Nature::pumpkin(painter, QPointF(390, 1075), 190, QColor(0xf0, 0xa0, 0x30));
    Nature::pumpkin(painter, QPointF(1560, 1075), 200, QColor(0xe0, 0x6a, 0x18));
    // A fixed row of five maple leaves from x 40 to 400, alternating between y 1040 and 1010, with
    // angles from -60 to 100 in steps of 40.
    for (int i = 0; i < 5; ++i)
        Nature::mapleLeaf(painter, QPointF(40 + i * 90, 1040 - (i % 2) * 30), 50, i * 40 - 60,
                          colours[i % colours.size()]);
    Backdrop::vignette(painter, QColor(0x3a, 0x14, 0x02), 0.4);
}

// Layers go sky, sun, clouds, birds, then hills from far to near, with the trees placed between
// the middle and the nearest hill.
void SeasonPictures::nature(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(4427);
    Backdrop::linear(painter, QPointF(0, 0), QPointF(0, 1080),
                     Backdrop::stops({{0.0, QColor(0x3e, 0x94, 0xe0)},
                                      {0.45, QColor(0xa8, 0xd6, 0xf8)},
                                      {0.8, QColor(0xe6, 0xf4, 0xfc)},
                                      {1.0, QColor(0xf0, 0xf8, 0xf0)}}));
    Backdrop::calmGlow(painter, QColor(0xf2, 0xf9, 0xff), 0.85, 800);
    Nature::sun(painter, QPointF(230, 170), 80, QColor(0xff, 0xd8, 0x60));
    for (const QPointF &at :
         {QPointF(1640, 140), QPointF(1860, 260), QPointF(120, 420), QPointF(1780, 480)})
        Nature::cloud(painter, at, 300, QColor(255, 255, 255), 0.9);
    for (const QPointF &at : {QPointF(1500, 300), QPointF(1560, 340), QPointF(1450, 360)})
        Nature::bird(painter, at, 40, QColor(0x2a, 0x3a, 0x4a, 200));

    // Hills in layers, lower in the middle, with trees on the near ones.
    Nature::hills(painter, 900, 80, 1300, 3.6, QColor(0x9a, 0xc8, 0xb0), QColor(0x8a, 0xb8, 0x98));
    // Drawn after the far hill and lower on the picture, so it covers that hill's foot.
    Nature::hills(painter, 960, 60, 900, 1.2, QColor(0x7a, 0xc0, 0x6a), QColor(0x5a, 0xa0, 0x4a));
    const QColor leaves(0x3a, 0x8a, 0x3a);
    for (const QPointF &at :
         {QPointF(60, 1010), QPointF(200, 1040), QPointF(1720, 1040), QPointF(1860, 1010)})
        Nature::tree(painter, at, 400 + random.bounded(80), leaves);
    Nature::pine(painter, QPointF(330, 1050), 300, QColor(0x2a, 0x6a, 0x3a));
    Nature::pine(painter, QPointF(1590, 1050), 280, QColor(0x2a, 0x6a, 0x3a));
    // This nearest hill is drawn after the trees and pines, so it covers their bases.
    Nature::hills(painter, 1040, 26, 700, 0.3, QColor(0x5a, 0xb0, 0x4a), QColor(0x3a, 0x88, 0x34));
    static const QColor petals[] = {QColor(0xff, 0xff, 0xff), QColor(0xff, 0xd8, 0x3a),
                                    QColor(0xff, 0x8a, 0xa8)};
    // Forty flowers along the bottom strip (y 1040 to 1079), of size 9 to 15 with five petals.
    // Petal colours cycle through the three entries by i % 3, and the last argument is 0 to 71.
    for (int i = 0; i < 40; ++i)
        Nature::flower(painter, QPointF(random.bounded(1920), 1040 + random.bounded(40)),
                       9 + random.bounded(7), 5, petals[i % 3], QColor(0xff, 0xb0, 0x30),
                       random.bounded(72));
}
