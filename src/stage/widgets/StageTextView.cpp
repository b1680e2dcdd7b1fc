/*
 * Draws the stage's lines as outlined text over the stage. Setters and resizes go through
 * relayout, which scales the font to the widget's height and picks the area: the congratulation
 * band, or the stage below the reserved top, inside margins. StageTextLayout then places the
 * lines. makeImages renders the heading, each line and the voided lines' tags once, and gathers
 * their rectangles in m_drawn. Every change repaints only the old and new m_drawn, and paintEvent
 * draws only the images that meet the region asked for.
 */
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
    // 1.5% of the width, never below 4: a stage 1920 wide gives 28.8, one 200 wide gives 4.
    return std::max(4.0, rect.width() * 0.015);
}

// Room left around the text so that it never touches the stage's edges.
QRectF textArea(const QRect &rect)
{
    const qreal margin = sideMargin(rect);
    // The margin comes from the width and is applied on all four sides.
    return QRectF(rect).adjusted(margin, margin, -margin, -margin);
}

// The congratulation's band keeps the sides' margin; above and below, the band is all there is.
QRectF bandArea(const QRect &band, const QRect &stage)
{
    const qreal side = sideMargin(stage);
    // Top and bottom take 4% of the band's height, at least 2: a 100-pixel band gives 4.
    const qreal edge = std::max(2.0, band.height() * 0.04);
    return QRectF(band).adjusted(side, edge, -side, -edge);
}

// Voided lines are painted at 40% opacity.
constexpr qreal voidedOpacity = 0.4;
const QColor tagColor(220, 30, 30);
} // namespace

StageTextView::StageTextView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void StageTextView::setLines(const QStringList &lines, StageModel::TextFlow flow,
                             const QString &heading)
{
    // No equality check: every call lays out again.
    m_lines = lines;
    m_flow = flow;
    m_heading = heading;
    relayout();
}

void StageTextView::setReservedTop(int pixels)
{
    if (pixels == m_reservedTop)
        return;
    m_reservedTop = pixels;
    relayout();
}

void StageTextView::setTextFont(const QString &family, int pointSize, const QColor &color)
{
    m_font = QFont(family);
    // A size of 0 or less becomes 1.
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

void StageTextView::setVoidedLines(const QList<int> &lines)
{
    if (lines == m_voided)
        return;
    m_voided = lines;
    // Voiding moves no line, so only the images are made again. The old region is kept so that a
    // tag that goes away is erased as well.
    const QRegion before = m_drawn;
    makeImages();
    update(before + m_drawn);
}

QRect StageTextView::voidTagRect(int line) const
{
    const auto tag = m_tags.constFind(line);
    return tag != m_tags.cend() ? tag->rect() : QRect();
}

void StageTextView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void StageTextView::relayout()
{
    QFont font = m_font;
    // The configured size is turned by StageTextLayout into the size for this widget's height.
    font.setPointSize(StageTextLayout::scaledPointSize(m_font.pointSize(), height()));
    using Flow = StageModel::TextFlow;
    // Candidates and Winners are one name per line and never go into the congratulation band;
    // other flows use the band whenever one is set.
    const bool oneEach = m_flow == Flow::Candidates || m_flow == Flow::Winners;
    const bool inBand = !oneEach && !m_congratulationArea.isEmpty();
    // The reserved top only applies outside the band.
    const QRectF area = inBand ? bandArea(m_congratulationArea, rect())
                               : textArea(rect().adjusted(0, m_reservedTop, 0, 0));
    // A few winners are the moment of the draw: large, under the level they won.
    const bool large = m_flow == Flow::Winners && !m_lines.isEmpty() &&
                       m_lines.size() <= StageTextLayout::mostLarge;
    // A Winners list longer than mostLarge is laid out as Candidates, without the heading. refit
    // also receives the previous layout.
    if (large)
        m_layout = StageTextLayout::fitWinners(m_lines, m_heading, area, font);
    else
        m_layout = StageTextLayout::refit(m_lines, oneEach ? Flow::Candidates : m_flow, area, font,
                                          m_layout);
    // Kept before the images are remade, so that the update clears where lines were as well as
    // where they now are.
    const QRegion before = m_drawn;
    makeImages();
    update(before + m_drawn);
}

void StageTextView::makeImages()
{
    // Recorded so that paintEvent can tell when the screen's ratio differs.
    m_imageRatio = devicePixelRatioF();
    const OutlinedText::Style style{m_layout.font, m_color, outlineFor(m_color),
                                    2 * m_layout.outline, m_imageRatio};
    // Candidates are one line each: a voided winner's place is their line.
    const bool candidates = m_layout.flow == StageModel::TextFlow::Candidates ||
                            m_layout.flow == StageModel::TextFlow::Winners;
    m_images.clear();
    m_tags.clear();
    m_drawn = QRegion();
    m_headingImage = OutlinedText();
    if (!m_layout.heading.text.isEmpty()) {
        const qreal outline = StageTextLayout::outlineWidth(m_layout.headingFont);
        const OutlinedText::Style headingStyle{m_layout.headingFont, m_color, outlineFor(m_color),
                                               2 * outline, m_imageRatio};
        m_headingImage = OutlinedText(
            m_layout.heading.text, headingStyle,
            QPointF(m_layout.heading.rect.left() + outline, m_layout.heading.baseline));
        m_drawn += m_headingImage.rect();
    }
    for (const StageTextLayout::Line &line : m_layout.lines) {
        OutlinedText image(line.text, style,
                           QPointF(line.rect.left() + m_layout.outline, line.baseline));
        m_drawn += image.rect();
        m_images.append(std::move(image));
    }
    // Tags come after every line image exists, because makeVoidTag checks the tag against all the
    // other lines.
    for (qsizetype i = 0; i < m_images.size(); ++i) {
        // Voided indexes past the last line, and any voided lines in other flows, get no tag.
        if (candidates && m_voided.contains(int(i)))
            makeVoidTag(i, style);
    }
}

// The tag beside its line where the stage has room and no other line is, else over the line's
// end; never struck through, which would make one Chinese character read as another.
void StageTextView::makeVoidTag(qsizetype index, const OutlinedText::Style &lineStyle)
{
    const StageTextLayout::Line &line = m_layout.lines.at(index);
    const QRect lineRect = m_images.at(index).rect();
    OutlinedText::Style style = lineStyle;
    // The tag is 60% of the line's size: a 30-point line gets an 18-point tag. Its pen shrinks the
    // same way, to at least 1.
    style.font.setPointSizeF(std::max(1.0, lineStyle.font.pointSizeF() * 0.6));
    style.fill = tagColor;
    style.outline = outlineFor(tagColor);
    style.penWidth = std::max(1.0, lineStyle.penWidth * 0.6);
    const QString text = tr("void");
    // 30% of the line's point size: 9 for a 30-point line.
    const qreal gap = lineStyle.font.pointSizeF() * 0.3;
    const auto tagAt = [&](qreal x) {
        return OutlinedText(text, style, QPointF(x, line.baseline));
    };
    // Free means wholly inside the widget and clear of every other line's image. The line itself
    // and the other tags are not checked.
    const auto free = [&](const QRect &rect) {
        if (!this->rect().contains(rect))
            return false;
        for (qsizetype i = 0; i < m_images.size(); ++i) {
            if (i != index && m_images.at(i).rect().intersects(rect))
                return false;
        }
        return true;
    };
    // Right of the line first, then left of it. Failing both, the tag's right edge sits on the
    // line's right edge, without any further check.
    OutlinedText tag = tagAt(lineRect.right() + gap);
    if (!free(tag.rect())) {
        // The first try's width serves here: the same text and style give the same width.
        const OutlinedText left = tagAt(lineRect.left() - gap - tag.rect().width());
        tag = free(left.rect()) ? left : tagAt(lineRect.right() - tag.rect().width());
    }
    m_drawn += tag.rect();
    // Keyed by line index, which paintEvent uses to fade that line.
    m_tags.insert(index, tag);
}

void StageTextView::paintEvent(QPaintEvent *event)
{
    // With no lines nothing is painted, the heading included.
    if (m_images.isEmpty())
        return;
    // Moved to a screen of another pixel ratio: the lines are made again for it.
    if (devicePixelRatioF() != m_imageRatio)
        makeImages();
    QPainter painter(this);
    if (!m_headingImage.isNull() && event->region().intersects(m_headingImage.rect()))
        m_headingImage.draw(painter);
    for (qsizetype i = 0; i < m_images.size(); ++i) {
        const OutlinedText &line = m_images.at(i);
        if (!event->region().intersects(line.rect()))
            continue;
        // A voided winner's line fades, whatever colour the text has.
        painter.setOpacity(m_tags.contains(i) ? voidedOpacity : 1.0);
        line.draw(painter);
    }
    // Tags are drawn last and at full opacity, so they lie over the faded lines.
    painter.setOpacity(1.0);
    for (const OutlinedText &tag : m_tags) {
        if (event->region().intersects(tag.rect()))
            tag.draw(painter);
    }
}
