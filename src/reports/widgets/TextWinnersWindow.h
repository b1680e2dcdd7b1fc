#pragma once

#include "reports/widgets/LevelCountGrid.h"

#include <QDialog>

class AppContext;
class ListGrid;
class Prompter;
class QAction;
class QStandardItemModel;
class RecordNavigator;

// The text winners list: the winners by award level or the count per level, printing and the
// SYLK export. It changes no data.
class TextWinnersWindow : public QDialog {
    Q_OBJECT

public:
    TextWinnersWindow(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);

    ListGrid *winnersGrid() const { return m_winnersGrid; }
    ListGrid *statisticsGrid() const { return m_statisticsGrid; }
    ListGrid *exportGrid() const { return m_exportGrid; }
    RecordNavigator *navigator() const { return m_navigator; }

public Q_SLOTS:
    // Shows the print list in the grid viewer, which prints it.
    void print();
    // Writes the export grid as a SYLK file the operator names.
    void exportWinners();
    void showWinners();
    void showStatistics();

private:
    void openWinners();

    AppContext &m_context;
    Prompter &m_prompter;
    QStandardItemModel *m_winners = nullptr;
    ListGrid *m_winnersGrid = nullptr;
    LevelCountGrid *m_statisticsGrid = nullptr;
    ListGrid *m_exportGrid = nullptr;
    RecordNavigator *m_navigator = nullptr;
    QAction *m_exportAction = nullptr;
};
