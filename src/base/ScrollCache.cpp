#include "base/ScrollCache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>

namespace {
// Bumped whenever the way copies are made changes, so that old copies are no longer found.
constexpr char keyVersion[] = "scroll-copy 1";
} // namespace

ScrollCache::ScrollCache(const QString &folder)
    : m_folder(folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath()))
{
}

QString ScrollCache::copyPath(const QString &source, const QSize &box, bool fill) const
{
    if (!isEnabled() || box.isEmpty())
        return {};
    const QFileInfo info(source);
    if (!info.isFile())
        return {};
    const QString key = QStringLiteral("%1\n%2\n%3\n%4\n%5x%6\n%7")
                            .arg(QLatin1String(keyVersion), info.absoluteFilePath())
                            .arg(info.size())
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(fill ? 1 : 0);
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    return m_folder + QLatin1Char('/') + QString::fromLatin1(hash.toHex()) + QStringLiteral(".jpg");
}

QString ScrollCache::lookup(const QString &source, const QSize &box, bool fill) const
{
    const QString path = copyPath(source, box, fill);
    return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

bool ScrollCache::store(const QString &source, const QSize &box, bool fill,
                        const QImage &image) const
{
    return storeAt(copyPath(source, box, fill), image);
}

bool ScrollCache::storeAt(const QString &copyPath, const QImage &image) const
{
    if (copyPath.isEmpty() || image.isNull() || !QDir().mkpath(m_folder))
        return false;
    // QSaveFile writes a uniquely named file beside the copy and renames it over the copy on
    // commit: concurrent writers of one copy each rename a whole file.
    QSaveFile file(copyPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void ScrollCache::discard(const QString &copyPath)
{
    QFile::remove(copyPath);
}

int ScrollCache::trim(qsizetype maxCopies) const
{
    if (!isEnabled())
        return 0;
    // Newest first: copies of the frames in use were written last.
    const QFileInfoList copies =
        QDir(m_folder).entryInfoList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Time);
    int deleted = 0;
    for (qsizetype i = std::max<qsizetype>(maxCopies, 0); i < copies.size(); ++i) {
        if (QFile::remove(copies.at(i).absoluteFilePath()))
            ++deleted;
    }
    return deleted;
}
