/*
 * Paints festive and decorative ornaments onto a QPainter from geometry alone, using Qt paths,
 * gradients and clip paths, with no images. The drawing methods wrap their work in painter save
 * and restore, and most translate and rotate so each shape can be built around the origin. Three
 * local helpers do shared work: one evaluates a quadratic curve, one paints a fading radial glow
 * and one builds a gold gradient. Backdrop and Motifs supply colour, polar-offset, point-picking
 * and star helpers. Methods with random detail draw from the caller's QRandomGenerator, so a given
 * seed reproduces a picture only while the order of random draws stays unchanged.
 */
#include "Ornaments.h"

#include "Backdrop.h"
#include "Motifs.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

namespace {

// Evaluates the quadratic Bezier from a to b with one control point at parameter t: t = 0 gives a,
// t = 1 gives b, and t = 0.5 gives a/4 + control/2 + b/4. stringLights uses it to place bulbs on
// the same curve its wire draws with quadTo.
QPointF quadPoint(QPointF a, QPointF control, QPointF b, qreal t)
{
    const qreal u = 1.0 - t;
    return u * u * a + 2 * u * t * control + t * t * b;
}

// Fills a disc whose colour fades from `alpha` at the centre to fully transparent at `radius`. It
// leaves the pen at NoPen and the brush at this gradient without restoring them, so callers must
// set both again before drawing anything else.
void glow(QPainter &painter, QPointF centre, qreal radius, const QColor &colour, qreal alpha)
{
    QRadialGradient light(centre, radius);
    light.setColorAt(0.0, Backdrop::withAlpha(colour, alpha));
    light.setColorAt(1.0, Backdrop::withAlpha(colour, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawEllipse(centre, radius, radius);
}

// Gold gradient from `from` to `to` in four stops, darker at both ends and brightest about a third
// of the way along; its direction sets which way the shine runs.
QLinearGradient goldShine(QPointF from, QPointF to)
{
    QLinearGradient shine(from, to);
    shine.setColorAt(0.0, QColor(0xa8, 0x6c, 0x10));
    shine.setColorAt(0.35, QColor(0xff, 0xe6, 0x9a));
    shine.setColorAt(0.6, QColor(0xe8, 0xb0, 0x3a));
    shine.setColorAt(1.0, QColor(0x9a, 0x5e, 0x0c));
    return shine;
}

} // namespace

// Samples the curve at 97 points, i = 0 to 96; the last point repeats the first because t reaches
// 2*pi. Before scaling, x runs from -16 to 16 and y runs from -5 at the notch between the lobes (t
// = 0) to 17 at the tip (t = pi). The +2 moves the shape down. For example, size 68 gives scale 2,
// a width of 64 px and the tip 38 px below `centre`.
QPainterPath Ornaments::heartPath(QPointF centre, qreal size)
{
    // The classic parametric heart, 32 units wide, shifted so its middle sits on `centre`.
    QPainterPath path;
    const qreal scale = size / 34.0;
    for (int i = 0; i <= 96; ++i) {
        const qreal t = 2 * M_PI * i / 96;
        const qreal x = 16 * qPow(qSin(t), 3);
        const qreal y = -(13 * qCos(t) - 5 * qCos(2 * t) - 2 * qCos(3 * t) - qCos(4 * t));
        const QPointF point = centre + QPointF(x, y + 2) * scale;
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

void Ornaments::heart(QPainter &painter, QPointF centre, qreal size, const QColor &colour,
                      qreal angle)
{
    // Shape and shading are built at the origin and then moved and rotated, so the gradient
    // highlight turns with the heart.
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    const QPainterPath path = heartPath(QPointF(0, 0), size);
    // The shading centre sits up and to the left, so the left lobe reads as lit and the lower
    // right edge falls to darker(150).
    QRadialGradient shade(QPointF(-size * 0.18, -size * 0.2), size * 0.75);
    shade.setColorAt(0.0, colour.lighter(150));
    shade.setColorAt(0.5, colour);
    shade.setColorAt(1.0, colour.darker(150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(path);
    // A soft highlight on the upper left lobe.
    painter.setBrush(QColor(255, 255, 255, 80));
    painter.drawEllipse(QPointF(-size * 0.24, -size * 0.2), size * 0.11, size * 0.07);
    painter.restore();
}

// Same outline as heart(), stroked with round caps and joins and no fill; `width` is the pen width
// in pixels.
void Ornaments::heartOutline(QPainter &painter, QPointF centre, qreal size, const QColor &colour,
                             qreal width, qreal angle)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(heartPath(QPointF(0, 0), size));
    painter.restore();
}

void Ornaments::balloon(QPainter &painter, QPointF centre, qreal size, const QColor &colour,
                        QPointF stringEnd)
{
    // The string is drawn before the body so the body covers its top end. The knot sits h (0.62 *
    // size) below `centre`, at the bottom of the body.
    painter.save();
    const qreal w = size * 0.5;
    const qreal h = size * 0.62;
    const QPointF knot = centre + QPointF(0, h);

    QPainterPath string(knot + QPointF(0, size * 0.05));
    // The two control points sit on opposite sides of the midpoint between knot and string end,
    // which gives the string a gentle S bend wherever `stringEnd` lies.
    const QPointF mid = (knot + stringEnd) / 2;
    string.cubicTo(mid + QPointF(size * 0.18, -size * 0.2), mid + QPointF(-size * 0.18, size * 0.2),
                   stringEnd);
    painter.setPen(QPen(QColor(255, 255, 255, 150), qMax(1.0, size * 0.012)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(string);

    // Four cubics go from the knot up the right side, over the top at -h, down the left side and
    // back to the knot. The side control points reach 1.05 * w, so the body is widest just above
    // its middle and narrows to the knot.
    QPainterPath body;
    body.moveTo(knot);
    body.cubicTo(centre + QPointF(w * 0.55, h * 0.9), centre + QPointF(w * 1.05, h * 0.2),
                 centre + QPointF(w, -h * 0.15));
    body.cubicTo(centre + QPointF(w * 0.95, -h * 0.85), centre + QPointF(w * 0.4, -h * 1.02),
                 centre + QPointF(0, -h));
    body.cubicTo(centre + QPointF(-w * 0.4, -h * 1.02), centre + QPointF(-w * 0.95, -h * 0.85),
                 centre + QPointF(-w, -h * 0.15));
    body.cubicTo(centre + QPointF(-w * 1.05, h * 0.2), centre + QPointF(-w * 0.55, h * 0.9), knot);
    QRadialGradient shade(centre + QPointF(-w * 0.35, -h * 0.4), size * 0.75);
    shade.setColorAt(0.0, colour.lighter(160));
    shade.setColorAt(0.45, colour);
    shade.setColorAt(1.0, colour.darker(170));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(body);

    // Small triangle hanging below the knot, drawn over the body's point.
    QPolygonF tie;
    tie << knot << knot + QPointF(-size * 0.05, size * 0.06)
        << knot + QPointF(size * 0.05, size * 0.06);
    painter.setBrush(colour.darker(130));
    painter.drawPolygon(tie);

    // The highlight is an ellipse tilted by -35 degrees on the upper left, inside its own
    // save/restore so the outer restore still undoes the whole method.
    painter.setBrush(QColor(255, 255, 255, 110));
    painter.save();
    painter.translate(centre + QPointF(-w * 0.45, -h * 0.45));
    painter.rotate(-35);
    painter.drawEllipse(QPointF(0, 0), w * 0.16, h * 0.28);
    painter.restore();
    painter.restore();
}

void Ornaments::gift(QPainter &painter, QPointF base, qreal size, const QColor &paper,
                     const QColor &ribbon, qreal angle)
{
    // After the translate, y = 0 is the bottom of the box. The box rises 0.78 * size, and the lid
    // is 12 percent wider and overlaps the box top from -0.92 to -0.72 * size.
    painter.save();
    painter.translate(base);
    painter.rotate(angle);
    const QRectF box(-size / 2, -size * 0.78, size, size * 0.78);
    const QRectF lid(-size * 0.56, -size * 0.92, size * 1.12, size * 0.2);
    QLinearGradient side(box.topLeft(), box.topRight());
    side.setColorAt(0.0, paper.lighter(125));
    side.setColorAt(0.6, paper);
    side.setColorAt(1.0, paper.darker(150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(side);
    painter.drawRect(box);
    QLinearGradient top(lid.topLeft(), lid.topRight());
    top.setColorAt(0.0, paper.lighter(140));
    top.setColorAt(1.0, paper.darker(120));
    painter.setBrush(top);
    painter.drawRect(lid);
    // A faint dotted paper pattern.
    painter.setBrush(Backdrop::withAlpha(paper.lighter(170), 0.35));
    // Rows and columns step by 0.16 * size, starting 0.1 * size inside the box. For size 100, x
    // takes -40, -24, -8, 8, 24, 40 and y takes -68, -52, -36, -20, -4, so 30 dots appear, all
    // below the lid.
    for (qreal y = box.top() + size * 0.1; y < box.bottom(); y += size * 0.16)
        for (qreal x = box.left() + size * 0.1; x < box.right(); x += size * 0.16)
            painter.drawEllipse(QPointF(x, y), size * 0.025, size * 0.025);

    QLinearGradient band(QPointF(-size * 0.08, 0), QPointF(size * 0.08, 0));
    band.setColorAt(0.0, ribbon.darker(130));
    band.setColorAt(0.5, ribbon.lighter(130));
    band.setColorAt(1.0, ribbon.darker(130));
    painter.setBrush(band);
    // Vertical ribbon from the lid top down to y = 0; its height is -lid.top() = 0.92 * size. It
    // is shaded across its width so it looks rounded.
    painter.drawRect(QRectF(-size * 0.08, lid.top(), size * 0.16, -lid.top()));
    painter.setBrush(ribbon);
    painter.drawRect(QRectF(box.left(), -size * 0.46, size, size * 0.12));

    // The bow: two loops and two tails.
    painter.setBrush(ribbon.lighter(115));
    painter.setPen(QPen(ribbon.darker(150), qMax(1.0, size * 0.012)));
    // side takes only -1 and +1. Each loop is a cubic that leaves the top centre of the lid,
    // swings out to that side and returns, and the pen outlines it.
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath loop(QPointF(0, lid.top()));
        loop.cubicTo(QPointF(side * size * 0.45, lid.top() - size * 0.38),
                     QPointF(side * size * 0.42, lid.top() + size * 0.02), QPointF(0, lid.top()));
        painter.drawPath(loop);
    }
    // Knot of the bow, drawn last so it covers where the loops meet. The pen set for the loops is
    // still active, so the knot is outlined too.
    painter.setBrush(ribbon.darker(115));
    painter.drawEllipse(QPointF(0, lid.top()), size * 0.07, size * 0.06);
    painter.restore();
}

void Ornaments::firework(QPainter &painter, QPointF centre, qreal radius, const QColor &colour,
                         QRandomGenerator &random)
{
    painter.save();
    // A wide, faint colour glow, then a small, brighter near-white core.
    glow(painter, centre, radius * 1.3, colour, 0.2);
    glow(painter, centre, radius * 0.3, QColor(255, 250, 230), 0.45);

    // The outer shell: long trails that droop a little as they fly, a bright spark at the end.
    auto shell = [&](int rays, qreal reach, const QColor &tint, qreal width) {
        for (int i = 0; i < rays; ++i) {
            // Rays are evenly spaced around the circle. Each is jittered forward by up to half its
            // sector (180 / rays degrees), so neighbouring rays never swap order.
            const qreal angle = 360.0 * i / rays + random.generateDouble() * (180.0 / rays);
            // Ray length is 70 to 100 percent of `reach`.
            const qreal length = reach * (0.7 + random.generateDouble() * 0.3);
            // Trails start at 30 percent of their length, away from the centre, and the gradient
            // is transparent there, so they seem to come out of the glow.
            const QPointF start = centre + Backdrop::polar(angle, length * 0.3);
            // The tip drops by 7 percent of the ray length, because y grows downwards. The control
            // point lies on the undropped line at 75 percent, so the ray bends down only near its
            // end.
            const QPointF tip = centre + Backdrop::polar(angle, length) + QPointF(0, length * 0.07);
            QLinearGradient trail(start, tip);
            trail.setColorAt(0.0, Backdrop::withAlpha(tint, 0.0));
            trail.setColorAt(0.75, Backdrop::withAlpha(tint, 0.7));
            trail.setColorAt(1.0, Backdrop::withAlpha(tint.lighter(140), 1.0));
            painter.setPen(QPen(QBrush(trail), width, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            QPainterPath ray(start);
            ray.quadTo(centre + Backdrop::polar(angle, length * 0.75), tip);
            painter.drawPath(ray);
            glow(painter, tip, width * 4, tint.lighter(130), 0.6);
            painter.setBrush(QColor(255, 255, 240));
            painter.drawEllipse(tip, width * 0.9, width * 0.9);
        }
    };
    // bounded(12) returns 0 to 11, so the outer shell has 44 to 55 rays. Its pen is at least 1.6
    // px wide.
    shell(44 + random.bounded(12), radius, colour, qMax(1.6, radius * 0.02));
    // A smaller inner shell in a neighbouring colour.
    const int hue = colour.hsvHue() < 0 ? 40 : (colour.hsvHue() + 40) % 360;
    shell(22, radius * 0.5, QColor::fromHsv(hue, 110, 255), qMax(1.2, radius * 0.014));

    // Glitter: loose sparks beyond the shell, falling.
    painter.setPen(Qt::NoPen);
    // Thirty loose sparks lie at 0.6 to 1.15 of the radius. Each is pushed down by up to 0.15 *
    // radius so the glitter seems to fall.
    for (int i = 0; i < 30; ++i) {
        const QPointF at =
            centre +
            Backdrop::polar(random.bounded(360), radius * (0.6 + random.generateDouble() * 0.55)) +
            QPointF(0, radius * 0.15 * random.generateDouble());
        painter.setBrush(
            Backdrop::withAlpha(colour.lighter(150), 0.5 + random.generateDouble() * 0.5));
        const qreal dot = radius * (0.006 + random.generateDouble() * 0.01);
        painter.drawEllipse(at, dot, dot);
    }
    painter.restore();
}

void Ornaments::bauble(QPainter &painter, QPointF centre, qreal radius, const QColor &colour,
                       qreal hookY)
{
    // The hook is a line from `hookY` down to 1.15 * radius above the centre. It ends inside the
    // cap drawn last, so the cap hides where the line meets the ball.
    painter.save();
    painter.setPen(QPen(QColor(0xe8, 0xc0, 0x60), qMax(1.0, radius * 0.04)));
    painter.drawLine(QPointF(centre.x(), hookY), centre - QPointF(0, radius * 1.15));
    // The gradient centre sits up and to the left and its radius is 1.3 * radius, so the far lower
    // edge reaches darker(220).
    QRadialGradient shade(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.3);
    shade.setColorAt(0.0, colour.lighter(175));
    shade.setColorAt(0.35, colour);
    shade.setColorAt(1.0, colour.darker(220));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(centre, radius, radius);
    // A band of gold round its waist.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Backdrop::withAlpha(Motifs::paleGold(), 0.7), radius * 0.07));
    // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. Starting
    // at 180 and spanning 180 traces the lower half of a flattened ellipse, the front of a band
    // that wraps round the ball.
    painter.drawArc(
        QRectF(centre.x() - radius, centre.y() - radius * 0.35, radius * 2, radius * 0.7), 180 * 16,
        180 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 120));
    painter.drawEllipse(centre - QPointF(radius * 0.4, radius * 0.42), radius * 0.18,
                        radius * 0.12);
    // The cap spans from 1.18 to 0.94 * radius above the centre, so it overlaps the top of the
    // ball and the end of the hook line.
    const QRectF cap(centre.x() - radius * 0.24, centre.y() - radius * 1.18, radius * 0.48,
                     radius * 0.24);
    painter.setBrush(goldShine(cap.topLeft(), cap.topRight()));
    painter.drawRoundedRect(cap, radius * 0.05, radius * 0.05);
    painter.restore();
}

void Ornaments::snowflake(QPainter &painter, QPointF centre, qreal radius, const QColor &colour,
                          qreal angle)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    painter.setPen(QPen(colour, qMax(1.2, radius * 0.08), Qt::SolidLine, Qt::RoundCap));
    // Six arms 60 degrees apart are each drawn pointing up in a rotated frame. Every arm has two
    // pairs of side branches: at 42 percent of its length with length 0.3 * radius, and at 70
    // percent with length 0.2 * radius.
    for (int arm = 0; arm < 6; ++arm) {
        painter.save();
        painter.rotate(arm * 60.0);
        painter.drawLine(QPointF(0, 0), QPointF(0, -radius));
        for (qreal at : {0.42, 0.7}) {
            // For radius 50, the inner branches leave the arm at y = -21 with length 15 and end at
            // (±12, -31.5).
            const qreal branch = radius * (at < 0.5 ? 0.3 : 0.2);
            painter.drawLine(QPointF(0, -radius * at),
                             QPointF(branch * 0.8, -radius * at - branch * 0.7));
            painter.drawLine(QPointF(0, -radius * at),
                             QPointF(-branch * 0.8, -radius * at - branch * 0.7));
        }
        painter.restore();
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(0, 0), radius * 0.12, radius * 0.12);
    painter.restore();
}

void Ornaments::christmasTree(QPainter &painter, QPointF base, qreal height,
                              QRandomGenerator &random)
{
    painter.save();
    // The trunk is one tenth of `height` tall and wide, centred on `base`. The tiers rest on top
    // of it.
    const qreal trunkHeight = height * 0.1;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x5a, 0x34, 0x18));
    painter.drawRect(
        QRectF(base.x() - height * 0.05, base.y() - trunkHeight, height * 0.1, trunkHeight));

    // Four tiers, each a curtain of needles with a scalloped hem.
    const int tiers = 4;
    QList<QPointF> lights;
    // Each tier is 0.34 * height tall and starts 0.19 * height above the one below, so they
    // overlap. Half-widths shrink from 0.36 to 0.135 * height. Lower tiers are drawn first, so
    // each higher tier covers the top of the one beneath it.
    for (int tier = 0; tier < tiers; ++tier) {
        // For height 200, tier 0 spans y = base - 20 up to base - 88, and tier 3 spans base - 134
        // up to base - 202.
        const qreal bottom = base.y() - trunkHeight - tier * height * 0.19;
        const qreal top = bottom - height * 0.34;
        const qreal halfWidth = height * (0.36 - tier * 0.075);
        QPainterPath layer(QPointF(base.x(), top));
        layer.quadTo(QPointF(base.x() + halfWidth * 0.45, top + (bottom - top) * 0.55),
                     QPointF(base.x() + halfWidth, bottom));
        const int scallops = 5;
        // Five quadratic arcs run right to left along the hem. Each dips 0.03 * height below
        // `bottom` between its ends, which forms the scallops.
        for (int i = 0; i < scallops; ++i) {
            const qreal x0 = base.x() + halfWidth - 2 * halfWidth * i / scallops;
            const qreal x1 = base.x() + halfWidth - 2 * halfWidth * (i + 1) / scallops;
            layer.quadTo(QPointF((x0 + x1) / 2, bottom + height * 0.03), QPointF(x1, bottom));
        }
        layer.quadTo(QPointF(base.x() - halfWidth * 0.45, top + (bottom - top) * 0.55),
                     QPointF(base.x(), top));
        QLinearGradient needles(QPointF(base.x() - halfWidth, 0), QPointF(base.x() + halfWidth, 0));
        needles.setColorAt(0.0, QColor(0x1e, 0x6b, 0x3a));
        needles.setColorAt(0.45, QColor(0x2f, 0x8f, 0x4e));
        needles.setColorAt(1.0, QColor(0x0f, 0x40, 0x24));
        painter.setBrush(needles);
        painter.drawPath(layer);
        // Four lights per tier make 16 in all. t runs from 0.35 to 0.95 of the way down the tier,
        // and the horizontal spread grows with t, so the lights stay inside the widening cone.
        for (int i = 0; i < 4; ++i) {
            const qreal t = 0.35 + random.generateDouble() * 0.6;
            const qreal y = top + (bottom - top) * t;
            const qreal spread = halfWidth * t * 0.85;
            lights << QPointF(base.x() + (random.generateDouble() * 2 - 1) * spread, y);
        }
    }

    static const QColor colours[] = {QColor(0xe8, 0x3a, 0x3a), QColor(0xf2, 0xbe, 0x3c),
                                     QColor(0x4a, 0x9e, 0xe8), QColor(0xf0, 0xf0, 0xff)};
    int index = 0;
    // Lights are drawn only after every tier, so no tier covers them. Their colours cycle through
    // the four entries in order.
    for (const QPointF &light : lights) {
        const QColor colour = colours[index++ % 4];
        glow(painter, light, height * 0.035, colour, 0.6);
        painter.setBrush(colour);
        painter.drawEllipse(light, height * 0.014, height * 0.014);
    }
    // The star sits 0.93 * height above the trunk top. For height 200 that is base - 206, just
    // above the top tier's peak at base - 202.
    Motifs::goldStar(painter, QPointF(base.x(), base.y() - trunkHeight - height * 0.93),
                     height * 0.07, 0.45);
    painter.restore();
}

void Ornaments::holly(QPainter &painter, QPointF centre, qreal size, qreal angle)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    // side takes -1 and +1: two leaves, tilted 35 degrees each way, that grow in opposite
    // directions from the centre.
    for (int side = -1; side <= 1; side += 2) {
        painter.save();
        painter.rotate(side * 35.0);
        // A leaf with three spikes on each edge.
        QPainterPath leaf(QPointF(0, 0));
        const qreal length = size;
        const qreal half = size * 0.22;
        QList<QPointF> upper;
        QList<QPointF> lower;
        // For each quarter of the leaf length, each edge gets a notch set 10 percent back towards
        // the stalk at 0.6 of the bulge, then a spike 0.25 * half beyond the bulge. The bulge
        // follows sin(pi * i / 4), which is zero at i = 4, so the last spikes sit near the midline
        // close to the tip.
        for (int i = 1; i <= 4; ++i) {
            const qreal x = side * length * i / 4.0;
            const qreal bulge = half * qSin(M_PI * i / 4.0);
            upper << QPointF(x - side * length * 0.1, -bulge * 0.6)
                  << QPointF(x, -bulge - half * 0.25);
            lower << QPointF(x - side * length * 0.1, bulge * 0.6)
                  << QPointF(x, bulge + half * 0.25);
        }
        for (const QPointF &point : upper)
            leaf.lineTo(point);
        leaf.lineTo(QPointF(side * length * 1.08, 0));
        // The lower edge is walked in reverse, from the tip back to the stalk, so the outline goes
        // round the leaf without crossing itself.
        for (int i = int(lower.size()) - 1; i >= 0; --i)
            leaf.lineTo(lower[i]);
        leaf.closeSubpath();
        QLinearGradient shade(QPointF(0, -half), QPointF(0, half));
        shade.setColorAt(0.0, QColor(0x3a, 0x9a, 0x4a));
        shade.setColorAt(1.0, QColor(0x12, 0x52, 0x24));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawPath(leaf);
        // Pale midrib from the stalk to 95 percent of the leaf length.
        painter.setPen(QPen(QColor(0x8c, 0xd0, 0x80, 150), qMax(1.0, size * 0.025)));
        painter.drawLine(QPointF(0, 0), QPointF(side * length * 0.95, 0));
        painter.restore();
    }
    painter.setPen(Qt::NoPen);
    // The three berries are drawn after both leaves so they sit on top at the centre. Each is lit
    // from the upper left by its own radial gradient.
    const QPointF berries[3] = {QPointF(-size * 0.1, -size * 0.08),
                                QPointF(size * 0.1, -size * 0.08), QPointF(0, size * 0.08)};
    for (const QPointF &berry : berries) {
        QRadialGradient shine(berry - QPointF(size * 0.04, size * 0.04), size * 0.14);
        shine.setColorAt(0.0, QColor(0xff, 0x80, 0x70));
        shine.setColorAt(1.0, QColor(0xa0, 0x08, 0x10));
        painter.setBrush(shine);
        painter.drawEllipse(berry, size * 0.11, size * 0.11);
    }
    painter.restore();
}

void Ornaments::cake(QPainter &painter, QPointF base, qreal width)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // The plate.
    QLinearGradient plate(QPointF(base.x() - width * 0.65, 0), QPointF(base.x() + width * 0.65, 0));
    plate.setColorAt(0.0, QColor(0xc8, 0xc0, 0xd0));
    plate.setColorAt(0.5, QColor(0xf6, 0xf2, 0xf8));
    plate.setColorAt(1.0, QColor(0xa8, 0xa0, 0xb4));
    painter.setBrush(plate);
    // The plate is a flat ellipse 1.32 * width across, drawn first so the bottom tier stands on
    // it.
    painter.drawEllipse(QPointF(base.x(), base.y()), width * 0.66, width * 0.07);

    struct Tier {
        qreal widthShare;
        qreal heightShare;
        QColor sponge;
        QColor icing;
    };
    // Tier widths and heights are shares of `width`, stacked from the bottom up. The loop raises
    // `bottom` by each tier's height.
    const Tier tiers[3] = {{1.0, 0.34, QColor(0xf4, 0x9a, 0xb8), QColor(0xff, 0xf0, 0xf4)},
                           {0.76, 0.28, QColor(0xb8, 0x8a, 0xe0), QColor(0xff, 0xf6, 0xe0)},
                           {0.52, 0.24, QColor(0x7c, 0xc8, 0xe0), QColor(0xff, 0xf0, 0xf4)}};
    qreal bottom = base.y();
    qreal topWidth = width;
    for (const Tier &tier : tiers) {
        const qreal w = width * tier.widthShare;
        const qreal h = width * tier.heightShare;
        const QRectF body(base.x() - w / 2, bottom - h, w, h);
        QLinearGradient side(body.topLeft(), body.topRight());
        side.setColorAt(0.0, tier.sponge.lighter(115));
        side.setColorAt(0.55, tier.sponge);
        side.setColorAt(1.0, tier.sponge.darker(135));
        painter.setBrush(side);
        painter.drawRect(body);
        // An ellipse at the tier's bottom edge rounds off the base of the rectangle in the side
        // gradient.
        painter.drawEllipse(QPointF(base.x(), bottom), w / 2, w * 0.06);
        // Icing that drips over the top edge.
        QPainterPath icing(QPointF(body.left(), body.top()));
        const int drips = 9;
        for (int i = 0; i < drips; ++i) {
            const qreal x0 = body.left() + w * i / drips;
            const qreal x1 = body.left() + w * (i + 1) / drips;
            // (i * 7) % 3 cycles 0, 1, 2 as i goes 0, 1, 2 and repeats, so drip depths cycle
            // through 0.25, 0.45 and 0.65 of the tier height.
            const qreal depth = h * (0.25 + 0.2 * ((i * 7) % 3));
            // Each drip is a cubic from one ninth of the top edge down to its depth and back up to
            // the next ninth. Closing the path joins the last point to the first along the top
            // edge.
            icing.cubicTo(QPointF(x0, body.top() + depth), QPointF(x1, body.top() + depth),
                          QPointF(x1, body.top()));
        }
        icing.closeSubpath();
        painter.setBrush(tier.icing);
        painter.drawPath(icing);
        // The icing ellipse on top forms the tier's upper face and is drawn over the drips' top
        // edge.
        painter.drawEllipse(QPointF(base.x(), body.top()), w / 2, w * 0.06);
        // A row of sugar pearls.
        painter.setBrush(QColor(0xff, 0xe3, 0x8f));
        // Seven sugar pearls sit at 1/8 to 7/8 of the tier width, 22 percent of the tier height
        // above its bottom.
        for (int i = 1; i < 8; ++i)
            painter.drawEllipse(QPointF(body.left() + w * i / 8, bottom - h * 0.22), w * 0.018,
                                w * 0.018);
        // After the loop, `bottom` is the top of the highest tier and `topWidth` is its width,
        // 0.52 * width. The candles are placed from these two values.
        bottom -= h;
        topWidth = w;
    }

    // Candles with flames.
    const int candles = 5;
    for (int i = 0; i < candles; ++i) {
        // Five candles span 72 percent of the top tier's width. For width 200, topWidth is 104 and
        // x runs from -37.44 to +37.44 in steps of 18.72 around base.x().
        const qreal x = base.x() - topWidth * 0.36 + topWidth * 0.72 * i / (candles - 1);
        // Odd-numbered candles sit 0.03 * width lower, so the row looks staggered.
        const qreal depth = (i % 2) * width * 0.03;
        const qreal candleHeight = width * 0.22;
        const QRectF candle(x - width * 0.018, bottom - candleHeight + depth, width * 0.036,
                            candleHeight);
        painter.setBrush(i % 2 ? QColor(0x4a, 0xa8, 0xe8) : QColor(0xf4, 0x6a, 0x9a));
        painter.drawRoundedRect(candle, width * 0.008, width * 0.008);
        painter.setPen(QPen(QColor(255, 255, 255, 180), width * 0.008));
        // White diagonal stripes run every 0.05 * width, each rising 0.02 * width from the left
        // edge to the right.
        for (qreal y = candle.top() + width * 0.03; y < candle.bottom() - width * 0.01;
             y += width * 0.05)
            painter.drawLine(QPointF(candle.left(), y + width * 0.02), QPointF(candle.right(), y));
        // Resetting the pen here matters because the next candle's body is drawn before any other
        // pen change and would otherwise be outlined with the stripe pen.
        painter.setPen(Qt::NoPen);
        const QPointF flame(x, candle.top() - width * 0.05);
        glow(painter, flame, width * 0.12, QColor(0xff, 0xc8, 0x50), 0.55);
        // Teardrop flame made of two cubics, from its point 0.05 * width above `flame` round
        // through the bottom and back.
        QPainterPath drop(flame + QPointF(0, -width * 0.05));
        drop.cubicTo(flame + QPointF(width * 0.03, -width * 0.01),
                     flame + QPointF(width * 0.025, width * 0.035),
                     flame + QPointF(0, width * 0.035));
        drop.cubicTo(flame + QPointF(-width * 0.025, width * 0.035),
                     flame + QPointF(-width * 0.03, -width * 0.01),
                     flame + QPointF(0, -width * 0.05));
        QRadialGradient fire(flame + QPointF(0, width * 0.015), width * 0.05);
        fire.setColorAt(0.0, QColor(0xff, 0xff, 0xe0));
        fire.setColorAt(0.5, QColor(0xff, 0xd0, 0x40));
        fire.setColorAt(1.0, QColor(0xff, 0x70, 0x10));
        painter.setBrush(fire);
        painter.drawPath(drop);
    }
    painter.restore();
}

void Ornaments::flute(QPainter &painter, QPointF base, qreal height, qreal angle)
{
    painter.save();
    painter.translate(base);
    painter.rotate(angle);
    // The bowl runs from the rim at -height down to its point at 0.45 * height above the base,
    // with a rim half-width of 0.12 * height. The stem fills the rest.
    const qreal bowlTop = -height;
    const qreal bowlBottom = -height * 0.45;
    const qreal rim = height * 0.12;
    QPainterPath bowl(QPointF(-rim, bowlTop));
    bowl.cubicTo(QPointF(-rim, bowlTop + height * 0.35), QPointF(-rim * 0.7, bowlBottom),
                 QPointF(0, bowlBottom));
    bowl.cubicTo(QPointF(rim * 0.7, bowlBottom), QPointF(rim, bowlTop + height * 0.35),
                 QPointF(rim, bowlTop));
    bowl.closeSubpath();

    // Champagne up to below the rim, then the glass over it.
    painter.save();
    // Clipping to the bowl lets a plain rectangle, starting 0.12 * height below the rim, show as
    // liquid shaped like the glass. The save/restore keeps the clip from also cutting off the
    // glass outline drawn next.
    painter.setClipPath(bowl);
    QLinearGradient wine(QPointF(-rim, 0), QPointF(rim, 0));
    wine.setColorAt(0.0, QColor(0xd8, 0xa0, 0x30, 230));
    wine.setColorAt(0.4, QColor(0xff, 0xe6, 0x90, 230));
    wine.setColorAt(1.0, QColor(0xb8, 0x80, 0x20, 230));
    painter.fillRect(QRectF(-rim, bowlTop + height * 0.12, rim * 2, height), wine);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 240, 200));
    // Nine bubbles rise 0.045 * height apart from near the bottom of the bowl. Their x offsets, (i
    // * 37) % 13 - 6, give -6, 5, 3, 1, -1, -3, -5, 6, 4 in ninths of the rim, so they zigzag
    // within two thirds of the rim.
    for (int i = 0; i < 9; ++i)
        painter.drawEllipse(QPointF(((i * 37) % 13 - 6) * rim / 9.0,
                                    bowlBottom - height * 0.04 - i * height * 0.045),
                            height * 0.008, height * 0.008);
    painter.restore();

    // The glass is a translucent fill with a white outline over the liquid. The stem line and the
    // flat foot ellipse follow with the same pen.
    painter.setPen(QPen(QColor(255, 255, 255, 190), qMax(1.2, height * 0.012)));
    painter.setBrush(QColor(255, 255, 255, 30));
    painter.drawPath(bowl);
    painter.drawLine(QPointF(0, bowlBottom), QPointF(0, -height * 0.04));
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawEllipse(QPointF(0, -height * 0.02), height * 0.11, height * 0.025);
    painter.setPen(QPen(QColor(255, 255, 255, 140), height * 0.012, Qt::SolidLine, Qt::RoundCap));
    // Short reflection stroke down the left side of the bowl.
    painter.drawLine(QPointF(-rim * 0.6, bowlTop + height * 0.06),
                     QPointF(-rim * 0.55, bowlTop + height * 0.3));
    painter.restore();
}

void Ornaments::rings(QPainter &painter, QPointF centre, qreal radius, qreal angle)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    // Both rings are ellipses 2 * radius wide and 1.8 * radius tall, with a band 0.16 * radius
    // thick. The second is set right and a little lower so the two overlap.
    const qreal band = radius * 0.16;
    const QPointF first(-radius * 0.55, 0);
    const QPointF second(radius * 0.55, radius * 0.1);
    // The conical gradient's stops repeat light and dark twice round the circle, so the gold
    // shines along the band. The FlatCap keeps partial arcs from getting rounded ends.
    auto drawRing = [&](QPointF at, int startAngle, int span) {
        QConicalGradient shine(at, 45);
        shine.setColorAt(0.0, QColor(0xff, 0xf0, 0xb0));
        shine.setColorAt(0.25, QColor(0xc8, 0x8a, 0x1c));
        shine.setColorAt(0.5, QColor(0xff, 0xe0, 0x80));
        shine.setColorAt(0.75, QColor(0x9a, 0x62, 0x10));
        shine.setColorAt(1.0, QColor(0xff, 0xf0, 0xb0));
        painter.setPen(QPen(QBrush(shine), band, Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(at.x() - radius, at.y() - radius * 0.9, radius * 2, radius * 1.8),
                        startAngle * 16, span * 16);
    };
    drawRing(first, 0, 360);
    drawRing(second, 0, 360);
    // The bands cross twice: the second ring lies over the first at the bottom crossing, so
    // the first goes over the second at the top one, and they look linked.
    drawRing(first, 35, 45);

    // A cut stone on the first ring.
    const QPointF stone = first + QPointF(0, -radius * 0.9 - band * 0.4);
    QPolygonF gem;
    // Five-sided cut stone: a flat girdle along the ring, a narrower crown above and a point
    // below. The line drawn next marks the girdle.
    gem << stone + QPointF(-radius * 0.22, 0) << stone + QPointF(-radius * 0.12, -radius * 0.14)
        << stone + QPointF(radius * 0.12, -radius * 0.14) << stone + QPointF(radius * 0.22, 0)
        << stone + QPointF(0, radius * 0.22);
    QLinearGradient facet(gem.boundingRect().topLeft(), gem.boundingRect().bottomRight());
    facet.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    facet.setColorAt(0.5, QColor(0xc8, 0xe8, 0xff));
    facet.setColorAt(1.0, QColor(0x90, 0xb0, 0xd8));
    painter.setPen(QPen(QColor(0xa0, 0x70, 0x20), qMax(1.0, radius * 0.02)));
    painter.setBrush(facet);
    painter.drawPolygon(gem);
    painter.drawLine(stone + QPointF(-radius * 0.22, 0), stone + QPointF(radius * 0.22, 0));
    sparkle(painter, stone + QPointF(radius * 0.1, -radius * 0.12), radius * 0.3,
            QColor(255, 255, 255));
    painter.restore();
}

void Ornaments::partyHat(QPainter &painter, QPointF base, qreal height, const QColor &colour,
                         const QColor &stripe, qreal angle)
{
    painter.save();
    painter.translate(base);
    painter.rotate(angle);
    // The cone's apex is at -height and its base is 0.72 * height wide. The quadratic base edge
    // sags towards 0.1 * height, so the brim looks round.
    const qreal half = height * 0.36;
    QPainterPath cone(QPointF(0, -height));
    cone.lineTo(half, 0);
    cone.quadTo(QPointF(0, height * 0.1), QPointF(-half, 0));
    cone.closeSubpath();
    QLinearGradient shade(QPointF(-half, 0), QPointF(half, 0));
    shade.setColorAt(0.0, colour.lighter(130));
    shade.setColorAt(1.0, colour.darker(140));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(cone);
    painter.save();
    // Stripes are long diagonal lines clipped to the cone. The eight lines, i = -2 to 5, step 0.2
    // * height apart so they cover the whole cone.
    painter.setClipPath(cone);
    painter.setPen(QPen(stripe, height * 0.07));
    for (int i = -2; i < 6; ++i) {
        const qreal y = -height + i * height * 0.2;
        painter.drawLine(QPointF(-half * 2, y + height * 0.3), QPointF(half * 2, y - height * 0.1));
    }
    painter.restore();
    painter.setBrush(QColor(0xff, 0xe3, 0x8f));
    painter.drawEllipse(QPointF(0, -height), height * 0.08, height * 0.08);
    painter.restore();
}

void Ornaments::stringLights(QPainter &painter, QPointF from, QPointF to, qreal sag, int bulbs,
                             qreal bulbSize, const QList<QColor> &colours)
{
    painter.save();
    // The control point is twice `sag` below the chord midpoint. A quadratic's point at t = 0.5
    // lies halfway between the chord midpoint and its control, so the wire hangs exactly `sag`
    // lower in the middle.
    const QPointF control = (from + to) / 2 + QPointF(0, sag * 2);
    QPainterPath wire(from);
    wire.quadTo(control, to);
    painter.setPen(QPen(QColor(0x20, 0x30, 0x24), qMax(1.0, bulbSize * 0.12)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(wire);
    // Bulbs sit at parameters (i + 0.5) / bulbs, which for 4 bulbs is 0.125, 0.375, 0.625 and
    // 0.875. These are steps in curve parameter rather than arc length. Colours cycle in order, so
    // at least one is needed whenever bulbs is positive.
    for (int i = 0; i < bulbs; ++i) {
        const qreal t = (i + 0.5) / bulbs;
        const QPointF at = quadPoint(from, control, to, t);
        const QColor colour = colours[i % colours.size()];
        const QPointF bulb = at + QPointF(0, bulbSize * 0.9);
        glow(painter, bulb, bulbSize * 2.6, colour, 0.45);
        painter.setBrush(QColor(0x30, 0x38, 0x30));
        // Dark socket at the wire point, with the lit bulb hanging 0.9 * bulbSize below it.
        painter.drawRect(QRectF(at.x() - bulbSize * 0.22, at.y(), bulbSize * 0.44, bulbSize * 0.4));
        QRadialGradient lit(bulb - QPointF(bulbSize * 0.15, bulbSize * 0.2), bulbSize * 0.8);
        lit.setColorAt(0.0, colour.lighter(170));
        lit.setColorAt(1.0, colour);
        painter.setBrush(lit);
        painter.drawEllipse(bulb, bulbSize * 0.42, bulbSize * 0.62);
    }
    painter.restore();
}

void Ornaments::gear(QPainter &painter, QPointF centre, qreal radius, int teeth,
                     const QColor &colour, qreal angle)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    QPainterPath wheel;
    const qreal inner = radius * 0.82;
    // Each tooth takes one step of 360 / teeth degrees. It rises from the inner radius (0.82 *
    // radius) at the step's edges to the full radius over the middle 44 percent. For 12 teeth, the
    // step is 30 degrees and each tip spans 13.2 degrees.
    const qreal step = 360.0 / teeth;
    for (int i = 0; i < teeth; ++i) {
        const qreal a = i * step;
        const QPointF points[4] = {
            Backdrop::polar(a - step * 0.5, inner), Backdrop::polar(a - step * 0.22, radius),
            Backdrop::polar(a + step * 0.22, radius), Backdrop::polar(a + step * 0.5, inner)};
        // Only the first tooth moves the path. Each tooth's last point lies where the next tooth's
        // first point is, so the outline runs round unbroken and closeSubpath joins it back to the
        // start.
        if (i == 0)
            wheel.moveTo(points[0]);
        for (const QPointF &point : points)
            wheel.lineTo(point);
    }
    wheel.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), radius * 0.32, radius * 0.32);
    // Subtracting the ellipse cuts a real hole of 0.32 * radius, so whatever is beneath shows
    // through rather than being covered.
    wheel = wheel.subtracted(hole);
    QLinearGradient shine(QPointF(-radius, -radius), QPointF(radius, radius));
    shine.setColorAt(0.0, colour.lighter(140));
    shine.setColorAt(0.5, colour);
    shine.setColorAt(1.0, colour.darker(160));
    painter.setPen(QPen(colour.darker(180), qMax(1.0, radius * 0.02)));
    painter.setBrush(shine);
    painter.drawPath(wheel);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Backdrop::withAlpha(colour.darker(150), 0.8), radius * 0.05));
    painter.drawEllipse(QPointF(0, 0), radius * 0.6, radius * 0.6);
    painter.restore();
}

QPainterPath Ornaments::flagCloth(QPointF pole, qreal width, qreal height, qreal wave)
{
    // The top edge goes out from the pole and the bottom edge comes back, 41 samples each. The
    // wave amplitude grows with t, so the edge at the pole stays straight and the free end flaps
    // most.
    QPainterPath cloth(pole);
    const int steps = 40;
    for (int i = 1; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        // For t = 0.25, sin(pi / 2) = 1, so the top edge there sits wave * 0.25 below the pole
        // line.
        cloth.lineTo(pole + QPointF(width * t, wave * t * qSin(t * 2 * M_PI)));
    }
    for (int i = steps; i >= 0; --i) {
        const qreal t = qreal(i) / steps;
        // The bottom edge's 0.3 radian phase shift keeps the two edges from moving in step, so the
        // cloth looks twisted.
        cloth.lineTo(pole + QPointF(width * t, height + wave * t * qSin(t * 2 * M_PI + 0.3)));
    }
    cloth.closeSubpath();
    return cloth;
}

void Ornaments::flag(QPainter &painter, QPointF pole, qreal width, qreal height,
                     const QColor &colour, qreal poleLength)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(goldShine(pole - QPointF(height * 0.04, 0), pole + QPointF(height * 0.04, 0)));
    // The pole starts 0.05 * height above the flag's top corner and runs `poleLength` down. The
    // ball on top is drawn after it so it covers the pole's end.
    painter.drawRect(
        QRectF(pole.x() - height * 0.03, pole.y() - height * 0.05, height * 0.06, poleLength));
    painter.setBrush(QColor(0xff, 0xe3, 0x8f));
    painter.drawEllipse(pole - QPointF(0, height * 0.08), height * 0.06, height * 0.06);

    const QPainterPath cloth = flagCloth(pole, width, height, height * 0.16);
    // Folds: light and shade bands across the cloth.
    QLinearGradient folds(pole, pole + QPointF(width, 0));
    // Nine stops alternate lighter and darker across the width, giving four light/dark fold
    // cycles.
    for (int i = 0; i <= 8; ++i) {
        const qreal t = i / 8.0;
        folds.setColorAt(t, (i % 2) ? colour.darker(125) : colour.lighter(112));
    }
    painter.setBrush(folds);
    painter.drawPath(cloth);
    painter.restore();
}

void Ornaments::silk(QPainter &painter, const QList<QPointF> &spine, qreal width,
                     const QColor &colour)
{
    // Fewer than two points cannot make a curve, so nothing is drawn.
    if (spine.size() < 2)
        return;
    // A smooth ribbon whose width swells and narrows, so it looks twisted.
    QPainterPath centre(spine.first());
    // Each segment ends at the midpoint of two spine points and uses the earlier point as control,
    // which rounds every corner. The first segment is straight because its control equals its
    // start, and the final lineTo reaches the last point.
    for (int i = 1; i < spine.size(); ++i) {
        const QPointF mid = (spine[i - 1] + spine[i]) / 2;
        centre.quadTo(spine[i - 1], mid);
    }
    centre.lineTo(spine.last());
    QList<QPointF> left;
    QList<QPointF> right;
    const int samples = 120;
    for (int i = 0; i <= samples; ++i) {
        const qreal t = qreal(i) / samples;
        const QPointF at = centre.pointAtPercent(t);
        // QPainterPath::angleAtPercent gives degrees counter-clockwise, while y grows downwards on
        // screen, so the sign is flipped before the normal is taken.
        const qreal slope = qDegreesToRadians(-centre.angleAtPercent(t));
        const QPointF normal(-qSin(slope), qCos(slope));
        // The half-width varies with |cos(3 * pi * t)| between 35 and 100 percent of width / 2. It
        // is widest at both ends and at a third and two thirds along, and narrowest at 1/6, 1/2
        // and 5/6.
        const qreal half = width * 0.5 * (0.35 + 0.65 * qAbs(qCos(t * 3 * M_PI)));
        left << at + normal * half;
        right << at - normal * half;
    }
    // The left edge is walked forwards and the right edge backwards, which closes one outline
    // around the ribbon.
    QPainterPath band(left.first());
    for (const QPointF &point : left)
        band.lineTo(point);
    for (int i = int(right.size()) - 1; i >= 0; --i)
        band.lineTo(right[i]);
    band.closeSubpath();
    // Seven alternating stops along the straight line from first to last point give the sheen
    // bands.
    QLinearGradient sheen(spine.first(), spine.last());
    for (int i = 0; i <= 6; ++i)
        sheen.setColorAt(i / 6.0, (i % 2) ? colour.lighter(135) : colour.darker(120));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(sheen);
    painter.drawPath(band);
    painter.restore();
}

void Ornaments::paperPlane(QPainter &painter, QPointF centre, qreal size, qreal angle,
                           const QColor &colour, qreal trail)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    painter.setPen(
        QPen(Backdrop::withAlpha(colour, 0.6), qMax(1.5, size * 0.04), Qt::DashLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // The dashed trail starts at the tail, half a size behind the centre, and loops back by
    // `trail` pixels. It is drawn first so the plane covers its start.
    QPainterPath path(QPointF(-size * 0.5, 0));
    path.cubicTo(QPointF(-size * 0.5 - trail * 0.4, size * 0.5),
                 QPointF(-size * 0.5 - trail * 0.7, -size * 0.6), QPointF(-size * 0.5 - trail, 0));
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    // Three triangles share the nose at 0.6 * size. The upper wing is in full colour and the lower
    // wing and keel are darker, so the plane reads as folded paper.
    QPolygonF upper;
    upper << QPointF(size * 0.6, 0) << QPointF(-size * 0.5, -size * 0.34)
          << QPointF(-size * 0.2, 0);
    QPolygonF lower;
    lower << QPointF(size * 0.6, 0) << QPointF(-size * 0.2, 0) << QPointF(-size * 0.5, size * 0.22);
    QPolygonF keel;
    keel << QPointF(size * 0.6, 0) << QPointF(-size * 0.2, 0) << QPointF(-size * 0.32, size * 0.12);
    painter.setBrush(colour);
    painter.drawPolygon(upper);
    painter.setBrush(colour.darker(125));
    painter.drawPolygon(lower);
    painter.setBrush(colour.darker(160));
    painter.drawPolygon(keel);
    painter.restore();
}

void Ornaments::sparkle(QPainter &painter, QPointF centre, qreal radius, const QColor &colour)
{
    painter.save();
    // A soft glow is drawn under two stars, the second smaller and turned 45 degrees about the
    // centre so its points fall between the first star's.
    glow(painter, centre, radius * 0.6, colour, 0.5);
    painter.setBrush(colour);
    painter.drawPath(Motifs::starPath(centre, radius, radius * 0.12, 4));
    painter.save();
    painter.translate(centre);
    painter.rotate(45);
    painter.drawPath(Motifs::starPath(QPointF(0, 0), radius * 0.45, radius * 0.08, 4));
    painter.restore();
    painter.restore();
}

void Ornaments::sparkles(QPainter &painter, const QRectF &area, const QPainterPath &keepClear,
                         int count, qreal size, const QColor &colour, QRandomGenerator &random)
{
    for (int i = 0; i < count; ++i) {
        QPointF at;
        // When Backdrop::pointOutside reports failure, this iteration draws nothing, so fewer than
        // `count` marks may appear.
        if (!Backdrop::pointOutside(area, keepClear, random, &at))
            continue;
        const qreal radius = size * (0.35 + random.generateDouble() * 0.9);
        // bounded(3) returns 0, 1 or 2, so about one mark in three is a small plain dot and the
        // rest are full sparkles.
        if (random.bounded(3) == 0) {
            painter.save();
            painter.setPen(Qt::NoPen);
            painter.setBrush(Backdrop::withAlpha(colour, 0.8));
            painter.drawEllipse(at, radius * 0.12, radius * 0.12);
            painter.restore();
        } else {
            sparkle(painter, at, radius, colour);
        }
    }
}

void Ornaments::bokeh(QPainter &painter, const QRectF &area, const QPainterPath &keepClear,
                      int count, qreal size, const QList<QColor> &colours, qreal alpha,
                      QRandomGenerator &random)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        QPointF at;
        if (!Backdrop::pointOutside(area, keepClear, random, &at))
            continue;
        const qreal radius = size * (0.45 + random.generateDouble());
        // A random entry from `colours` is used for each disc, so the list must not be empty.
        const QColor tint = colours[random.bounded(int(colours.size()))];
        // Each disc's strength is 50 to 100 percent of `alpha`.
        const qreal strength = alpha * (0.5 + random.generateDouble() * 0.5);
        QRadialGradient disc(at, radius);
        // The disc is slightly fainter in the middle, brightest in a thin ring from 82 to 92
        // percent of the radius, then fades to transparent at the edge.
        disc.setColorAt(0.0, Backdrop::withAlpha(tint, strength * 0.8));
        disc.setColorAt(0.82, Backdrop::withAlpha(tint, strength));
        disc.setColorAt(0.92, Backdrop::withAlpha(tint.lighter(120), strength * 1.1));
        disc.setColorAt(1.0, Backdrop::withAlpha(tint, 0.0));
        painter.setBrush(disc);
        painter.drawEllipse(at, radius, radius);
    }
    painter.restore();
}
