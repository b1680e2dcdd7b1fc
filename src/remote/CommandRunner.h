#pragma once

#include <QString>
#include <QStringList>

// How one program run ended.
struct CommandResult {
    bool started = false; // false: the program could not be started at all
    int exitCode = -1;
    QString output;      // standard output
    QString errorOutput; // standard error, or why the program did not start or finish

    bool succeeded() const { return started && exitCode == 0; }
};

// Runs system programs for the firewall helper. A seam, so that tests never start pkexec.
class CommandRunner {
public:
    virtual ~CommandRunner() = default;

    // The absolute path of a system program, or empty when it is not installed.
    virtual QString locate(const QString &name) const = 0;
    // Runs the program with exactly these arguments (no shell) and waits for it.
    virtual CommandResult run(const QString &program, const QStringList &arguments) = 0;
};
