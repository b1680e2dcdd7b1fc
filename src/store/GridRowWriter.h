#pragma once

#include "base/Message.h"
#include "store/GridTable.h"

#include <QVariant>
#include <map>

// One row of a grid as it is posted: its id (0 for a new row) and the values the operator set,
// by the kind of column; a column left alone is not there.
struct GridRow {
    qint64 id = 0;
    std::map<GridTable::Column, QVariant> values;
};

// What one post did: nothing to say when the change was made; else why not, and whether the
// program's rules refused it (the grid then shows the table as it is) rather than the database
// failing (the edit stays, to be posted again).
struct GridWrite {
    Messages messages;
    bool refused = false;
    bool done() const { return messages.isEmpty(); }
};

// What a grid's posts go through, so that every change to who can win follows the program's own
// rules and is journaled with it: one change and its journal row in one transaction per call.
class GridRowWriter {
public:
    virtual ~GridRowWriter() = default;
    virtual GridWrite insertRow(const GridRow &row) = 0;
    virtual GridWrite updateRow(const GridRow &row) = 0;
    virtual GridWrite deleteRow(qint64 id) = 0;
};
