/*
 * Builds the photo report's fixed request. The template is md.xls in the program folder and its
 * sheet Sheet1 is always read. The output sheet is named by the caller, and the file is replaced
 * with no printing, merging or protection.
 */
#include "reports/PhotoReport.h"

#include "context/AppContext.h"
#include "store/CandidateStore.h"

QString PhotoReport::templatePath(const AppContext &context)
{
    return context.folder().filePath(QStringLiteral("md.xls"));
}

ReportRequest PhotoReport::request(const QString &outputPath, const QString &templatePath,
                                   const QString &sheet, bool withVoided)
{
    ReportRequest request;
    request.sqlText = CandidateStore::photoReportStatement(withVoided);
    request.templatePath = templatePath;
    request.templateSheet = QStringLiteral("Sheet1");
    request.outputPath = outputPath;
    request.outputSheet = sheet;
    request.printReport = false;
    request.replaceFile = true;
    request.mergeCells = false;
    request.protectSheet = false;
    return request;
}

ReportRequest PhotoReport::request(AppContext &context, const QString &outputPath, bool withVoided)
{
    // This overload always names the output sheet Sheet1.
    return request(outputPath, templatePath(context), QStringLiteral("Sheet1"), withVoided);
}
