#pragma once

#include "reports/WinnerFieldColumns.h"
#include "reports/widgets/LevelCountGrid.h"

#include <QDialog>

class AppContext;
class ListGrid;
class Prompter;
class QAction;
class QCheckBox;
class QSortFilterProxyModel;
class QStandardItemModel;
class RecordNavigator;

// The text winners list: the winners by award level or the count per level, printing and the
// SYLK export. Its one change: voiding a winner (and undoing that).
class TextWinnersWindow : public QDialog {
    Q_OBJECT

public:
    TextWinnersWindow(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);

    ListGrid *winnersGrid() const { return m_winnersGrid; }
    ListGrid *statisticsGrid() const { return m_statisticsGrid; }
    ListGrid *exportGrid() const { return m_exportGrid; }
    RecordNavigator *navigator() const { return m_navigator; }
    QCheckBox *exportVoided() const { return m_exportVoided; }

public Q_SLOTS:
    // Shows the print list in the grid viewer, which prints it.
    void print();
    // Writes the export grid as a SYLK file the operator names.
    void exportWinners();
    void showWinners();
    void showStatistics();
    // "Void…" and "Undo void" on the current winner; the list is read again afterwards.
    void voidCurrent();
    void undoVoidCurrent();
    // "Audit sheet…": the draw journal in a print preview, to print and sign.
    void showAuditSheet();

private:
    void openWinners();
    qint64 currentId() const;
    void reload();

    AppContext &m_context;
    Prompter &m_prompter;
    QStandardItemModel *m_winners = nullptr;
    ListGrid *m_winnersGrid = nullptr;
    LevelCountGrid *m_statisticsGrid = nullptr;
    ListGrid *m_exportGrid = nullptr;
    RecordNavigator *m_navigator = nullptr;
    QAction *m_exportAction = nullptr;
    QCheckBox *m_exportVoided = nullptr;
    QSortFilterProxyModel *m_exported = nullptr;
    WinnerFieldColumns m_fieldColumns; // the staff list's fields the winners have
};
