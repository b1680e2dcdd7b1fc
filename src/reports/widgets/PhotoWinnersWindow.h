#pragma once

#include "reports/widgets/LevelCountGrid.h"

#include <QWidget>

class AppContext;
class ListGrid;
class PicturePreview;
class Prompter;
class QPushButton;
class QStandardItemModel;
class RecordNavigator;

// The photo winners list: the winners by award level with a preview of the current winner's
// picture, the count per level, printing and the export. It changes no data.
class PhotoWinnersWindow : public QWidget {
    Q_OBJECT

public:
    PhotoWinnersWindow(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);

    ListGrid *winnersGrid() const { return m_winnersGrid; }
    ListGrid *statisticsGrid() const { return m_statisticsGrid; }
    PicturePreview *preview() const { return m_preview; }
    RecordNavigator *navigator() const { return m_navigator; }

public Q_SLOTS:
    // Shows the print list in the grid viewer, which prints it.
    void print();
    // Writes the winners through the report template (see PhotoWinnersExport).
    void exportWinners();

private:
    void openWinners();
    void showCurrentPicture();

    AppContext &m_context;
    Prompter &m_prompter;
    QStandardItemModel *m_winners = nullptr;
    ListGrid *m_winnersGrid = nullptr;
    LevelCountGrid *m_statisticsGrid = nullptr;
    PicturePreview *m_preview = nullptr;
    RecordNavigator *m_navigator = nullptr;
};
