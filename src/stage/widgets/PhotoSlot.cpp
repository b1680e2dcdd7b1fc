#include "stage/widgets/PhotoSlot.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <optional>

namespace {
// Below the readable size: only for a name that fits nothing else, so that it is never cut.
constexpr int tinyName = 8; // pixels
constexpr int sideRoom = 8; // pixels left free beside a name

QFont withPixels(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

// The largest size in [low, high] at which `fits` holds, or nullopt.
template <typename Fits> std::optional<int> largestSize(int low, int high, const Fits &fits)
{
    if (low > high || !fits(low))
        return std::nullopt;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

bool hasHan(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.script() == QChar::Script_Han; });
}

// Where a name may go to a second line: at a blank or after a hyphen; a Chinese name without
// either anywhere.
QList<QStringList> twoLineSplits(const QString &name)
{
    QList<QStringList> splits;
    for (qsizetype i = 1; i + 1 < name.size(); ++i) {
        if (name.at(i) == QLatin1Char(' '))
            splits.append({name.left(i).trimmed(), name.mid(i + 1).trimmed()});
        else if (name.at(i) == QLatin1Char('-'))
            splits.append({name.left(i + 1).trimmed(), name.mid(i + 1).trimmed()});
    }
    if (splits.isEmpty() && hasHan(name)) {
        for (qsizetype i = 1; i < name.size(); ++i)
            splits.append({name.left(i), name.mid(i)});
    }
    return splits;
}

// The outline around a name's letters, for its pixel size.
int outlinePen(int pixelSize)
{
    return std::max(2, pixelSize / 10);
}

// From one line of a name to the next: the lines' outlines do not touch.
int lineStep(const QFont &font)
{
    return QFontMetrics(font).lineSpacing() + outlinePen(font.pixelSize()) + 1;
}

struct NameLayout {
    QFont font;
    QStringList lines;
};

// The two lines of a name, split where the longer line is shortest in this font; empty when
// the name cannot be split.
QStringList bestSplit(const QString &name, const QFont &font)
{
    const QFontMetrics metrics(font);
    QStringList best;
    int bestWidth = 0;
    for (const QStringList &lines : twoLineSplits(name)) {
        const int longer =
            std::max(metrics.horizontalAdvance(lines[0]), metrics.horizontalAdvance(lines[1]));
        if (best.isEmpty() || longer < bestWidth) {
            bestWidth = longer;
            best = lines;
        }
    }
    return best;
}

// The name's font and lines: bold, on one line as large as allowed and the width fits; else on
// two lines at the smallest size, so that they look like their neighbours on one line; else as
// small as it must be, on one line or two, whichever is larger.
NameLayout layOutName(QFont font, const QString &name, const QSize &strip, int smallest,
                      int largest)
{
    font.setBold(true);
    const int width = strip.width() - sideRoom;
    largest = std::clamp(largest, smallest, std::max(smallest, strip.height() * 7 / 10));
    const auto oneLine = [&](int size) {
        return QFontMetrics(withPixels(font, size)).horizontalAdvance(name) <= width;
    };
    if (oneLine(largest))
        return {withPixels(font, largest), {name}};
    if (const std::optional<int> size = largestSize(smallest, largest - 1, oneLine))
        return {withPixels(font, *size), {name}};

    const QStringList lines = bestSplit(name, withPixels(font, smallest));
    const auto twoLines = [&](int size) {
        const QFont sized = withPixels(font, size);
        const QFontMetrics metrics(sized);
        return 2 * lineStep(sized) <= strip.height() &&
               metrics.horizontalAdvance(lines[0]) <= width &&
               metrics.horizontalAdvance(lines[1]) <= width;
    };
    if (!lines.isEmpty() && twoLines(smallest))
        return {withPixels(font, smallest), lines};
    const int one = largestSize(tinyName, smallest - 1, oneLine).value_or(tinyName);
    const std::optional<int> two =
        lines.isEmpty() ? std::nullopt : largestSize(tinyName, smallest - 1, twoLines);
    if (two && *two > one)
        return {withPixels(font, *two), lines};
    return {withPixels(font, one), {name}};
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
    m_nameImages.clear();
    m_namePixelSize = 0;
    m_shown = false;
    setVoided(false);
    placePicture();
    update();
}

void PhotoSlot::setNameStrip(int height, int smallestName, int largestName)
{
    if (height == m_strip && smallestName == m_smallestName && largestName == m_largestName)
        return;
    m_strip = height;
    m_smallestName = smallestName;
    m_largestName = largestName;
    makeName();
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

void PhotoSlot::setVoided(bool voided)
{
    if (voided == m_voided)
        return;
    m_voided = voided;
    m_picture->setMark(voided ? voidMark() : QString());
    makeName();
    update();
}

QString PhotoSlot::voidMark() const
{
    return tr("void");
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
    // A skin may give the stage another font; a language change, another mark.
    if (event->type() == QEvent::FontChange)
        makeName();
    if (event->type() == QEvent::LanguageChange && m_voided)
        m_picture->setMark(voidMark());
}

int PhotoSlot::stripHeight() const
{
    // Until the stage says, a ninth of the frame, readable and never most of it.
    const int strip = m_strip > 0 ? m_strip : std::clamp(height() / 9, 18, 72);
    return std::min(strip, height());
}

QRect PhotoSlot::nameRect() const
{
    const int strip = stripHeight();
    return QRect(0, height() - strip, width(), strip);
}

QRect PhotoSlot::pictureRect() const
{
    return QRect(0, 0, width(), height() - stripHeight());
}

QList<QRect> PhotoSlot::nameLineRects() const
{
    QList<QRect> rects;
    for (const OutlinedText &line : m_nameImages)
        rects.append(line.rect());
    return rects;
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
    for (const OutlinedText &line : m_nameImages)
        line.draw(painter);
}

void PhotoSlot::paintTile(QPainter &painter)
{
    const QRect area = pictureRect().adjusted(6, 6, -6, -6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, m_voided ? 60 : 110));
    painter.drawRoundedRect(area, 12, 12);
    if (m_voided)
        SlotPicture::paintMark(painter, area, voidMark());
}

void PhotoSlot::makeName()
{
    m_nameRatio = devicePixelRatioF();
    m_nameImages.clear();
    m_namePixelSize = 0;
    const QRect strip = nameRect();
    if (m_name.isEmpty() || strip.isEmpty())
        return;
    const NameLayout layout =
        layOutName(this->font(), m_name, strip.size(), m_smallestName, m_largestName);
    const QFontMetrics metrics(layout.font);
    m_namePixelSize = layout.font.pixelSize();
    // A voided winner's name is greyed with their picture.
    const QColor fill = m_voided ? QColor(170, 170, 170) : QColor(Qt::white);
    const OutlinedText::Style style{layout.font, fill, QColor(0, 0, 0, 200),
                                    qreal(outlinePen(m_namePixelSize)), m_nameRatio};
    const int step = lineStep(layout.font);
    // The lines as drawn, their outlines included, sit in the middle of the strip.
    const auto place = [&](int top) {
        m_nameImages.clear();
        QRect drawn;
        for (qsizetype i = 0; i < layout.lines.size(); ++i) {
            const QString &line = layout.lines.at(i);
            const qreal x = strip.left() + (strip.width() - metrics.horizontalAdvance(line)) / 2.0;
            m_nameImages.append(
                OutlinedText(line, style, QPointF(x, top + i * step + metrics.ascent())));
            drawn |= m_nameImages.last().rect();
        }
        return drawn;
    };
    // Where the lines' pixels fall depends on the font and the number of lines alone: learnt
    // once for them, not on every tick's new name.
    const NameShift key{layout.font.pixelSize(), int(layout.lines.size()), strip.height(),
                        m_nameRatio};
    if (key != m_nameShiftFor) {
        const QRect drawn = place(0);
        m_nameShiftFor = key;
        m_nameShift = (strip.height() - drawn.height()) / 2 - drawn.top();
    }
    place(strip.top() + m_nameShift);
}
