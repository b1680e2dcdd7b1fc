#pragma once

#include <QToolBar>
#include <array>
#include <functional>

class QAbstractItemView;

// The toolbar over a grid: the steps a grid needs, each a button with its hint. The four moves
// (first, prior, next, last) move the grid's current row here; the others run what the grid's
// owner hands in, since only it knows how its rows are stored.
class GridToolbar : public QToolBar {
    Q_OBJECT

public:
    enum class Step { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    // Symbols as captions (the option windows' grids), or the style's media icons (the lists).
    enum class Look { Symbols, Icons };

    GridToolbar(QAbstractItemView *grid, Look look, QWidget *parent = nullptr);

    // Adds the step's button, its action and button both named `name`. A move needs no `run`.
    QAction *addStep(Step step, const QString &name, const QString &hint,
                     std::function<void()> run = {});
    // The step's action; nullptr when it was not added.
    QAction *action(Step step) const { return m_actions.at(std::size_t(step)); }

    void first();
    void prior();
    void next();
    void last();

    // From now on a move that leads nowhere (first on the first row, next on the last, any on
    // an empty grid) is disabled; updateMoves() re-reads the grid's position.
    void disableDeadMoves();
    void updateMoves();

private:
    void runMove(Step step);
    void moveTo(int row);
    int firstShownColumn() const;

    QAbstractItemView *m_grid;
    Look m_look;
    std::array<QAction *, std::size_t(Step::Refresh) + 1> m_actions{};
    bool m_disablesDeadMoves = false;
};
