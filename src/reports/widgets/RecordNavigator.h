#pragma once

#include <QWidget>

class QAbstractItemView;
class QToolButton;

// First, prior, next and last buttons that move a grid's current row.
class RecordNavigator : public QWidget {
    Q_OBJECT

public:
    explicit RecordNavigator(QAbstractItemView *grid, QWidget *parent = nullptr);

    void first();
    void prior();
    void next();
    void last();

    // Re-reads the grid's position (after its rows changed).
    void refresh();

private:
    void moveTo(int row);

    QAbstractItemView *m_grid = nullptr;
    QToolButton *m_first = nullptr;
    QToolButton *m_prior = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_last = nullptr;
};
