/*
 * Paints the celebration stage backgrounds, one public function per occasion, onto any output
 * size. Each opens a Backdrop::Frame so it can draw in 1920 x 1080 canvas units, seeds its own
 * generator with a fixed number so the picture comes out the same every run, and takes the calm
 * area once for all its scatter calls. Layers go down back to front: a gradient ground, sometimes
 * a faint pattern quietened by a glow, scattered motifs outside the calm area, corner ornaments,
 * and a vignette or gold frame last. The local helpers draw a candle, a city skyline and hearts on
 * threads.
 */
#include "CelebrationPictures.h"

#include "Backdrop.h"
#include "Motifs.h"
#include "Nature.h"
#include "Ornaments.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

namespace {

// A tall table candle with its flame, standing on `base`.
void tableCandle(QPainter &painter, QPointF base, qreal height)
{
    // Width is 12% of the height, so a 330-tall candle is 39.6 wide. With the pen off every shape
    // is fill only; the save and restore hand pen and brush back to the caller.
    painter.save();
    const qreal width = height * 0.12;
    QLinearGradient wax(base - QPointF(width / 2, 0), base + QPointF(width / 2, 0));
    wax.setColorAt(0.0, QColor(0xe8, 0xd8, 0xc0));
    wax.setColorAt(0.4, QColor(0xff, 0xf6, 0xe4));
    wax.setColorAt(1.0, QColor(0xb8, 0xa0, 0x80));
    painter.setPen(Qt::NoPen);
    painter.setBrush(wax);
    painter.drawRoundedRect(QRectF(base.x() - width / 2, base.y() - height, width, height),
                            width * 0.1, width * 0.1);
    // Gold holder.
    QLinearGradient brass(base - QPointF(width, 0), base + QPointF(width, 0));
    brass.setColorAt(0.0, QColor(0x9a, 0x62, 0x10));
    brass.setColorAt(0.45, QColor(0xff, 0xe0, 0x90));
    brass.setColorAt(1.0, QColor(0x8a, 0x52, 0x08));
    painter.setBrush(brass);
    // The holder straddles the base 1.8 widths across, and its oval foot is 2.6 widths wide just
    // below it.
    painter.drawRoundedRect(
        QRectF(base.x() - width * 0.9, base.y() - width * 0.3, width * 1.8, width * 0.5),
        width * 0.2, width * 0.2);
    painter.drawEllipse(QPointF(base.x(), base.y() + width * 0.25), width * 1.3, width * 0.3);

    // The flame centre floats 0.6 widths above the wax; the halo, with a radius of 0.7 of the
    // height, is painted first so the flame lies on top.
    const QPointF flame(base.x(), base.y() - height - width * 0.6);
    QRadialGradient halo(flame, height * 0.7);
    halo.setColorAt(0.0, QColor(0xff, 0xc8, 0x60, 120));
    halo.setColorAt(0.35, QColor(0xff, 0xa0, 0x40, 40));
    halo.setColorAt(1.0, QColor(0xff, 0xa0, 0x40, 0));
    painter.setBrush(halo);
    painter.drawEllipse(flame, height * 0.7, height * 0.7);
    // Two mirrored cubics form a drop with its tip 1.1 widths above the centre and its round
    // bottom 0.6 widths below.
    QPainterPath drop(flame + QPointF(0, -width * 1.1));
    drop.cubicTo(flame + QPointF(width * 0.6, -width * 0.2),
                 flame + QPointF(width * 0.45, width * 0.6), flame + QPointF(0, width * 0.6));
    drop.cubicTo(flame + QPointF(-width * 0.45, width * 0.6),
                 flame + QPointF(-width * 0.6, -width * 0.2), flame + QPointF(0, -width * 1.1));
    // Centred 0.2 widths low, so the whitest part sits in the round bottom of the drop.
    QRadialGradient fire(flame + QPointF(0, width * 0.2), width);
    fire.setColorAt(0.0, QColor(0xff, 0xff, 0xe8));
    fire.setColorAt(0.5, QColor(0xff, 0xd8, 0x60));
    fire.setColorAt(1.0, QColor(0xff, 0x80, 0x20));
    painter.setBrush(fire);
    painter.drawPath(drop);
    painter.restore();
}

// A night skyline along the foot, low in the middle so the subtitles stay clear.
void skyline(QPainter &painter, QRandomGenerator &random)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // Blocks go left to right from x = -10 until x passes 1930, so the row overhangs both edges;
    // each width (50 to 140) and the gap after it (0 to 6) are random.
    qreal x = -10;
    while (x < 1930) {
        const qreal width = 50 + random.generateDouble() * 90;
        const qreal middle = qAbs((x + width / 2) - 960) / 960.0; // 0 in the middle, 1 at edges
        // The squared distance from the middle keeps the centre low: a block centred at 960 is 70
        // to 160 tall, one centred at 1920 is 330 to 420.
        const qreal height = 70 + middle * middle * 260 + random.generateDouble() * 90;
        const QRectF block(x, 1080 - height, width, height);
        QLinearGradient shade(block.topLeft(), block.bottomLeft());
        shade.setColorAt(0.0, QColor(0x16, 0x1a, 0x3c));
        shade.setColorAt(1.0, QColor(0x05, 0x07, 0x16));
        painter.setBrush(shade);
        painter.drawRect(block);
        // About one block in three gets a spire; it reuses the block gradient, and because it lies
        // above block.top() it takes the top colour through pad spread.
        if (random.bounded(3) == 0) // a spire on some of the towers
            painter.drawRect(QRectF(x + width / 2 - 2, block.top() - 40, 4, 40));
        // Lit windows.
        for (qreal wy = block.top() + 14; wy < 1070; wy += 22)
            for (qreal wx = x + 9; wx < x + width - 12; wx += 17)
                if (random.bounded(100) < 38) {
                    // Window rows step 22 from 14 below the top and columns 17 from 9 inside the
                    // left side, with about 38% lit; bounded(4) is nonzero three times in four, so
                    // most lit windows are warm and the rest pale blue.
                    painter.setBrush(random.bounded(4) ? QColor(0xff, 0xd8, 0x7a, 200)
                                                       : QColor(0xa8, 0xd8, 0xff, 170));
                    painter.drawRect(QRectF(wx, wy, 8, 11));
                }
        x += width + random.generateDouble() * 6;
    }
    painter.restore();
}

// Hearts hanging on threads of different lengths from the top edge.
void hangingHearts(QPainter &painter, qreal fromX, qreal toX, int count, QRandomGenerator &random)
{
    static const QColor colours[] = {QColor(0xe0, 0x20, 0x4a), QColor(0xff, 0x6f, 0x91),
                                     QColor(0xc0, 0x10, 0x40), QColor(0xff, 0xa0, 0xb4)};
    for (int i = 0; i < count; ++i) {
        // Each heart hangs in the middle of one of count equal slots: 20 to 400 with 5 hearts
        // gives x = 58, 134, 210, 286 and 362.
        const qreal x = fromX + (toX - fromX) * (i + 0.5) / count;
        const qreal y = 120 + random.generateDouble() * 260;
        const qreal size = 46 + random.generateDouble() * 40;
        painter.save();
        painter.setPen(QPen(QColor(255, 240, 245, 170), 2));
        // The thread runs from the top edge and stops 0.35 of the size above the point handed to
        // Ornaments::heart; the save and restore keep its pen to the thread.
        painter.drawLine(QPointF(x, 0), QPointF(x, y - size * 0.35));
        painter.restore();
        // Colours cycle every four hearts; the last argument is random in -8 to 8.
        Ornaments::heart(painter, QPointF(x, y), size, colours[i % 4],
                         random.generateDouble() * 16 - 8);
    }
}

} // namespace

void CelebrationPictures::holidays(QPainter &painter, const QSize &size)
{
    // The frame lives until the function returns, so every call below draws in canvas units and
    // the painter is restored at the end.
    Backdrop::Frame frame(painter, size);
    // A fixed seed repeats the picture exactly. The scatter calls below take from this generator
    // in turn, so adding, removing or reordering any of them moves every random element drawn
    // after it.
    QRandomGenerator random(1101);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xff, 0xf7, 0xe6)},
                                               {0.38, QColor(0xf6, 0xea, 0xcc)},
                                               {0.62, QColor(0x7c, 0xc4, 0xb4)},
                                               {0.82, QColor(0x1f, 0x84, 0x88)},
                                               {1.0, QColor(0x0b, 0x40, 0x52)}}));
    // Stripes go down before the glow so the glow can fade them behind the text.
    Backdrop::diagonalStripes(painter, QColor(255, 255, 255, 18), 64, 22);
    Backdrop::calmGlow(painter, QColor(0xff, 0xf7, 0xe6), 0.9, 760);
    Ornaments::bokeh(painter, Backdrop::area(), calm, 40, 55,
                     {QColor(0xff, 0xf0, 0xc0), QColor(0xc0, 0xff, 0xf0)}, 0.25, random);

    const QList<QColor> bulbs{QColor(0xff, 0x4a, 0x4a), QColor(0xff, 0xd0, 0x40),
                              QColor(0x50, 0xe0, 0x70), QColor(0x50, 0xb0, 0xff),
                              QColor(0xff, 0x80, 0xd0)};
    // Two strands in each top corner, hung from points off the canvas edges.
    Ornaments::stringLights(painter, QPointF(-20, 40), QPointF(430, -10), 70, 9, 22, bulbs);
    Ornaments::stringLights(painter, QPointF(-20, 200), QPointF(300, -20), 80, 7, 20, bulbs);
    Ornaments::stringLights(painter, QPointF(1490, -10), QPointF(1940, 40), 70, 9, 22, bulbs);
    Ornaments::stringLights(painter, QPointF(1620, -20), QPointF(1940, 200), 80, 7, 20, bulbs);

    Motifs::confetti(painter, Backdrop::area(), calm, 200, 20, random);
    Motifs::starField(painter, Backdrop::area(), calm, 30, 20, random);

    // Heaps of presents in the two lower corners.
    Ornaments::gift(painter, QPointF(150, 1060), 200, QColor(0xd8, 0x2a, 0x34),
                    QColor(0xf2, 0xc2, 0x4a), -3);
    // Each corner's big present comes first, so the smaller ones drawn after it overlap it.
    Ornaments::gift(painter, QPointF(330, 1070), 140, QColor(0x2a, 0x7a, 0xc8),
                    QColor(0xff, 0xf0, 0xd0), 4);
    Ornaments::gift(painter, QPointF(60, 1080), 110, QColor(0xf2, 0xb8, 0x30),
                    QColor(0xc8, 0x20, 0x30), 0);
    Ornaments::gift(painter, QPointF(1770, 1060), 200, QColor(0x2a, 0x9a, 0x5a),
                    QColor(0xd8, 0x2a, 0x34), 3);
    Ornaments::gift(painter, QPointF(1590, 1070), 140, QColor(0xa8, 0x3a, 0xb8),
                    QColor(0xf2, 0xc2, 0x4a), -4);
    Ornaments::gift(painter, QPointF(1870, 1080), 100, QColor(0xd8, 0x2a, 0x34),
                    QColor(0xff, 0xf0, 0xd0), 0);
    // The vignette comes last, so it darkens the gifts and lights at the corners as well as the
    // ground.
    Backdrop::vignette(painter, QColor(0x04, 0x20, 0x2a), 0.45);
}

void CelebrationPictures::newYear(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(1102);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::linear(painter, QPointF(0, 0), QPointF(0, 1080),
                     Backdrop::stops({{0.0, QColor(0x05, 0x08, 0x22)},
                                      {0.55, QColor(0x12, 0x1c, 0x4c)},
                                      {1.0, QColor(0x2a, 0x1a, 0x4e)}}));
    Backdrop::calmGlow(painter, QColor(0x34, 0x4a, 0x8e), 0.55, 900);

    // Far stars everywhere, fewer where the text goes.
    painter.save();
    painter.setPen(Qt::NoPen);
    // Stars fill only the top 900 units, leaving the skyline strip below clear. Each takes a
    // random share of its cap, 0.8 outside the calm area and 0.25 inside, so a star in the middle
    // reaches at most alpha 63 of 255; radii run 0.8 to 2.4.
    for (int i = 0; i < 420; ++i) {
        const QPointF at(random.generateDouble() * 1920, random.generateDouble() * 900);
        const qreal alpha = calm.contains(at) ? 0.25 : 0.8;
        painter.setBrush(QColor(255, 250, 235, int(255 * alpha * random.generateDouble())));
        const qreal radius = 0.8 + random.generateDouble() * 1.6;
        painter.drawEllipse(at, radius, radius);
    }
    painter.restore();

    // The largest bursts sit in the top corners, the smaller ones lower down or nearer the middle.
    Ornaments::firework(painter, QPointF(230, 230), 200, QColor(0xff, 0xcc, 0x4a), random);
    Ornaments::firework(painter, QPointF(1700, 210), 220, QColor(0xff, 0x6a, 0xb0), random);
    Ornaments::firework(painter, QPointF(170, 620), 130, QColor(0x6a, 0xe0, 0xff), random);
    Ornaments::firework(painter, QPointF(1790, 600), 150, QColor(0xff, 0xd8, 0x6a), random);
    Ornaments::firework(painter, QPointF(390, 80), 80, QColor(0xb8, 0x8a, 0xff), random);
    Ornaments::firework(painter, QPointF(1530, 420), 80, QColor(0x7a, 0xff, 0xb0), random);
    Ornaments::firework(painter, QPointF(370, 430), 70, QColor(0xff, 0x8a, 0x5a), random);
    Ornaments::sparkles(painter, Backdrop::area(), calm, 40, 18, QColor(0xff, 0xec, 0xb0), random);

    // The glow of the city on the horizon, then the city.
    Backdrop::linear(
        painter, QPointF(0, 760), QPointF(0, 1080),
        Backdrop::stops({{0.0, QColor(0xff, 0x90, 0x60, 0)}, {1.0, QColor(0xff, 0x90, 0x60, 70)}}));
    // The glow above runs from transparent at y 760 to alpha 70 at the foot. Pad spread keeps
    // everything above 760 transparent, so the full-canvas fill tints only the bottom band, and
    // the skyline then stands against it.
    skyline(painter, random);
    Backdrop::vignette(painter, QColor(0x00, 0x00, 0x10), 0.5);
}

void CelebrationPictures::valentinesDay(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(1104);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xff, 0xf1, 0xf4)},
                                               {0.4, QColor(0xfc, 0xd6, 0xe0)},
                                               {0.66, QColor(0xf0, 0x7a, 0x9c)},
                                               {0.85, QColor(0xc8, 0x22, 0x5a)},
                                               {1.0, QColor(0x7a, 0x08, 0x30)}}));
    Ornaments::bokeh(painter, Backdrop::area(), calm, 50, 60,
                     {QColor(0xff, 0xd0, 0xe0), QColor(0xff, 0xff, 0xff)}, 0.3, random);

    // Outlined hearts drifting about the edges.
    for (int i = 0; i < 26; ++i) {
        QPointF at;
        // A failed search skips that heart, and its size and tilt are drawn only when it is
        // placed, so up to 26 appear and the random stream depends on how many did.
        if (Backdrop::pointOutside(Backdrop::area(), calm, random, &at))
            Ornaments::heartOutline(painter, at, 30 + random.generateDouble() * 40,
                                    QColor(255, 235, 240, 170), 3,
                                    random.generateDouble() * 40 - 20);
    }
    // Five hearts over each top corner.
    hangingHearts(painter, 20, 400, 5, random);
    hangingHearts(painter, 1520, 1900, 5, random);

    // Heaps of hearts in the lower corners, big ones behind.
    struct Placed {
        QPointF at;
        qreal size;
        QColor colour;
        qreal angle;
    };
    // Each heap lists its largest heart first so the smaller ones land in front. The right heap
    // mirrors the left about x = 960 with angles negated, so (150, 900) at -12 becomes (1770, 900)
    // at 12.
    const Placed heaps[] = {
        {{150, 900}, 260, QColor(0xd0, 0x14, 0x40), -12},
        {{340, 1000}, 170, QColor(0xff, 0x5a, 0x84), 10},
        {{70, 1030}, 140, QColor(0xff, 0x90, 0xaa), -20},
        {{300, 800}, 90, QColor(0xe8, 0x30, 0x60), 14},
        {{1770, 900}, 260, QColor(0xd0, 0x14, 0x40), 12},
        {{1580, 1000}, 170, QColor(0xff, 0x5a, 0x84), -10},
        {{1850, 1030}, 140, QColor(0xff, 0x90, 0xaa), 20},
        {{1620, 800}, 90, QColor(0xe8, 0x30, 0x60), -14},
    };
    for (const Placed &heart : heaps)
        Ornaments::heart(painter, heart.at, heart.size, heart.colour, heart.angle);
    Ornaments::sparkles(painter, Backdrop::area(), calm, 36, 20, QColor(255, 250, 240), random);
    Backdrop::vignette(painter, QColor(0x50, 0x00, 0x20), 0.45);
}

void CelebrationPictures::wedding(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(1117);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xfb, 0xf3, 0xe8)},
                                               {0.45, QColor(0xf6, 0xe6, 0xd4)},
                                               {0.72, QColor(0xe8, 0xcc, 0xb0)},
                                               {1.0, QColor(0xb8, 0x8c, 0x5e)}}));
    // A gold lattice at alpha 26 of 255, then a glow of strength 0.95 that all but hides it in the
    // middle.
    Backdrop::diamondLattice(painter, QColor(0xc8, 0x9a, 0x50, 26), 70, 1.5);
    Backdrop::calmGlow(painter, QColor(0xfb, 0xf3, 0xe8), 0.95, 800);
    Ornaments::bokeh(painter, Backdrop::area(), calm, 50, 50,
                     {QColor(0xff, 0xe6, 0xa0), QColor(0xff, 0xd6, 0xd0)}, 0.35, random);

    // Falling petals.
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        QPointF at;
        // Up to 70 petals outside the calm area; a miss just skips one petal.
        if (!Backdrop::pointOutside(Backdrop::area(), calm, random, &at))
            continue;
        // The inner save gives each petal its own translate and rotate without them piling up
        // across the loop.
        painter.save();
        painter.translate(at);
        painter.rotate(random.bounded(360));
        painter.setBrush(random.bounded(2) ? QColor(0xf4, 0xb6, 0xc0, 200)
                                           : QColor(0xff, 0xf0, 0xf0, 220));
        // bounded(n) returns 0 to n - 1, so the radii are 12 to 19 by 7 to 10.
        painter.drawEllipse(QPointF(0, 0), 12 + random.bounded(8), 7 + random.bounded(4));
        painter.restore();
    }
    painter.restore();

    // Bouquets of roses in the top-left and bottom-right corners.
    const QColor leaf(0x5a, 0x8a, 0x4a);
    // Leaves go down before the roses so the roses cover their bases.
    for (qreal angle : {20.0, 70.0, 115.0, 160.0})
        Nature::leaf(painter, QPointF(90, 90), 190, angle, leaf);
    for (qreal angle : {-160.0, -110.0, -70.0, -20.0})
        Nature::leaf(painter, QPointF(1830, 990), 190, angle, leaf);
    Nature::rose(painter, QPointF(80, 80), 120, QColor(0xf6, 0xc8, 0xcc), 10);
    Nature::rose(painter, QPointF(250, 60), 80, QColor(0xff, 0xf0, 0xe8), 40);
    Nature::rose(painter, QPointF(60, 250), 80, QColor(0xe8, 0xa0, 0xa8), 70);
    // The bottom-right bouquet mirrors the top-left one through the canvas centre: (80, 80)
    // becomes (1840, 1000), just as the leaf centre (90, 90) becomes (1830, 990).
    Nature::rose(painter, QPointF(1840, 1000), 120, QColor(0xf6, 0xc8, 0xcc), 25);
    Nature::rose(painter, QPointF(1670, 1020), 80, QColor(0xff, 0xf0, 0xe8), 55);
    Nature::rose(painter, QPointF(1860, 830), 80, QColor(0xe8, 0xa0, 0xa8), 5);

    Ornaments::rings(painter, QPointF(290, 860), 100, -12);
    Ornaments::heartOutline(painter, QPointF(1720, 180), 150, QColor(0xc8, 0x96, 0x3a, 220), 5, 8);
    Ornaments::heartOutline(painter, QPointF(1800, 270), 90, QColor(0xc8, 0x96, 0x3a, 170), 4, -10);
    Ornaments::sparkles(painter, Backdrop::area(), calm, 36, 22, QColor(0xff, 0xe8, 0xa8), random);
    // The frame is drawn last, over the corner roses, 26 units in from the edge.
    Backdrop::goldFrame(painter, 26, QColor(0xb8, 0x86, 0x2c), 0.85);
}

void CelebrationPictures::birthday(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(1118);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0xff, 0xf5, 0xea)},
                                               {0.42, QColor(0xff, 0xe0, 0xe4)},
                                               {0.68, QColor(0xd8, 0x8a, 0xd0)},
                                               {0.86, QColor(0x7a, 0x3a, 0xb0)},
                                               {1.0, QColor(0x38, 0x18, 0x6a)}}));
    Backdrop::dotGrid(painter, QColor(255, 255, 255, 26), 48, 5);
    // The dot grid lies under the glow, which fades it across the middle.
    Backdrop::calmGlow(painter, QColor(0xff, 0xf5, 0xea), 0.9, 760);
    Motifs::confetti(painter, Backdrop::area(), calm, 220, 20, random);
    // Bunting over both top corners, starting and ending off the canvas.
    Motifs::bunting(painter, QPointF(-20, 10), QPointF(430, -10), 60, 7, 60);
    Motifs::bunting(painter, QPointF(1490, -10), QPointF(1940, 10), 60, 7, 60);

    // Balloons rising on the right, their strings gathered low.
    struct Balloon {
        QPointF at;
        qreal size;
        QColor colour;
    };
    const Balloon balloons[] = {
        {{1700, 300}, 170, QColor(0xe8, 0x3a, 0x5a)}, {{1840, 380}, 150, QColor(0x3a, 0x9a, 0xe8)},
        {{1590, 470}, 150, QColor(0xf2, 0xbe, 0x3c)}, {{1780, 560}, 140, QColor(0x8a, 0x4a, 0xd8)},
        {{1640, 650}, 120, QColor(0x3a, 0xc8, 0x8a)}, {{1880, 170}, 120, QColor(0xff, 0x8a, 0xc0)},
    };
    // All six balloons share the last argument (1720, 980), low on the right, where their strings
    // gather.
    for (const Balloon &balloon : balloons)
        Ornaments::balloon(painter, balloon.at, balloon.size, balloon.colour, QPointF(1720, 980));
    Ornaments::gift(painter, QPointF(1640, 1075), 150, QColor(0x3a, 0x9a, 0xe8),
                    QColor(0xff, 0xe3, 0x8f), -4);
    Ornaments::gift(painter, QPointF(1820, 1075), 120, QColor(0xe8, 0x3a, 0x5a),
                    QColor(0xff, 0xf0, 0xd0), 5);

    // The cake and party hats take the left side, balancing the balloons and gifts on the right.
    Ornaments::cake(painter, QPointF(240, 1020), 360);
    Ornaments::partyHat(painter, QPointF(120, 520), 150, QColor(0x3a, 0x9a, 0xe8),
                        QColor(0xff, 0xe3, 0x8f), -18);
    Ornaments::partyHat(painter, QPointF(310, 470), 110, QColor(0xe8, 0x3a, 0x5a),
                        QColor(0xff, 0xf0, 0xd0), 14);
    // The star field goes on after the objects, so stars may lie over them.
    Motifs::starField(painter, Backdrop::area(), calm, 28, 20, random);
    Backdrop::vignette(painter, QColor(0x20, 0x08, 0x40), 0.4);
}

void CelebrationPictures::receptionDinner(QPainter &painter, const QSize &size)
{
    Backdrop::Frame frame(painter, size);
    QRandomGenerator random(1119);
    const QPainterPath calm = Backdrop::calmArea();
    Backdrop::radial(painter, Backdrop::stops({{0.0, QColor(0x5e, 0x1a, 0x2c)},
                                               {0.5, QColor(0x46, 0x10, 0x20)},
                                               {0.8, QColor(0x26, 0x08, 0x12)},
                                               {1.0, QColor(0x10, 0x03, 0x08)}}));
    // The lattice is fainter here, at alpha 14, with a wider step of 90.
    Backdrop::diamondLattice(painter, QColor(0xe0, 0xb0, 0x60, 14), 90, 1.5);
    Backdrop::calmGlow(painter, QColor(0x6a, 0x22, 0x34), 0.6, 800);
    // Warm out-of-focus lights, large at the edges like a room behind the table.
    Ornaments::bokeh(painter, Backdrop::area(), calm, 60, 70,
                     {QColor(0xff, 0xc8, 0x70), QColor(0xff, 0xe0, 0xa0), QColor(0xff, 0x9a, 0x60)},
                     0.32, random);

    // Two warm whites shared by all four strands.
    const QList<QColor> warm{QColor(0xff, 0xe0, 0x9a), QColor(0xff, 0xf0, 0xc8)};
    Ornaments::stringLights(painter, QPointF(-20, 30), QPointF(420, -10), 60, 12, 12, warm);
    Ornaments::stringLights(painter, QPointF(-20, 150), QPointF(260, -10), 70, 8, 12, warm);
    Ornaments::stringLights(painter, QPointF(1500, -10), QPointF(1940, 30), 60, 12, 12, warm);
    Ornaments::stringLights(painter, QPointF(1660, -10), QPointF(1940, 150), 70, 8, 12, warm);

    // Candles on the left, a toast on the right.
    tableCandle(painter, QPointF(120, 1030), 330);
    // Candles are drawn tallest first, each shorter one standing lower and further right, so it
    // overlaps the one before.
    tableCandle(painter, QPointF(250, 1050), 250);
    tableCandle(painter, QPointF(360, 1065), 170);
    // The two flutes stand with mirrored tilts of 10 and -10.
    Ornaments::flute(painter, QPointF(1570, 1060), 420, 10);
    Ornaments::flute(painter, QPointF(1840, 1060), 420, -10);
    // The sparkle sits at x 1705, midway between the flutes at 1570 and 1840.
    Ornaments::sparkle(painter, QPointF(1705, 630), 80, QColor(0xff, 0xf0, 0xc0));
    Ornaments::sparkles(painter, Backdrop::area(), calm, 30, 18, QColor(0xff, 0xe0, 0xa0), random);
    Backdrop::goldFrame(painter, 26, QColor(0xd8, 0xa8, 0x4a), 0.7);
    // Unlike the wedding, the vignette here follows the gold frame, so it darkens the frame's
    // corners too.
    Backdrop::vignette(painter, QColor(0x05, 0x00, 0x02), 0.5);
}
