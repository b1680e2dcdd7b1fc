#pragma once

#include "content/ImportPlan.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// The check of a staff list in words, for the import window and the command line's dry run, and
// the summary once the list is in. Long lists of rows are shortened.
class ImportPlanText {
    Q_DECLARE_TR_FUNCTIONS(ImportPlanText)

public:
    // How many row numbers a line names before it stops with "…".
    static constexpr int rowsNamed = 10;

    // One line per finding that has rows: "300 to add", "8 repeated ids (rows 12, 40, …)".
    static QStringList checkLines(const ImportPlan &plan);
    // After the import: what was added, updated, skipped and why.
    static QStringList summaryLines(const ImportPlan &plan);

    // "12, 40, 41–45, …": ascending numbers, runs joined, at most `named` numbers or runs.
    static QString rowList(const QList<int> &rows, int named = rowsNamed);

private:
    static QString sharedNameLine(const ImportPlan::SharedName &shared);
    static QString skippedReasons(const ImportPlan &plan);
    static QList<int> rowNumbers(const QList<ImportPlan::Update> &updates);
};
