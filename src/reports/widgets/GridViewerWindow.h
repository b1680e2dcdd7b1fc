#pragma once

#include "store/QueryTable.h"

#include <QDialog>
#include <QList>

class DrawStore;
class FilterHeader;
class Prompter;
class QAction;
class QMenu;
class QPagedPaintDevice;
class QTableView;
class ReportFilterModel;
class ReportTableModel;

// The grid viewer: a statement's result as a read-only table whose look, widths and filter the
// operator adjusts, printed through a print preview as it is shown.
class GridViewerWindow : public QDialog {
    Q_OBJECT

public:
    // Runs the statement and shows its result modally under `caption`, with `titles` over the
    // columns when given one for each (the statement's own column names otherwise). False when
    // the database is not open or refuses the statement (the operator has been told).
    static bool showQueryGrid(DrawStore &store, Prompter &prompter, const QString &statement,
                              const QString &caption, QWidget *parent = nullptr,
                              const QStringList &titles = {});

    GridViewerWindow(QueryTable table, const QString &caption, QWidget *parent = nullptr);
    ~GridViewerWindow() override;

    QTableView *grid() const { return m_grid; }
    FilterHeader *filterHeader() const { return m_header; }
    ReportFilterModel *shownRows() const { return m_filter; }
    // The award levels in the operator's order, for the filters to offer them so.
    void setLevelOrder(const QStringList &levels);
    QMenu *settingsMenu() const { return m_menu; }
    bool flatLook() const { return m_flat; }

    // The model columns in the order shown (hidden ones left out) with their shown widths.
    QList<int> shownColumns() const;
    QList<int> shownWidths() const;
    // Lays the table out as shown onto a printer, the preview or a PDF writer.
    void printTable(QPagedPaintDevice *device) const;

public Q_SLOTS:
    // The print preview, from which the operator prints.
    void printPreview();

private:
    void buildActions();
    void prepareColumns();
    void setFlat(bool flat);
    void use3DStyle();
    void useFlatStyle();
    void autoFitColumns();
    void showWholePage();
    void toggleCrossColor();
    void toggleActiveRow();
    void toggleFilter();

    ReportTableModel *m_model = nullptr;
    ReportFilterModel *m_filter = nullptr;
    QTableView *m_grid = nullptr;
    FilterHeader *m_header = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_print = nullptr;
    QAction *m_3d = nullptr;
    QAction *m_flatAction = nullptr;
    QAction *m_autoFit = nullptr;
    QAction *m_wholePage = nullptr;
    QAction *m_crossColor = nullptr;
    QAction *m_activeRow = nullptr;
    QAction *m_autoFilter = nullptr;
    bool m_flat = true;
};
