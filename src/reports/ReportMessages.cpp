/*
 * Builds the operator's texts for report runs, each looked up in the translation tables under the
 * "ReportMessages" context. Most functions return a fixed sentence. The rest insert a path,
 * folder, limit or office text, either through %1/%2 placeholders or by joining separately
 * translated pieces around it.
 */
#include "reports/ReportMessages.h"

#include <QCoreApplication>

namespace {
// A free helper stands in for tr because ReportMessages is not a QObject; keeping the context
// fixed lets every message share one translation context.
QString tr(const char *text)
{
    return QCoreApplication::translate("ReportMessages", text);
}
} // namespace

QString ReportMessages::noOffice()
{
    return tr("Unable to create excel file, please check if Excel is installed!");
}

QString ReportMessages::templateMissing()
{
    return tr("Template file does not exist!");
}

QString ReportMessages::templateUnreadable(const QString &templatePath)
{
    // The path is joined between two pieces that are translated separately, so translators see two
    // entries with no placeholder.
    return tr("Open the template file:") + templatePath + tr(" error!");
}

QString ReportMessages::sheetNameMissing()
{
    return tr("The name of the output worksheet is not defined! Unable to generate Excel Report");
}

QString ReportMessages::outputInUse(const QString &outputPath)
{
    return tr("The output file:") + outputPath +
           tr("It has been turned on. Please close and run again.");
}

QString ReportMessages::outputFolderMissing(const QString &outputPath, const QString &folder)
{
    // The two-argument arg fills %1 and %2 in a single pass, so a path that itself contains "%2"
    // is left as written.
    return tr("The report cannot be saved as %1: the folder %2 does not exist.")
        .arg(outputPath, folder);
}

QString ReportMessages::outputFolderReadOnly(const QString &outputPath, const QString &folder)
{
    return tr("The report cannot be saved as %1: the folder %2 is read-only.")
        .arg(outputPath, folder);
}

QString ReportMessages::outputFileReadOnly(const QString &outputPath)
{
    return tr("The report cannot be saved as %1: the file is read-only.").arg(outputPath);
}

QString ReportMessages::outputNotSaved(const QString &outputPath, const QString &officeText)
{
    // officeText comes from the spreadsheet application and is inserted unchanged after the fixed
    // wording.
    return tr("The report cannot be saved as %1: the spreadsheet application reported: %2")
        .arg(outputPath, officeText);
}

QString ReportMessages::noDetailDefinition()
{
    return tr("There is no field definition found in the template file. Please check whether the "
              "template conforms to the production rules.");
}

QString ReportMessages::tooManyFields(int limit)
{
    // The limit is formatted as a plain decimal number.
    return tr("The template holds more than %1 field definitions. Please split the report "
              "template.")
        .arg(limit);
}

QString ReportMessages::noDatabase()
{
    return tr("Unable to connect to database!");
}

QString ReportMessages::fieldMissing(const QString &entry)
{
    // As with templateUnreadable, the template entry sits between two translated pieces rather
    // than in a placeholder.
    return tr("Field Definition in Report Template ") + entry +
           tr(" There is no query result. Please modify the report template or query "
              "statement.!");
}

QString ReportMessages::mergeRefusedFormulas()
{
    return tr("Because the template contains formulas, merging cells at this time will cause "
              "calculation errors, so the system forcibly shuts down the merging cell function.");
}

QString ReportMessages::mergeRefusedManyRows()
{
    return tr("Because the detail area in the template contains many rows, merging cells at this "
              "time will cause calculation errors, so the system forcibly shuts down the merging "
              "cell function.");
}

QString ReportMessages::progressCaption()
{
    return tr("Excel report generation progress");
}
