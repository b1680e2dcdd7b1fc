#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

// JPEG pictures read and written through the JPEG library itself, for the report's pictures:
// the library decodes straight at a fraction of the size, and both ways work on the image's own
// 32-bit pixels, with no conversion pass in between.
class ScaledJpeg {
public:
    // The picture in `bytes` at the smallest of 1/8, 1/4, 1/2 and full size that still covers
    // `atLeast` on both sides (the library's fast sizes), as RGB32. A null image when the bytes
    // are not a JPEG this reads (CMYK pictures, for one).
    static QImage decode(const QByteArray &bytes, const QSize &atLeast);
    // `image` as a JPEG of `quality` (0-100) with optimised coding; nullopt when that fails.
    static std::optional<QByteArray> encode(const QImage &image, int quality);
};
