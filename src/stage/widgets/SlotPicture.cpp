#include "stage/widgets/SlotPicture.h"

#include <QPainter>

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

void SlotPicture::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_picture);
}
