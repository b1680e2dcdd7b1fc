/*
 * Shows the chosen level's prize picture and description as one overlay widget that covers only
 * what PrizeLayout places. Each setter stores its input and calls relayout; setLook, setPhase,
 * setStageSize and setAnnounceArea skip this when the value is unchanged. relayout asks
 * PrizeLayout for the boxes, scales the picture once to its shown size at the device's pixel
 * ratio, and makes the description an outlined text. It then moves and resizes the widget over
 * both. paintEvent only copies these prepared images, and lays out again first if the pixel ratio
 * has changed.
 */
#include "stage/widgets/PrizeView.h"

#include "stage/StageTextLayout.h"

#include <QPainter>

PrizeView::PrizeView(QWidget *parent) : QWidget(parent)
{
    // Clicks reach whatever lies beneath, and only the picture and the letters cover the stage.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    // Stays hidden until a layout gives it a non-empty bounds.
    hide();
}

void PrizeView::setPrize(const QImage &picture, const QString &description)
{
    // No equality check here: every call lays out again.
    m_picture = picture;
    m_description = description;
    relayout();
}

void PrizeView::setLook(const QString &fontFamily, const QColor &color)
{
    if (fontFamily == m_font.family() && color == m_color)
        return;
    // Only the family is kept; the text is drawn in the font the layout returns.
    m_font = QFont(fontFamily);
    m_color = color;
    relayout();
}

void PrizeView::setPhase(PrizeLayout::Phase phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    relayout();
}

void PrizeView::setStageSize(const QSize &stage)
{
    if (stage == m_stage)
        return;
    m_stage = stage;
    relayout();
}

void PrizeView::setAnnounceArea(const QRect &area)
{
    if (area == m_announceArea)
        return;
    m_announceArea = area;
    relayout();
}

void PrizeView::relayout()
{
    m_layout =
        PrizeLayout::lay(m_phase, m_stage, m_picture.size(), m_description, m_font, m_announceArea);
    const QRect bounds = m_layout.bounds();
    m_ratio = devicePixelRatioF();
    m_scaled = QPixmap();
    // An empty picture box leaves m_scaled null, so paintEvent draws no picture.
    if (!m_layout.picture.isEmpty()) {
        // A 200×100 box at ratio 2 scales the picture to at most 400×200 device pixels, keeping
        // its shape; tagged with ratio 2, it paints as 200×100.
        m_scaled = QPixmap::fromImage(m_picture.scaled(
            m_layout.picture.size() * m_ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(m_ratio);
    }
    m_text = OutlinedText();
    if (!m_layout.text.isEmpty()) {
        // Dark letters get a light outline and light letters a dark one, as the stage text.
        const QColor outline =
            m_color.lightnessF() < 0.5 ? QColor(255, 255, 255, 220) : QColor(0, 0, 0, 220);
        const OutlinedText::Style style{m_layout.font, m_color, outline,
                                        2 * StageTextLayout::outlineWidth(m_layout.font), m_ratio};
        const QFontMetricsF metrics(m_layout.font);
        // The baseline origin is relative to bounds: a text box at (110, 40) in bounds at (100,
        // 20) with an ascent of 30 starts at (11, 50).
        const QPointF origin(m_layout.text.left() - bounds.left() + 1,
                             m_layout.text.top() - bounds.top() + metrics.ascent());
        m_text = OutlinedText(m_layout.shown, style, origin);
    }
    // The outline may reach a little past the text's box.
    const QRect drawn =
        m_text.isNull() ? bounds : bounds.united(m_text.rect().translated(bounds.topLeft()));
    // The geometry is in stage coordinates, so paintEvent's offset of minus its top-left turns
    // stage boxes into the widget's own.
    setGeometry(drawn);
    setVisible(!bounds.isEmpty());
    update();
}

void PrizeView::paintEvent(QPaintEvent *)
{
    // After a move to a screen with another ratio, the images are remade for it before drawing.
    if (devicePixelRatioF() != m_ratio)
        relayout();
    QPainter painter(this);
    const QPoint offset = -geometry().topLeft();
    if (!m_scaled.isNull())
        painter.drawPixmap(m_layout.picture.translated(offset).topLeft(), m_scaled);
    if (!m_text.isNull()) {
        // The text was made relative to bounds, so the painter is shifted to bounds' corner in
        // widget coordinates.
        painter.translate(m_layout.bounds().topLeft() + offset);
        m_text.draw(painter);
    }
}
