#pragma once

#include "context/CliCommand.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class AppContext;
class QTextStream;

// Picks the command named on the command line and runs it.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    explicit CommandLine(QList<CliCommand> commands);

    // Whether these arguments (without the program name) are for the command line rather than
    // for the window: any at all are, known or not.
    bool wantsCommand(const QStringList &arguments) const;
    // Runs what wantsCommand() accepted: --help, --version, or a command (opening the database
    // first). An unknown command or option prints "unknown command" and the usage text and
    // yields 2.
    int run(const QStringList &arguments, AppContext &context, QTextStream &out,
            QTextStream &err) const;
    QString helpText() const;

private:
    const CliCommand *find(const QString &name) const;

    QList<CliCommand> m_commands;
};
