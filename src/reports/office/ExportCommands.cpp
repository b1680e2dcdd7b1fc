/*
 * Provides the command-line export-winners command. parse turns the argument list into a file, a
 * template, a sheet and a voided flag. exportWinners builds the photo report request from those,
 * queries the store and hands both to ReportRunner, printing the runner's messages on err. It
 * returns 2 on a usage error, 1 when nothing was written and 0 on success. all() registers this
 * one command.
 */
#include "reports/office/ExportCommands.h"

#include "context/AppContext.h"
#include "reports/PhotoReport.h"
#include "reports/ReportSource.h"
#include "reports/office/ReportRunner.h"

#include <QFileInfo>
#include <QTextStream>

namespace {
// Defaults: the sheet is Sheet1 and voided entries are left out; parse fills templatePath from the
// context.
struct ExportArguments {
    QString file;
    QString templatePath;
    QString sheet = QStringLiteral("Sheet1");
    bool withVoided = false;
};

std::optional<ExportArguments> parse(const QStringList &arguments, const AppContext &context)
{
    ExportArguments result;
    result.templatePath = PhotoReport::templatePath(context);
    for (int index = 0; index < arguments.size(); ++index) {
        const QString &argument = arguments[index];
        // An option that needs a value but comes last does not take it, falls to the
        // unknown-option branch and fails the parse; for example, [out.xls, --sheet] yields
        // nullopt.
        const bool hasValue = index + 1 < arguments.size();
        if (argument == QLatin1String("--template") && hasValue)
            result.templatePath = arguments[++index];
        else if (argument == QLatin1String("--sheet") && hasValue)
            result.sheet = arguments[++index];
        else if (argument == QLatin1String("--voided"))
            result.withVoided = true;
        else if (argument.startsWith(QLatin1String("--")) || !result.file.isEmpty())
            return std::nullopt;
        else
            result.file = argument;
    }
    // A second positional argument or an unknown option has already returned; here only a missing
    // FILE is refused.
    if (result.file.isEmpty())
        return std::nullopt;
    return result;
}

int exportWinners(const QStringList &arguments, AppContext &context, QTextStream &out,
                  QTextStream &err)
{
    const std::optional<ExportArguments> parsed = parse(arguments, context);
    if (!parsed) {
        err << ExportCommands::tr("usage: morvestalinque export-winners FILE [--template T] "
                                  "[--sheet NAME] [--voided]")
            << '\n';
        return 2;
    }
    const QString file = QFileInfo(parsed->file).absoluteFilePath();
    const ReportRequest request =
        PhotoReport::request(file, parsed->templatePath, parsed->sheet, parsed->withVoided);
    const ReportQuery query = ReportSource::query(context.store(), request.sqlText);
    ReportRunner runner(context.folder());
    const ReportOutcome outcome = runner.run(request, query);
    for (const Message &message : outcome.messages)
        err << message.text << '\n';
    if (!outcome.written)
        return 1;
    // The number reported is the query's row count, not a count read back from the written file.
    out << ExportCommands::tr("Exported %1 winners to %2").arg(query.table.rows.size()).arg(file)
        << '\n';
    return 0;
}
} // namespace

QList<CliCommand> ExportCommands::all()
{
    return {CliCommand{QStringLiteral("export-winners"),
                       QStringLiteral("FILE [--template T] [--sheet NAME]"),
                       tr("write the photo winners report (replacing FILE)"), exportWinners}};
}
