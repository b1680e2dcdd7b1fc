/*
 * Runs the program without a window when arguments are given. run() answers --help, -h and
 * --version itself, then looks up the first argument among the CliCommand list given at
 * construction. It answers a help request for that command, and only then opens the draw database
 * through AppContext and hands the remaining arguments to the command. Normal output goes to out
 * and errors to err. Exit codes are 0 for help and version, 2 for no arguments or an unknown name,
 * and 1 when the database will not open; otherwise the command's own result is returned.
 */
#include "app/CommandLine.h"

#include "base/AppInfo.h"
#include "context/AppContext.h"

#include <QTextStream>

namespace {
bool isHelp(const QString &argument)
{
    // Exact, case-sensitive matches only, so "-H" or "--HELP" fall through to the command lookup
    // and are reported as unknown.
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

bool isVersion(const QString &argument)
{
    return argument == QLatin1String("--version");
}
} // namespace

CommandLine::CommandLine(QList<CliCommand> commands) : m_commands(std::move(commands))
{
}

bool CommandLine::wantsCommand(const QStringList &arguments) const
{
    // The window takes no arguments: anything on the command line is for the command line,
    // which also answers what it does not know, without a display.
    return !arguments.isEmpty();
}

int CommandLine::run(const QStringList &arguments, AppContext &context, QTextStream &out,
                     QTextStream &err) const
{
    // With no arguments the help text still goes to out, but the result is 2 rather than 0,
    // because nothing was asked for.
    if (arguments.isEmpty() || isHelp(arguments.first())) {
        out << helpText();
        return arguments.isEmpty() ? 2 : 0;
    }
    if (isVersion(arguments.first())) {
        out << AppInfo::applicationTitle() << ' ' << AppInfo::versionText() << '\n';
        return 0;
    }
    // An option that is not help or version, such as "-x", is looked up as a command name and ends
    // here as unknown.
    const CliCommand *command = find(arguments.first());
    if (command == nullptr) {
        err << tr("unknown command: %1").arg(arguments.first()) << "\n\n" << helpText();
        return 2;
    }
    const QStringList rest = arguments.mid(1);
    // Per-command help is answered before the database is opened, so it works even when the
    // database cannot be opened.
    if (!rest.isEmpty() && isHelp(rest.first())) {
        out << tr("usage: morvestalinque %1 %2").arg(command->name, command->usage) << '\n'
            << command->summary << '\n';
        return 0;
    }
    // The database is opened only for a real command. A failure prints the store's reason and
    // exits with 1 without running the command.
    const StoreStatus opened = context.openDatabase();
    if (!opened) {
        err << opened.error().reason << '\n';
        return 1;
    }
    // The command gets the arguments after its name; "reset -f" passes just "-f".
    return command->run(rest, context, out, err);
}

QString CommandLine::helpText() const
{
    QString text;
    QTextStream stream(&text);
    // Static text first, then one two-line entry per command in the order the list was given.
    stream << AppInfo::applicationTitle() << ' ' << AppInfo::versionText() << "\n\n"
           << tr("usage: morvestalinque               start the program\n"
                 "       morvestalinque COMMAND ...   prepare or read out the draw without a "
                 "window\n"
                 "       morvestalinque --help        show this text\n"
                 "       morvestalinque --version     show the version\n\n"
                 "commands:\n");
    for (const CliCommand &command : m_commands)
        stream << "  " << command.name << ' ' << command.usage << "\n      " << command.summary
               << '\n';
    stream << '\n' << tr("Every command acts on the draw database beside the program.") << '\n';
    return text;
}

// Returns the first command whose name matches exactly. The pointer refers into m_commands and
// stays valid only while that list is unchanged.
const CliCommand *CommandLine::find(const QString &name) const
{
    for (const CliCommand &command : m_commands) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}
