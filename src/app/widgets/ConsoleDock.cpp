#include "app/widgets/ConsoleDock.h"

#include "app/widgets/OperatorConsole.h"
#include "base/ScreenChooser.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

ConsoleDock::ConsoleDock(QWidget &stage, ConsoleStage &commands, DrawController &controller,
                         DrawStore &store)
    : QObject(&stage), m_stage(stage), m_commands(commands), m_controller(controller),
      m_store(store)
{
}

OperatorConsole *ConsoleDock::console() const
{
    return m_console;
}

void ConsoleDock::open()
{
    if (m_console)
        return;
    // A child window of the stage: the stage is modal, its own windows are not blocked.
    m_console = new OperatorConsole(m_commands, m_controller, m_store, &m_stage);
    // Told by the console going away: by then it still counts as there.
    connect(m_console, &QObject::destroyed, this, &ConsoleDock::closed);
}

QScreen *ConsoleDock::operatorScreen(QScreen *stageScreen)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const int index = ScreenChooser::operatorScreen(ScreenChooser::connectedScreens(),
                                                    int(screens.indexOf(stageScreen)));
    return index >= 0 && index < screens.size() ? screens.at(index) : nullptr;
}

bool ConsoleDock::arrange(QScreen *stageScreen, const std::function<void()> &fitStage)
{
    QScreen *own = operatorScreen(stageScreen);
    m_docked = own == nullptr;
    const auto place = [this, own, stageScreen] {
        if (own)
            m_console->showOn(own);
        else
            m_console->dockBeside(stageScreen);
    };
    place();
    fitStage();
    m_console->refresh();
    m_console->show();
    // Once more now that the window has its frame: docked, the frame too stays in its column.
    place();
    m_console->raise();
    m_console->activateWindow();
    return m_docked;
}

void ConsoleDock::keepStageBeside()
{
    const QScreen *target = m_stage.screen();
    if (!target)
        return;
    QWindow *handle = m_stage.windowHandle();
    m_stageFrame = handle ? handle->frameMargins() : QMargins();
    m_stage.setGeometry(
        OperatorConsole::stageArea(target->availableGeometry()).marginsRemoved(m_stageFrame));
}

void ConsoleDock::stageMoved()
{
    QWindow *handle = m_stage.windowHandle();
    if (m_docked && m_stage.isVisible() && handle && handle->frameMargins() != m_stageFrame)
        keepStageBeside();
}

QWidget *ConsoleDock::dialogParent() const
{
    if (m_console && m_console->isVisible())
        return m_console;
    return &m_stage;
}

void ConsoleDock::placeForOperator(QWidget *window) const
{
    if (m_console && m_console->isVisible())
        m_console->placeOver(window);
}
