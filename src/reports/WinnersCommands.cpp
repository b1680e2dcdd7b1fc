/*
 * Registers the winners command. printWinners parses the arguments, picks the draw mode and writes
 * WinnersListing's lines to `out`, one per line. It returns 0 on success, 2 for bad arguments or
 * an unknown mode, and 1 when the store cannot be read.
 */
#include "reports/WinnersCommands.h"

#include "context/AppContext.h"
#include "reports/WinnersListing.h"

#include <QTextStream>

namespace {

int printWinners(const QStringList &arguments, AppContext &context, QTextStream &out,
                 QTextStream &err)
{
    // Without --mode the draw mode of the configuration decides, as the stage's button does.
    DrawMode mode = context.settings().readStageSettings().mode;
    QStringList rest = arguments;
    // "--voided" may appear anywhere and more than once; it is removed first so the mode parsing
    // sees only what is left.
    const bool withVoided = rest.removeAll(QStringLiteral("--voided")) > 0;
    QString modeText;
    // After that, only "--mode X" as two arguments or "--mode=X" as one is accepted; any other
    // leftover argument prints the usage.
    if (rest.size() == 2 && rest.at(0) == QLatin1String("--mode")) {
        modeText = rest.at(1);
    } else if (rest.size() == 1 && rest.at(0).startsWith(QLatin1String("--mode="))) {
        // 7 is the length of "--mode="; a bare "--mode=" leaves modeText empty, so the configured
        // mode stays.
        modeText = rest.at(0).mid(7);
    } else if (!rest.isEmpty()) {
        err << WinnersCommands::tr("usage: morvestalinque winners [--mode photo|text] [--voided]")
            << '\n';
        return 2;
    }
    if (modeText == QLatin1String("photo")) {
        mode = DrawMode::Photo;
    } else if (modeText == QLatin1String("text")) {
        mode = DrawMode::Text;
    } else if (!modeText.isEmpty()) {
        err << WinnersCommands::tr("unknown mode %1: use photo or text").arg(modeText) << '\n';
        return 2;
    }

    auto lines = mode == DrawMode::Photo ? WinnersListing::photoLines(context.store(), withVoided)
                                         : WinnersListing::textLines(context.store(), withVoided);
    if (!lines) {
        err << lines.error().reason << '\n';
        return 1;
    }
    for (const QString &line : lines.value())
        out << line << '\n';
    out.flush();
    return 0;
}

} // namespace

QList<CliCommand> WinnersCommands::all()
{
    return {CliCommand{
        QStringLiteral("winners"), QStringLiteral("[--mode photo|text] [--voided]"),
        tr("print the winners, one per line: award level, name or text, file (photos only), "
           "employee id, group (tab-separated, empty where a winner has none, ordered by award "
           "level; the configured mode by default); --voided adds the voided winners, marked "
           "\"voided\" at the end"),
        printWinners}};
}
