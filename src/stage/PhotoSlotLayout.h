#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where the photo slots sit on the visible stage: the frames for one to 24 photos, and inside
// each frame the picture above a strip that carries the candidate's name.
class PhotoSlotLayout {
public:
    // The frames for `count` photos on a stage of `area`: 1 whole, 2 side by side, 3 and 4 in
    // two rows of two, 5 and 6 in two rows of three; more in the grid of equal cells that shows
    // each photo largest on a stage of this shape.
    static QList<QRect> frames(int count, const QSize &area);
    // The name strip's height for a frame: readable, and never most of the frame.
    static int nameStripHeight(const QSize &frame);
    // The part of a frame (in the frame's own coordinates) the picture is fitted into.
    static QRect pictureRect(const QSize &frame);
    static QRect nameRect(const QSize &frame);
};
