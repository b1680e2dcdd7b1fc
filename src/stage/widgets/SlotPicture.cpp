/*
 * Draws a photo slot's picture stretched over the whole widget and, when a mark is set, dims it
 * and puts the mark on it as a badge. setPicture declares the widget opaque only for a non-null
 * picture without an alpha channel. paintMark is static and draws the same badge with any painter
 * on any area.
 */
#include "stage/widgets/SlotPicture.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

SlotPicture::SlotPicture(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SlotPicture::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    // A picture with transparent parts shows what lies under it.
    setAttribute(Qt::WA_OpaquePaintEvent, !picture.isNull() && !picture.hasAlphaChannel());
    update();
}

void SlotPicture::setMark(const QString &mark)
{
    if (mark == m_mark)
        return;
    m_mark = mark;
    update();
}

void SlotPicture::paintEvent(QPaintEvent *)
{
    // A null picture paints nothing, and any mark is not shown either.
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_picture);
    if (m_mark.isEmpty())
        return;
    painter.fillRect(rect(), QColor(0, 0, 0, 150));
    paintMark(painter, rect(), m_mark);
}

void SlotPicture::paintMark(QPainter &painter, const QRect &area, const QString &mark)
{
    QFont font = painter.font();
    font.setBold(true);
    // A seventh of the height or a fifth of the width, whichever is smaller, and at least 10: a
    // 140×100 area gives min(14, 28) = 14 pixels.
    font.setPixelSize(std::max(10, std::min(area.height() / 7, area.width() / 5)));
    const QFontMetrics metrics(font);
    const int padding = font.pixelSize() / 3;
    const int width = std::min(area.width(), metrics.horizontalAdvance(mark) + 2 * padding);
    const int height = metrics.height() + padding;
    QRect badge(0, 0, width, height);
    // Centred across, its centre four fifths down: 80 in a 100-high area at top 0. The next line
    // lifts it back inside if it would pass the bottom.
    badge.moveCenter(QPoint(area.center().x(), area.top() + area.height() * 4 / 5));
    badge.moveBottom(std::min(badge.bottom(), area.bottom()));
    // save and restore leave the caller's pen, brush, font and hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 230), std::max(1.0, font.pixelSize() / 12.0)));
    painter.setBrush(QColor(150, 20, 20, 230));
    painter.drawRoundedRect(badge, padding, padding);
    painter.setFont(font);
    painter.drawText(badge, Qt::AlignCenter, mark);
    painter.restore();
}
