/*
 * Paints the label's text on a rounded plate, in a colour lightened until it reads against that
 * plate. Each paint wraps the simplified text into as many lines as the height holds, eliding only
 * the last line. It first steps the pixel size down until the text fits whole, and keeps the full
 * size if no size fits. setTextColor keeps the requested colour and stores the lightened one that
 * paintEvent uses.
 */
#include "stage/widgets/StatusLine.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace {
// What reads comfortably on the plate (WCAG's level for normal text).
constexpr double readableContrast = 4.5;

// Turns an 8-bit sRGB channel into linear light: 0 gives 0, 255 gives 1, and values at or below
// 0.03928 of full scale take the straight segment.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance, with green weighted most and blue least.
double luminance(const QColor &color)
{
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) +
           0.0722 * channel(color.blue());
}
} // namespace

StatusLine::StatusLine(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextColor(Qt::red);
}

// Ratio from 1 (equal luminance) to 21 (black against white); the order of the two colours does
// not matter.
double StatusLine::contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void StatusLine::setTextColor(const QColor &color)
{
    m_color = color;
    // The hue stays, so that the blink still reads as red, yellow and blue.
    QColor shown = color.toHsl();
    // Raises lightness by 4 at a time, so the loop always ends: either the ratio is reached or
    // lightness reaches 255.
    while (contrast(shown, plateColor()) < readableContrast && shown.lightness() < 255)
        shown.setHsl(shown.hslHue(), shown.hslSaturation(), std::min(255, shown.lightness() + 4));
    m_shown = shown.toRgb();
    update();
}

QRect StatusLine::textArea() const
{
    return rect().adjusted(6, 1, -6, -1);
}

QStringList StatusLine::linesIn(const QFont &font, bool *whole) const
{
    const QRect area = textArea();
    const QString text = this->text().simplified();
    *whole = true;
    // No text or no width gives no lines, and whole stays true.
    if (text.isEmpty() || area.width() <= 0)
        return {};
    const QFontMetrics metrics(font);
    // At least one line, even when the area is shorter than one line spacing.
    const int most = std::max(1, area.height() / metrics.lineSpacing());
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        // With room for two lines, the first is laid out normally and the second takes all the
        // rest, elided if needed.
        if (lines.size() == most - 1) {
            // The last line there is room for takes the rest, cut short where it must be.
            const QString rest = text.mid(line.textStart()).trimmed();
            lines.append(metrics.elidedText(rest, Qt::ElideRight, area.width()));
            *whole = lines.constLast() == rest;
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

QFont StatusLine::shownFont() const
{
    // A text a little too long for the lines is set a little smaller rather than cut short.
    QFont smaller = font();
    bool whole = false;
    // Tries each size from the font's own down to smallestPixelSize and returns the first one that
    // holds the whole text.
    for (int size = font().pixelSize(); size >= smallestPixelSize; --size) {
        smaller.setPixelSize(size);
        linesIn(smaller, &whole);
        if (whole)
            return smaller;
    }
    return font();
}

QStringList StatusLine::shownLines() const
{
    bool whole = false;
    return linesIn(shownFont(), &whole);
}

void StatusLine::paintEvent(QPaintEvent *)
{
    bool whole = false;
    const QStringList lines = linesIn(shownFont(), &whole);
    if (lines.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(plateColor());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setPen(m_shown);
    const QFont shown = shownFont();
    painter.setFont(shown);
    const QRect area = textArea();
    const int lineHeight = QFontMetrics(shown).lineSpacing();
    // Centres the block of lines vertically in the text area.
    const int top = area.top() + (area.height() - lineHeight * int(lines.size())) / 2;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRect row(area.left(), top + int(i) * lineHeight, area.width(), lineHeight);
        painter.drawText(row, Qt::AlignHCenter | Qt::AlignVCenter, lines.at(i));
    }
}
