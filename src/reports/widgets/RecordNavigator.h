#pragma once

#include "base/widgets/GridToolbar.h"

// First, prior, next and last buttons that move a list's current row; a move that leads
// nowhere is disabled.
class RecordNavigator : public GridToolbar {
    Q_OBJECT

public:
    explicit RecordNavigator(QAbstractItemView *grid, QWidget *parent = nullptr);

    // Re-reads the grid's position (after its rows changed).
    void refresh() { updateMoves(); }
};
