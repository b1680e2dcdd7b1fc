#pragma once

#include "store/GridTable.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <memory>
#include <utility>

class AppContext;
class PresetGridWriter;
class Prompter;
class QComboBox;
class QGridLayout;
class QSqlTableModel;
class QTableView;
class TableToolbar;

// What the photo and text preset dialogs have in common: the note, the award level row, the
// "Preset" and "Close" buttons and the editable grid over the preset table. A subclass adds its
// own entry row first, so that the focus order follows the form from the top.
class PresetDialogBase : public QDialog {
    Q_OBJECT

public:
    QComboBox *levelList() const { return m_levels; }
    QTableView *grid() const { return m_grid; }
    QSqlTableModel *model() const { return m_model; }
    TableToolbar *toolbar() const { return m_toolbar; }

    // The "Preset" button's handler.
    virtual void preset() = 0;

signals:
    // A preset took entries out of the photo library or the text entries.
    void entriesChanged();

protected:
    // The parts below the subclass's entry row that differ between the two dialogs.
    struct ListSetup {
        QString levelCaption;
        QString levelToolTip;
        QString listCaption;
        GridTable::Kind table;
        QList<std::pair<GridTable::Column, QString>> columnTitles; // column, title
        QList<GridTable::Column> hiddenColumns;
        GridTable::Column stretchColumn;
        QString gridName;
        QString toolbarName;
    };

    PresetDialogBase(AppContext &context, Prompter &prompter, const QString &note, QWidget *parent);
    ~PresetDialogBase() override;

    // Row 0 of the form belongs to the subclass; call finishList() once it is filled.
    QGridLayout *form() const { return m_form; }
    void finishList(const ListSetup &setup);

    AppContext &context() const { return m_context; }
    Prompter &prompter() const { return m_prompter; }

private:
    AppContext &m_context;
    Prompter &m_prompter;
    QGridLayout *m_form = nullptr;
    QComboBox *m_levels = nullptr;
    std::unique_ptr<PresetGridWriter> m_writer; // what the grid posts through
    QSqlTableModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    TableToolbar *m_toolbar = nullptr;
};
