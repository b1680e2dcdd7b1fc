#pragma once

#include "context/CliCommand.h"

#include <QCoreApplication>

// The staff list operations without a window: import-sheet (with the same check as the import
// window, and a dry run that writes nothing) and candidates (who can win, with their fields).
class StaffCommands {
    Q_DECLARE_TR_FUNCTIONS(StaffCommands)

public:
    static QList<CliCommand> all();
};
