#include "base/PictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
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

// A reader scales such a picture in its own format, which turns it into dithered noise.
bool isPalettePicture(QImage::Format format)
{
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB ||
           format == QImage::Format_Indexed8;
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

namespace {

// The picture file itself. `worthCaching` tells whether a copy at the result's size would be
// cheaper to decode than the file: only when the file holds more pixels than the slot shows.
QImage decodeSource(const QString &path, const QSize &box, bool fill, bool &worthCaching)
{
    worthCaching = false;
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
            target = PictureLoader::targetSize(transposedIf(stored, rotated), box, fill);
            if (const QSize readSize = PictureLoader::jpegReadSize(stored, transformation, *target);
                readSize.isValid())
                reader.setScaledSize(readSize);
        } else if (reader.supportsOption(QImageIOHandler::ScaledSize) &&
                   !isPalettePicture(reader.imageFormat())) {
            // Scalable formats render straight at the size asked for.
            target = PictureLoader::targetSize(transposedIf(stored, rotated), box, fill);
            reader.setScaledSize(transposedIf(*target, rotated));
        }
    }

    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Scaled in its own format, a 1-bit or palette picture turns into dithered noise.
    image = readyForPixmap(std::move(image));
    if (!box.isEmpty()) {
        const QSize source = stored.isValid() ? stored : image.size();
        const QSize exact = target.value_or(PictureLoader::targetSize(image.size(), box, fill));
        if (image.size() != exact)
            image = image.scaled(exact, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        worthCaching =
            qint64(exact.width()) * exact.height() < qint64(source.width()) * source.height();
    }
    return image;
}

// Whether a copy of `size` can have been made for `box`: the box itself when filled, otherwise
// inside the box and as wide or as tall as the box.
bool madeForBox(const QSize &size, const QSize &box, bool fill)
{
    if (fill)
        return size == box;
    return size.width() <= box.width() && size.height() <= box.height() &&
           (size.width() == box.width() || size.height() == box.height());
}

// A stored copy: already upright and at the slot's size, so it is decoded as it is. A copy cut
// short (a crash before the data reached the disk) is refused rather than shown half grey.
QImage decodeCopy(const QString &copy, const QSize &box, bool fill)
{
    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (!bytes.endsWith(QByteArrayLiteral("\xFF\xD9"))) // the JPEG end-of-image marker
        return {};
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    if (!madeForBox(reader.size(), box, fill))
        return {};
    QImage image = reader.read();
    if (image.isNull() || !madeForBox(image.size(), box, fill))
        return {};
    return readyForPixmap(std::move(image));
}

} // namespace

QImage PictureLoader::decode(const QString &path, const QSize &box, bool fill,
                             const ScrollCache &cache, CacheUse use)
{
    const QString copy = cache.copyPath(path, box, fill);
    if (!copy.isEmpty() && QFileInfo::exists(copy)) {
        if (QImage image = decodeCopy(copy, box, fill); !image.isNull())
            return image;
        ScrollCache::discard(copy);
    }
    bool worthCaching = false;
    QImage image = decodeSource(path, box, fill, worthCaching);
    // The copy is stored under the name of the file as it was before the read; if the file
    // changed meanwhile, the picture may be the new one and must not go under the old name.
    if (use == CacheUse::ReadWrite && !copy.isEmpty() && worthCaching && !image.isNull() &&
        !image.hasAlphaChannel() && cache.copyPath(path, box, fill) == copy)
        cache.storeAt(copy, image);
    return image;
}

QFuture<QImage> PictureLoader::decodeAsync(const QString &path, const QSize &box, bool fill,
                                           const ScrollCache &cache, CacheUse use)
{
    return QtConcurrent::run(&PictureLoader::decode, path, box, fill, cache, use);
}

QString PictureLoader::decodeError(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.read().isNull())
        return {};
    return reader.errorString();
}
