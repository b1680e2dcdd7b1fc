#include "content/widgets/TableToolbar.h"

#include "base/Message.h"
#include "base/widgets/Prompter.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QItemSelectionModel>
#include <QSqlError>
#include <QSqlTableModel>
#include <QTableView>

TableToolbar::TableToolbar(QTableView *view, QSqlTableModel *model, Prompter &prompter,
                           QWidget *parent)
    : QToolBar(parent), m_view(view), m_model(model), m_prompter(prompter)
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(add(QStringLiteral("|\u25C0"), QStringLiteral("firstRow"), tr("First record")),
            &QAction::triggered, this, &TableToolbar::first);
    connect(add(QStringLiteral("\u25C0"), QStringLiteral("priorRow"), tr("Prior record")),
            &QAction::triggered, this, &TableToolbar::prior);
    connect(add(QStringLiteral("\u25B6"), QStringLiteral("nextRow"), tr("Next record")),
            &QAction::triggered, this, &TableToolbar::next);
    connect(add(QStringLiteral("\u25B6|"), QStringLiteral("lastRow"), tr("Last record")),
            &QAction::triggered, this, &TableToolbar::last);
    addSeparator();
    connect(add(QStringLiteral("+"), QStringLiteral("insertRow"), tr("Insert record")),
            &QAction::triggered, this, &TableToolbar::insertRow);
    connect(add(QStringLiteral("\u2212"), QStringLiteral("deleteRow"), tr("Delete record")),
            &QAction::triggered, this, &TableToolbar::deleteRow);
    connect(add(QStringLiteral("\u270E"), QStringLiteral("editRow"), tr("Edit record")),
            &QAction::triggered, this, &TableToolbar::editRow);
    connect(add(QStringLiteral("\u2714"), QStringLiteral("postRow"), tr("Post edit")),
            &QAction::triggered, this, [this] { post(); });
    connect(add(QStringLiteral("\u2716"), QStringLiteral("cancelRow"), tr("Cancel edit")),
            &QAction::triggered, this, &TableToolbar::cancel);
    connect(add(QStringLiteral("\u21BB"), QStringLiteral("refreshRows"), tr("Refresh data")),
            &QAction::triggered, this, &TableToolbar::refresh);

    // Leaving a row writes its edits, as in any data grid.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (!m_inserting && previous.isValid() && current.row() != previous.row())
                    post();
            });
}

QAction *TableToolbar::add(const QString &text, const QString &name, const QString &hint)
{
    QAction *action = addAction(text);
    action->setObjectName(name);
    action->setToolTip(hint);
    return action;
}

void TableToolbar::moveTo(int row)
{
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    row = std::clamp(row, 0, rows - 1);
    const int column = m_view->currentIndex().isValid() ? m_view->currentIndex().column() : 0;
    m_view->setCurrentIndex(m_model->index(row, column));
}

void TableToolbar::first()
{
    moveTo(0);
}

void TableToolbar::prior()
{
    moveTo(m_view->currentIndex().row() - 1);
}

void TableToolbar::next()
{
    moveTo(m_view->currentIndex().row() + 1);
}

void TableToolbar::last()
{
    while (m_model->canFetchMore())
        m_model->fetchMore();
    moveTo(m_model->rowCount() - 1);
}

void TableToolbar::insertRow()
{
    if (!post())
        return;
    const QModelIndex current = m_view->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    if (!m_model->insertRow(row))
        return;
    int column = 0;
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
    if (m_remover) {
        m_remover(current.row());
        return;
    }
    m_model->removeRow(current.row());
    if (!m_model->submitAll()) {
        m_prompter.show(window(), Message::error(m_model->lastError().text()));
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
        Q_EMIT delegate->commitData(editor);
        Q_EMIT delegate->closeEditor(editor);
    }
    if (!m_model->isDirty())
        return true;
    if (!m_model->submitAll()) {
        m_prompter.show(window(), Message::error(m_model->lastError().text()));
        return false;
    }
    return true;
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
