#include "stage/widgets/StageTextView.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// Dark letters get a light outline and light letters a dark one.
QColor outlineFor(const QColor &color)
{
    return color.lightnessF() < 0.5 ? QColor(255, 255, 255, 220) : QColor(0, 0, 0, 220);
}

// Room left around the text so that it never touches the stage's edges.
QRectF textArea(const QRect &rect)
{
    const qreal margin = std::max(4.0, rect.width() * 0.015);
    return QRectF(rect).adjusted(margin, margin, -margin, -margin);
}
} // namespace

StageTextView::StageTextView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void StageTextView::setLines(const QStringList &lines, StageModel::TextFlow flow)
{
    m_lines = lines;
    m_flow = flow;
    relayout();
}

void StageTextView::setTextFont(const QString &family, int pointSize, const QColor &color)
{
    m_font = QFont(family);
    m_font.setPointSize(std::max(1, pointSize));
    m_color = color;
    relayout();
}

void StageTextView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void StageTextView::relayout()
{
    m_layout = StageTextLayout::fit(m_lines, m_flow, textArea(rect()), m_font);
    update();
}

void StageTextView::paintEvent(QPaintEvent *)
{
    if (m_layout.lines.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    for (const StageTextLayout::Line &line : m_layout.lines) {
        path.addText(line.rect.left() + m_layout.outline, line.baseline, m_layout.font,
                     line.text);
    }
    painter.strokePath(path, QPen(outlineFor(m_color), 2 * m_layout.outline, Qt::SolidLine,
                                  Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, m_color);
}
