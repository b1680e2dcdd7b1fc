#pragma once

#include <QString>
#include <functional>

class QMenu;
class QScreen;
class Settings;

// The stage's screen as the operator chose it (kept in prize.ini, empty for "Automatic"),
// among the screens connected now: read again each time, since the options and the menus
// change it.
class StageScreens {
public:
    explicit StageScreens(Settings &settings) : m_settings(settings) {}

    // The screen the stage goes to: the saved choice, "Automatic" or the primary one as a
    // fallback.
    QScreen *chosen() const;
    // The choices as menu items: the one saved is checked, one not connected is said so; an
    // item calls `choose` with its screen's name.
    void fillMenu(QMenu *menu, const std::function<void(const QString &)> &choose) const;
    // What the operator should know about the saved screen: empty while it is connected.
    QString notice() const;

private:
    Settings &m_settings;
};
