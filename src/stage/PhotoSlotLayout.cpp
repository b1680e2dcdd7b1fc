#include "stage/PhotoSlotLayout.h"

#include <algorithm>
#include <cmath>

namespace {
// The shape photos are assumed to have when a grid is chosen: most cameras take 4:3.
constexpr double photoAspect = 4.0 / 3.0;
// A line of text is about this many times its pixel size high.
constexpr double lineHeight = 1.25;
// A grid cell leaves room for about this many letters of the smallest name per line (a long
// name takes two lines).
constexpr int nameLetters = 8;
constexpr int fixedLayouts = 6;

// The name strip of a frame: a ninth of its height, within the bounds of the stage's size.
struct Strip {
    int least = 0;
    int most = 0;
    int forFrame(int frameHeight) const { return std::clamp(frameHeight / 9, least, most); }
};

// How large a photo of the assumed shape shows in a cell of w x h, its name strip taken off.
double shownScale(int w, int h, const Strip &strip)
{
    const int picture = h - strip.forFrame(h);
    if (w <= 0 || picture <= 0)
        return 0;
    return std::min(w / photoAspect, double(picture));
}

// More photos than the fixed layouts hold: the grid of columns x rows in which each photo
// shows largest on this stage, with cells wide enough for a name, the last row centred when
// it is not full.
QList<QRect> grid(int count, const QRect &area, const Strip &strip, int narrowestCell)
{
    int bestColumns = 1;
    double bestScale = -1;
    bool bestWide = false;
    for (int columns = 1; columns <= count; ++columns) {
        const int rows = (count + columns - 1) / columns;
        const int width = area.width() / columns;
        const double scale = shownScale(width, area.height() / rows, strip);
        const bool wide = width >= narrowestCell;
        // A cell too narrow for a name loses to any that is wide enough; equal sizes: fewer
        // empty cells.
        if ((wide && !bestWide) || (wide == bestWide && scale > bestScale + 1e-9)) {
            bestScale = scale;
            bestColumns = columns;
            bestWide = wide;
        }
    }
    const int columns = bestColumns;
    const int rows = (count + columns - 1) / columns;
    const int w = area.width() / columns;
    const int h = area.height() / rows;
    QList<QRect> frames;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        const int left = area.left() + (area.width() - inRow * w) / 2;
        frames.append(QRect(left + (i % columns) * w, area.top() + row * h, w, h));
    }
    return frames;
}

QList<QRect> fixed(int count, const QRect &area)
{
    const int x = area.left();
    const int y = area.top();
    const int w = area.width();
    const int h = area.height();
    const int a = w / 2;
    const int b = h / 2;
    const int c = w / 3;
    // Three photos sit in the four-slot layout and five in the six-slot one, its last frame left
    // empty, so that every photo of a draw has the same size.
    switch (count) {
    case 1:
        return {{x, y, w, h}};
    case 2:
        return {{x, y, a, h}, {x + a, y, a, h}};
    case 3:
    case 4:
        return QList<QRect>{{x, y, a, b}, {x + a, y, a, b}, {x, y + b, a, b}, {x + a, y + b, a, b}}
            .first(count);
    case 5:
    case 6:
        return QList<QRect>{{x, y, c, b},     {x + c, y, c, b},     {x + 2 * c, y, c, b},
                            {x, y + b, c, b}, {x + c, y + b, c, b}, {x + 2 * c, y + b, c, b}}
            .first(count);
    default:
        return {};
    }
}
} // namespace

int PhotoSlotLayout::smallestNameFor(int stageHeight)
{
    return std::max(8, int(std::ceil(stageHeight * smallestNameShare)));
}

PhotoSlotLayout::PhotoSlotLayout(int count, const QSize &stage, bool congratulation,
                                 int reservedTop)
    : m_smallestName(smallestNameFor(stage.height()))
{
    const int height = stage.height();
    // At least two lines of the smallest name, each with its outline and a pixel to spare.
    const int twoLines = int(std::ceil(2 * (lineHeight + 0.1) * m_smallestName)) + 4;
    const Strip strip{twoLines, std::max(twoLines, int(std::lround(height * largestStripShare)))};
    const double bandShare = count > fixedLayouts ? bannerBandShare : namedBandShare;
    const int band = congratulation && count > 0 ? int(std::lround(height * bandShare)) : 0;
    const int top = std::clamp(reservedTop, 0, std::max(0, height - band));
    const QRect area(0, top, stage.width(), std::max(0, height - band - top));
    if (band > 0)
        m_band = QRect(0, area.bottom() + 1, stage.width(), band);
    if (count <= 0)
        return;
    m_frames = count <= fixedLayouts ? fixed(count, area)
                                     : grid(count, area, strip, nameLetters * m_smallestName);
    if (!m_frames.isEmpty())
        m_strip = strip.forFrame(m_frames.first().height());
    m_largestName = count > fixedLayouts ? m_smallestName : m_strip * 7 / 10;
}

QRect PhotoSlotLayout::pictureRect(const QSize &frame) const
{
    return QRect(0, 0, frame.width(), std::max(0, frame.height() - m_strip));
}

QRect PhotoSlotLayout::nameRect(const QSize &frame) const
{
    const int strip = std::min(m_strip, frame.height());
    return QRect(0, frame.height() - strip, frame.width(), strip);
}
