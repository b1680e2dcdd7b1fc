/*
 * Registers three command-line commands on text entries. Each handler checks its argument count
 * (generate-texts also parses FROM and TO), runs one TextEntries operation on the context's store,
 * and turns the Outcome into printed lines and an exit code: 2 for a usage error, 1 for a failed
 * operation or one that met problems, 0 for a clean success.
 */
#include "content/TextCommands.h"

#include "content/TextEntries.h"
#include "context/AppContext.h"

#include <QTextStream>
#include <cmath>
#include <optional>

namespace {

// A whole number as the number boxes take it: any fraction is dropped.
std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    // A plain integer is taken as it stands; anything else is read as a floating number.
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return whole;
    const double number = text.toDouble(&ok);
    // 9e15 is below 2^53, so every whole number up to it is held exactly by a double; infinities,
    // NaN and larger magnitudes give no number.
    if (!ok || !std::isfinite(number) || std::abs(number) > 9.0e15)
        return std::nullopt;
    // Truncation goes toward zero: "12.9" gives 12, "-3.7" gives -3.
    return qint64(std::trunc(number));
}

int usageError(QTextStream &err, const QString &text)
{
    err << text << '\n';
    // Exit code 2 marks a wrong command line, apart from 1 for an operation that failed.
    return 2;
}

// The problems met, the one-line summary, and the exit code.
int report(const TextEntries::Outcome &outcome, bool countAdded, QTextStream &out, QTextStream &err)
{
    // Problems are printed to err even on success, and a success that met problems still exits
    // with 1.
    for (const Message &problem : outcome.problems)
        err << problem.text << '\n';
    if (!outcome.ok) {
        err << outcome.message << '\n';
        return 1;
    }
    out << outcome.message;
    // empty-texts passes false, so its summary has no added counts.
    if (countAdded)
        out << ' ' << outcome.counts();
    out << '\n';
    return outcome.problems.isEmpty() ? 0 : 1;
}

int importTexts(const QStringList &arguments, AppContext &context, QTextStream &out,
                QTextStream &err)
{
    if (arguments.size() != 1)
        return usageError(err, TextCommands::tr("usage: import-texts FILE"));
    TextEntries entries(context.store());
    return report(entries.importTextFile(arguments.first()), true, out, err);
}

int generateTexts(const QStringList &arguments, AppContext &context, QTextStream &out,
                  QTextStream &err)
{
    if (arguments.size() != 3)
        return usageError(err, TextCommands::tr("usage: generate-texts PREFIX FROM TO"));
    // A fraction in FROM or TO is dropped rather than refused.
    const std::optional<qint64> from = wholeNumber(arguments.at(1));
    const std::optional<qint64> to = wholeNumber(arguments.at(2));
    if (!from || !to)
        return usageError(err, TextCommands::tr("FROM and TO must be numbers."));
    TextEntries entries(context.store());
    return report(entries.generateTexts(arguments.at(0), *from, *to), true, out, err);
}

int emptyTexts(const QStringList &arguments, AppContext &context, QTextStream &out,
               QTextStream &err)
{
    if (!arguments.isEmpty())
        return usageError(err, TextCommands::tr("usage: empty-texts"));
    TextEntries entries(context.store());
    return report(entries.emptyTexts(), false, out, err);
}

} // namespace

QList<CliCommand> TextCommands::all()
{
    // Each command holds its name, its argument synopsis, a translated description and the
    // handler.
    return {
        {QStringLiteral("import-texts"), QStringLiteral("FILE"),
         tr("add each line of the text file as a text entry, skipping texts already present"),
         importTexts},
        {QStringLiteral("generate-texts"), QStringLiteral("PREFIX FROM TO"),
         tr("add PREFIX followed by each number from FROM to TO (a span of at most 10000), "
            "skipping texts already present"),
         generateTexts},
        {QStringLiteral("empty-texts"), QString(),
         tr("delete every text entry, drawn winners included"), emptyTexts},
    };
}
