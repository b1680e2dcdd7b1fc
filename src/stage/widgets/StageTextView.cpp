#include "stage/widgets/StageTextView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <array>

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

StageTextView::StageTextView(QWidget *parent) : QWidget(parent)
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
    m_batchLines.clear();
    if (m_layout.lines.size() > StageTextLayout::mostShrinkFirst) {
        for (const StageTextLayout::Line &line : m_layout.lines) {
            QStaticText text(line.text);
            text.setTextFormat(Qt::PlainText);
            text.setPerformanceHint(QStaticText::AggressiveCaching);
            text.prepare(QTransform(), m_layout.font);
            m_batchLines.append(text);
        }
    }
    update();
}

void StageTextView::paintEvent(QPaintEvent *)
{
    if (m_layout.lines.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_batchLines.isEmpty()) {
        paintBatch(painter);
        return;
    }
    QPainterPath path;
    for (const StageTextLayout::Line &line : m_layout.lines) {
        path.addText(line.rect.left() + m_layout.outline, line.baseline, m_layout.font, line.text);
    }
    painter.strokePath(path, QPen(outlineFor(m_color), 2 * m_layout.outline, Qt::SolidLine,
                                  Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, m_color);
}

// Stroking the outline of a hundred lines as one path takes far longer than a scroll tick
// allows; a batch draws each line's cached glyphs in a ring around it instead, which reads
// the same at its smaller size.
void StageTextView::paintBatch(QPainter &painter)
{
    const qreal r = m_layout.outline;
    const qreal d = r * 0.7071;
    const std::array<QPointF, 8> ring{QPointF(-r, 0), QPointF(r, 0),   QPointF(0, -r),
                                      QPointF(0, r),  QPointF(-d, -d), QPointF(d, -d),
                                      QPointF(-d, d), QPointF(d, d)};
    painter.setFont(m_layout.font);
    const qreal ascent = QFontMetricsF(m_layout.font).ascent();
    const auto drawAll = [&](const QPointF &offset) {
        for (qsizetype i = 0; i < m_batchLines.size(); ++i) {
            const StageTextLayout::Line &line = m_layout.lines[i];
            // A static text is placed by its top left corner.
            const QPointF topLeft(line.rect.left() + m_layout.outline, line.baseline - ascent);
            painter.drawStaticText(topLeft + offset, m_batchLines[i]);
        }
    };
    painter.setPen(outlineFor(m_color));
    for (const QPointF &offset : ring)
        drawAll(offset);
    painter.setPen(m_color);
    drawAll(QPointF());
}
