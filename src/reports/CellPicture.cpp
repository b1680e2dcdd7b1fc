#include "reports/CellPicture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <cmath>

namespace {
constexpr double hundredthMmPerInch = 2540.0;
constexpr double screenDpi = 96.0;
constexpr int printFactor = 2;
// At twice the printed size the artefacts of a middling quality vanish in print; with
// optimised coding a photo cell takes a little over 2 KB.
constexpr int jpegQuality = 45;
} // namespace

QSize CellPicture::pixelsFor(int width, int height)
{
    const auto pixels = [](int length) {
        return std::max(1, static_cast<int>(std::ceil(length * screenDpi / hundredthMmPerInch)) *
                               printFactor);
    };
    return QSize(pixels(width), pixels(height));
}

std::optional<QByteArray> CellPicture::fitted(const QString &path, const QSize &pixels)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize source = reader.size();
    if (!source.isValid())
        return std::nullopt;
    // A quarter turn swaps the sides the cell sees.
    const QSize shown = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)
                            ? source.transposed()
                            : source;
    const QSize target(std::min(shown.width(), pixels.width()),
                       std::min(shown.height(), pixels.height()));
    if (target == shown) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }
    // The decoder scales while it reads (a JPEG decodes at a fraction of its size and is
    // smoothed the rest of the way); the scaled size is in the file's own orientation.
    reader.setScaledSize(shown == source ? target : target.transposed());
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, image.hasAlphaChannel() ? "png" : "jpeg");
    if (!image.hasAlphaChannel()) {
        writer.setQuality(jpegQuality);
        writer.setOptimizedWrite(true);
    }
    if (!writer.write(image))
        return std::nullopt;
    return bytes;
}
