#include "base/ScreenChooser.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

QList<ScreenChooser::Screen> ScreenChooser::connectedScreens()
{
    QList<Screen> screens;
    const QScreen *primary = QGuiApplication::primaryScreen();
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append({screen->name(), screen->geometry(), screen == primary});
    return screens;
}

int ScreenChooser::choose(const QList<Screen> &screens, const QString &savedName)
{
    int primary = -1;
    int largestOther = -1;
    qint64 largestArea = -1;
    for (int i = 0; i < screens.size(); ++i) {
        const Screen &screen = screens.at(i);
        if (!savedName.isEmpty() && screen.name == savedName)
            return i;
        if (screen.primary) {
            if (primary < 0)
                primary = i;
            continue;
        }
        const qint64 area = qint64(screen.geometry.width()) * screen.geometry.height();
        if (area > largestArea) {
            largestArea = area;
            largestOther = i;
        }
    }
    // Some platforms flag no screen as primary: the first one stands in for it.
    if (primary < 0 && !screens.isEmpty())
        primary = 0;
    if (savedName.isEmpty() && largestOther >= 0 && largestOther != primary)
        return largestOther;
    return primary;
}

QStringList ScreenChooser::captions(const QList<Screen> &screens)
{
    QStringList list{automaticCaption()};
    for (const Screen &screen : screens)
        list.append(caption(screen));
    return list;
}

QString ScreenChooser::caption(const Screen &screen)
{
    return QCoreApplication::translate("ScreenChooser", "%1 (%2 × %3)")
        .arg(screen.name)
        .arg(screen.geometry.width())
        .arg(screen.geometry.height());
}

QString ScreenChooser::automaticCaption()
{
    return QCoreApplication::translate("ScreenChooser", "Automatic");
}
