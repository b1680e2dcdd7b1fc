/*
 * Turns a SqlError into message boxes. runQuery gives two plain boxes (the reason with "Error",
 * then the statement). runStatement gives one plain box holding all three. direct gives one error
 * box with the reason alone.
 */
#include "context/StoreMessages.h"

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
    return plainBoxes({queryResult(error), error.statement});
}

Messages StoreMessages::runStatement(const SqlError &error)
{
    return plainBoxes({statementResult(error)});
}

Messages StoreMessages::direct(const SqlError &error)
{
    return {Message::error(error.reason)};
}

QString StoreMessages::queryResult(const SqlError &error)
{
    return error.reason + QStringLiteral("\r\n") + tr("Error");
}

QString StoreMessages::statementResult(const SqlError &error)
{
    return error.reason + QStringLiteral("\r\n") + tr("Error") + QStringLiteral("\r\n") +
           error.statement;
}
