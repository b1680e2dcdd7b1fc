#include "app/CommandLine.h"

#include "app/AppContext.h"
#include "app/AppInfo.h"

#include <QTextStream>

namespace {
bool isHelp(const QString &argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}
} // namespace

CommandLine::CommandLine(QList<CliCommand> commands) : m_commands(std::move(commands))
{
}

bool CommandLine::wantsCommand(const QStringList &arguments) const
{
    if (arguments.isEmpty())
        return false;
    return isHelp(arguments.first()) || find(arguments.first()) != nullptr;
}

int CommandLine::run(const QStringList &arguments, AppContext &context, QTextStream &out,
                     QTextStream &err) const
{
    const CliCommand *command = arguments.isEmpty() ? nullptr : find(arguments.first());
    if (command == nullptr) {
        out << helpText();
        return arguments.isEmpty() || !isHelp(arguments.first()) ? 2 : 0;
    }
    const QStringList rest = arguments.mid(1);
    if (!rest.isEmpty() && isHelp(rest.first())) {
        out << "usage: morvestalinque " << command->name << ' ' << command->usage << '\n'
            << command->summary << '\n';
        return 0;
    }
    const StoreStatus opened = context.openDatabase();
    if (!opened) {
        err << opened.error().engineText << '\n';
        return 1;
    }
    return command->run(rest, context, out, err);
}

QString CommandLine::helpText() const
{
    QString text;
    QTextStream stream(&text);
    stream
        << AppInfo::applicationTitle() << ' ' << AppInfo::versionText() << "\n\n"
        << "usage: morvestalinque               start the program\n"
        << "       morvestalinque COMMAND ...   prepare or read out the draw without a window\n\n"
        << "commands:\n";
    for (const CliCommand &command : m_commands)
        stream << "  " << command.name << ' ' << command.usage << "\n      " << command.summary
               << '\n';
    stream << "\nEvery command acts on the draw database beside the program.\n";
    return text;
}

const CliCommand *CommandLine::find(const QString &name) const
{
    for (const CliCommand &command : m_commands) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}
