#include "stage/widgets/StageTextView.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {
// Dark letters get a light outline and light letters a dark one.
QColor outlineFor(const QColor &color)
{
    return color.lightnessF() < 0.5 ? QColor(255, 255, 255, 220) : QColor(0, 0, 0, 220);
}

qreal sideMargin(const QRect &rect)
{
    return std::max(4.0, rect.width() * 0.015);
}

// Room left around the text so that it never touches the stage's edges.
QRectF textArea(const QRect &rect)
{
    const qreal margin = sideMargin(rect);
    return QRectF(rect).adjusted(margin, margin, -margin, -margin);
}

// The congratulation's band keeps the sides' margin; above and below, the band is all there is.
QRectF bandArea(const QRect &band, const QRect &stage)
{
    const qreal side = sideMargin(stage);
    const qreal edge = std::max(2.0, band.height() * 0.04);
    return QRectF(band).adjusted(side, edge, -side, -edge);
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

void StageTextView::setCongratulationArea(const QRect &area)
{
    if (area == m_congratulationArea)
        return;
    m_congratulationArea = area;
    relayout();
}

void StageTextView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void StageTextView::relayout()
{
    QFont font = m_font;
    font.setPointSize(StageTextLayout::scaledPointSize(m_font.pointSize(), height()));
    const bool inBand =
        m_flow != StageModel::TextFlow::Candidates && !m_congratulationArea.isEmpty();
    const QRectF area = inBand ? bandArea(m_congratulationArea, rect()) : textArea(rect());
    m_layout = StageTextLayout::refit(m_lines, m_flow, area, font, m_layout);
    const QRegion before = m_drawn;
    makeImages();
    update(before + m_drawn);
}

void StageTextView::makeImages()
{
    m_imageRatio = devicePixelRatioF();
    const OutlinedText::Style style{m_layout.font, m_color, outlineFor(m_color),
                                    2 * m_layout.outline, m_imageRatio};
    m_images.clear();
    m_drawn = QRegion();
    for (const StageTextLayout::Line &line : m_layout.lines) {
        OutlinedText image(line.text, style,
                           QPointF(line.rect.left() + m_layout.outline, line.baseline));
        m_drawn += image.rect();
        m_images.append(std::move(image));
    }
}

void StageTextView::paintEvent(QPaintEvent *event)
{
    if (m_images.isEmpty())
        return;
    // Moved to a screen of another pixel ratio: the lines are made again for it.
    if (devicePixelRatioF() != m_imageRatio)
        makeImages();
    QPainter painter(this);
    for (const OutlinedText &line : m_images) {
        if (event->region().intersects(line.rect()))
            line.draw(painter);
    }
}
