#include "reports/ReportPictureStore.h"

#include "base/ProgramFolder.h"
#include "reports/CellPicture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
// Bumped whenever CellPicture makes its pictures differently, so that old copies are not found.
constexpr char keyVersion[] = "report-copy 1";

// A copy cut short (a full disk, a crash before the rename on another file system) or
// overwritten is no picture the office should get. The JPEGs and PNGs the report makes are told
// whole by their first and last bytes, with no decoder started for each of thousands; a source
// kept as it was must at least read as a picture that fits.
bool isWhole(const QString &path, const QSize &pixels)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith(QByteArrayLiteral("\xFF\xD8\xFF")))
        return bytes.endsWith(QByteArrayLiteral("\xFF\xD9"));
    if (bytes.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1A\n")))
        return bytes.endsWith(QByteArrayLiteral("IEND\xAE\x42\x60\x82"));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    // Turned as its file says, as the report shows it.
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    return size.isValid() && size.width() <= pixels.width() && size.height() <= pixels.height();
}
} // namespace

// Not synced: a copy cut short by a crash is told by its last bytes and made again, and syncing
// each of thousands would cost an export with no copies made about a second.
ReportPictureStore::ReportPictureStore(const QString &folder)
    : m_copies(folder, QLatin1String(keyVersion), QStringLiteral(".pic"),
               CopyFolder::Writes::Unsynced)
{
}

ReportPictureStore ReportPictureStore::in(const ProgramFolder &folder)
{
    return ReportPictureStore(folder.filePath(QStringLiteral("cache/report")));
}

QString ReportPictureStore::copyPath(const QString &source, const QSize &pixels) const
{
    if (pixels.isEmpty())
        return {};
    return m_copies.copyPath(source,
                             QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height()));
}

QString ReportPictureStore::lookup(const QString &source, const QSize &pixels) const
{
    QString path = copyPath(source, pixels);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    if (isWhole(path, pixels))
        return path;
    CopyFolder::discard(path);
    return {};
}

QString ReportPictureStore::fittedFile(const QString &source, const QSize &pixels,
                                       const QString &fallback) const
{
    if (QString ready = lookup(source, pixels); !ready.isEmpty())
        return ready;
    QString copy = copyPath(source, pixels);
    const std::optional<QByteArray> bytes = CellPicture::fitted(source, pixels);
    if (!bytes)
        return {};
    const auto writeBytes = [&bytes](QIODevice &file) {
        return file.write(*bytes) == bytes->size();
    };
    // Stored under the name of the file as it was before the read: a file changed meanwhile
    // may have given the new picture, which must not go under the old name.
    if (!copy.isEmpty() && copyPath(source, pixels) == copy && m_copies.write(copy, writeBytes))
        return copy;
    if (fallback.isEmpty())
        return {};
    QFile file(fallback);
    if (!file.open(QIODevice::WriteOnly) || !writeBytes(file))
        return {};
    return fallback;
}

QString ReportPictureStore::sizesFile() const
{
    return isEnabled() ? folder() + QStringLiteral("/sizes.txt") : QString();
}

QList<QSize> ReportPictureStore::rememberedSizes() const
{
    QList<QSize> sizes;
    QFile file(sizesFile());
    if (file.open(QIODevice::ReadOnly)) {
        static const QRegularExpression size(QStringLiteral(R"(^(\d{1,5})x(\d{1,5})$)"));
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QRegularExpressionMatch match = size.match(QString::fromLatin1(line.trimmed()));
            const QSize pixels(match.captured(1).toInt(), match.captured(2).toInt());
            if (match.hasMatch() && !pixels.isEmpty() && !sizes.contains(pixels))
                sizes.append(pixels);
        }
    }
    if (sizes.isEmpty())
        sizes.append(shippedTemplatePixels);
    return sizes;
}

bool ReportPictureStore::rememberSizes(const QList<QSize> &sizes) const
{
    QByteArray text;
    for (const QSize &size : sizes) {
        if (!size.isEmpty())
            text +=
                QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()) + '\n';
    }
    if (text.isEmpty() || !isEnabled() || !QDir().mkpath(folder()))
        return false;
    QSaveFile file(sizesFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    return file.commit();
}
