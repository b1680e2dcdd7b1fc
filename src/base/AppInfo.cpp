#include "base/AppInfo.h"

#include "BuildInfo.h"

#include <QDir>
#include <QStandardPaths>

QString AppInfo::applicationTitle()
{
    return QStringLiteral("Morvestalinque");
}

QString AppInfo::versionText()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(BuildInfo::versionMajor)
        .arg(BuildInfo::versionMinor)
        .arg(BuildInfo::versionPatch)
        .arg(BuildInfo::versionTweak);
}

QString AppInfo::desktopFolder()
{
    QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty() || !QDir(desktop).exists())
        desktop = QDir::homePath();
    return desktop;
}

QString AppInfo::makerWebAddress()
{
    return QStringLiteral("https://quendry.example.com/");
}
