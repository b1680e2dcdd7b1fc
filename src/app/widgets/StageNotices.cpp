#include "app/widgets/StageNotices.h"

#include "app/widgets/ConsoleDock.h"
#include "app/widgets/OperatorConsole.h"
#include "stage/StageLog.h"
#include "stage/widgets/StageToolbar.h"

StageNotices::StageNotices(StageLog &log, StageToolbar &toolbar, ConsoleDock &dock, QObject *parent)
    : QObject(parent), m_log(log), m_toolbar(toolbar), m_dock(dock)
{
}

void StageNotices::notice(const QString &text)
{
    if (m_log.append(text))
        say(text);
}

void StageNotices::answer(const QString &text)
{
    m_log.append(text);
    say(text);
}

void StageNotices::say(const QString &text)
{
    m_toolbar.showNotice(text);
    if (OperatorConsole *console = m_dock.console())
        console->showStatus(text);
}
