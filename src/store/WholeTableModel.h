#pragma once

#include "store/GridRowWriter.h"

#include <QSqlTableModel>

// A table model for the grids that reads every row whenever it selects, also after posting.
// Qt's model otherwise keeps its statement open after the first 256 rows; on SQLite that holds a
// read snapshot, and the window's next write fails with "database is locked" as soon as another
// process (a script on the command line) has written to the file meanwhile.
// It writes nothing itself: each posted row goes to the grid's writer, which applies the
// program's rules and journals the change.
class WholeTableModel : public QSqlTableModel {
    Q_OBJECT

public:
    WholeTableModel(QObject *parent, const QSqlDatabase &database, GridRowWriter &writer);

    bool select() override;
    // Why the last post was refused or failed, as the writer said it; empty after a good one.
    const Messages &lastMessages() const { return m_last.messages; }
    bool lastRefused() const { return m_last.refused; }

protected:
    bool insertRowIntoTable(const QSqlRecord &values) override;
    bool updateRowInTable(int row, const QSqlRecord &values) override;
    bool deleteRowFromTable(int row) override;

private:
    qint64 idOf(int row) const;
    bool written(const GridWrite &write);

    GridRowWriter &m_writer;
    GridWrite m_last;
};
