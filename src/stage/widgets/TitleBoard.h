#pragma once

#include "base/Settings.h"

#include <QObject>
#include <QSize>
#include <array>

class Prompter;
class StageTitle;
class QWidget;

// The stage's three titles: they load from the settings, hide while the candidates scroll, and
// every edit the operator makes on the stage (drag, font, text, hide, show) is written at once.
class TitleBoard : public QObject {
    Q_OBJECT

public:
    TitleBoard(QWidget *stagePanel, Settings &settings, Prompter &prompter);

    StageTitle *title(TitleId id) const { return m_titles[int(id)]; }

    // Applies one title's settings on a visible stage of the given size.
    void apply(TitleId id, const StageTitleSettings &settings, const QSize &stage);
    // The stage changed size: titles placed automatically are placed again, every title is
    // kept inside the stage.
    void fitInto(const QSize &stage);
    void hideAll();
    // Shows each title whose setting says so (a missing setting hides it).
    void restoreVisibility();
    // The stage menu's "Show ..." items.
    void show(TitleId id);

private:
    void connectTitle(StageTitle *title);
    void place(StageTitle *title, const QSize &stage);
    void savePosition(StageTitle *title);
    void changeFont(StageTitle *title);
    void changeContent(StageTitle *title);
    void hide(StageTitle *title);
    void reportWrite(bool written, const QString &error);

    QWidget *m_panel;
    Settings &m_settings;
    Prompter &m_prompter;
    std::array<StageTitle *, 3> m_titles{};
    std::array<bool, 3> m_automatic{}; // placed by the stage, not by the operator
};
