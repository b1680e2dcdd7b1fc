#include "reports/PhotoReport.h"

#include "context/AppContext.h"

QString PhotoReport::templatePath(const AppContext &context)
{
    return context.folder().filePath(QStringLiteral("md.xls"));
}

ReportRequest PhotoReport::request(const AppContext &context, const QString &outputPath,
                                   const QString &templatePath, const QString &sheet)
{
    ReportRequest request;
    request.connString = context.folder().databaseFile();
    request.sqlText = DrawStore::photoExportStatement();
    request.templatePath = templatePath;
    request.templateSheet = QStringLiteral("Sheet1");
    request.outputPath = outputPath;
    request.outputSheet = sheet;
    request.printReport = 0;
    request.replaceFile = 1;
    request.mergeCells = 0;
    request.protectSheet = 0;
    return request;
}

ReportRequest PhotoReport::request(AppContext &context, const QString &outputPath)
{
    return request(context, outputPath, templatePath(context), QStringLiteral("Sheet1"));
}
