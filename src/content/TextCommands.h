#pragma once

#include "context/CliCommand.h"

#include <QCoreApplication>

// The text entry operations without a window: import-texts, generate-texts, empty-texts.
class TextCommands {
    Q_DECLARE_TR_FUNCTIONS(TextCommands)

public:
    static QList<CliCommand> all();
};
