#pragma once

#include "base/Message.h"
#include "store/QueryTable.h"

#include <QMetaType>
#include <QString>
#include <optional>

// The inputs of one template report run. Only the value 1 switches an integer option on.
struct ReportRequest {
    QString connString; // the database the query ran on (for the operator's eyes only)
    QString sqlText;
    QString templatePath;
    QString templateSheet;
    QString outputPath;
    QString outputSheet;
    QString headerParamText;
    QString footerParamText;
    int printReport = 0;
    int replaceFile = 0;
    int mergeCells = 0;
    int protectSheet = 0;
};

// The report query's outcome, taken on the database's own thread before the office work starts
// and consulted by the run where the query's step comes.
struct ReportQuery {
    bool connected = false;
    std::optional<QString> error; // the database's text when the statement failed
    QueryTable table;
};

// How a run ended: whether the report was written, and what the operator is told, in order.
struct ReportOutcome {
    bool written = false;
    Messages messages;
};

Q_DECLARE_METATYPE(ReportOutcome)
