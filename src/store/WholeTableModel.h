#pragma once

#include <QSqlTableModel>

// A table model for the grids that reads every row whenever it selects, also after posting.
// Qt's model otherwise keeps its statement open after the first 256 rows; on SQLite that holds a
// read snapshot, and the window's next write fails with "database is locked" as soon as another
// process (a script on the command line) has written to the file meanwhile.
class WholeTableModel : public QSqlTableModel {
    Q_OBJECT

public:
    using QSqlTableModel::QSqlTableModel;

    bool select() override;
};
