/*
 * Paints the start screen's picture on a 1268 x 672 canvas, scaled to the requested size. The red
 * ground, lattice and glow come first. Then come bokeh that avoids only the buttons, gold waves at
 * the foot, and confetti and stars that also avoid the banner and the name box. The bunting, gold
 * banner, lanterns and stars follow, with the name drawn last. nameBox is the one definition
 * shared by the text and its keep-clear rectangle. A fixed seed makes every run draw the same
 * picture, as long as the random draws keep their order.
 */
#include "StartPicture.h"

#include "Motifs.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

namespace {

// Drawn on a 1268 x 672 canvas (twice the size it is shown at) and scaled to the request.
const QSizeF canvas(1268, 672);
// Where the start screen's three buttons sit, with a little margin.
const QRectF buttonArea(226, 156, 830, 448);

void paintGround(QPainter &painter, const QRectF &area)
{
    QLinearGradient ground(area.topLeft(), area.bottomRight());
    ground.setColorAt(0.0, QColor(0x9c, 0x0e, 0x16));
    ground.setColorAt(0.5, Motifs::festiveRed());
    ground.setColorAt(1.0, QColor(0x7a, 0x08, 0x10));
    painter.fillRect(area, ground);

    // A faint lattice of diamonds, the pattern of festive paper.
    painter.save();
    painter.setPen(QPen(QColor(0xff, 0xd2, 0x6a, 26), 2));
    const qreal step = 56;
    // Starting at -height and running to width + height lets each pair of lines enter from beyond
    // the left or right edge, so the lattice reaches every corner. Because dx equals dy, each line
    // is at 45 degrees, one falling and one rising every 56 px.
    for (qreal x = -area.height(); x < area.width() + area.height(); x += step) {
        painter.drawLine(QPointF(x, 0), QPointF(x + area.height(), area.height()));
        painter.drawLine(QPointF(x, area.height()), QPointF(x + area.height(), 0));
    }
    painter.restore();

    // Warm light behind the buttons.
    QRadialGradient glow(buttonArea.center(), buttonArea.width() * 0.62);
    // The glow centres on the buttons, about (641, 380), with a radius of 0.62 times their width
    // (about 515 px), and fades to fully transparent.
    glow.setColorAt(0.0, QColor(0xff, 0xc8, 0x6a, 110));
    glow.setColorAt(1.0, QColor(0xff, 0xc8, 0x6a, 0));
    painter.fillRect(area, glow);
}

// A gold ribbon arching over the buttons, with folded tails at both ends.
void paintBanner(QPainter &painter)
{
    // The band's ends sit at y = top + arch = 66 and its crest at top = 44, because a quadratic
    // curve reaches halfway toward its control point at y 22.
    const qreal left = 250;
    const qreal right = 1018;
    const qreal top = 44;
    const qreal depth = 58;
    const qreal arch = 22;

    painter.save();
    // Tails behind the band.
    for (int side = 0; side < 2; ++side) {
        const qreal sign = side == 0 ? -1 : 1;
        const qreal edge = side == 0 ? left : right;
        QPainterPath tail;
        tail.moveTo(edge - sign * 10, top + arch + 16);
        tail.lineTo(edge + sign * 70, top + arch + 16);
        tail.lineTo(edge + sign * 48, top + arch + 16 + depth / 2);
        tail.lineTo(edge + sign * 70, top + arch + 16 + depth);
        tail.lineTo(edge - sign * 10, top + arch + 16 + depth);
        tail.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xb8, 0x78, 0x10));
        painter.drawPath(tail);
    }

    QPainterPath band;
    band.moveTo(left, top + arch);
    // The control point's x is the midpoint, so x moves linearly along the curve, and the star
    // loop below relies on that.
    band.quadTo(QPointF((left + right) / 2, top - arch), QPointF(right, top + arch));
    band.lineTo(right, top + arch + depth);
    band.quadTo(QPointF((left + right) / 2, top - arch + depth), QPointF(left, top + arch + depth));
    band.closeSubpath();
    QLinearGradient shine(QPointF(0, top), QPointF(0, top + depth + arch));
    shine.setColorAt(0.0, Motifs::paleGold());
    shine.setColorAt(0.5, Motifs::gold());
    shine.setColorAt(1.0, QColor(0xc4, 0x84, 0x14));
    painter.setBrush(shine);
    painter.setPen(QPen(QColor(0x9a, 0x60, 0x08), 2));
    painter.drawPath(band);

    // Stitching and a row of red stars along the band.
    QPainterPath stitch;
    // Dashed lines run 7 px inside each edge and 8 px short of each end, following the same arch.
    stitch.moveTo(left + 8, top + arch + 7);
    stitch.quadTo(QPointF((left + right) / 2, top - arch + 7), QPointF(right - 8, top + arch + 7));
    stitch.moveTo(left + 8, top + arch + depth - 7);
    stitch.quadTo(QPointF((left + right) / 2, top - arch + depth - 7),
                  QPointF(right - 8, top + arch + depth - 7));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x9a, 0x60, 0x08, 160), 1.5, Qt::DashLine));
    painter.drawPath(stitch);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Motifs::festiveRed());
    const int stars = 9;
    for (int i = 0; i < stars; ++i) {
        const qreal t = (i + 0.5) / stars;
        const qreal x = left + (right - left) * t;
        // The band's centre line follows the same arch as its edges.
        const qreal y = top + arch + depth / 2 - 2 * arch * 2 * t * (1 - t);
        // stars / 2 is 4, so the fifth star, at the centre, is the larger one.
        const qreal radius = (i == stars / 2) ? 20 : 13;
        painter.drawPath(Motifs::starPath(QPointF(x, y), radius, radius * 0.45));
    }
    painter.restore();
}

// The product name, small, in the lower right corner.
QRectF nameBox(const QRectF &area)
{
    // Used both to draw the name and, with a margin, to keep confetti and stars off it. On the
    // 1268 x 672 canvas it is (938, 626, 310, 36).
    return QRectF(area.right() - 330, area.bottom() - 46, 310, 36);
}

void paintName(QPainter &painter, const QRectF &area)
{
    QFont font(QStringLiteral("Sans Serif"));
    // The style hint lets Qt choose another sans-serif face when this family is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(24);
    font.setBold(true);
    font.setItalic(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    painter.save();
    painter.setFont(font);
    const QRectF box = nameBox(area);
    // A dark, translucent copy 1.5 px down and right is drawn first as a shadow, then the gold
    // text goes over it.
    painter.setPen(QColor(0x4a, 0x03, 0x06, 200));
    painter.drawText(box.translated(1.5, 1.5), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Morvestalinque"));
    painter.setPen(Motifs::paleGold());
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Morvestalinque"));
    painter.restore();
}

} // namespace

void StartPicture::paint(QPainter &painter, const QSize &size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Scales the fixed canvas to the request. At 634 x 336 both factors are 0.5.
    painter.scale(size.width() / canvas.width(), size.height() / canvas.height());
    const QRectF area(QPointF(0, 0), canvas);
    QPainterPath clear;
    clear.addRect(buttonArea);
    QRandomGenerator random(20240202); // fixed seed: the same picture on every build

    paintGround(painter, area);
    // Bokeh avoids only the buttons, while the confetti and stars below also avoid the banner and
    // the name.
    Motifs::bokeh(painter, area, clear, 26, 34, random);

    const QRectF foot(0, 560, canvas.width(), 112);
    Motifs::goldWave(painter, foot, 12, 0.6, 34, 0.6);
    Motifs::goldWave(painter, foot.translated(0, 12), 9, 3.0, 26, 0.85);

    QPainterPath bannerAndName;
    // Covers the banner band, x 250 to 1018, with a 14 px margin on each side.
    bannerAndName.addRect(QRectF(236, 16, 796, 120));
    bannerAndName.addRect(nameBox(area).adjusted(-12, -8, 12, 8));
    const QPainterPath clearOfBanner = clear.united(bannerAndName);
    Motifs::confetti(painter, area, clearOfBanner, 110, 15, random);
    Motifs::starField(painter, area, clearOfBanner, 16, 13, random);

    // Each string ends at x 250 or 1018, where the band begins, and paintBanner runs afterwards so
    // the band sits on top.
    Motifs::bunting(painter, QPointF(-10, 4), QPointF(250, -6), 30, 6, 36);
    Motifs::bunting(painter, QPointF(1018, -6), QPointF(1278, 4), 30, 6, 36);
    paintBanner(painter);

    // Lanterns and stars are mirrored across the 1268-wide canvas (112/1156, 96/1172, 176/1092).
    Motifs::lantern(painter, QPointF(112, 258), 160, 0);
    Motifs::lantern(painter, QPointF(1156, 258), 160, 0);
    Motifs::goldStar(painter, QPointF(96, 520), 30);
    Motifs::goldStar(painter, QPointF(176, 470), 16);
    Motifs::goldStar(painter, QPointF(1172, 520), 30);
    Motifs::goldStar(painter, QPointF(1092, 470), 16);

    // Painted last so no decoration covers the name.
    paintName(painter, area);
    painter.restore();
}
