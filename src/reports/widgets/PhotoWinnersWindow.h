#pragma once

#include "reports/WinnerFieldColumns.h"
#include "reports/widgets/LevelCountGrid.h"

#include <QWidget>

class AppContext;
class ListGrid;
class PicturePreview;
class Prompter;
class QCheckBox;
class QPushButton;
class QSplitter;
class QStandardItemModel;
class RecordNavigator;

// The photo winners list: the winners by award level with a preview of the current winner's
// picture, the count per level, printing and the export. Its one change: voiding a winner (and
// undoing that).
class PhotoWinnersWindow : public QWidget {
    Q_OBJECT

public:
    PhotoWinnersWindow(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);

    ListGrid *winnersGrid() const { return m_winnersGrid; }
    ListGrid *statisticsGrid() const { return m_statisticsGrid; }
    PicturePreview *preview() const { return m_preview; }
    RecordNavigator *navigator() const { return m_navigator; }
    QCheckBox *exportVoided() const { return m_exportVoided; }

public Q_SLOTS:
    // Shows the print list in the grid viewer, which prints it.
    void print();
    // Writes the winners through the report template (see PhotoWinnersExport).
    void exportWinners();
    // "Void…" and "Undo void" on the current winner; the list is read again afterwards.
    void voidCurrent();
    void undoVoidCurrent();
    // "Audit sheet…": the draw journal in a print preview, to print and sign.
    void showAuditSheet();

private:
    void openWinners();
    void showColumnsWhole(QSplitter *splitter);
    // The columns shown whole: all but the file name, which may run on behind the others.
    QList<int> shortColumns() const;
    void showCurrentPicture();
    qint64 currentId() const;
    void reload();

    AppContext &m_context;
    Prompter &m_prompter;
    QStandardItemModel *m_winners = nullptr;
    ListGrid *m_winnersGrid = nullptr;
    LevelCountGrid *m_statisticsGrid = nullptr;
    PicturePreview *m_preview = nullptr;
    RecordNavigator *m_navigator = nullptr;
    QCheckBox *m_exportVoided = nullptr;
    WinnerFieldColumns m_fieldColumns; // the staff list's fields the winners have
};
