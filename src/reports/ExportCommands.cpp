/*
 * Registers the export-winners command. Its arguments are parsed into ExportArguments, and the
 * mode then picks the path: text winners go to TextWinnersExport as a SYLK file, while photo
 * winners become a PhotoReport request whose statement is queried from the store and handed to
 * ReportRunner. Exit codes are 0 when written, 1 when nothing was written and 2 on bad usage.
 */
#include "reports/ExportCommands.h"

#include "context/AppContext.h"
#include "reports/PhotoReport.h"
#include "reports/ReportRunner.h"
#include "reports/ReportSource.h"
#include "reports/TextWinnersExport.h"

#include <QFileInfo>
#include <QTextStream>

namespace {
struct ExportArguments {
    QString file;
    DrawMode mode = DrawMode::Photo;
    QString templatePath;
    bool templateGiven = false; // --template or --sheet: the photo report's own options
    QString sheet = QStringLiteral("Sheet1");
    bool withVoided = false;
};

// Options may come before or after FILE. Returns nullopt for an unknown option, an unknown --mode
// value, a second bare argument or no FILE at all.
std::optional<ExportArguments> parse(const QStringList &arguments, AppContext &context)
{
    ExportArguments result;
    // Without --mode the draw mode of the configuration decides, as for the winners command.
    result.mode = context.settings().readStageSettings().mode;
    result.templatePath = PhotoReport::templatePath(context);
    for (int index = 0; index < arguments.size(); ++index) {
        const QString &argument = arguments[index];
        // Guards each ++index read. For example, a trailing --sheet with nothing after it falls to
        // the "--" branch and fails the parse.
        const bool hasValue = index + 1 < arguments.size();
        if (argument == QLatin1String("--template") && hasValue) {
            result.templatePath = arguments[++index];
            // Recorded so that text mode can refuse photo-only options even when they repeat the
            // defaults.
            result.templateGiven = true;
        } else if (argument == QLatin1String("--sheet") && hasValue) {
            result.sheet = arguments[++index];
            result.templateGiven = true;
        } else if (argument == QLatin1String("--mode") && hasValue) {
            const QString &mode = arguments[++index];
            if (mode == QLatin1String("photo"))
                result.mode = DrawMode::Photo;
            else if (mode == QLatin1String("text"))
                result.mode = DrawMode::Text;
            else
                return std::nullopt;
        } else if (argument == QLatin1String("--voided")) {
            result.withVoided = true;
        } else if (argument.startsWith(QLatin1String("--")) || !result.file.isEmpty()) {
            return std::nullopt;
        } else {
            result.file = argument;
        }
    }
    if (result.file.isEmpty())
        return std::nullopt;
    return result;
}

// The text winners as the text winners list exports them; no office is needed.
int exportTextWinners(const ExportArguments &arguments, AppContext &context, QTextStream &out,
                      QTextStream &err)
{
    // Uses the usage exit code 2, since the options themselves are wrong for this mode.
    if (arguments.templateGiven) {
        err << ExportCommands::tr("--template and --sheet are for the photo report; the text "
                                  "winners are written as a SYLK spreadsheet")
            << '\n';
        return 2;
    }
    // Made absolute so that the success message names the full path written.
    const QString file = QFileInfo(arguments.file).absoluteFilePath();
    const TextWinnersExport::Result result =
        TextWinnersExport::write(context.store(), file, arguments.withVoided);
    if (!result.written) {
        err << result.error << '\n';
        return 1;
    }
    out << ExportCommands::tr("Exported %1 text winners to %2").arg(result.winners).arg(file)
        << '\n';
    return 0;
}

int exportWinners(const QStringList &arguments, AppContext &context, QTextStream &out,
                  QTextStream &err)
{
    const std::optional<ExportArguments> parsed = parse(arguments, context);
    if (!parsed) {
        err << ExportCommands::tr("usage: morvestalinque export-winners FILE [--mode photo|text] "
                                  "[--template T] [--sheet NAME] [--voided]")
            << '\n';
        return 2;
    }
    if (parsed->mode == DrawMode::Text)
        return exportTextWinners(*parsed, context, out, err);
    const QString file = QFileInfo(parsed->file).absoluteFilePath();
    const ReportRequest request =
        PhotoReport::request(file, parsed->templatePath, parsed->sheet, parsed->withVoided);
    // The count printed on success is the number of rows this query returned.
    const ReportQuery query = ReportSource::query(context.store(), request.sqlText);
    ReportRunner runner(context.folder());
    const ReportOutcome outcome = runner.run(request, query);
    // Runner messages are printed whether or not the file was written.
    for (const Message &message : outcome.messages)
        err << message.text << '\n';
    if (!outcome.written)
        return 1;
    out << ExportCommands::tr("Exported %1 photo winners to %2")
               .arg(query.table.rows.size())
               .arg(file)
        << '\n';
    return 0;
}
} // namespace

QList<CliCommand> ExportCommands::all()
{
    return {CliCommand{
        QStringLiteral("export-winners"),
        QStringLiteral("FILE [--mode photo|text] [--template T] [--sheet NAME] [--voided]"),
        tr("write the winners to FILE, replacing it (the configured mode by default): photo "
           "winners as the report from the template T (md.xls) and its sheet NAME, text "
           "winners as a SYLK spreadsheet, with their employee ids and groups when a staff list "
           "gave them; --voided adds the voided winners"),
        exportWinners}};
}
