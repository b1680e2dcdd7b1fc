#include "stage/PictureLoader.h"

#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>

namespace {

bool isRotated(QImageIOHandler::Transformations transformation)
{
    return transformation.testFlag(QImageIOHandler::TransformationRotate90);
}

QSize transposedIf(const QSize &size, bool transpose)
{
    return transpose ? size.transposed() : size;
}

// libjpeg decodes at M/8 of the stored size (M = 1..8), rounding each side up.
int jpegScaledSide(int side, int eighths)
{
    return (side * eighths + 7) / 8;
}

QImage readyForPixmap(QImage image)
{
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                            : QImage::Format_RGB32);
    return image;
}

} // namespace

QSize PictureLoader::targetSize(const QSize &picture, const QSize &box, bool fill)
{
    if (box.isEmpty() || picture.isEmpty())
        return picture;
    if (fill)
        return box;
    // A very thin picture must not round down to nothing.
    return picture.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QSize PictureLoader::jpegReadSize(const QSize &stored,
                                  QImageIOHandler::Transformations transformation,
                                  const QSize &uprightTarget)
{
    if (stored.isEmpty() || uprightTarget.isEmpty())
        return {};
    const QSize target = transposedIf(uprightTarget, isRotated(transformation));
    for (int eighths = 1; eighths < 8; ++eighths) {
        const QSize candidate(jpegScaledSide(stored.width(), eighths),
                              jpegScaledSide(stored.height(), eighths));
        if (candidate.width() >= target.width() && candidate.height() >= target.height())
            return candidate;
    }
    return {};
}

QImage PictureLoader::decode(const QString &path, const QSize &box, bool fill)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Where the header tells the stored size and the EXIF rotation before any pixel is read, the
    // reader can decode at (about) the slot's size; other formats are decoded whole and scaled.
    std::optional<QSize> target;
    const QSize stored = box.isEmpty() ? QSize() : reader.size();
    if (stored.isValid()) {
        const QImageIOHandler::Transformations transformation = reader.transformation();
        const bool rotated = isRotated(transformation);
        if (reader.format() == "jpeg") {
            target = targetSize(transposedIf(stored, rotated), box, fill);
            if (const QSize readSize = jpegReadSize(stored, transformation, *target);
                readSize.isValid())
                reader.setScaledSize(readSize);
        } else if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
            // Scalable formats render straight at the size asked for.
            target = targetSize(transposedIf(stored, rotated), box, fill);
            reader.setScaledSize(transposedIf(*target, rotated));
        }
    }

    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (!box.isEmpty()) {
        const QSize exact = target.value_or(targetSize(image.size(), box, fill));
        if (image.size() != exact)
            image = image.scaled(exact, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return readyForPixmap(std::move(image));
}

QFuture<QImage> PictureLoader::decodeAsync(const QString &path, const QSize &box, bool fill)
{
    return QtConcurrent::run(&PictureLoader::decode, path, box, fill);
}
