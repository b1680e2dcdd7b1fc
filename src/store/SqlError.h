#pragma once

#include <QString>
#include <QStringList>

// A statement the database refused: the engine's message and the statement as the operator
// sees it (bound values shown quoted in place of their placeholders).
struct SqlError {
    QString engineText;
    QString statement;

    // What the run query helper yields and shows first; the statement is its second box.
    QString queryResult() const { return engineText + QStringLiteral("\r\n错误"); }
    // What the run statement helper yields and shows, in one box.
    QString statementResult() const
    {
        return engineText + QStringLiteral("\r\n错误\r\n") + statement;
    }
    // The message boxes of each reporting style, in order.
    QStringList runQueryBoxes() const { return {queryResult(), statement}; }
    QStringList runStatementBoxes() const { return {statementResult()}; }
    QStringList directBoxes() const { return {engineText}; }
};
