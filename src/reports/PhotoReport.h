#pragma once

#include "reports/ReportRequest.h"

class AppContext;

// The photo winners report: the program's own template and query with their fixed options. The
// query gives the template the fields class, name and filename, and id, group and phone from a
// staff list (empty for a winner without them).
class PhotoReport {
public:
    static QString templatePath(const AppContext &context);
    // Replaces `outputPath` with the filled template sheet "Sheet1"; no printing, merging or
    // protection. Voided winners are left out unless `withVoided`.
    static ReportRequest request(const QString &outputPath, const QString &templatePath,
                                 const QString &sheet, bool withVoided = false);
    static ReportRequest request(AppContext &context, const QString &outputPath,
                                 bool withVoided = false);
};
