#include "content/PhotoImporter.h"

#include "content/FitInBox.h"
#include "context/StoreMessages.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/PhotoEntryName.h"
#include "store/PhotoStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QUuid>
#include <cmath>

namespace {

// The file name's text after its first ".", upper case ("LEI.JPG" for "Li.Lei.jpg").
QString extensionText(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toUpper();
}

// The decoder a file is read with, by its own name (never by a folder's name in its path).
QByteArray formatOf(const QString &path)
{
    const QString extension = extensionText(path);
    if (extension == QLatin1String("BMP"))
        return "bmp";
    if (extension == QLatin1String("JPG") || extension == QLatin1String("JPEG"))
        return "jpeg";
    if (extension == QLatin1String("PNG"))
        return "png";
    return {};
}

bool isJpegName(const QString &path)
{
    return formatOf(path) == "jpeg";
}

// The size libjpeg decodes to when asked for M/8 of the picture with the smallest M that still
// gives at least `target`: scaled decoding skips most of the work on large photos, and the
// final smooth scale then starts from more pixels than it needs.
QSize jpegDecodeSize(const QSize &raw, const QSize &target)
{
    const double factor =
        std::min(double(raw.width()) / target.width(), double(raw.height()) / target.height());
    const int eighths = std::clamp(int(std::ceil(8.0 / factor)), 1, 8);
    return {(raw.width() * eighths + 7) / 8, (raw.height() * eighths + 7) / 8};
}

// JPEG has no transparency: transparent parts go on white instead of black.
QImage flattened(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage canvas(image.size(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, image);
    painter.end();
    return canvas;
}

} // namespace

// --- options ---------------------------------------------------------------------------------

QStringList PhotoImportOptions::sizeItems()
{
    return {QStringLiteral("1360*768"), QStringLiteral("1280*768"), QStringLiteral("1280*720"),
            QStringLiteral("1024*768"), QStringLiteral("800*600")};
}

QSize PhotoImportOptions::boxForSizeIndex(int index)
{
    switch (index) {
    case 0:
        return {1360, 768};
    case 1:
        return {1280, 768};
    case 2:
        return {1280, 720};
    case 3:
        return {1024, 768};
    default:
        return {800, 600};
    }
}

// --- importer --------------------------------------------------------------------------------

PhotoImporter::PhotoImporter(DrawStore &store, const ProgramFolder &folder)
    : m_store(store), m_folder(folder)
{
}

QString PhotoImporter::tempPhotoFolder() const
{
    return m_folder.path() + QStringLiteral("TempPhoto/");
}

QString PhotoImporter::errorFile() const
{
    return m_folder.filePath(QStringLiteral("error.txt"));
}

QString PhotoImporter::resolveFolderText(const QString &text) const
{
    // ".\photos\staff" is read the way every configured path is, inner backslashes included.
    if (text.startsWith(QLatin1String(".\\")) || text.startsWith(QLatin1String("./")))
        return m_folder.resolve(text);
    if (text.startsWith(QLatin1Char('.')))
        return m_folder.path() + text.mid(2);
    return text;
}

bool PhotoImporter::isCopyPath(const QString &filename) const
{
    const qsizetype slash = filename.lastIndexOf(QLatin1Char('/'));
    return slash >= 0 && filename.left(slash + 1) == tempPhotoFolder();
}

QStringList PhotoImporter::listFolderFiles(const QString &folder)
{
    QString prefix = folder;
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    const QStringList names = QDir(folder).entryList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    QStringList paths;
    paths.reserve(names.size());
    for (const QString &name : names)
        paths.append(prefix + name);
    return paths;
}

bool PhotoImporter::hasImageExtension(const QString &path)
{
    return !formatOf(path).isEmpty();
}

std::optional<PhotoSkipReason> PhotoImporter::skipReasonOfName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (name.startsWith(QLatin1Char('.')))
        return PhotoSkipReason::Hidden;
    if (hasImageExtension(path))
        return std::nullopt;
    // The entry's name ends at the first dot, so "J. Smith.jpg" would be "J": such a picture is
    // named in the summary instead, for the operator to rename.
    const QString lastExtension = QFileInfo(name).suffix().toUpper();
    static const QStringList pictures{QStringLiteral("JPG"), QStringLiteral("JPEG"),
                                      QStringLiteral("PNG"), QStringLiteral("BMP")};
    if (name.count(QLatin1Char('.')) > 1 && pictures.contains(lastExtension))
        return PhotoSkipReason::DottedName;
    return PhotoSkipReason::NotAPicture;
}

bool PhotoImporter::isUnreadableJpeg(const QString &path)
{
    if (!isJpegName(path))
        return false;
    QImageReader reader(path, "jpeg");
    const QSize size = reader.size();
    if (!size.isValid())
        return true;
    // The smallest scaled decoding still reads every coded block, which is what can fail.
    reader.setScaledSize(
        jpegDecodeSize(size, QSize(std::max(1, size.width() / 8), std::max(1, size.height() / 8))));
    return reader.read().isNull();
}

std::optional<QString> PhotoImporter::fileMd5Hex(const QString &path, QString *error)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    const auto failed = [&] {
        if (error != nullptr)
            *error = file.errorString();
        return std::nullopt;
    };
    if (!file.open(QIODevice::ReadOnly))
        return failed();
    // Read until the end of the data, not of the size the file claims: a read error must not
    // pass for the end of a short file.
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 length = file.read(buffer.data(), buffer.size());
        if (length < 0)
            return failed();
        if (length == 0)
            break;
        hash.addData(QByteArrayView(buffer.constData(), length));
    }
    return QString::fromLatin1(hash.result().toHex().toUpper());
}

PhotoImporter::ScaleOutcome PhotoImporter::scaleImageToJpeg(const QString &source,
                                                            const QString &target, int maxWidth,
                                                            int maxHeight, int quality)
{
    const QByteArray format = formatOf(source);
    if (format.isEmpty())
        return ScaleOutcome::DecodeFailed;
    QImageReader reader(source, format);
    // Photos from cameras and phones carry their orientation: the copy is made upright.
    reader.setAutoTransform(true);
    const QSize raw = reader.size();
    if (!raw.isValid())
        return ScaleOutcome::DecodeFailed;
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? raw.transposed() : raw;
    const FitInBox::Result fit =
        FitInBox::fit(upright.width(), upright.height(), maxWidth, maxHeight);
    if (!fit.shrink)
        return ScaleOutcome::Fits;
    const QSize size(fit.width, fit.height);
    if (format == "jpeg")
        reader.setScaledSize(jpegDecodeSize(raw, turned ? size.transposed() : size));
    QImage image = reader.read();
    if (image.isNull())
        return ScaleOutcome::DecodeFailed;
    // Smooth scaling needs true colour: from a palette picture (a 1-bit PNG, say) it makes
    // noise of the palette indexes.
    image = flattened(image);
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QFile::remove(target);
    QImageWriter writer(target, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image)) {
        QFile::remove(target);
        return ScaleOutcome::WriteFailed;
    }
    return ScaleOutcome::Written;
}

QString PhotoImporter::compressPhoto(const QString &source, const PhotoReadSettings &settings,
                                     ScaleOutcome *outcome)
{
    // A folder that cannot be made means no copy; the entry then keeps its source file.
    QDir().mkpath(settings.copyFolder);
    const QString written = settings.copyFolder + settings.temporaryStem +
                            QUuid::createUuid().toString(QUuid::WithoutBraces) +
                            QStringLiteral(".part");
    const PhotoImportOptions &options = settings.options;
    const ScaleOutcome result = QFileInfo(settings.copyFolder).isDir()
                                    ? scaleImageToJpeg(source, written, options.maxWidth,
                                                       options.maxHeight, options.quality)
                                    : ScaleOutcome::NoFolder;
    if (outcome != nullptr)
        *outcome = result;
    return result == ScaleOutcome::Written ? written : QString();
}

PhotoFileReading PhotoImporter::readPhotoFile(const QString &path,
                                              const PhotoReadSettings &settings)
{
    PhotoFileReading reading;
    reading.path = path;
    if (!QFileInfo(path).isFile())
        return reading;
    if (const std::optional<PhotoSkipReason> skip = skipReasonOfName(path)) {
        reading.skipReason = *skip;
        return reading;
    }
    const bool jpeg = isJpegName(path);
    const auto failed = [&reading](const QString &line) {
        reading.kind = PhotoFileReading::Kind::Failed;
        reading.error = line;
        return reading;
    };

    QString readError;
    const std::optional<QString> md5 = fileMd5Hex(path, &readError);
    if (!md5) {
        // A file that cannot be read cannot decode either.
        if (jpeg)
            return failed(badFormatLine(path));
        return failed(failureLine(path, readError));
    }
    reading.md5 = *md5;
    // A JPEG that does not decode is reported even when it is preset, as the one-by-one
    // checks would have it.
    if (settings.presetMd5s.contains(reading.md5)) {
        if (isUnreadableJpeg(path))
            return failed(badFormatLine(path));
        reading.skipReason = PhotoSkipReason::Preset;
        return reading;
    }
    reading.name = PhotoEntryName::fromPath(path);

    if (settings.options.compress) {
        ScaleOutcome outcome = ScaleOutcome::Fits;
        reading.writtenCopy = compressPhoto(path, settings, &outcome);
        // Scaling a large JPEG decodes it, which is the readability check; one that was not
        // decoded (it fits, or there is no copies folder) is checked on its own.
        const bool decoded =
            outcome == ScaleOutcome::Written || outcome == ScaleOutcome::WriteFailed;
        if (jpeg && (outcome == ScaleOutcome::DecodeFailed || (!decoded && isUnreadableJpeg(path))))
            return failed(badFormatLine(path));
    } else if (isUnreadableJpeg(path)) {
        return failed(badFormatLine(path));
    }
    reading.kind = PhotoFileReading::Kind::Ready;
    return reading;
}

QString PhotoImporter::badFormatLine(const QString &path)
{
    return path + tr(" is an error format image file! cannot be imported!");
}

QString PhotoImporter::failureLine(const QString &path, const QString &reason)
{
    return tr("When import Photo File ") + path + tr(",Error occurred, error message") + reason;
}

QString PhotoImporter::skipReasonText(PhotoSkipReason reason)
{
    switch (reason) {
    case PhotoSkipReason::NotAFile:
        return tr("not a file that can be read");
    case PhotoSkipReason::Hidden:
        return tr("a hidden file");
    case PhotoSkipReason::DottedName:
        return tr("a dot in the name before the extension (a photo's name ends at its first dot: "
                  "rename the file without it)");
    case PhotoSkipReason::NotAPicture:
        return tr("not a JPG, JPEG, PNG or BMP picture");
    case PhotoSkipReason::Preset:
        return tr("the picture of a preset winner, kept out of the pool");
    }
    return {};
}

QString PhotoImporter::skippedLine(const QString &path, PhotoSkipReason reason)
{
    return tr("%1 was skipped: %2").arg(path, skipReasonText(reason));
}

StoreStatus PhotoImporter::emptyPhotos()
{
    const StoreResult<QStringList> filenames = m_store.photos().photoFilenames();
    if (!filenames)
        return filenames.error();
    for (const QString &filename : filenames.value()) {
        if (isCopyPath(filename))
            QFile::remove(filename);
    }
    DrawStore::Transaction transaction(m_store);
    if (StoreStatus deleted = m_store.photos().deleteAllPhotos(); !deleted)
        return deleted;
    if (StoreStatus journaled =
            DrawJournal(m_store).appendPoolChange(DrawJournal::empty, PoolKind::Photos);
        !journaled)
        return journaled;
    return transaction.commit();
}

EntryEdits::Outcome PhotoImporter::deletePhotoEntry(qint64 id)
{
    const StoreResult<std::optional<QString>> filename = m_store.photos().photoFilenameById(id);
    if (!filename)
        return {false, StoreMessages::direct(filename.error())};
    // The row goes first: an entry never points at a copy that is already gone.
    EntryEdits::Outcome deleted = EntryEdits(m_store).remove(PoolKind::Photos, id);
    if (deleted && filename.value() && isCopyPath(*filename.value()))
        QFile::remove(*filename.value());
    return deleted;
}
