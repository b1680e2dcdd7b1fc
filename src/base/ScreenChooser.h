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

    // The screens the application knows now, the primary one flagged.
    static QList<Screen> connectedScreens();

    // The index into `screens` of the screen for the saved choice; -1 when there is none.
    static int choose(const QList<Screen> &screens, const QString &savedName);
    // The choice list: "Automatic" first, then each screen by name and resolution.
    static QStringList captions(const QList<Screen> &screens);
    static QString caption(const Screen &screen);
    static QString automaticCaption();
};
