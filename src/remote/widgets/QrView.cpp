#include "remote/widgets/QrView.h"

#include <QPainter>

QrView::QrView(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(90, 90);
}

void QrView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void QrView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QSize target = m_image.size();
    target.scale(size(), Qt::KeepAspectRatio);
    QRect area(QPoint(0, 0), target);
    area.moveCenter(rect().center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area, m_image);
}
