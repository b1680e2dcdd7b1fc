#include "stage/widgets/StagePanel.h"

#include <QPainter>
#include <QResizeEvent>

StagePanel::StagePanel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StagePanel::setBackground(const QPixmap &picture)
{
    m_background = picture;
    m_scaled = QPixmap();
    update();
}

void StagePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scaled = QPixmap();
    Q_EMIT resized(event->size());
}

void StagePanel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_background.isNull()) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    // Scaled to the device's pixels, so that a paint only copies them.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_scaled.size() != pixels || m_scaled.devicePixelRatio() != ratio) {
        m_scaled = m_background.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
    }
    // Only the parts asked for: a scroll tick repaints the lines and photos it changed.
    for (const QRect &part : event->region())
        painter.drawPixmap(QPointF(part.topLeft()), m_scaled,
                           QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
}
