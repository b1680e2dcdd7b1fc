#include "office/FileInUse.h"

#include "office/OfficeLockFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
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
    const QString lock = officeLockFile(path);
    if (QFileInfo::exists(lock)) {
        if (!OfficeLockFile::isStale(lock))
            return true;
        // Left by an office that was killed: the office would refuse the file while it stands.
        QFile::remove(lock);
    }
    const QByteArray name = QFile::encodeName(info.absoluteFilePath());
    int fd = ::open(name.constData(), O_RDWR);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = ::open(name.constData(), O_RDONLY); // read-only is another problem, not a holder
    if (fd < 0)
        return true;
    const bool locked = hasRecordLock(fd) || hasFileLock(fd);
    ::close(fd);
    return locked;
}

QString FileInUse::officeLockFile(const QString &path)
{
    return OfficeLockFile::pathFor(path);
}
