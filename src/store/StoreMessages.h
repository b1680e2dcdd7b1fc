#pragma once

#include "app/Message.h"
#include "store/SqlError.h"

// The message boxes a failed statement shows, by how it was run: through the run query helper
// (the error, then the statement), through the run statement helper (one box with both), or
// directly (the engine's message alone).
class StoreMessages {
public:
    static Messages runQuery(const SqlError &error);
    static Messages runStatement(const SqlError &error);
    static Messages direct(const SqlError &error);
};
