/*
 * Shows a query result as a read-only, filterable table in a modal dialog. showQueryGrid checks
 * the store, runs the statement under a busy cursor, optionally renames the columns and opens the
 * viewer. The constructor stacks a ReportTableModel under a ReportFilterModel, gives the view a
 * FilterHeader whose filterChanged feeds the proxy, and adds a toolbar with a print button and a
 * settings menu. The menu's checkable actions switch frame style, column sizing, cross colouring,
 * row selection and the filter row, each keeping its tick in step by hand. Printing goes through a
 * preview of the proxy's rows with the shown columns and widths.
 */
#include "reports/widgets/GridViewerWindow.h"

#include "base/widgets/BusyCursor.h"
#include "base/widgets/Prompter.h"
#include "base/widgets/VisibleTextDelegate.h"
#include "reports/ReportFilterModel.h"
#include "reports/ReportTableModel.h"
#include "reports/TablePrinter.h"
#include "reports/widgets/FilterHeader.h"
#include "store/AwardLevelStore.h"
#include "store/DrawStore.h"
#include "store/WinnerStore.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A small printer drawn in code, so that the button needs no icon theme.
QIcon printerIcon()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 1.2));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(7.5, 2.5, 9, 7)); // paper going in
    painter.setBrush(QColor(120, 130, 150));
    painter.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2); // body
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(6.5, 14.5, 11, 7)); // paper coming out
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.drawLine(QPointF(8.5, 17), QPointF(15.5, 17));
    painter.drawLine(QPointF(8.5, 19), QPointF(13.5, 19));
    return QIcon(pixmap);
}

} // namespace

bool GridViewerWindow::showQueryGrid(DrawStore &store, Prompter &prompter, const QString &statement,
                                     const QString &caption, QWidget *parent,
                                     const QStringList &titles)
{
    if (!store.isOpen()) {
        prompter.show(parent, Message::plain(tr("Unable to connect to database!")));
        return false;
    }
    // The busy cursor lasts only while the query runs, not while the viewer is open.
    StoreResult<QueryTable> table = [&] {
        const BusyCursor busy;
        return store.winners().queryTable(statement);
    }();
    if (!table) {
        prompter.show(parent, Message::plain(table.error().reason));
        return false;
    }
    // Titles replace the column names only when their count matches exactly; for example, 3 titles
    // for a 4-column result leave the statement's names in place.
    if (titles.size() == table.value().columns.size())
        table.value().columns = titles;
    GridViewerWindow viewer(std::move(table.value()), caption, parent);
    // A failed level lookup gives an empty order rather than stopping the viewer.
    viewer.setLevelOrder(store.levels().levelNamesInOrder().valueOr({}));
    viewer.exec();
    return true;
}

GridViewerWindow::GridViewerWindow(QueryTable table, const QString &caption, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("gridViewer"));
    setWindowTitle(caption);
    resize(832, 602);

    // The proxy sits between the view and the model, so every row index the view and the printer
    // use is a filtered one.
    m_model = new ReportTableModel(std::move(table), this);
    m_filter = new ReportFilterModel(this);
    m_filter->setSourceModel(m_model);

    m_grid = new QTableView(this);
    m_grid->setItemDelegate(new VisibleTextDelegate(m_grid));
    m_grid->setObjectName(QStringLiteral("grid"));
    // Parented to the grid, so setFiltersVisible finds the view through parentWidget and asks it
    // to recompute its geometries.
    m_header = new FilterHeader(m_grid);
    m_grid->setHorizontalHeader(m_header);
    m_grid->setModel(m_filter);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setShowGrid(true);
    m_grid->verticalHeader()->setVisible(true); // the row indicator
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    m_header->setStretchLastSection(false);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The hint is kept with the grid but, as hints are off, never pops up.
    m_grid->setAccessibleDescription(tr("Right-click to adjust the table"));
    // The selected row stays marked while the toolbar or a filter box has the focus.
    QPalette palette = m_grid->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    m_grid->setPalette(palette);
    // The boxes are positioned in viewport coordinates, so horizontal scrolling must re-place
    // them.
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, m_header,
            &FilterHeader::placeFilterBoxes);
    // Each box's text becomes the proxy's filter for that box's logical column.
    connect(m_header, &FilterHeader::filterChanged, m_filter, &ReportFilterModel::setColumnFilter);

    buildActions();

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("viewerToolbar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar->addAction(m_print);
    toolbar->addSeparator();
    auto *settingsButton = new QToolButton(toolbar);
    settingsButton->setObjectName(QStringLiteral("settingsButton"));
    settingsButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    settingsButton->setMenu(m_menu);
    settingsButton->setPopupMode(QToolButton::InstantPopup);
    toolbar->addWidget(settingsButton);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_menu->popup(m_grid->viewport()->mapToGlobal(at)); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(m_grid, 1);

    // Must come after buildActions, because setFlat sets the ticks on the two style actions.
    setFlat(true);
    // Builds the filter boxes from each column's values as the proxy reports them, then sizes the
    // columns to their contents.
    prepareColumns();
    // The result opens on its first record, which the row indicator and the selection mark.
    if (m_filter->rowCount() > 0)
        m_grid->setCurrentIndex(m_filter->index(0, 0));
}

GridViewerWindow::~GridViewerWindow() = default;

void GridViewerWindow::buildActions()
{
    // Every action is owned by the dialog and calls its slot when triggered; a checkable action
    // flips its own tick before the slot runs, and the slots then set the ticks explicitly.
    const auto make = [this](const char *name, const QString &text, bool checkable,
                             void (GridViewerWindow::*slot)()) {
        auto *action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(checkable);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_print = make("ActionPrint", tr("Print"), false, &GridViewerWindow::printPreview);
    m_print->setIcon(printerIcon());
    m_3d = make("Action3D", tr("3D Style"), true, &GridViewerWindow::use3DStyle);
    m_flatAction = make("ActionFlat", tr("Flat Style"), true, &GridViewerWindow::useFlatStyle);
    m_autoFit =
        make("ActionAutoFitCol", tr("Auto Fit Width"), true, &GridViewerWindow::autoFitColumns);
    m_wholePage =
        make("ActionShowPage", tr("Whole Page Show"), true, &GridViewerWindow::showWholePage);
    m_crossColor =
        make("ActionAlColor", tr("Cross color"), true, &GridViewerWindow::toggleCrossColor);
    m_activeRow = make("ActionShowActiveRow", tr("Display active rows"), true,
                       &GridViewerWindow::toggleActiveRow);
    m_autoFilter =
        make("ActionFilter", tr("Automatic filter"), true, &GridViewerWindow::toggleFilter);

    // These starting ticks match the constructor: Interactive columns sized to their contents, and
    // whole rows selected.
    m_autoFit->setChecked(true);
    m_activeRow->setChecked(true);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("settingsMenu"));
    m_menu->addAction(m_3d);
    m_menu->addAction(m_flatAction);
    m_menu->addSeparator();
    m_menu->addAction(m_autoFit);
    m_menu->addAction(m_wholePage);
    m_menu->addSeparator();
    m_menu->addAction(m_crossColor);
    m_menu->addAction(m_activeRow);
    m_menu->addAction(m_autoFilter);
    m_menu->addSeparator();
}

void GridViewerWindow::setLevelOrder(const QStringList &levels)
{
    // prepareColumns runs again so the boxes offer their values in the new level order; any filter
    // already typed is discarded with the old boxes.
    m_filter->setLevelOrder(levels);
    prepareColumns();
}

void GridViewerWindow::prepareColumns()
{
    QList<QStringList> values;
    for (int column = 0; column < m_model->columnCount(); ++column)
        values.append(m_filter->columnValues(column));
    m_header->setFilterValues(values);
    m_grid->resizeColumnsToContents();
}

void GridViewerWindow::setFlat(bool flat)
{
    m_flat = flat;
    if (flat) {
        m_grid->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
        m_grid->setLineWidth(1);
    } else {
        m_grid->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_grid->setLineWidth(2);
    }
    // Both style ticks are set here, so the two actions behave as a pair whichever way the style
    // changes.
    m_3d->setChecked(!flat);
    m_flatAction->setChecked(flat);
}

void GridViewerWindow::use3DStyle()
{
    setFlat(false);
}

void GridViewerWindow::useFlatStyle()
{
    setFlat(true);
}

void GridViewerWindow::autoFitColumns()
{
    // Interactive mode lets the operator resize columns again after a Stretch layout.
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->resizeColumnsToContents();
    m_autoFit->setChecked(true);
    m_wholePage->setChecked(false);
}

void GridViewerWindow::showWholePage()
{
    // Stretch spreads the sections over the viewport width and stops manual resizing until Auto
    // Fit is chosen.
    m_header->setSectionResizeMode(QHeaderView::Stretch);
    m_wholePage->setChecked(true);
    m_autoFit->setChecked(false);
}

void GridViewerWindow::toggleCrossColor()
{
    // The proxy holds the cross-color flag; the viewport is repainted so the rows are redrawn with
    // the new setting.
    m_filter->setCrossColorOn(!m_filter->crossColorOn());
    m_crossColor->setChecked(m_filter->crossColorOn());
    m_grid->viewport()->update();
}

void GridViewerWindow::toggleActiveRow()
{
    // The action's own tick has already flipped; its old state decides.
    const bool wasOn = !m_activeRow->isChecked();
    // Turning the option off selects single cells, and turning it on selects whole rows again; for
    // example, when a click unticks an action that was on, wasOn is true and SelectItems is used.
    m_grid->setSelectionBehavior(wasOn ? QAbstractItemView::SelectItems
                                       : QAbstractItemView::SelectRows);
    m_activeRow->setChecked(!wasOn);
}

void GridViewerWindow::toggleFilter()
{
    // The header, not the action's tick, decides whether the filter row is currently shown.
    const bool visible = !m_header->filtersVisible();
    m_header->setFiltersVisible(visible);
    m_autoFilter->setChecked(visible);
}

QList<int> GridViewerWindow::shownColumns() const
{
    QList<int> columns;
    // Walks visual positions so the result follows the operator's dragged order, leaving hidden
    // sections out.
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int logical = m_header->logicalIndex(visual);
        if (!m_header->isSectionHidden(logical))
            columns.append(logical);
    }
    return columns;
}

QList<int> GridViewerWindow::shownWidths() const
{
    QList<int> widths;
    // The widths line up index by index with shownColumns.
    for (int logical : shownColumns())
        widths.append(m_header->sectionSize(logical));
    return widths;
}

void GridViewerWindow::printTable(QPagedPaintDevice *device) const
{
    // Prints the proxy's rows, so rows removed by a filter stay off the page.
    TablePrinter(*m_filter, shownColumns(), shownWidths()).print(device);
}

void GridViewerWindow::printPreview()
{
    QPrintPreviewDialog preview(this);
    preview.setObjectName(QStringLiteral("printPreview"));
    preview.setWindowTitle(windowTitle());
    preview.resize(size());
    // The preview asks for pages when it opens and again whenever its page settings change.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *printer) { printTable(printer); });
    preview.exec();
}
