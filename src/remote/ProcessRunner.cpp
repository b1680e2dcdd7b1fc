#include "remote/ProcessRunner.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace {
// Long enough for the operator to type the administrator's password into the polkit prompt.
constexpr int finishTimeoutMs = 5 * 60 * 1000;
} // namespace

QString ProcessRunner::locate(const QString &name) const
{
    // Only the system folders: the operator's PATH rarely holds sbin, and a program of the same
    // name earlier in it must not be the one that pkexec runs as root.
    static const QStringList systemFolders = {QStringLiteral("/usr/sbin"),
                                              QStringLiteral("/usr/bin"), QStringLiteral("/sbin"),
                                              QStringLiteral("/bin")};
    return QStandardPaths::findExecutable(name, systemFolders);
}

CommandResult ProcessRunner::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // The status lines are matched as text, so they must not come translated.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);

    CommandResult result;
    if (!process.waitForStarted()) {
        result.errorOutput = process.errorString();
        return result;
    }
    result.started = true;
    if (!process.waitForFinished(finishTimeoutMs)) {
        result.errorOutput = process.errorString();
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.errorOutput = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (process.exitStatus() == QProcess::CrashExit) {
        if (result.errorOutput.isEmpty())
            result.errorOutput = process.errorString();
        return result;
    }
    result.exitCode = process.exitCode();
    return result;
}
