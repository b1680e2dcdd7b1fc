#pragma once

#include "app/CommandLine.h"

// The winners command: prints the winners of the photo or the text draw.
class WinnersCommands {
public:
    static QList<CliCommand> all();
};
