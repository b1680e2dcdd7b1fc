#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <functional>

class ConsoleStage;
class DrawController;
class DrawStore;
class OperatorConsole;
class QScreen;
class QWidget;

// The stage's operator console and where it goes: on the operator's own screen when there is
// one beside the stage's, else docked in a column of the stage's screen, with the stage (its
// window frame too) kept out of that column. The windows the operator opens go over it.
class ConsoleDock : public QObject {
    Q_OBJECT

public:
    ConsoleDock(QWidget &stage, ConsoleStage &commands, DrawController &controller,
                DrawStore &store);

    // Null while the console is closed.
    OperatorConsole *console() const;
    bool isDocked() const { return m_docked; }
    // Opens the console unless it is open; closed() tells when it goes.
    void open();
    // The screen of the operator's own beside the stage's; null when there is none.
    static QScreen *operatorScreen(QScreen *stageScreen);
    // Places the console for a stage on `stageScreen` and brings it to the front; `fitStage`
    // places the stage once the console has its place. Whether the console docked.
    bool arrange(QScreen *stageScreen, const std::function<void()> &fitStage);
    // Keeps the stage out of the console's column, the window manager's frame too.
    void keepStageBeside();
    // The stage moved: a frame the window manager added since is kept out of the column too.
    void stageMoved();
    // The console went: whether it had been docked.
    bool undock() { return std::exchange(m_docked, false); }
    // Over the console while it shows, else over the stage.
    QWidget *dialogParent() const;
    // Moves a window over the console while it shows: not in front of the audience.
    void placeForOperator(QWidget *window) const;

Q_SIGNALS:
    void closed();

private:
    QWidget &m_stage;
    ConsoleStage &m_commands;
    DrawController &m_controller;
    DrawStore &m_store;
    QPointer<OperatorConsole> m_console;
    bool m_docked = false; // the console shares the stage's screen, beside it
    QMargins m_stageFrame; // the window manager's frame when the stage was last fitted
};
