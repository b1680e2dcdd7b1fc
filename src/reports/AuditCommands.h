#pragma once

#include "context/CliCommand.h"

#include <QCoreApplication>

// The audit command: prints the draw journal, or verifies it against itself and the winners.
class AuditCommands {
    Q_DECLARE_TR_FUNCTIONS(AuditCommands)

public:
    static QList<CliCommand> all();
};
