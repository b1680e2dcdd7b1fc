/*
 * A toolbar tied to one QTableView and its QSqlTableModel. The base class supplies the four moves,
 * and each edit step here works on the view's current row. post() is the hub: it closes an open
 * cell editor, submits the model's pending changes, and on failure reports through the Prompter,
 * reverting when the program's rules refused the change. Insert and refresh post first and stop if
 * that fails. Changing rows also posts, except while insertRow moves onto its own new row.
 */
#include "content/widgets/TableToolbar.h"

#include "base/Message.h"
#include "base/widgets/Prompter.h"
#include "store/WholeTableModel.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QItemSelectionModel>
#include <QSqlError>
#include <QSqlTableModel>
#include <QTableView>

TableToolbar::TableToolbar(QTableView *view, QSqlTableModel *model, Prompter &prompter,
                           QWidget *parent)
    : GridToolbar(view, Look::Symbols, parent), m_view(view), m_model(model), m_prompter(prompter)
{
    addStep(Step::First, QStringLiteral("firstRow"), tr("First record"));
    addStep(Step::Prior, QStringLiteral("priorRow"), tr("Prior record"));
    addStep(Step::Next, QStringLiteral("nextRow"), tr("Next record"));
    addStep(Step::Last, QStringLiteral("lastRow"), tr("Last record"));
    addSeparator();
    addStep(Step::Insert, QStringLiteral("insertRow"), tr("Insert record"),
            [this] { insertRow(); });
    addStep(Step::Delete, QStringLiteral("deleteRow"), tr("Delete record"),
            [this] { deleteRow(); });
    addStep(Step::Edit, QStringLiteral("editRow"), tr("Edit record"), [this] { editRow(); });
    addStep(Step::Post, QStringLiteral("postRow"), tr("Post edit"), [this] { post(); });
    addStep(Step::Cancel, QStringLiteral("cancelRow"), tr("Cancel edit"), [this] { cancel(); });
    addStep(Step::Refresh, QStringLiteral("refreshRows"), tr("Refresh data"),
            [this] { refresh(); });

    // Leaving a row writes its edits, as in any data grid.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                // m_inserting keeps the insertion's own move from posting the still empty row. A
                // move to another column of the same row posts nothing.
                if (!m_inserting && previous.isValid() && current.row() != previous.row())
                    post();
            });
}

void TableToolbar::insertRow()
{
    if (!post())
        return;
    const QModelIndex current = m_view->currentIndex();
    // With no current cell, the new row goes in at the top, at row 0.
    const int row = current.isValid() ? current.row() : 0;
    if (!m_model->insertRow(row))
        return;
    int column = 0;
    // The editor opens in the first visible column; for example, when column 0 holds a hidden id,
    // it starts in column 1.
    while (column < m_model->columnCount() && m_view->isColumnHidden(column))
        ++column;
    const QModelIndex index = m_model->index(row, column);
    // Moving onto the new row must not post it before anything has been typed into it.
    m_inserting = true;
    m_view->setCurrentIndex(index);
    m_inserting = false;
    m_view->edit(index);
}

void TableToolbar::deleteRow()
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        return;
    // A remover set through setRowRemover replaces the model's own delete and its error handling.
    if (m_remover) {
        m_remover(current.row());
        return;
    }
    m_model->removeRow(current.row());
    // The removal is submitted at once. If that fails, the model's changes are all reverted after
    // the report, so the row shows again.
    if (!m_model->submitAll()) {
        reportFailure();
        m_model->revertAll();
    }
}

void TableToolbar::editRow()
{
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid())
        m_view->edit(current);
}

bool TableToolbar::post()
{
    // A cell still being typed into counts as a pending edit.
    if (QWidget *editor = m_view->indexWidget(m_view->currentIndex()); editor != nullptr) {
        QAbstractItemDelegate *delegate = m_view->itemDelegateForIndex(m_view->currentIndex());
        // commitData writes the editor's text into the model before the dirty check, so a cell
        // still being typed is posted too.
        Q_EMIT delegate->commitData(editor);
        Q_EMIT delegate->closeEditor(editor);
    }
    if (!m_model->isDirty())
        return true;
    if (!m_model->submitAll()) {
        // A change the program's rules refuse is taken back: the grid shows the table as it is.
        if (reportFailure())
            m_model->revertAll();
        return false;
    }
    return true;
}

bool TableToolbar::reportFailure()
{
    const auto *model = qobject_cast<const WholeTableModel *>(m_model);
    // Only a WholeTableModel carries the program's own messages. Any other model, or one with
    // none, shows the SQL error text and counts as not refused, so the change stays pending.
    if (model == nullptr || model->lastMessages().isEmpty()) {
        m_prompter.show(window(), Message::error(m_model->lastError().text()));
        return false;
    }
    m_prompter.showAll(window(), model->lastMessages());
    return model->lastRefused();
}

void TableToolbar::cancel()
{
    m_model->revertAll();
}

void TableToolbar::refresh()
{
    if (post())
        m_model->select();
}
