#pragma once

#include "context/CliCommand.h"

#include <QCoreApplication>

// Report exports without a window.
class ExportCommands {
    Q_DECLARE_TR_FUNCTIONS(ExportCommands)

public:
    static QList<CliCommand> all();
};
