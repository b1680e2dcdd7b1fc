#include "stage/PhotoSlotLayout.h"

#include <algorithm>

namespace {
// The shape photos are assumed to have when a grid is chosen: most cameras take 4:3.
constexpr double photoAspect = 4.0 / 3.0;

// How large a photo of the assumed shape shows in a cell of w x h, its name strip taken off.
double shownScale(int w, int h)
{
    const int picture = h - PhotoSlotLayout::nameStripHeight(QSize(w, h));
    if (w <= 0 || picture <= 0)
        return 0;
    return std::min(w / photoAspect, double(picture));
}

// More photos than the fixed layouts hold: the grid of columns x rows in which each photo
// shows largest on this stage, the last row centred when it is not full.
QList<QRect> grid(int count, const QSize &area)
{
    int bestColumns = 1;
    double bestScale = -1;
    for (int columns = 1; columns <= count; ++columns) {
        const int rows = (count + columns - 1) / columns;
        const double scale = shownScale(area.width() / columns, area.height() / rows);
        // Equal sizes: fewer empty cells.
        if (scale > bestScale + 1e-9) {
            bestScale = scale;
            bestColumns = columns;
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
        const int left = (area.width() - inRow * w) / 2;
        frames.append(QRect(left + (i % columns) * w, row * h, w, h));
    }
    return frames;
}
} // namespace

QList<QRect> PhotoSlotLayout::frames(int count, const QSize &area)
{
    const int w = area.width();
    const int h = area.height();
    const int a = w / 2;
    const int b = h / 2;
    const int c = w / 3;
    // Three photos sit in the four-slot layout and five in the six-slot one, its last frame left
    // empty, so that every photo of a draw has the same size.
    switch (count) {
    case 1:
        return {{0, 0, w, h}};
    case 2:
        return {{0, 0, a, h}, {a, 0, a, h}};
    case 3:
    case 4:
        return QList<QRect>{{0, 0, a, b}, {a, 0, a, b}, {0, b, a, b}, {a, b, a, b}}.first(count);
    case 5:
    case 6:
        return QList<QRect>{{0, 0, c, b}, {c, 0, c, b}, {2 * c, 0, c, b},
                            {0, b, c, b}, {c, b, c, b}, {2 * c, b, c, b}}
            .first(count);
    default:
        return count > 6 ? grid(count, area) : QList<QRect>{};
    }
}

int PhotoSlotLayout::nameStripHeight(const QSize &frame)
{
    return std::clamp(frame.height() / 9, 18, 72);
}

QRect PhotoSlotLayout::pictureRect(const QSize &frame)
{
    return QRect(0, 0, frame.width(), std::max(0, frame.height() - nameStripHeight(frame)));
}

QRect PhotoSlotLayout::nameRect(const QSize &frame)
{
    const int strip = nameStripHeight(frame);
    return QRect(0, std::max(0, frame.height() - strip), frame.width(), strip);
}
