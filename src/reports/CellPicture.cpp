#include "reports/CellPicture.h"

#include "reports/ScaledJpeg.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <cmath>

namespace {
constexpr double hundredthMmPerInch = 2540.0;
constexpr double screenDpi = 96.0;
constexpr int printFactor = 2;
// At twice the printed size the artefacts of a middling quality vanish in print; with
// optimised coding a photo cell takes a little over 2 KB (2,000 of them stay under 5 MB).
constexpr int jpegQuality = 42;

// A JPEG in the orientation it is shown in, made to `target` by the JPEG library: decoded at the
// halving just above the target, then drawn down the rest of the way (never by half or more, so
// a bilinear filter still sees every source pixel); nullopt when the library cannot read it.
std::optional<QByteArray> fittedJpeg(const QString &path, const QSize &target)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QImage decoded = ScaledJpeg::decode(file.readAll(), target);
    if (decoded.isNull())
        return std::nullopt;
    if (decoded.size() == target)
        return ScaledJpeg::encode(decoded, jpegQuality);
    QImage image(target, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(image.rect(), decoded);
    painter.end();
    return ScaledJpeg::encode(image, jpegQuality);
}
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
    // Most photos are JPEGs in their upright orientation: those take the fast way.
    if (reader.format() == "jpeg" &&
        reader.transformation() == QImageIOHandler::TransformationNone) {
        if (std::optional<QByteArray> bytes = fittedJpeg(path, target))
            return bytes;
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
