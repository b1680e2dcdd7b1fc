#pragma once

#include <QImage>
#include <QString>

// Pictures shaped like the photos of people an event draws: a head and shoulders on a plain
// ground, the face in the upper middle, where the audience looks. What must not cover a face is
// judged on these, not on flat colours.
class Portraits {
public:
    // A portrait (3:4) in one of a few grounds and skin tones, by `index`.
    static QImage make(int index, const QSize &size = QSize(300, 400));
    // Where the face is, as a share of the picture: what must stay uncovered.
    static QRectF faceShare();
    // Writes a portrait to `path`; false when it cannot be written.
    static bool save(int index, const QString &path);
};
