#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QScreen;

// Which connected screen shows the stage. The choice is kept by the screen's name; an empty
// name means "Automatic": the largest screen that is not the primary one (the projector beside
// the laptop), else the primary one. A named screen that is not connected falls back to the
// primary one.
class ScreenChooser {
public:
    struct Screen {
        QString name;
        QRect geometry;
        bool primary = false;
    };

    // One entry of the choice lists (the options, the stage's and the console's menus).
    struct Choice {
        QString name; // empty for "Automatic"
        QString caption;
        bool connected = true; // false: the saved screen, unplugged now
    };

    // The screens the application knows now, the primary one flagged.
    static QList<Screen> connectedScreens();

    // The index into `screens` of the screen for the saved choice; -1 when there is none.
    static int choose(const QList<Screen> &screens, const QString &savedName);
    // The index of the screen the operator works on while the stage is on screens[stageIndex]:
    // the primary one when the stage is on another. -1 when the stage is on the primary one:
    // then no other screen is known to be the operator's, it may well be the audience's.
    static int operatorScreen(const QList<Screen> &screens, int stageIndex);

    // "Automatic" first, then each screen by name and resolution, then a saved screen that is
    // not connected, said so.
    static QList<Choice> choices(const QList<Screen> &screens, const QString &savedName);
    // Said while the saved screen is not connected: which screen the stage is on instead.
    // Empty while the saved screen is connected (or "Automatic" is saved).
    static QString missingNotice(const QList<Screen> &screens, const QString &savedName);
    static QString caption(const Screen &screen);
    static QString automaticCaption();

private:
    static int primaryIndex(const QList<Screen> &screens);
    static bool isConnected(const QList<Screen> &screens, const QString &name);
};
