#pragma once

#include "base/Message.h"
#include "store/QueryTable.h"

#include <QMetaType>
#include <QString>
#include <optional>

// The inputs of one template report run.
struct ReportRequest {
    QString sqlText;
    QString templatePath;
    QString templateSheet;
    QString outputPath;
    QString outputSheet;
    QString headerParamText;
    QString footerParamText;
    bool printReport = false;
    bool replaceFile = false; // otherwise an existing output gets the report below its rows
    bool mergeCells = false;
    bool protectSheet = false;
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
