#include "base/ScreenChooser.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("ScreenChooser", text);
}
} // namespace

QList<ScreenChooser::Screen> ScreenChooser::connectedScreens()
{
    QList<Screen> screens;
    const QScreen *primary = QGuiApplication::primaryScreen();
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append({screen->name(), screen->geometry(), screen == primary});
    return screens;
}

int ScreenChooser::primaryIndex(const QList<Screen> &screens)
{
    for (int i = 0; i < screens.size(); ++i) {
        if (screens.at(i).primary)
            return i;
    }
    // Some platforms flag no screen as primary: the first one stands in for it.
    return screens.isEmpty() ? -1 : 0;
}

bool ScreenChooser::isConnected(const QList<Screen> &screens, const QString &name)
{
    for (const Screen &screen : screens) {
        if (screen.name == name)
            return true;
    }
    return false;
}

int ScreenChooser::choose(const QList<Screen> &screens, const QString &savedName)
{
    const int primary = primaryIndex(screens);
    int largestOther = -1;
    qint64 largestArea = -1;
    for (int i = 0; i < screens.size(); ++i) {
        const Screen &screen = screens.at(i);
        if (!savedName.isEmpty() && screen.name == savedName)
            return i;
        if (i == primary)
            continue;
        const qint64 area = qint64(screen.geometry.width()) * screen.geometry.height();
        if (area > largestArea) {
            largestArea = area;
            largestOther = i;
        }
    }
    if (savedName.isEmpty() && largestOther >= 0)
        return largestOther;
    return primary;
}

int ScreenChooser::operatorScreen(const QList<Screen> &screens, int stageIndex)
{
    const int primary = primaryIndex(screens);
    if (stageIndex < 0 || stageIndex >= screens.size() || stageIndex == primary)
        return -1;
    return primary;
}

QList<ScreenChooser::Choice> ScreenChooser::choices(const QList<Screen> &screens,
                                                    const QString &savedName)
{
    QList<Choice> list{{QString(), automaticCaption(), true}};
    for (const Screen &screen : screens)
        list.append({screen.name, caption(screen), true});
    // An unplugged screen keeps its place in the file until another is chosen.
    if (!savedName.isEmpty() && !isConnected(screens, savedName))
        list.append({savedName, tr("%1 (not connected)").arg(savedName), false});
    return list;
}

QString ScreenChooser::missingNotice(const QList<Screen> &screens, const QString &savedName)
{
    if (savedName.isEmpty() || isConnected(screens, savedName))
        return {};
    const int shown = choose(screens, savedName);
    if (shown < 0)
        return tr("The stage's screen %1 is not connected.").arg(savedName);
    return tr("The stage's screen %1 is not connected: the stage is on %2.")
        .arg(savedName, screens.at(shown).name);
}

QString ScreenChooser::caption(const Screen &screen)
{
    return tr("%1 (%2 × %3)")
        .arg(screen.name)
        .arg(screen.geometry.width())
        .arg(screen.geometry.height());
}

QString ScreenChooser::automaticCaption()
{
    return tr("Automatic");
}
