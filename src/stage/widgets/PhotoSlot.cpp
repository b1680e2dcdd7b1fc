#include "stage/widgets/PhotoSlot.h"

#include "stage/PhotoSlotLayout.h"

#include <QPainter>
#include <QPainterPath>

PhotoSlot::PhotoSlot(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PhotoSlot::setCandidate(const QPixmap &picture, const QString &name)
{
    m_picture = picture;
    m_name = name;
    m_shown = true;
    update();
}

void PhotoSlot::clearPicture()
{
    m_picture = QPixmap();
    m_name.clear();
    m_shown = false;
    update();
}

void PhotoSlot::setFill(bool fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    update();
}

QRect PhotoSlot::nameRect() const
{
    return PhotoSlotLayout::nameRect(size());
}

QRect PhotoSlot::pictureRect() const
{
    return PhotoSlotLayout::pictureRect(size());
}

void PhotoSlot::paintEvent(QPaintEvent *)
{
    if (!m_shown)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_picture.isNull()) {
        paintTile(painter);
    } else {
        const QRect area = pictureRect();
        QRect target = area;
        if (!m_fill) {
            const QSize fitted = m_picture.size().scaled(area.size(), Qt::KeepAspectRatio);
            target = QRect(QPoint(0, 0), fitted);
            target.moveCenter(area.center());
        }
        painter.drawPixmap(target, m_picture);
    }
    paintName(painter);
}

void PhotoSlot::paintTile(QPainter &painter)
{
    const QRect area = pictureRect().adjusted(6, 6, -6, -6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 110));
    painter.drawRoundedRect(area, 12, 12);
}

void PhotoSlot::paintName(QPainter &painter)
{
    if (m_name.isEmpty())
        return;
    const QRect strip = nameRect();
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(8, strip.height() * 7 / 10));
    // A long name shrinks until it fits its frame's width.
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(m_name) > strip.width() - 8)
        font.setPixelSize(font.pixelSize() - 1);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(m_name);
    const qreal x = strip.left() + (strip.width() - width) / 2.0;
    const qreal baseline =
        strip.top() + (strip.height() - metrics.height()) / 2.0 + metrics.ascent();
    QPainterPath path;
    path.addText(x, baseline, font, m_name);
    painter.strokePath(path, QPen(QColor(0, 0, 0, 200), std::max(2, font.pixelSize() / 10),
                                  Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, Qt::white);
}
