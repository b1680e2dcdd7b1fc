#pragma once

#include "base/widgets/GridToolbar.h"

#include <functional>

class Prompter;
class QSqlTableModel;
class QTableView;

// The grid toolbar over an editable grid of one table: move to the first, previous, next or
// last row; add (+), delete (−), edit, post (✔) and cancel (✖) a row; re-read the table.
// Changes are written when posted, when the current row changes, and at once for a deletion.
class TableToolbar : public GridToolbar {
    Q_OBJECT

public:
    TableToolbar(QTableView *view, QSqlTableModel *model, Prompter &prompter,
                 QWidget *parent = nullptr);

    void insertRow();
    void deleteRow();
    void editRow();
    // Writes pending edits (an open cell editor included); false when they were not written,
    // which has been reported: a change the program's rules refuse is dropped, one the database
    // failed stays pending.
    bool post();
    void cancel();
    void refresh();

    // Deletes a row in the grid's place (a deletion that must also be recorded elsewhere); it
    // reports its own failures and re-reads the model.
    void setRowRemover(std::function<void(int row)> remover) { m_remover = std::move(remover); }

private:
    // Shows why the last post failed; whether the program's rules refused it.
    bool reportFailure();

    QTableView *m_view;
    QSqlTableModel *m_model;
    Prompter &m_prompter;
    bool m_inserting = false;
    std::function<void(int row)> m_remover;
};
