/*
 * Turns a failed statement into message boxes. Run-query and run-statement errors become one plain
 * box per text. A direct failure becomes one error box with the engine text.
 */
#include "store/StoreMessages.h"

namespace {
Messages plainBoxes(const QStringList &texts)
{
    Messages messages;
    for (const QString &text : texts)
        messages.append(Message::plain(text));
    return messages;
}
} // namespace

Messages StoreMessages::runQuery(const SqlError &error)
{
    return plainBoxes(error.runQueryBoxes());
}

Messages StoreMessages::runStatement(const SqlError &error)
{
    return plainBoxes(error.runStatementBoxes());
}

Messages StoreMessages::direct(const SqlError &error)
{
    return {Message::error(error.engineText)};
}
