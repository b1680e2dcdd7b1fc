/*
 * Paints the program's icon at six sizes, from 16 to 256 pixels, and gathers them into one QIcon
 * so that Qt can pick the image nearest to the size a title bar, taskbar or dialog asks for. Each
 * image comes from one routine that draws in a unit square scaled to the pixel size. It draws a
 * red rounded tile, a gold disc and a red five-pointed star, adds rims from 32 pixels up and a
 * glint from 64.
 */
#include "base/widgets/AppIcon.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <QtMath>
#include <array>

namespace {

// Ten corners alternate between the outer and inner radius every 36 degrees, starting at -90
// degrees so the first point is straight up, since y grows downward; an outer radius of 0.2 at
// (0.5, 0.5) puts the first corner at (0.5, 0.3).
QPainterPath starPath(QPointF centre, qreal outerRadius, qreal innerRadius)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
        const qreal radius = (i % 2 == 0) ? outerRadius : innerRadius;
        const QPointF corner = centre + QPointF(qCos(angle), qSin(angle)) * radius;
        if (i == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}

// Drawn in a 0..1 square; small sizes leave out the details that would only blur.
QImage paintIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // After scaling, one unit spans the whole image, so every coordinate below is a fraction of
    // the side: at size 48, 0.5 lands on pixel 24.
    painter.scale(size, size);
    const bool detailed = size >= 32;

    // Below 32 pixels the tile fills the square and the disc grows from 0.36 to 0.42, so the
    // shapes keep enough pixels to read.
    const QRectF tile = detailed ? QRectF(0.03, 0.03, 0.94, 0.94) : QRectF(0, 0, 1, 1);
    QLinearGradient red(0, 0, 0, 1);
    red.setColorAt(0.0, QColor(0xe8, 0x3f, 0x36));
    red.setColorAt(1.0, QColor(0x9a, 0x0c, 0x14));
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    painter.drawRoundedRect(tile, 0.2, 0.2);

    const QPointF centre(0.5, 0.5);
    const qreal radius = detailed ? 0.36 : 0.42;
    QRadialGradient gold(QPointF(0.4, 0.38), radius * 1.4);
    gold.setColorAt(0.0, QColor(0xff, 0xf0, 0xa8));
    gold.setColorAt(0.5, QColor(0xf5, 0xc2, 0x3c));
    gold.setColorAt(1.0, QColor(0xc2, 0x80, 0x10));
    painter.setBrush(gold);
    painter.drawEllipse(centre, radius, radius);

    if (detailed) {
        // The medal's raised rim.
        painter.setBrush(Qt::NoBrush);
        // Pen widths are in unit coordinates too: 0.025 at size 256 is about 6.4 pixels.
        painter.setPen(QPen(QColor(0xa8, 0x6a, 0x0a), 0.025));
        painter.drawEllipse(centre, radius * 0.8, radius * 0.8);
        painter.setPen(QPen(QColor(0xff, 0xf2, 0xc0, 160), 0.012));
        painter.drawEllipse(centre, radius * 0.97, radius * 0.97);
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc8, 0x14, 0x1c));
    const qreal starRadius = radius * (detailed ? 0.62 : 0.7);
    // The star sits below centre by 4% of the disc's radius, and its inner corners lie at 45% of
    // its outer radius.
    painter.drawPath(starPath(centre + QPointF(0, radius * 0.04), starRadius, starRadius * 0.45));

    if (size >= 64) {
        // A glint on the gold.
        painter.setBrush(QColor(255, 255, 255, 200));
        painter.drawPath(starPath(QPointF(0.3, 0.27), 0.05, 0.012));
    }
    return image;
}

} // namespace

QIcon AppIcon::icon()
{
    static const std::array<int, 6> sizes{16, 32, 48, 64, 128, 256};
    QIcon icon;
    for (int size : sizes)
        icon.addPixmap(QPixmap::fromImage(paintIcon(size)));
    return icon;
}
