#pragma once

#include "context/CliCommand.h"

// Report exports without a window.
class ExportCommands {
public:
    static QList<CliCommand> all();
};
