#include "base/CopyFolder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

CopyFolder::CopyFolder(const QString &folder, const QString &keyVersion, const QString &suffix)
    : m_folder(folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath())),
      m_keyVersion(keyVersion), m_suffix(suffix)
{
}

QString CopyFolder::copyPath(const QString &source, const QString &madeFor) const
{
    if (!isEnabled())
        return {};
    const QFileInfo info(source);
    if (!info.isFile())
        return {};
    const QString key = QStringLiteral("%1\n%2\n%3\n%4\n%5")
                            .arg(m_keyVersion, info.absoluteFilePath())
                            .arg(info.size())
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(madeFor);
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    return m_folder + QLatin1Char('/') + QString::fromLatin1(hash.toHex()) + m_suffix;
}

bool CopyFolder::write(const QString &copyPath,
                       const std::function<bool(QIODevice &)> &writeTo) const
{
    if (copyPath.isEmpty() || !QDir().mkpath(m_folder))
        return false;
    // QSaveFile writes a uniquely named file beside the copy and renames it over the copy on
    // commit: concurrent writers of one copy each rename a whole file.
    QSaveFile file(copyPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!writeTo(file)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void CopyFolder::discard(const QString &copyPath)
{
    QFile::remove(copyPath);
}

int CopyFolder::trim(qsizetype maxCopies) const
{
    if (!isEnabled())
        return 0;
    // Newest first: copies still in use were written last.
    const QFileInfoList copies =
        QDir(m_folder).entryInfoList({QLatin1Char('*') + m_suffix}, QDir::Files, QDir::Time);
    int deleted = 0;
    for (qsizetype i = std::max<qsizetype>(maxCopies, 0); i < copies.size(); ++i) {
        if (QFile::remove(copies.at(i).absoluteFilePath()))
            ++deleted;
    }
    return deleted;
}
