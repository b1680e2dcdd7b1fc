#include "remote/Firewall.h"

#include "remote/CommandRunner.h"
#include "remote/PairingCode.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <utility>

Firewall::Firewall(CommandRunner &runner, QString ufwConfigFile)
    : m_runner(runner), m_ufwConfigFile(std::move(ufwConfigFile))
{
}

#ifndef Q_OS_WIN

namespace {
QString failureText(const CommandResult &result)
{
    if (!result.errorOutput.isEmpty())
        return result.errorOutput;
    if (!result.output.trimmed().isEmpty())
        return result.output.trimmed();
    return QCoreApplication::translate("Firewall", "The firewall command ended with exit code %1.")
        .arg(result.exitCode);
}
} // namespace

Message Firewall::addException(int port)
{
    const QString caption = tr("Firewall Setting");
    // Only a checked number goes into the commands' arguments.
    if (!PairingCode::isValidPort(port))
        return Message::error(tr("The UDP port number must between 49152-65535! Please input the "
                                 "port number again!"),
                              tr("Udp Port Error"));
    const QString portRule = QString::number(port) + QStringLiteral("/udp");

    // Each command is a program and its arguments for pkexec; fixed but for the port.
    QList<QStringList> commands;
    const QString ufw = m_runner.locate(QStringLiteral("ufw"));
    if (!ufw.isEmpty() && ufwActive(ufw))
        commands.append({ufw, QStringLiteral("allow"), portRule, QStringLiteral("comment"),
                         QStringLiteral("Morvestalinque")});
    const QString firewallCmd = m_runner.locate(QStringLiteral("firewall-cmd"));
    if (!firewallCmd.isEmpty() && firewalldRunning(firewallCmd)) {
        // The runtime rule works at once and the permanent one survives a restart. A reload
        // instead would also throw away runtime rules that others have added.
        commands.append({firewallCmd, QStringLiteral("--add-port=") + portRule});
        commands.append(
            {firewallCmd, QStringLiteral("--permanent"), QStringLiteral("--add-port=") + portRule});
    }
    if (commands.isEmpty())
        return Message::information(tr("No firewall is active on this computer (neither ufw nor "
                                       "firewalld is running), so nothing needs to be done."),
                                    caption);

    const QString pkexec = m_runner.locate(QStringLiteral("pkexec"));
    if (pkexec.isEmpty())
        return Message::error(tr("The firewall cannot be changed: pkexec, which asks for the "
                                 "administrator's permission, is not installed."));
    for (const QStringList &command : std::as_const(commands)) {
        const CommandResult result = m_runner.run(pkexec, command);
        if (!result.succeeded())
            return Message::error(failureText(result));
    }
    return Message::information(
        tr("A firewall has been set up to allow through! For some reasons, this setting may not "
           "work, in this case you need to set up the firewall yourself, the simple way is to "
           "turn off the firewall."),
        caption);
}

bool Firewall::ufwActive(const QString &ufw)
{
    const CommandResult status = m_runner.run(ufw, {QStringLiteral("status")});
    if (status.succeeded())
        return status.output.contains(QLatin1String("Status: active"));
    // Without root ufw will not say; its switch sits in a file that everyone may read.
    QFile config(m_ufwConfigFile);
    if (!config.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!config.atEnd()) {
        QString line = QString::fromUtf8(config.readLine()).trimmed();
        line.remove(QLatin1Char('"'));
        line.remove(QLatin1Char(' '));
        if (line.compare(QLatin1String("ENABLED=yes"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool Firewall::firewalldRunning(const QString &firewallCmd)
{
    const CommandResult state = m_runner.run(firewallCmd, {QStringLiteral("--state")});
    return state.succeeded() && state.output.trimmed() == QLatin1String("running");
}

#endif
