#pragma once

#include "context/CliCommand.h"

// The audit command: prints the draw journal, or verifies it against itself and the winners.
class AuditCommands {
public:
    static QList<CliCommand> all();
};
