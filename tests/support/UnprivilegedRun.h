#pragma once

#include <QFileDevice>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a program as the unprivileged user "nobody", so that tests can see what file permissions
// do to a non-root operator. Root ignores permissions; these tests skip where this is unavailable.
class UnprivilegedRun {
public:
    // Why the tests cannot run as nobody here, or empty when they can.
    static QString unavailableReason();

    // Lets nobody reach a path: every folder from the path up to / gets o+x, the path itself the
    // given permissions on top of what it has.
    static bool grantAccess(const QString &path, QFileDevice::Permissions extra);

    // Starts program as nobody with the given arguments and waits for it to end.
    static QProcess *run(const QString &program, const QStringList &arguments,
                         QObject *parent = nullptr, int timeoutMs = 120000);
};
