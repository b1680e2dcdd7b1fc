#include "stage/widgets/PhotoSlot.h"

#include "stage/PhotoSlotLayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace {
constexpr int smallestName = 8; // pixels

bool nameFits(const QFont &font, const QString &name, int width)
{
    return QFontMetrics(font).horizontalAdvance(name) <= width;
}

struct NameFont {
    QFont font;
    int width = 0; // the name's advance in it
};

// The name's font: bold, as tall as the strip allows, shrunk until the name fits the frame's
// width. The shrinking starts near the size the width allows rather than a pixel at a time.
NameFont nameFont(QFont font, const QString &name, const QRect &strip)
{
    font.setBold(true);
    const int largest = std::max(smallestName, strip.height() * 7 / 10);
    const int width = strip.width() - 8;
    font.setPixelSize(largest);
    const int advance = QFontMetrics(font).horizontalAdvance(name);
    if (advance <= width || largest == smallestName)
        return {font, advance};
    int size = std::clamp(largest * width / std::max(1, advance), smallestName, largest - 1);
    font.setPixelSize(size);
    while (size > smallestName && !nameFits(font, name, width))
        font.setPixelSize(--size);
    while (size + 1 < largest) {
        font.setPixelSize(size + 1);
        if (!nameFits(font, name, width))
            break;
        ++size;
    }
    font.setPixelSize(size);
    return {font, QFontMetrics(font).horizontalAdvance(name)};
}
} // namespace

PhotoSlot::PhotoSlot(QWidget *parent) : QWidget(parent), m_picture(new SlotPicture(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->hide();
}

void PhotoSlot::setCandidate(const QPixmap &picture, const QString &name)
{
    m_picture->setPicture(picture);
    if (name != m_name) {
        m_name = name;
        makeName();
    }
    m_shown = true;
    placePicture();
    update();
}

void PhotoSlot::clearPicture()
{
    m_picture->setPicture(QPixmap());
    m_name.clear();
    m_nameImage = OutlinedText();
    m_shown = false;
    placePicture();
    update();
}

void PhotoSlot::setFill(bool fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    placePicture();
    update();
}

void PhotoSlot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    makeName();
    placePicture();
}

// The picture fills its part of the frame or, keeping its proportions, sits in its middle.
void PhotoSlot::placePicture()
{
    if (!hasPicture()) {
        m_picture->hide();
        return;
    }
    const QRect area = pictureRect();
    QRect target = area;
    if (!m_fill) {
        const QSize fitted = picture().size().scaled(area.size(), Qt::KeepAspectRatio);
        target = QRect(QPoint(0, 0), fitted);
        target.moveCenter(area.center());
    }
    m_picture->setGeometry(target);
    m_picture->show();
}

void PhotoSlot::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A skin may give the stage another font.
    if (event->type() == QEvent::FontChange)
        makeName();
}

QRect PhotoSlot::nameRect() const
{
    return PhotoSlotLayout::nameRect(size());
}

QRect PhotoSlot::pictureRect() const
{
    return PhotoSlotLayout::pictureRect(size());
}

void PhotoSlot::paintEvent(QPaintEvent *)
{
    if (!m_shown)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!hasPicture())
        paintTile(painter); // the picture is a child widget
    if (devicePixelRatioF() != m_nameRatio)
        makeName();
    m_nameImage.draw(painter);
}

void PhotoSlot::paintTile(QPainter &painter)
{
    const QRect area = pictureRect().adjusted(6, 6, -6, -6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 110));
    painter.drawRoundedRect(area, 12, 12);
}

void PhotoSlot::makeName()
{
    m_nameRatio = devicePixelRatioF();
    if (m_name.isEmpty()) {
        m_nameImage = OutlinedText();
        return;
    }
    const QRect strip = nameRect();
    const auto [font, width] = nameFont(this->font(), m_name, strip);
    const QFontMetrics metrics(font);
    const qreal x = strip.left() + (strip.width() - width) / 2.0;
    const qreal baseline =
        strip.top() + (strip.height() - metrics.height()) / 2.0 + metrics.ascent();
    const OutlinedText::Style style{font, Qt::white, QColor(0, 0, 0, 200),
                                    qreal(std::max(2, font.pixelSize() / 10)), m_nameRatio};
    m_nameImage = OutlinedText(m_name, style, QPointF(x, baseline));
}
