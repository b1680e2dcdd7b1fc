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
    if (m_scaled.size() != size())
        m_scaled = m_background.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap(event->rect(), m_scaled, event->rect());
}
