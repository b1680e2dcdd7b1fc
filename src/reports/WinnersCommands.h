#pragma once

#include "context/CliCommand.h"

#include <QCoreApplication>

// The winners command: prints the winners of the photo or the text draw.
class WinnersCommands {
    Q_DECLARE_TR_FUNCTIONS(WinnersCommands)

public:
    static QList<CliCommand> all();
};
