#pragma once

#include "base/ScrollCache.h"

#include <QFuture>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QString>

// Decodes photo files for the stage's slots: upright (the EXIF orientation honoured) and at the
// size the slot shows them, so that the scroll never pays for a full-resolution decode, and,
// given a scroll cache, from a copy already made at that size. Safe to call from several threads
// at once.
class PictureLoader {
public:
    // How a decode uses an enabled scroll cache.
    enum class CacheUse {
        // The copy when there is one; otherwise the file, and its copy is stored.
        ReadWrite,
        // The copy when there is one; otherwise the file, and nothing is written (writing a
        // copy costs more than the copy saves the first time round).
        ReadOnly,
    };

    // The picture at `path`, upright, sized for a frame of `box`: with `fill` exactly box,
    // otherwise the largest size inside box that keeps the proportions. An empty box gives the
    // picture's own size. Null when the file is missing or cannot be decoded. The result is
    // RGB32 (ARGB32_Premultiplied when the picture has transparency), ready for a QPixmap.
    // With an enabled `cache` (and a box), the copy stored for the file as it is now is decoded
    // instead; a copy that cannot be decoded, or is not of a size made for `box`, is removed.
    // Copies are stored only of opaque pictures that hold more pixels than the copy.
    static QImage decode(const QString &path, const QSize &box, bool fill,
                         const ScrollCache &cache = ScrollCache(),
                         CacheUse use = CacheUse::ReadWrite);
    // The same on the global thread pool.
    static QFuture<QImage> decodeAsync(const QString &path, const QSize &box, bool fill,
                                       const ScrollCache &cache = ScrollCache(),
                                       CacheUse use = CacheUse::ReadWrite);
    // Why the picture at `path` does not decode, in the image reader's words. It reads the file
    // again, so it is meant for the message after decode() has failed.
    static QString decodeError(const QString &path);

    // The size a picture of upright size `picture` takes in `box` (see decode()).
    static QSize targetSize(const QSize &picture, const QSize &box, bool fill);
    // What to ask a JPEG reader for so that it decodes cheaply at the nearest M/8 scale at or
    // above `uprightTarget`: a size in the file's stored orientation (the reader scales before it
    // applies the EXIF rotation). Invalid when no reduction helps (decode at full size).
    static QSize jpegReadSize(const QSize &stored, QImageIOHandler::Transformations transformation,
                              const QSize &uprightTarget);
};
