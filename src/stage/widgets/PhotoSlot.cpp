#include "stage/widgets/PhotoSlot.h"

#include <QPainter>

PhotoSlot::PhotoSlot(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PhotoSlot::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PhotoSlot::clearPicture()
{
    m_picture = QPixmap();
    update();
}

void PhotoSlot::setFill(bool fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    update();
}

void PhotoSlot::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QRect target = rect();
    if (!m_fill) {
        const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
        target = QRect(QPoint(0, 0), fitted);
        target.moveCenter(rect().center());
    }
    painter.drawPixmap(target, m_picture);
}
