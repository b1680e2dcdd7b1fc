#pragma once

#include <QObject>
#include <QString>

class ConsoleDock;
class StageLog;
class StageToolbar;

// What the stage tells the operator beside the draw, never in a box: on the status line, on the
// console while it is open, and in the stage log.
class StageNotices : public QObject {
    Q_OBJECT

public:
    StageNotices(StageLog &log, StageToolbar &toolbar, ConsoleDock &dock,
                 QObject *parent = nullptr);

    // Something that went wrong during the show: said once, until something else was said.
    void notice(const QString &text);
    // A phone's or a page's answer: said each time, as each answers someone's press.
    void answer(const QString &text);

private:
    void say(const QString &text);

    StageLog &m_log;
    StageToolbar &m_toolbar;
    ConsoleDock &m_dock;
};
