/*
 * Draws the single motifs the festival pictures are built from: coins, ingots, clouds, medallions,
 * seals, scrolls, charms, knots, firecrackers, peaches and fans. Each is drawn into a given
 * QPainter at an anchor point and scaled by one size value. Every drawing function pairs each save
 * with a restore, so callers keep their own pen, brush and transform; most also translate and
 * often rotate to their anchor inside that pair. Gold surfaces share the goldShine gradient. Text
 * runs through characterFont, textPath and goldText, which centre a string on the outline of its
 * glyphs.
 */
#include "ChineseMotifs.h"

#include "Backdrop.h"
#include "Motifs.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

namespace {

// Four stops run from pale to deep amber along from → to. Callers pass two corners, or the top and
// bottom of a shape, so its light side follows that direction.
QLinearGradient goldShine(QPointF from, QPointF to)
{
    QLinearGradient shine(from, to);
    shine.setColorAt(0.0, QColor(0xff, 0xf0, 0xb4));
    shine.setColorAt(0.4, QColor(0xf5, 0xc4, 0x4a));
    shine.setColorAt(0.7, QColor(0xd8, 0x96, 0x1e));
    shine.setColorAt(1.0, QColor(0xa0, 0x62, 0x0a));
    return shine;
}

} // namespace

// Asks for one named family, with a sans-serif style hint for when that family is absent. The
// pixel size is rounded and held at 1 or more, so 0.4 becomes 1.
QFont ChineseMotifs::characterFont(qreal pixels)
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qMax(1, qRound(pixels)));
    font.setBold(true);
    return font;
}

QPainterPath ChineseMotifs::textPath(const QString &text, QPointF centre, qreal pixels)
{
    QPainterPath path;
    // addText puts the baseline at y 0, so the glyphs lie mostly above the origin until the
    // translate below moves them. An empty string leaves the path empty.
    path.addText(QPointF(0, 0), characterFont(pixels), text);
    // Centre on the ink itself: a font's line box sits off the glyphs.
    const QRectF ink = path.boundingRect();
    path.translate(centre - ink.center());
    return path;
}

void ChineseMotifs::goldText(QPainter &painter, const QString &text, QPointF centre, qreal pixels,
                             const QColor &edge)
{
    const QPainterPath path = textPath(text, centre, pixels);
    const QRectF ink = path.boundingRect();
    painter.save();
    // A soft drop shadow, then an edge, then the gold.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Backdrop::withAlpha(QColor(0x30, 0x00, 0x00), 0.35));
    // The shadow is offset 3 % right and 4 % down of the pixel size; for 112-pixel text that is
    // 3.4 and 4.5 pixels.
    painter.drawPath(path.translated(pixels * 0.03, pixels * 0.04));
    // The edge pen is 4.5 % of the pixel size, but never thinner than 1 pixel.
    painter.setPen(
        QPen(edge, qMax(1.0, pixels * 0.045), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The gradient runs from the top to the bottom of the ink, so each glyph is light at the top
    // and dark at the bottom wherever it is drawn.
    painter.setBrush(goldShine(ink.topLeft(), ink.bottomLeft()));
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    // Filling again without a pen covers the inner half of the stroke. The edge then shows only
    // outside the glyph and does not thin the strokes.
    painter.drawPath(path);
    painter.restore();
}

void ChineseMotifs::coin(QPainter &painter, QPointF centre, qreal radius, qreal angle)
{
    painter.save();
    painter.translate(centre);
    // angle is in degrees and turns the hole and the marks together with the coin.
    painter.rotate(angle);
    QPainterPath body;
    body.addEllipse(QPointF(0, 0), radius, radius);
    QPainterPath hole;
    // The square hole is 0.52 × radius wide. Subtracting it leaves a real gap, through which the
    // background shows.
    hole.addRect(QRectF(-radius * 0.26, -radius * 0.26, radius * 0.52, radius * 0.52));
    painter.setPen(QPen(QColor(0x8a, 0x52, 0x06), qMax(1.0, radius * 0.05)));
    painter.setBrush(goldShine(QPointF(-radius, -radius), QPointF(radius, radius)));
    painter.drawPath(body.subtracted(hole));
    // Raised rims round the edge and the hole.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(Backdrop::withAlpha(QColor(0x9a, 0x5c, 0x08), 0.8), qMax(1.0, radius * 0.05)));
    // The round rim sits at 0.82 of the radius and the square rim at a half-width of 0.36, leaving
    // a band between them for the marks.
    painter.drawEllipse(QPointF(0, 0), radius * 0.82, radius * 0.82);
    painter.drawRect(QRectF(-radius * 0.36, -radius * 0.36, radius * 0.72, radius * 0.72));
    // Four raised marks standing for the coin's inscription.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Backdrop::withAlpha(QColor(0xa8, 0x68, 0x0c), 0.85));
    for (int i = 0; i < 4; ++i) {
        painter.save();
        painter.rotate(90.0 * i);
        // Before rotation, each mark spans y −0.72 to −0.50 × radius, between the square rim and
        // the round rim.
        painter.drawRoundedRect(
            QRectF(-radius * 0.12, -radius * 0.72, radius * 0.24, radius * 0.22), radius * 0.04,
            radius * 0.04);
        painter.restore();
    }
    painter.restore();
}

void ChineseMotifs::ingot(QPainter &painter, QPointF base, qreal width)
{
    painter.save();
    painter.translate(base);
    // base is the bottom centre. h equals w, so the shape is half as tall as it is wide and every
    // coordinate lies at or above y 0. For width 240, the curled tips sit 93.6 pixels above the
    // base.
    const qreal w = width / 2;
    const qreal h = width * 0.5;
    // The boat: a wide bowl whose two ends curl up.
    QPainterPath boat(QPointF(-w, -h * 0.78));
    boat.cubicTo(QPointF(-w * 0.82, -h * 0.5), QPointF(-w * 0.62, -h * 0.42),
                 QPointF(-w * 0.5, -h * 0.45));
    boat.lineTo(QPointF(w * 0.5, -h * 0.45));
    boat.cubicTo(QPointF(w * 0.62, -h * 0.42), QPointF(w * 0.82, -h * 0.5), QPointF(w, -h * 0.78));
    boat.cubicTo(QPointF(w * 0.95, -h * 0.3), QPointF(w * 0.7, 0), QPointF(w * 0.45, 0));
    boat.lineTo(QPointF(-w * 0.45, 0));
    boat.cubicTo(QPointF(-w * 0.7, 0), QPointF(-w * 0.95, -h * 0.3), QPointF(-w, -h * 0.78));
    boat.closeSubpath();
    painter.setPen(QPen(QColor(0x8a, 0x52, 0x06), qMax(1.0, width * 0.012)));
    painter.setBrush(goldShine(QPointF(0, -h), QPointF(0, 0)));
    QPainterPath dome;
    dome.addEllipse(QPointF(0, -h * 0.55), w * 0.46, h * 0.45);
    // The dome spans −h to −0.1h and is drawn before the boat. The boat's front, whose top edge is
    // at −0.45h in the middle, covers its lower part, so only the top of the dome shows above the
    // rim.
    painter.drawPath(dome);
    painter.drawPath(boat);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 240, 110));
    // Two translucent ellipses add highlights, one on the dome and one on the left of the boat.
    painter.drawEllipse(QPointF(-w * 0.15, -h * 0.78), w * 0.12, h * 0.08);
    painter.drawEllipse(QPointF(-w * 0.6, -h * 0.3), w * 0.12, h * 0.05);
    painter.restore();
}

void ChineseMotifs::auspiciousCloud(QPainter &painter, QPointF centre, qreal width,
                                    const QColor &fill, const QColor &line, bool mirrored)
{
    painter.save();
    painter.translate(centre);
    // Mirroring flips x about the centre, so the tail that trails to the right points left
    // instead.
    if (mirrored)
        painter.scale(-1, 1);
    // u is a tenth of width. The shape reaches from −3.8u at the left lobe to 6.4u at the tail
    // tip, so its drawn width is close to width but sits off-centre toward the tail.
    const qreal u = width / 10.0;
    // Three round lobes and a tapering tail.
    struct Lobe {
        QPointF at;
        qreal radius;
    };
    const Lobe lobes[] = {
        {{-2.2 * u, 0.2 * u}, 1.6 * u}, {{0, -0.8 * u}, 2.0 * u}, {{2.3 * u, 0.2 * u}, 1.5 * u}};
    QPainterPath shape;
    for (const Lobe &lobe : lobes)
        shape.addEllipse(lobe.at, lobe.radius, lobe.radius);
    QPainterPath base;
    base.addRoundedRect(QRectF(-3.6 * u, 0, 7.4 * u, 1.6 * u), 0.8 * u, 0.8 * u);
    // Uniting the lobes, base and tail first gives one outline. The pen then traces only the
    // outside, instead of every overlapping circle.
    shape = shape.united(base);
    QPainterPath tail(QPointF(3.2 * u, 1.0 * u));
    tail.cubicTo(QPointF(4.6 * u, 1.2 * u), QPointF(5.2 * u, 2.4 * u), QPointF(6.4 * u, 2.0 * u));
    tail.cubicTo(QPointF(5.4 * u, 3.0 * u), QPointF(4.0 * u, 2.2 * u), QPointF(3.0 * u, 1.6 * u));
    tail.closeSubpath();
    shape = shape.united(tail);
    painter.setPen(QPen(line, qMax(1.0, u * 0.22), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(shape);
    // The curls inside each lobe.
    painter.setBrush(Qt::NoBrush);
    for (const Lobe &lobe : lobes) {
        QPainterPath curl;
        // 31 points spiral inward. The angle sweeps 300 degrees, from 200 to 500, while the
        // distance from the lobe's centre shrinks from 0.68 to 0.23 of its radius.
        for (int i = 0; i <= 30; ++i) {
            const qreal t = i / 30.0;
            const QPointF point =
                lobe.at + Backdrop::polar(200 + t * 300, lobe.radius * (0.68 - 0.45 * t));
            if (i == 0)
                curl.moveTo(point);
            else
                curl.lineTo(point);
        }
        painter.drawPath(curl);
    }
    painter.restore();
}

void ChineseMotifs::medallion(QPainter &painter, QPointF centre, qreal radius,
                              const QString &character, const QColor &disc)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // A halo that lifts the medallion off the background.
    QRadialGradient halo(centre, radius * 1.45);
    // With no stop below 0.6, the inner part keeps the 0.6 colour. The halo is therefore an even
    // 45 % pale gold out to 0.87 × radius and fades to nothing at 1.45 ×.
    halo.setColorAt(0.6, Backdrop::withAlpha(Motifs::paleGold(), 0.45));
    halo.setColorAt(1.0, Backdrop::withAlpha(Motifs::paleGold(), 0.0));
    painter.setBrush(halo);
    painter.drawEllipse(centre, radius * 1.45, radius * 1.45);

    // A scalloped outer rim.
    QPainterPath rim;
    rim.addEllipse(centre, radius * 0.97, radius * 0.97);
    const int scallops = 24;
    // 24 small circles of radius 0.1 × radius, on a ring at 0.95 ×, are united with the disc. This
    // gives scallops that reach out to 1.05 × radius.
    for (int i = 0; i < scallops; ++i) {
        QPainterPath scallop;
        scallop.addEllipse(centre + Backdrop::polar(360.0 * i / scallops, radius * 0.95),
                           radius * 0.1, radius * 0.1);
        rim = rim.united(scallop);
    }
    painter.setPen(QPen(QColor(0x8a, 0x52, 0x06), qMax(1.0, radius * 0.015)));
    painter.setBrush(goldShine(centre - QPointF(radius, radius), centre + QPointF(radius, radius)));
    painter.drawPath(rim);

    // The light spot sits up and left of centre, so the face looks lit from that side.
    QRadialGradient face(centre - QPointF(radius * 0.25, radius * 0.3), radius * 1.1);
    face.setColorAt(0.0, disc.lighter(135));
    face.setColorAt(0.7, disc);
    face.setColorAt(1.0, disc.darker(150));
    painter.setBrush(face);
    painter.drawEllipse(centre, radius * 0.8, radius * 0.8);
    // A ring of small dots and a fine inner line.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Backdrop::withAlpha(Motifs::paleGold(), 0.9));
    // 40 dots at 9-degree steps close the full circle.
    for (int i = 0; i < 40; ++i)
        painter.drawEllipse(centre + Backdrop::polar(9.0 * i, radius * 0.88), radius * 0.018,
                            radius * 0.018);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Backdrop::withAlpha(Motifs::paleGold(), 0.8), qMax(1.0, radius * 0.02)));
    painter.drawEllipse(centre, radius * 0.72, radius * 0.72);
    painter.restore();

    // The character is drawn after the restore, since goldText saves and restores on its own. 1.12
    // × radius is its pixel size before centring on the ink.
    goldText(painter, character, centre, radius * 1.12, disc.darker(220));
}

void ChineseMotifs::seal(QPainter &painter, QPointF centre, qreal size, const QString &text,
                         qreal angle)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    // size is the side of the square seal. The inner border is inset by 6 % on each side.
    const QRectF box(-size / 2, -size / 2, size, size);
    QRadialGradient ink(QPointF(-size * 0.2, -size * 0.2), size);
    ink.setColorAt(0.0, QColor(0xd8, 0x2a, 0x2a));
    ink.setColorAt(1.0, QColor(0x9a, 0x10, 0x14));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(box, size * 0.06, size * 0.06);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xff, 0xe8, 0xc8), size * 0.025));
    painter.drawRoundedRect(box.adjusted(size * 0.06, size * 0.06, -size * 0.06, -size * 0.06),
                            size * 0.04, size * 0.04);
    // Two rows of two, read like a line of text, so that everyone in the hall reads the wish
    // the same way.
    const int count = int(text.size());
    const QColor paper(0xff, 0xf0, 0xd8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(paper);
    // A single character, or an empty string, fills the centre at 0.62 × size.
    if (count <= 1) {
        painter.drawPath(textPath(text, QPointF(0, 0), size * 0.62));
    } else {
        const qreal cell = size * 0.36;
        // Index 0 goes top left, 1 top right, 2 bottom left and 3 bottom right. Characters past
        // the fourth are skipped, and two or three characters leave cells empty. Cell centres sit
        // ±0.2 × size from the middle.
        for (int i = 0; i < count && i < 4; ++i) {
            const qreal x = (i % 2 == 0) ? -cell / 2 - size * 0.02 : cell / 2 + size * 0.02;
            const qreal y = (i < 2) ? -cell / 2 - size * 0.02 : cell / 2 + size * 0.02;
            painter.drawPath(textPath(text.mid(i, 1), QPointF(x, y), cell * 0.92));
        }
    }
    painter.restore();
}

void ChineseMotifs::couplet(QPainter &painter, QPointF top, qreal width, const QString &text)
{
    painter.save();
    const int count = int(text.size());
    // Each character gets a cell 1.05 × width tall, plus 0.15 × width of margin at each end. For
    // width 100 and four characters, the scroll is 105 × 4 + 30 = 450 tall. An empty string leaves
    // only the margins.
    const qreal cell = width * 1.05;
    const QRectF scroll(top.x() - width / 2, top.y(), width, cell * count + width * 0.3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x40, 0x08, 0x08, 90));
    // A translucent dark copy, offset 5 % right and 6 % down of width, acts as the shadow.
    painter.drawRect(scroll.translated(width * 0.05, width * 0.06));
    QLinearGradient paper(scroll.topLeft(), scroll.topRight());
    paper.setColorAt(0.0, QColor(0xb0, 0x10, 0x18));
    paper.setColorAt(0.5, QColor(0xd8, 0x22, 0x26));
    paper.setColorAt(1.0, QColor(0xa0, 0x0c, 0x14));
    painter.setBrush(paper);
    painter.drawRect(scroll);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Motifs::gold(), width * 0.04));
    painter.drawRect(scroll.adjusted(width * 0.07, width * 0.07, -width * 0.07, -width * 0.07));
    // Rollers at both ends.
    painter.setPen(Qt::NoPen);
    for (qreal y : {scroll.top(), scroll.bottom()}) {
        // Each roller is centred on one end of the scroll and overhangs it by 0.08 × width on both
        // sides.
        const QRectF roller(scroll.left() - width * 0.08, y - width * 0.06, width * 1.16,
                            width * 0.12);
        painter.setBrush(goldShine(roller.topLeft(), roller.bottomLeft()));
        painter.drawRoundedRect(roller, width * 0.05, width * 0.05);
    }
    for (int i = 0; i < count; ++i) {
        // The centre of character i lies 0.15 × width plus i + 0.5 cells below top, so the first
        // sits just under the top roller.
        const QPointF at(top.x(), top.y() + width * 0.15 + cell * (i + 0.5));
        goldText(painter, text.mid(i, 1), at, width * 0.66, QColor(0x70, 0x06, 0x0a));
    }
    painter.restore();
}

void ChineseMotifs::diamondCharm(QPainter &painter, QPointF centre, qreal size,
                                 const QString &character)
{
    painter.save();
    painter.translate(centre);
    painter.save();
    // The inner save keeps the 45-degree turn apart from the translate. Both are undone before the
    // text, so the character stays upright.
    painter.rotate(45);
    // A square of side size / √2, turned 45 degrees, measures size from tip to tip. Size 180
    // therefore spans 90 each way from centre.
    const qreal side = size / qSqrt(2.0);
    const QRectF square(-side / 2, -side / 2, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x40, 0x08, 0x08, 90));
    painter.drawRect(square.translated(size * 0.03, size * 0.03));
    QRadialGradient paper(QPointF(-side * 0.2, -side * 0.2), side);
    paper.setColorAt(0.0, QColor(0xe8, 0x30, 0x2c));
    paper.setColorAt(1.0, QColor(0xa8, 0x0e, 0x16));
    painter.setBrush(paper);
    painter.drawRect(square);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Motifs::gold(), size * 0.025));
    painter.drawRect(square.adjusted(side * 0.06, side * 0.06, -side * 0.06, -side * 0.06));
    painter.restore();
    painter.restore();
    goldText(painter, character, centre, size * 0.56, QColor(0x70, 0x06, 0x0a));
}

void ChineseMotifs::knot(QPainter &painter, QPointF centre, qreal size, qreal hookY)
{
    painter.save();
    const QColor cord(0xe0, 0x1c, 0x26);
    const QColor edge(0xf2, 0xbe, 0x3c);
    const qreal thick = size * 0.06;
    painter.setPen(QPen(edge, thick * 0.5));
    // The hanging cord runs from hookY down to a gold bead at 0.6 × size above the woven diamond.
    painter.drawLine(QPointF(centre.x(), hookY), centre - QPointF(0, size * 0.62));
    painter.setPen(Qt::NoPen);
    painter.setBrush(edge);
    painter.drawEllipse(centre - QPointF(0, size * 0.6), size * 0.06, size * 0.06);

    // The woven diamond: a rotated grid of cords, then loops at its four corners. Each cord
    // is laid over a gold one, so the knot stands out on red.
    painter.translate(centre);
    painter.save();
    painter.rotate(45);
    const qreal half = size * 0.3;
    auto strand = [&](QPointF from, QPointF to, const QColor &colour) {
        painter.setPen(QPen(edge, thick * 1.5, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(from, to);
        painter.setPen(QPen(colour, thick, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(from, to);
    };
    painter.setBrush(Qt::NoBrush);
    // The four loops sit on the diagonals just outside each corner of the square, centred 1.25 ×
    // half out on both axes.
    for (int corner = 0; corner < 4; ++corner) {
        painter.save();
        painter.rotate(90.0 * corner);
        painter.setPen(QPen(edge, thick * 1.5));
        painter.drawEllipse(QPointF(half * 1.25, half * 1.25), half * 0.32, half * 0.32);
        painter.setPen(QPen(cord, thick));
        painter.drawEllipse(QPointF(half * 1.25, half * 1.25), half * 0.32, half * 0.32);
        painter.restore();
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(cord.darker(170));
    painter.drawRect(QRectF(-half, -half, half * 2, half * 2));
    const int lines = 5;
    for (int i = 0; i < lines; ++i) {
        // For size 200, half is 60 and the five strands fall at −48, −24, 0, 24 and 48.
        const qreal at = -half + half * 2 * (i + 0.5) / lines;
        strand(QPointF(-half, at), QPointF(half, at), cord.lighter(112));
    }
    // The vertical strands come second, so they lie over the horizontal ones.
    for (int i = 0; i < lines; ++i) {
        const qreal at = -half + half * 2 * (i + 0.5) / lines;
        strand(QPointF(at, -half), QPointF(at, half), cord);
    }
    painter.restore();
    // Gold bead and a red tassel below.
    painter.setPen(Qt::NoPen);
    painter.setBrush(edge);
    // This runs after the inner restore, so the bead and tassel hang straight below the centre
    // rather than along the diamond's turn.
    painter.drawEllipse(QPointF(0, size * 0.6), size * 0.075, size * 0.075);
    QPainterPath tassel(QPointF(-size * 0.05, size * 0.7));
    tassel.lineTo(QPointF(size * 0.05, size * 0.7));
    tassel.lineTo(QPointF(size * 0.11, size * 1.2));
    tassel.lineTo(QPointF(-size * 0.11, size * 1.2));
    tassel.closeSubpath();
    QLinearGradient threads(QPointF(-size * 0.11, 0), QPointF(size * 0.11, 0));
    // Nine stops, alternating between dark and plain cord, stripe the tassel across its width like
    // threads.
    for (int i = 0; i <= 8; ++i)
        threads.setColorAt(i / 8.0, (i % 2) ? cord : cord.darker(135));
    painter.setBrush(threads);
    painter.drawPath(tassel);
    painter.setBrush(edge);
    painter.drawRoundedRect(QRectF(-size * 0.065, size * 0.68, size * 0.13, size * 0.07),
                            size * 0.02, size * 0.02);
    painter.restore();
}

void ChineseMotifs::firecrackers(QPainter &painter, QPointF top, qreal length, qreal size)
{
    painter.save();
    painter.setPen(QPen(QColor(0x7a, 0x4a, 0x10), qMax(1.0, size * 0.06)));
    painter.drawLine(top, top + QPointF(0, length));
    // Crackers tied on in pairs, pointing down and out to both sides.
    const qreal step = size * 0.3;
    // Pairs start one step below top. For length 520 and size 110 the step is 33, and int(520 /
    // 33) gives 15 pairs, the last 495 below top. A length shorter than one step draws only the
    // cord.
    const int rows = int(length / step);
    for (int i = 1; i <= rows; ++i) {
        const qreal y = top.y() + i * step;
        for (int side = -1; side <= 1; side += 2) {
            painter.save();
            painter.translate(top.x(), y);
            // Odd rows turn 56 degrees and even rows 48, so neighbouring pairs fan out a little
            // differently. Sides −1 and +1 turn the same body to opposite sides of the cord.
            painter.rotate(side * (48.0 + (i % 2) * 8));
            // The body starts 0.04 × size below the tie point, so it hangs off the cord rather
            // than crossing it.
            const QRectF body(-size * 0.11, size * 0.04, size * 0.22, size * 0.58);
            QLinearGradient shade(body.topLeft(), body.topRight());
            shade.setColorAt(0.0, QColor(0xff, 0x5a, 0x40));
            shade.setColorAt(0.45, QColor(0xd8, 0x1c, 0x22));
            shade.setColorAt(1.0, QColor(0x80, 0x06, 0x0c));
            painter.setPen(Qt::NoPen);
            painter.setBrush(shade);
            painter.drawRoundedRect(body, size * 0.03, size * 0.03);
            painter.setBrush(Motifs::gold());
            // A wide gold band goes across the far end, and a thin one near the cord end.
            painter.drawRect(
                QRectF(body.left(), body.bottom() - size * 0.07, body.width(), size * 0.07));
            painter.drawRect(
                QRectF(body.left(), body.top() + size * 0.12, body.width(), size * 0.04));
            painter.restore();
        }
    }
    painter.restore();
}

void ChineseMotifs::peach(QPainter &painter, QPointF centre, qreal size, qreal angle)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    // r is half of size. The fruit runs from its tip at −1.1r to about 0.72r below, and the
    // leaves, drawn first so they sit behind it, reach 1.2r to each side.
    const qreal r = size / 2;
    // Leaves behind the fruit.
    painter.setPen(Qt::NoPen);
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath leaf(QPointF(0, r * 0.8));
        leaf.quadTo(QPointF(side * r * 0.9, r * 0.9), QPointF(side * r * 1.2, r * 0.45));
        leaf.quadTo(QPointF(side * r * 0.6, r * 0.45), QPointF(0, r * 0.8));
        QLinearGradient green(QPointF(0, r * 0.4), QPointF(0, r));
        green.setColorAt(0.0, QColor(0x6a, 0xb8, 0x50));
        green.setColorAt(1.0, QColor(0x2a, 0x70, 0x30));
        painter.setBrush(green);
        painter.drawPath(leaf);
    }
    QPainterPath fruit(QPointF(0, -r * 1.1));
    fruit.cubicTo(QPointF(r * 0.6, -r * 0.55), QPointF(r * 1.05, -r * 0.1),
                  QPointF(r * 0.9, r * 0.35));
    fruit.cubicTo(QPointF(r * 0.75, r * 0.85), QPointF(-r * 0.75, r * 0.85),
                  QPointF(-r * 0.9, r * 0.35));
    fruit.cubicTo(QPointF(-r * 1.05, -r * 0.1), QPointF(-r * 0.6, -r * 0.55), QPointF(0, -r * 1.1));
    // The blush centre sits up and right of the middle, fading from pink to pale yellow toward the
    // edges.
    QRadialGradient blush(QPointF(r * 0.2, -r * 0.3), r * 1.3);
    blush.setColorAt(0.0, QColor(0xff, 0x6a, 0x70));
    blush.setColorAt(0.55, QColor(0xff, 0xb0, 0x90));
    blush.setColorAt(1.0, QColor(0xf0, 0xd8, 0x90));
    painter.setBrush(blush);
    painter.drawPath(fruit);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xd0, 0x50, 0x58, 150), qMax(1.0, r * 0.04)));
    QPainterPath seam(QPointF(0, -r * 1.0));
    seam.quadTo(QPointF(-r * 0.25, -r * 0.2), QPointF(-r * 0.05, r * 0.6));
    painter.drawPath(seam);
    painter.restore();
}

void ChineseMotifs::fan(QPainter &painter, QPointF pivot, qreal radius, qreal angle,
                        const QColor &paper)
{
    painter.save();
    painter.translate(pivot);
    painter.rotate(angle);
    const int ribs = 14;
    const qreal spread = 150;
    const qreal inner = radius * 0.32;
    for (int i = 0; i < ribs; ++i) {
        // With 14 ribs over 150 degrees, each pleat spans about 10.7 degrees, from −165 to −15 in
        // Backdrop::polar's angles. Each pleat runs from 0.32 × radius out to radius, leaving the
        // middle open for the ribs.
        const qreal a0 = -90 - spread / 2 + spread * i / ribs;
        const qreal a1 = -90 - spread / 2 + spread * (i + 1) / ribs;
        QPainterPath pleat(Backdrop::polar(a0, inner));
        pleat.lineTo(Backdrop::polar(a0, radius));
        pleat.lineTo(Backdrop::polar(a1, radius));
        pleat.lineTo(Backdrop::polar(a1, inner));
        pleat.closeSubpath();
        painter.setPen(Qt::NoPen);
        // Alternate pleats are darkened by 12 %, so the folds read.
        painter.setBrush(i % 2 ? paper : paper.darker(112));
        painter.drawPath(pleat);
    }
    // A painted red band near the outer edge.
    QPainterPath band;
    // The band starts on the ring at 0.86 × radius, runs along it, then returns along 0.76 ×
    // radius. arcTo sweeps from 165 by −150 and then from 15 by +150, in Qt's counter-clockwise
    // degrees.
    band.moveTo(Backdrop::polar(-90 - spread / 2, radius * 0.86));
    band.arcTo(QRectF(-radius * 0.86, -radius * 0.86, radius * 1.72, radius * 1.72),
               90 + spread / 2, -spread);
    band.lineTo(Backdrop::polar(-90 + spread / 2, radius * 0.76));
    band.arcTo(QRectF(-radius * 0.76, -radius * 0.76, radius * 1.52, radius * 1.52),
               90 - spread / 2, spread);
    band.closeSubpath();
    painter.setBrush(QColor(0xc0, 0x14, 0x1c));
    painter.drawPath(band);
    painter.setPen(QPen(Motifs::gold(), radius * 0.02));
    painter.setBrush(Qt::NoBrush);
    // drawArc takes sixteenths of a degree, hence the factor 16. These gold lines at radius and at
    // 0.9 × radius span the same 15 to 165 degrees.
    painter.drawArc(QRectF(-radius, -radius, radius * 2, radius * 2), int((90 - spread / 2) * 16),
                    int(spread * 16));
    painter.drawArc(QRectF(-radius * 0.9, -radius * 0.9, radius * 1.8, radius * 1.8),
                    int((90 - spread / 2) * 16), int(spread * 16));
    painter.setPen(QPen(QColor(0x6a, 0x3a, 0x14), radius * 0.025, Qt::SolidLine, Qt::RoundCap));
    // ribs + 1 lines, one at each pleat boundary, run from the pivot out to the inner edge of the
    // paper.
    for (int i = 0; i <= ribs; ++i) {
        const qreal a = -90 - spread / 2 + spread * i / ribs;
        painter.drawLine(QPointF(0, 0), Backdrop::polar(a, inner));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Motifs::gold());
    painter.drawEllipse(QPointF(0, 0), radius * 0.04, radius * 0.04);
    painter.restore();
}
