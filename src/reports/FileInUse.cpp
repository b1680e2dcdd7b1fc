#include "reports/FileInUse.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// Another process's record lock on any part of the file.
bool hasRecordLock(int fd)
{
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;
    return fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// Another open file description's whole-file lock (also one taken in this process).
bool hasFileLock(int fd)
{
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
        return true;
    flock(fd, LOCK_UN);
    return false;
}
} // namespace

bool FileInUse::check(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    if (QFileInfo::exists(officeLockFile(path)))
        return true;
    const int fd = ::open(QFile::encodeName(info.absoluteFilePath()).constData(), O_RDWR);
    if (fd < 0)
        return true;
    const bool locked = hasRecordLock(fd) || hasFileLock(fd);
    ::close(fd);
    return locked;
}

QString FileInUse::officeLockFile(const QString &path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + QLatin1Char('#');
}
