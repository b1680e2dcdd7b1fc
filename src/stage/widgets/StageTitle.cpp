#include "stage/widgets/StageTitle.h"

#include "stage/StageTextLayout.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
// Smaller than this a title is no longer readable from the hall; it is cut instead.
constexpr qreal minimumPointSize = 8;
} // namespace

StageTitle::StageTitle(TitleId id, QWidget *parent) : QLabel(parent), m_id(id)
{
    setObjectName(QStringLiteral("title%1").arg(int(id)));
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::SizeAllCursor);
    setToolTip(tr("Tip: Hold down the left mouse button to drag; click the right mouse button to "
                  "pop up the settings menu."));
    setAttribute(Qt::WA_TranslucentBackground);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("titleMenu"));
    m_menu->addAction(tr("Font"), this, [this] { Q_EMIT fontRequested(this); });
    // The main title's item is spelt differently from the subtitles'.
    m_menu->addAction(id == TitleId::Main ? tr("Modify content") : tr("Modify Content"), this,
                      [this] { Q_EMIT contentRequested(this); });
    m_menu->addAction(tr("Hide"), this, [this] { Q_EMIT hideRequested(this); });
    // The menu swallows the button's release; the click still writes the position.
    connect(m_menu, &QMenu::aboutToHide, this, [this] { Q_EMIT placed(this); });
}

void StageTitle::setChosenFont(const QFont &font)
{
    m_chosenFont = font;
    setFont(font);
}

void StageTitle::fitWithin(const QSize &stage)
{
    QFont shown = m_chosenFont;
    if (!stage.isEmpty())
        shown.setPointSizeF(std::max(1.0, m_chosenFont.pointSizeF() * stage.height() /
                                              StageTextLayout::referenceStageHeight));
    sizeToText(shown);
    const int width = stage.width();
    // Text width is close to proportional to the size; a step or two settles rounding.
    for (int step = 0; step < 4 && width > 0 && this->width() > width; ++step) {
        const qreal size = shown.pointSizeF() * width / this->width() - step * 0.5;
        if (size < minimumPointSize)
            break;
        shown.setPointSizeF(size);
        sizeToText(shown);
    }
}

// The label takes its text's size in this font, with room for the outline around the letters.
void StageTitle::sizeToText(const QFont &shown)
{
    const int outline = int(std::ceil(StageTextLayout::outlineWidth(shown))) + 1;
    setContentsMargins(outline, outline, outline, outline);
    setFont(shown);
    adjustSize();
}

void StageTitle::setColor(const QColor &color)
{
    m_color = color;
    update();
    // Scoped to the label itself: its menu keeps the look of every other menu.
    setStyleSheet(QStringLiteral("QLabel#%1 { color: %2; background: transparent; }")
                      .arg(objectName(), color.name()));
}

void StageTitle::paintEvent(QPaintEvent *)
{
    const Drawn now{text(), font(), m_color, size(), devicePixelRatioF()};
    if (now != m_drawn) {
        m_drawn = now;
        const QFontMetricsF metrics(font());
        const QRectF area = contentsRect();
        const QPointF origin(area.left() + (area.width() - metrics.horizontalAdvance(text())) / 2,
                             area.top() + (area.height() - metrics.height()) / 2 +
                                 metrics.ascent());
        // Dark letters get a light outline and light letters a dark one.
        const QColor outline =
            m_color.lightnessF() < 0.5 ? QColor(255, 255, 255, 220) : QColor(0, 0, 0, 220);
        m_image = OutlinedText(
            text(),
            {font(), m_color, outline, 2 * StageTextLayout::outlineWidth(font()), now.ratio},
            origin);
    }
    QPainter painter(this);
    m_image.draw(painter);
}

void StageTitle::mousePressEvent(QMouseEvent *event)
{
    m_anchor = event->position().toPoint();
    event->accept();
}

void StageTitle::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    move(pos() + event->position().toPoint() - m_anchor);
    event->accept();
}

void StageTitle::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    Q_EMIT placed(this);
}

void StageTitle::contextMenuEvent(QContextMenuEvent *event)
{
    m_menu->popup(event->globalPos());
    event->accept();
}
