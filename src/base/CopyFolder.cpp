#include "base/CopyFolder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>

CopyFolder::CopyFolder(const QString &folder, const QString &keyVersion, const QString &suffix,
                       Writes writes)
    : m_folder(folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath())),
      m_keyVersion(keyVersion), m_suffix(suffix), m_writes(writes)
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
    return m_writes == Writes::Synced ? writeSynced(copyPath, writeTo)
                                      : writeUnsynced(copyPath, writeTo);
}

bool CopyFolder::writeSynced(const QString &copyPath,
                             const std::function<bool(QIODevice &)> &writeTo)
{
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

bool CopyFolder::writeUnsynced(const QString &copyPath,
                               const std::function<bool(QIODevice &)> &writeTo) const
{
    // Named like a copy, so that one left by a crash is trimmed in time.
    QTemporaryFile file(m_folder + QStringLiteral("/XXXXXX.part") + m_suffix);
    if (!file.open() || !writeTo(file))
        return false;
    file.close();
    // As any file the program writes, not private as a temporary file.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    // Replaces a copy another writer put there meanwhile, in one step.
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(copyPath).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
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
