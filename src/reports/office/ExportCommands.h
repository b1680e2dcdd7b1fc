#pragma once

#include "app/CommandLine.h"

// Report exports without a window.
class ExportCommands {
public:
    static QList<CliCommand> all();
};
