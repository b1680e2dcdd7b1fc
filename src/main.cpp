#include "app/AppContext.h"
#include "app/AppInfo.h"
#include "app/ProgramFolder.h"
#include "app/widgets/AppIcon.h"
#include "app/widgets/FontFallback.h"
#include "app/widgets/QtPrompter.h"
#include "app/widgets/StartScreen.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The skins are drawn over Fusion, so the program looks the same on every desktop.
    QApplication::setStyle(QStringLiteral("Fusion"));
    FontFallback::install();
    QApplication::setApplicationName(AppInfo::applicationTitle());
    QApplication::setApplicationDisplayName(AppInfo::applicationTitle());
    QApplication::setApplicationVersion(AppInfo::versionText());
    QApplication::setWindowIcon(AppIcon::icon());

    AppContext context(ProgramFolder::ofExecutable());
    QtPrompter prompter;
    StartScreen startScreen(context, prompter);
    startScreen.show();
    startScreen.reportStartUp();
    return app.exec();
}
