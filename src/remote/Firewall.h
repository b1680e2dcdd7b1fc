#pragma once

#include "base/Message.h"

#include <QCoreApplication>
#include <QString>

class CommandRunner;

// Lets the phone's datagrams in through this machine's firewall: a rule for the UDP port goes to
// ufw or firewalld (whichever is active) through pkexec, which asks for the administrator's
// permission.
class Firewall {
    Q_DECLARE_TR_FUNCTIONS(Firewall)

public:
    // ufwConfigFile holds ufw's on/off switch, read when `ufw status` needs root to answer.
    explicit Firewall(CommandRunner &runner, QString ufwConfigFile = defaultUfwConfigFile());

    // What to tell the operator: the confirmation, that no firewall needs a change, or the
    // system's error text.
    Message addException(int port);

    static QString defaultUfwConfigFile() { return QStringLiteral("/etc/ufw/ufw.conf"); }

private:
    bool ufwActive(const QString &ufw);
    bool firewalldRunning(const QString &firewallCmd);

    CommandRunner &m_runner;
    QString m_ufwConfigFile;
};
