#pragma once

#include "context/CliCommand.h"

#include <QCoreApplication>

// The draw command: one draw of a level without a window, through the stage's own draw cycle
// (start, one pick, stop), for events run without a stage and for scripted checks.
class DrawCommands {
    Q_DECLARE_TR_FUNCTIONS(DrawCommands)

public:
    static QList<CliCommand> all();
};
