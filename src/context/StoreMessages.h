#pragma once

#include "base/Message.h"
#include "store/SqlError.h"

#include <QCoreApplication>

// The message boxes a failed statement shows, by how it was run: through the run query helper
// (the error, then the statement), through the run statement helper (one box with both), or
// directly (the engine's message alone). The store only reports the error; its texts are built
// here, for the windows that show them.
class StoreMessages {
    Q_DECLARE_TR_FUNCTIONS(StoreMessages)

public:
    static Messages runQuery(const SqlError &error);
    static Messages runStatement(const SqlError &error);
    static Messages direct(const SqlError &error);

    // What the run query helper yields and shows first; the statement is its second box.
    static QString queryResult(const SqlError &error);
    // What the run statement helper yields and shows, in one box.
    static QString statementResult(const SqlError &error);
};
