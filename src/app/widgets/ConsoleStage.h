#pragma once

#include "stage/ConsoleModel.h"

#include <QString>
#include <optional>

class QKeyEvent;
class QMenu;
class QWidget;

// What the operator console asks of the stage it drives: the draw's inputs as the stage takes
// them (the button, its keys, the void), the commands that open the stage's windows or switch
// it, and what only the stage knows. The operator's choices the console reads and writes on the
// draw's own model; the stage tells the console of its notices and changes.
class ConsoleStage {
public:
    enum class Command {
        Winners,
        AuditSheet,
        Options,
        Initialization,
        Connect,
        Checkin,
        Help,
        About,
        FullScreen,
        LeaveFullScreen,
        ShowTitle,
        ShowSubtitle1,
        ShowSubtitle2,
    };

    virtual ~ConsoleStage() = default;

    // The draw button, exactly as a click on the stage presses it; whether the step happened.
    virtual bool pressDrawButton() = 0;
    // A key as the stage's key rules take it: whether it was one of them.
    virtual bool pressKey(QKeyEvent *event) = 0;
    // Voids a winner just revealed (`place`, or the one the operator picks); whether it did.
    virtual bool voidRevealed(std::optional<int> place) = 0;
    virtual void run(Command command) = 0;

    virtual bool isFullScreenMode() const = 0;
    // The screen choices as menu items.
    virtual void fillScreenMenu(QMenu *menu) = 0;
    // What the operator should know about the saved screen: empty while it is connected.
    virtual QString screenNotice() const = 0;
    virtual ConsoleModel::Pairing pairing() const = 0;
    // The stage as the audience sees it, for the console's picture.
    virtual QWidget *audienceView() const = 0;
    // Where a picture the settings name (a prize's) is on disk.
    virtual QString picturePath(const QString &configured) const = 0;

protected:
    ConsoleStage() = default;
    ConsoleStage(const ConsoleStage &) = default;
    ConsoleStage &operator=(const ConsoleStage &) = default;
};
