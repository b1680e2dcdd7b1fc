/*
 * Runs a program through setpriv as uid and gid 65534 with no supplementary groups.
 * unavailableReason first checks that the process is root and that setpriv is on PATH. grantAccess
 * widens permissions so that user can reach a path.
 */
#include "UnprivilegedRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace {
const QString unprivilegedId = QStringLiteral("65534"); // nobody / nogroup on Debian
}

QString UnprivilegedRun::unavailableReason()
{
    // Only the effective uid is checked; switching to another uid needs root.
    if (geteuid() != 0)
        return QStringLiteral("the tests do not run as root, so they cannot switch to nobody");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return QStringLiteral("setpriv is not installed");
    return {};
}

bool UnprivilegedRun::grantAccess(const QString &path, QFileDevice::Permissions extra)
{
    QFileInfo info(path);
    // Permissions are only added, never removed. A failure at any step returns false and keeps the
    // changes made so far.
    if (!QFile::setPermissions(path, QFile::permissions(path) | extra))
        return false;
    // The walk starts at the path's own folder and stops before the root folder, so / itself is
    // left unchanged. Each folder passed gains search permission for others, which lets the
    // unprivileged user traverse it.
    for (QDir folder = info.absoluteDir(); !folder.isRoot(); folder.cdUp()) {
        const QString name = folder.absolutePath();
        if (!QFile::setPermissions(name, QFile::permissions(name) | QFile::ExeOther))
            return false;
    }
    return true;
}

QProcess *UnprivilegedRun::run(const QString &program, const QStringList &arguments,
                               QObject *parent, int timeoutMs)
{
    auto *process = new QProcess(parent);
    // --reuid and --regid set the user and group ids, and --clear-groups drops root's
    // supplementary groups.
    QStringList wrapped{QStringLiteral("--reuid=") + unprivilegedId,
                        QStringLiteral("--regid=") + unprivilegedId,
                        QStringLiteral("--clear-groups"), program};
    wrapped.append(arguments);
    process->start(QStringLiteral("setpriv"), wrapped);
    // A timeout is not reported here, so the returned process may still be running. The process
    // belongs to parent, or to the caller when parent is null.
    process->waitForFinished(timeoutMs);
    return process;
}
