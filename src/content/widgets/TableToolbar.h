#pragma once

#include <QToolBar>

class Prompter;
class QSqlTableModel;
class QTableView;

// The toolbar over an editable grid of one table: move to the first, previous, next or last
// row; add (+), delete (−), edit, post (✔) and cancel (✖) a row; re-read the table. Changes
// are written when posted, when the current row changes, and at once for a deletion.
class TableToolbar : public QToolBar {
    Q_OBJECT

public:
    TableToolbar(QTableView *view, QSqlTableModel *model, Prompter &prompter,
                 QWidget *parent = nullptr);

    void first();
    void prior();
    void next();
    void last();
    void insertRow();
    void deleteRow();
    void editRow();
    // Writes pending edits (an open cell editor included); false when the database refused
    // them, which has been reported and leaves them pending.
    bool post();
    void cancel();
    void refresh();

private:
    void moveTo(int row);
    QAction *add(const QString &text, const QString &name, const QString &hint);

    QTableView *m_view;
    QSqlTableModel *m_model;
    Prompter &m_prompter;
    bool m_inserting = false;
};
