/*
 * Shared drawing steps for stage backgrounds on a fixed 1920 x 1080 canvas. A Frame maps that
 * canvas onto the real output size while it lives, so everything else here works in canvas units.
 * Radial fills, glows and the vignette go through one helper that centres them on heart() and
 * squashes them into ellipses. The pattern, ray and frame painters wrap their pen and brush
 * changes in save and restore, so they can be layered in any order. pointOutside finds scatter
 * positions clear of calmArea().
 */
#include "Backdrop.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

namespace {

// The glows are ellipses: the stage is wider than high.
const qreal glowStretch = 0.62;

// Moves the origin to the heart and squashes y to 0.62, so a radius of 900 becomes an ellipse 900
// wide and 558 tall. The 4800 square then spans x -1440 to 3360 and y -1018 to 1958 on the canvas,
// so it covers all of it; past the radius, pad spread repeats the last stop.
void fillStretched(QPainter &painter, const QRadialGradient &gradient)
{
    painter.save();
    painter.translate(Backdrop::heart());
    painter.scale(1.0, glowStretch);
    painter.fillRect(QRectF(-2400, -2400, 4800, 4800), gradient);
    painter.restore();
}

} // namespace

QGradientStops Backdrop::stops(std::initializer_list<std::pair<qreal, QColor>> list)
{
    QGradientStops result;
    for (const auto &stop : list)
        result.append({stop.first, stop.second});
    return result;
}

// Keeps the RGB and clamps the alpha, so scaled strengths can't leave 0..1: 1.3 becomes 1.0 and
// -0.2 becomes 0.0.
QColor Backdrop::withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return colour;
}

// Qt's y axis points down, so angles turn clockwise: polar(90, 100) is (0, 100), straight below.
QPointF Backdrop::polar(qreal degrees, qreal radius)
{
    const qreal angle = qDegreesToRadians(degrees);
    return QPointF(qCos(angle) * radius, qSin(angle) * radius);
}

// Saving first lets the destructor's single restore undo the hints and the scale together. width
// and height are qreal, so the division isn't integer: a 960 x 540 target scales by 0.5 on both
// axes, and a target of another aspect ratio stretches the canvas unevenly.
Backdrop::Frame::Frame(QPainter &painter, const QSize &size) : m_painter(painter)
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.scale(size.width() / width, size.height() / height);
}

Backdrop::Frame::~Frame()
{
    m_painter.restore();
}

// Built on first call and returned by copy. The ellipse spans x 320..1600 and y 0..940; the band x
// 420..1500, y 0..930 fills the corners its curve leaves open.
QPainterPath Backdrop::calmArea()
{
    static const QPainterPath area = [] {
        QPainterPath ellipse;
        ellipse.addEllipse(heart(), 640, 470);
        QPainterPath band;
        band.addRect(QRectF(420, 0, 1080, 930));
        return ellipse.united(band);
    }();
    return area;
}

void Backdrop::linear(QPainter &painter, QPointF from, QPointF to, const QGradientStops &stops)
{
    QLinearGradient gradient(from, to);
    gradient.setStops(stops);
    painter.fillRect(area(), gradient);
}

void Backdrop::radial(QPainter &painter, const QGradientStops &stops, qreal radius)
{
    QRadialGradient gradient(QPointF(0, 0), radius);
    gradient.setStops(stops);
    fillStretched(painter, gradient);
}

void Backdrop::calmGlow(QPainter &painter, const QColor &colour, qreal strength, qreal radius)
{
    // With strength 0.9 and radius 760, alpha is 0.9 at the heart, 0.765 at 342 units sideways,
    // 0.315 at 570 and 0 at 760; vertical distances are 0.62 of these.
    QRadialGradient glow(QPointF(0, 0), radius);
    glow.setColorAt(0.0, Backdrop::withAlpha(colour, strength));
    glow.setColorAt(0.45, Backdrop::withAlpha(colour, strength * 0.85));
    glow.setColorAt(0.75, Backdrop::withAlpha(colour, strength * 0.35));
    glow.setColorAt(1.0, Backdrop::withAlpha(colour, 0.0));
    fillStretched(painter, glow);
}

void Backdrop::vignette(QPainter &painter, const QColor &colour, qreal alpha)
{
    // Stays clear out to 775 units sideways and 480 vertically. The top-left corner unsquashes to
    // about 1223 from the heart, so it gets nearly the full alpha; the bottom corners, at about
    // 1375, lie past the radius and get exactly alpha.
    QRadialGradient shade(QPointF(0, 0), 1250);
    shade.setColorAt(0.0, Backdrop::withAlpha(colour, 0.0));
    shade.setColorAt(0.62, Backdrop::withAlpha(colour, 0.0));
    shade.setColorAt(1.0, Backdrop::withAlpha(colour, alpha));
    fillStretched(painter, shade);
}

// The pen-width parameter hides the class constant, hence Backdrop::width in the bound. Starting
// at -height lets the 45-degree lines that begin left of the canvas still cross it.
void Backdrop::diamondLattice(QPainter &painter, const QColor &colour, qreal step, qreal width)
{
    painter.save();
    painter.setPen(QPen(colour, width));
    for (qreal x = -height; x < Backdrop::width + height; x += step) {
        painter.drawLine(QPointF(x, 0), QPointF(x + height, height));
        painter.drawLine(QPointF(x, height), QPointF(x + height, 0));
    }
    painter.restore();
}

// Rows step * 0.866 apart, with odd rows shifted half a step, put each dot the same distance from
// its six neighbours; step 48 gives rows 41.6 apart from y = 24.
void Backdrop::dotGrid(QPainter &painter, const QColor &colour, qreal step, qreal radius)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    int row = 0;
    for (qreal y = step / 2; y < height + step; y += step * 0.866, ++row) {
        const qreal shift = (row % 2) ? step / 2 : 0;
        for (qreal x = shift; x < width + step; x += step)
            painter.drawEllipse(QPointF(x, y), radius, radius);
    }
    painter.restore();
}

void Backdrop::diagonalStripes(QPainter &painter, const QColor &colour, qreal step, qreal width)
{
    painter.save();
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    for (qreal x = -height; x < Backdrop::width + height; x += step)
        painter.drawLine(QPointF(x, height), QPointF(x + height, 0));
    painter.restore();
}

void Backdrop::fishScales(QPainter &painter, const QColor &colour, qreal radius, qreal width)
{
    painter.save();
    painter.setPen(QPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    int row = 0;
    // Arc angles are in sixteenths of a degree: each arc starts at nine o'clock and sweeps through
    // six o'clock, the lower half. Rows 0.7 radius apart, odd ones shifted a radius, drop each arc
    // into a gap of the row above.
    for (qreal y = -radius; y < height + radius; y += radius * 0.7, ++row) {
        const qreal shift = (row % 2) ? radius : 0;
        for (qreal x = -radius + shift; x < width + radius; x += 2 * radius)
            painter.drawArc(QRectF(x - radius, y - radius, 2 * radius, 2 * radius), 180 * 16,
                            180 * 16);
    }
    painter.restore();
}

void Backdrop::hexagons(QPainter &painter, const QColor &colour, qreal radius, qreal width)
{
    painter.save();
    painter.setPen(QPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    // Vertices every 60 degrees make flat-topped hexagons across = radius * sqrt(3) tall. Columns
    // 1.5 radius apart, with odd ones shifted half a height, share edges, so each shared edge is
    // stroked twice.
    const qreal across = radius * qSqrt(3.0);
    int column = 0;
    for (qreal x = 0; x < Backdrop::width + radius * 2; x += radius * 1.5, ++column) {
        const qreal shift = (column % 2) ? across / 2 : 0;
        for (qreal y = shift - across; y < height + across; y += across) {
            QPolygonF hexagon;
            for (int i = 0; i < 6; ++i) {
                const qreal angle = qDegreesToRadians(60.0 * i);
                hexagon << QPointF(x + radius * qCos(angle), y + radius * qSin(angle));
            }
            painter.drawPolygon(hexagon);
        }
    }
    painter.restore();
}

void Backdrop::waveLines(QPainter &painter, const QColor &colour, qreal step, qreal amplitude,
                         qreal width)
{
    painter.save();
    painter.setPen(QPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    int line = 0;
    for (qreal y = -amplitude; y < height + amplitude; y += step, ++line) {
        QPainterPath wave;
        for (int x = -20; x <= int(Backdrop::width) + 20; x += 12) {
            const qreal phase = line * 0.55;
            // A long sine (period about 1634) plus one about 609 long at 40% amplitude keeps
            // points within 1.4 amplitude of the row. The phase grows 0.55 per line with opposite
            // signs in the two terms, so neighbouring lines differ.
            const QPointF point(x, y + amplitude * qSin(x / 260.0 + phase) +
                                       amplitude * 0.4 * qSin(x / 97.0 - phase));
            if (x == -20)
                wave.moveTo(point);
            else
                wave.lineTo(point);
        }
        painter.drawPath(wave);
    }
    painter.restore();
}

void Backdrop::coinLattice(QPainter &painter, const QColor &colour, qreal radius, qreal width)
{
    painter.save();
    painter.setPen(QPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    // Centres sit two radii apart in rows one radius apart, odd rows shifted a radius: each circle
    // touches its row neighbours and overlaps the diagonal ones, only radius * 1.414 away.
    for (qreal y = 0; y < height + radius * 2; y += radius)
        for (qreal x = ((int(y / radius) % 2) ? radius : 0); x < Backdrop::width + radius * 2;
             x += radius * 2)
            painter.drawEllipse(QPointF(x, y), radius * 1.0, radius * 1.0);
    painter.restore();
}

void Backdrop::rays(QPainter &painter, QPointF origin, int count, qreal innerRadius,
                    qreal outerRadius, const QColor &colour)
{
    painter.save();
    QRadialGradient fade(origin, outerRadius);
    // Alpha is zero up to innerRadius, peaks 35% of the way on and is zero again at outerRadius:
    // inner 100 and outer 500 give start 0.2 and the peak at 0.48, 240 units out.
    const qreal start = innerRadius / outerRadius;
    fade.setColorAt(0.0, Backdrop::withAlpha(colour, 0.0));
    fade.setColorAt(start, Backdrop::withAlpha(colour, 0.0));
    fade.setColorAt(start + (1.0 - start) * 0.35, colour);
    fade.setColorAt(1.0, Backdrop::withAlpha(colour, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    const qreal step = 360.0 / count;
    for (int i = 0; i < count; ++i) {
        const qreal from = qDegreesToRadians(i * step);
        const qreal to = qDegreesToRadians(i * step + step * 0.45);
        QPolygonF wedge;
        wedge << origin << origin + QPointF(qCos(from), qSin(from)) * outerRadius
              << origin + QPointF(qCos(to), qSin(to)) * outerRadius;
        painter.drawPolygon(wedge);
    }
    painter.restore();
}

void Backdrop::goldFrame(QPainter &painter, qreal inset, const QColor &colour, qreal alpha)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    const QRectF outer = area().adjusted(inset, inset, -inset, -inset);
    const QRectF inner = outer.adjusted(14, 14, -14, -14);
    painter.setPen(QPen(Backdrop::withAlpha(colour, alpha), 4));
    painter.drawRect(outer);
    painter.setPen(QPen(Backdrop::withAlpha(colour, alpha * 0.8), 1.6));
    painter.drawRect(inner);

    // A curl in each corner, mirrored from the top-left one.
    const QPointF corners[4] = {outer.topLeft(), outer.topRight(), outer.bottomRight(),
                                outer.bottomLeft()};
    const qreal turns[4] = {0, 90, 180, 270};
    // The curl is drawn with the corner at the origin and the canvas towards +x and +y; rotating
    // by 90, 180 and 270 degrees keeps it facing inward at the other corners. Restoring per corner
    // also drops the diamond's brush, so the next curl is stroked, not filled.
    for (int i = 0; i < 4; ++i) {
        painter.save();
        painter.translate(corners[i]);
        painter.rotate(turns[i]);
        QPainterPath curl;
        curl.moveTo(28, 110);
        curl.cubicTo(28, 40, 40, 28, 110, 28);
        curl.moveTo(46, 70);
        curl.cubicTo(46, 52, 52, 46, 70, 46);
        curl.moveTo(110, 28);
        curl.cubicTo(150, 28, 160, 58, 136, 64);
        curl.moveTo(28, 110);
        curl.cubicTo(28, 150, 58, 160, 64, 136);
        painter.setPen(QPen(Backdrop::withAlpha(colour, alpha), 3.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(curl);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Backdrop::withAlpha(colour, alpha));
        QPolygonF diamond;
        diamond << QPointF(28, 16) << QPointF(40, 28) << QPointF(28, 40) << QPointF(16, 28);
        painter.drawPolygon(diamond);
        painter.restore();
    }
    painter.restore();
}

bool Backdrop::pointOutside(const QRectF &area, const QPainterPath &keepClear,
                            QRandomGenerator &random, QPointF *point)
{
    // Each try uses two random draws, so the number of tries shifts every later value the caller
    // gets from the generator. On failure *point is untouched.
    for (int attempt = 0; attempt < 60; ++attempt) {
        const QPointF candidate(area.left() + random.generateDouble() * area.width(),
                                area.top() + random.generateDouble() * area.height());
        if (!keepClear.contains(candidate)) {
            *point = candidate;
            return true;
        }
    }
    return false;
}
