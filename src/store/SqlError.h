#pragma once

#include <QString>

// A statement that failed: why (the engine's message, or the store's own when it refused the
// statement before the engine saw it) and the statement as the operator sees it (bound values
// shown quoted in place of their placeholders). The windows' texts for it are built above the
// store (StoreMessages).
struct SqlError {
    QString reason;
    QString statement;
};
