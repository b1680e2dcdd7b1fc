#pragma once

#include "content/StaffPhotoImport.h"
#include "content/StaffPhotoMatch.h"

#include <QCoreApplication>
#include <QStringList>

// The pictures' side of a staff list's check and summary in words, for the import window and the
// command line, beside ImportPlanText's lines. Long lists of rows and files are shortened.
class StaffPhotoMatchText {
    Q_DECLARE_TR_FUNCTIONS(StaffPhotoMatchText)

public:
    // How many files a line names before it stops with "…".
    static constexpr int filesNamed = 10;

    // One line per finding: "298 with a photo", "2 without a photo, not added (rows 5, 9)", …
    static QStringList checkLines(const StaffPhotoMatch &match);
    // After the write, under ImportPlanText's summary of Result::written: the rows left out for
    // want of a picture (the pictures' own errors are in Result::photos).
    static QStringList summaryLines(const StaffPhotoImport::Result &result);

private:
    static QString withoutPhotoLine(const QList<int> &rows);
    static QString fileList(const QStringList &files);
    static QString ambiguousLine(const StaffPhotoMatch::Ambiguous &ambiguous);
};
