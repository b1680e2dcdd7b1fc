#pragma once

#include <QFuture>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QString>

// Decodes photo files for the stage's slots: upright (the EXIF orientation honoured) and at the
// size the slot shows them, so that the scroll never pays for a full-resolution decode. Pure
// functions of their arguments; safe to call from several threads at once.
class PictureLoader {
public:
    // The picture at `path`, upright, sized for a frame of `box`: with `fill` exactly box,
    // otherwise the largest size inside box that keeps the proportions. An empty box gives the
    // picture's own size. Null when the file is missing or cannot be decoded. The result is
    // RGB32 (ARGB32_Premultiplied when the picture has transparency), ready for a QPixmap.
    static QImage decode(const QString &path, const QSize &box, bool fill);
    // The same on the global thread pool.
    static QFuture<QImage> decodeAsync(const QString &path, const QSize &box, bool fill);

    // The size a picture of upright size `picture` takes in `box` (see decode()).
    static QSize targetSize(const QSize &picture, const QSize &box, bool fill);
    // What to ask a JPEG reader for so that it decodes cheaply at the nearest M/8 scale at or
    // above `uprightTarget`: a size in the file's stored orientation (the reader scales before it
    // applies the EXIF rotation). Invalid when no reduction helps (decode at full size).
    static QSize jpegReadSize(const QSize &stored, QImageIOHandler::Transformations transformation,
                              const QSize &uprightTarget);
};
