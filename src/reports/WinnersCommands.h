#pragma once

#include "context/CliCommand.h"

// The winners command: prints the winners of the photo or the text draw.
class WinnersCommands {
public:
    static QList<CliCommand> all();
};
