#pragma once

#include "remote/CommandRunner.h"

// The real CommandRunner: QProcess with an argument list, programs taken only from the
// system's own program folders.
class ProcessRunner : public CommandRunner {
public:
    QString locate(const QString &name) const override;
    CommandResult run(const QString &program, const QStringList &arguments) override;
};
