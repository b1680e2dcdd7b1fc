#include "app/CommandLine.h"
#include "app/widgets/StartScreen.h"
#include "base/AppInfo.h"
#include "base/Language.h"
#include "base/ProgramFolder.h"
#include "base/widgets/AppIcon.h"
#include "base/widgets/FontFallback.h"
#include "base/widgets/QtPrompter.h"
#include "content/LevelCommands.h"
#include "content/PhotoCommands.h"
#include "content/StaffCommands.h"
#include "content/TextCommands.h"
#include "context/AppContext.h"
#include "remote/CheckinCommands.h"
#include "remote/RemoteCommands.h"
#include "reports/AuditCommands.h"
#include "reports/ExportCommands.h"
#include "reports/WinnersCommands.h"
#include "stage/DrawCommands.h"
#include "store/EligiblePool.h"

#include <QApplication>
#include <QTextStream>

namespace {
// The candidates of the mode's pool a level's rule lets win, as the draw counts them.
std::optional<qint64> eligibleCount(DrawStore &store, DrawMode mode,
                                    const AwardLevelStore::Level &level)
{
    const PoolKind pool = mode == DrawMode::Text ? PoolKind::Texts : PoolKind::Photos;
    AwardLevelStore::LevelSettings settings = level.settings;
    settings.ownLevel = level.name;
    const StoreResult<QList<qint64>> ids =
        EligiblePool::ids(store.database(), pool, EligiblePool::ruleOf(settings));
    return ids ? std::optional<qint64>(ids.value().size()) : std::nullopt;
}

// Every command the program ships; each area lists its own.
QList<CliCommand> programCommands()
{
    return PhotoCommands::all() + TextCommands::all() + StaffCommands::all() +
           LevelCommands::all(&eligibleCount) + DrawCommands::all() + WinnersCommands::all() +
           ExportCommands::all() + RemoteCommands::all() + CheckinCommands::all() +
           AuditCommands::all();
}

// The language chosen in prize.ini, for every text from here on. A missing translation leaves
// the program in English, which every text is written in.
void speakChosenLanguage(QCoreApplication &app, AppContext &context)
{
    Language::install(app, Language::locale(context.settings().language()));
}

// Commands run without a window (and without a display).
int runCommand(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(AppInfo::applicationTitle());
    QCoreApplication::setApplicationVersion(AppInfo::versionText());
    AppContext context(ProgramFolder::ofExecutable());
    speakChosenLanguage(app, context);
    // Made after the language is in place: the commands' summaries are translated texts.
    const CommandLine commandLine(programCommands());
    QTextStream out(stdout);
    QTextStream err(stderr);
    return commandLine.run(QCoreApplication::arguments().mid(1), context, out, err);
}

QStringList rawArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}
} // namespace

int main(int argc, char *argv[])
{
    if (CommandLine(programCommands()).wantsCommand(rawArguments(argc, argv)))
        return runCommand(argc, argv);

    QApplication app(argc, argv);
    // The skins are drawn over Fusion, so the program looks the same on every desktop.
    QApplication::setStyle(QStringLiteral("Fusion"));
    FontFallback::install();
    QApplication::setApplicationName(AppInfo::applicationTitle());
    // No display name: on X11 Qt would append it to every caption ("… — Morvestalinque"),
    // and the windows' captions are already the program's own.
    QApplication::setApplicationVersion(AppInfo::versionText());
    QApplication::setWindowIcon(AppIcon::icon());

    AppContext context(ProgramFolder::ofExecutable());
    speakChosenLanguage(app, context);
    QtPrompter prompter;
    StartScreen startScreen(context, prompter);
    startScreen.show();
    startScreen.reportStartUp();
    return app.exec();
}
