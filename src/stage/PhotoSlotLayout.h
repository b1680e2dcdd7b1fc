#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where the photo slots sit on the visible stage: the frames for one to 24 photos, inside each
// frame the picture above a strip that carries the candidate's name, and the band at the foot of
// the stage kept free for the congratulation, so that it never lies over a face or a name.
class PhotoSlotLayout {
public:
    // Names are read from the back of the hall: never smaller than this share of the stage.
    static constexpr double smallestNameShare = 0.025;
    // The name strip holds two lines of the smallest name (a long name wraps), and is never
    // taller than this share of the stage.
    static constexpr double largestStripShare = 72.0 / 1080.0;
    // The congratulation's band: its lines and the names in them, or the one line of a batch.
    static constexpr double namedBandShare = 0.22;
    static constexpr double bannerBandShare = 0.10;

    // `congratulation`: the stop shows the congratulation, so the photos leave its band free.
    // `reservedTop`: pixels at the top of the stage kept free for something else (the prize).
    PhotoSlotLayout(int count, const QSize &stage, bool congratulation, int reservedTop = 0);

    // 1 whole, 2 side by side, 3 and 4 in two rows of two, 5 and 6 in two rows of three; more in
    // the grid of equal cells that shows each photo largest on a stage of this shape.
    QList<QRect> frames() const { return m_frames; }
    // Where the congratulation is laid out; empty without one.
    QRect congratulationArea() const { return m_band; }
    int nameStrip() const { return m_strip; }
    // The smallest pixel size of a name, and the largest: in a grid every name has the same
    // size, one line or two; a few large photos let a short name grow with the strip.
    int smallestName() const { return m_smallestName; }
    int largestName() const { return m_largestName; }
    // The part of a frame (in the frame's own coordinates) the picture is fitted into, and the
    // strip under it.
    QRect pictureRect(const QSize &frame) const;
    QRect nameRect(const QSize &frame) const;

    static int smallestNameFor(int stageHeight);

private:
    QList<QRect> m_frames;
    QRect m_band;
    int m_strip = 0;
    int m_smallestName = 0;
    int m_largestName = 0;
};
