#include "stage/PhotoSlotLayout.h"

#include <algorithm>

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
        return {};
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
