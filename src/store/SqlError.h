#pragma once

#include <QString>

// A statement the database refused: the engine's message and the statement as the operator
// sees it (bound values shown quoted in place of their placeholders). The windows' texts for
// it are built above the store (StoreMessages).
struct SqlError {
    QString engineText;
    QString statement;
};
