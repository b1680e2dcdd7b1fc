#include "base/ScrollCache.h"

#include <QFileInfo>
#include <QImageWriter>

namespace {
// Bumped whenever the way copies are made changes, so that old copies are no longer found.
constexpr char keyVersion[] = "scroll-copy 1";
} // namespace

ScrollCache::ScrollCache(const QString &folder)
    : m_copies(folder, QLatin1String(keyVersion), QStringLiteral(".jpg"))
{
}

QString ScrollCache::copyPath(const QString &source, const QSize &box, bool fill) const
{
    if (box.isEmpty())
        return {};
    return m_copies.copyPath(
        source, QStringLiteral("%1x%2\n%3").arg(box.width()).arg(box.height()).arg(fill ? 1 : 0));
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
    if (image.isNull())
        return false;
    return m_copies.write(copyPath, [&image](QIODevice &file) {
        QImageWriter writer(&file, "jpeg");
        writer.setQuality(quality);
        return writer.write(image);
    });
}
