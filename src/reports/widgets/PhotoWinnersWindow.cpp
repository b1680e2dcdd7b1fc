/*
 * Shows the photo winners in a window: a list pane with buttons, a navigator and the grid, and a
 * pane with the current winner's picture over the count per level, side by side in a splitter.
 * openWinners fills one model row per winner and keeps the winner's id under IdRole on the row's
 * first cell. When the current row changes, that row's file is loaded into the preview and the
 * navigator is refreshed. Voiding or undoing acts on that id, then reload reads the rows and
 * counts again. Export and print go to PhotoWinnersExport and the grid viewer.
 */
#include "reports/widgets/PhotoWinnersWindow.h"

#include "base/widgets/AppIcon.h"
#include "base/widgets/Prompter.h"
#include "context/AppContext.h"
#include "reports/widgets/AuditSheetPreview.h"
#include "reports/widgets/GridViewerWindow.h"
#include "reports/widgets/LevelCountGrid.h"
#include "reports/widgets/ListGrid.h"
#include "reports/widgets/PhotoWinnersExport.h"
#include "reports/widgets/PicturePreview.h"
#include "reports/widgets/RecordNavigator.h"
#include "reports/widgets/WinnerFieldGridColumns.h"
#include "reports/widgets/WinnerVoidPrompt.h"
#include "store/CandidateStore.h"
#include "store/WinnerStore.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
// The employee id and the group follow the void column when some winner has them.
enum WinnerColumn { ClassColumn, NameColumn, FileColumn, VoidColumn, FirstFieldColumn };
// The winner's id is stored under this role on the class cell, so currentId can find the winner
// without a visible id column.
constexpr int IdRole = Qt::UserRole + 1;
} // namespace

PhotoWinnersWindow::PhotoWinnersWindow(AppContext &context, Prompter &prompter, QWidget *parent)
    : QWidget(parent, Qt::Window), m_context(context), m_prompter(prompter)
{
    setObjectName(QStringLiteral("photoWinners"));
    // Closing the window deletes it, together with its model and child widgets.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(AppIcon::icon());
    setWindowTitle(tr("Winners"));
    // A starting size centred on the primary screen; showColumnsWhole may later widen the window
    // and centre it again.
    resize(713, 453);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("winnersPane"));
    auto *bar = new QHBoxLayout;
    auto *exportButton = new QPushButton(tr("&Export as Excel"), left);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    auto *printButton = new QPushButton(tr("&Print"), left);
    printButton->setObjectName(QStringLiteral("printButton"));
    auto *voidButton = new QPushButton(tr("Void…"), left);
    voidButton->setObjectName(QStringLiteral("voidButton"));
    auto *undoVoidButton = new QPushButton(tr("Undo void"), left);
    undoVoidButton->setObjectName(QStringLiteral("undoVoidButton"));
    m_exportVoided = new QCheckBox(tr("Export voided winners too"), left);
    m_exportVoided->setObjectName(QStringLiteral("exportVoided"));
    auto *auditButton = new QPushButton(tr("Audit sheet…"), left);
    auditButton->setObjectName(QStringLiteral("auditSheetButton"));
    connect(auditButton, &QPushButton::clicked, this, &PhotoWinnersWindow::showAuditSheet);
    // The pane is narrow: the sheet's button shares the second row with the export option.
    auto *secondBar = new QHBoxLayout;
    secondBar->addWidget(m_exportVoided);
    secondBar->addStretch(1);
    secondBar->addWidget(auditButton);
    bar->addWidget(exportButton);
    bar->addWidget(printButton);
    bar->addWidget(voidButton);
    bar->addWidget(undoVoidButton);
    bar->addStretch(1);
    connect(voidButton, &QPushButton::clicked, this, &PhotoWinnersWindow::voidCurrent);
    connect(undoVoidButton, &QPushButton::clicked, this, &PhotoWinnersWindow::undoVoidCurrent);
    connect(exportButton, &QPushButton::clicked, this, &PhotoWinnersWindow::exportWinners);
    connect(printButton, &QPushButton::clicked, this, &PhotoWinnersWindow::print);

    // The first four columns follow WinnerColumn. Field columns are added later by openWinners.
    m_winners = new QStandardItemModel(0, 4, this);
    m_winnersGrid = new ListGrid(left);
    m_winnersGrid->setObjectName(QStringLiteral("winnersGrid"));
    m_winnersGrid->setModel(m_winners);
    m_winnersGrid->setColumns({tr("class"), tr("name"), tr("filename"), tr("void")},
                              {14, 26, 367, 20});
    // A void's reason reads next to the name, not behind the long file name.
    m_winnersGrid->horizontalHeader()->moveSection(VoidColumn, FileColumn);
    m_navigator = new RecordNavigator(m_winnersGrid, left);

    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(2);
    leftLayout->addLayout(bar);
    leftLayout->addLayout(secondBar);
    leftLayout->addWidget(m_navigator);
    leftLayout->addWidget(m_winnersGrid, 1);

    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("picturePane"));
    m_preview = new PicturePreview(right);
    m_statisticsGrid = new LevelCountGrid({tr("class"), tr("winners")}, {36, 14}, right);
    m_statisticsGrid->setObjectName(QStringLiteral("statisticsGrid"));
    m_statisticsGrid->setToolTip(tr("Winning statistics"));
    m_statisticsGrid->setFixedHeight(150);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(2);
    rightLayout->addWidget(m_preview, 1);
    rightLayout->addWidget(m_statisticsGrid);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // This connects to the selection model set up by setModel above, so the connection must come
    // after that call.
    connect(m_winnersGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        showCurrentPicture();
        m_navigator->refresh();
    });

    // Rows, fitted columns and counts must be in place before showColumnsWhole measures both
    // grids.
    openWinners();
    m_statisticsGrid->load(m_context.store().winners().photoWinnersPerLevel(), m_prompter, this);
    showColumnsWhole(splitter);
}

void PhotoWinnersWindow::showColumnsWhole(QSplitter *splitter)
{
    // Each pane as wide as its grid's columns (the file name may run on behind the others); the
    // window grows for both, up to the screen.
    const int left = m_winnersGrid->widthShowing(shortColumns());
    const int right = m_statisticsGrid->widthShowing({0, 1});
    int wanted = left + right + splitter->handleWidth();
    // The window is never widened past the screen's usable width.
    if (const QScreen *screen = this->screen())
        wanted = std::min(wanted, screen->availableGeometry().width());
    if (wanted > width()) {
        resize(wanted, height());
        // A window that grew is centred again so it does not run off the screen.
        if (const QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    // Example: left 400, right 200 and handle 5 ask for 605. On a 713-wide window nothing is
    // resized and the panes get 400 and 313.
    splitter->setSizes({left, width() - left});
}

void PhotoWinnersWindow::openWinners()
{
    const auto winners = m_context.store().winners().photoWinners();
    const auto fieldsByEntry = CandidateStore(m_context.store()).winnerFields(PoolKind::Photos);
    // If both reads fail, only the winners' reason is shown. The model then stays as it was, and
    // after reload's removeRows it is empty.
    if (!winners || !fieldsByEntry) {
        m_prompter.show(
            this, Message::error(!winners ? winners.error().reason : fieldsByEntry.error().reason));
        return;
    }
    QList<CandidateFields> fields;
    // fields runs parallel to the winners, index for index, so the row loop picks each winner's
    // fields by the same index.
    for (const PhotoWinner &winner : winners.value())
        fields.append(fieldsByEntry.value().value(winner.id));
    m_fieldColumns = WinnerFieldColumns::of(fields);
    // This only adds columns while the model has none beyond FirstFieldColumn, so a reload keeps
    // the columns from the first call.
    WinnerFieldGridColumns::add(*m_winners, FirstFieldColumn, m_fieldColumns, {m_winnersGrid},
                                VoidColumn);
    for (qsizetype index = 0; index < winners.value().size(); ++index) {
        const PhotoWinner &winner = winners.value().at(index);
        // The cells must follow WinnerColumn's order, because other code reads the file and id by
        // column number.
        QList<QStandardItem *> row{new QStandardItem(winner.level), new QStandardItem(winner.name),
                                   new QStandardItem(winner.filename)};
        row.append(new QStandardItem(WinnerVoidPrompt::voidText(winner.voided, winner.voidReason)));
        for (const QString &cell : m_fieldColumns.cells(fields.at(index)))
            row.append(new QStandardItem(cell));
        WinnerVoidPrompt::markVoided(row, winner.voided);
        row.constFirst()->setData(winner.id, IdRole);
        m_winners->appendRow(row);
    }
    // The long file name column is left out of the fit.
    m_winnersGrid->fitColumns(shortColumns());
    // Opening the list moves it to its first row, which shows that winner's picture.
    if (m_winners->rowCount() > 0)
        m_winnersGrid->setCurrentIndex(m_winners->index(0, ClassColumn));
    // The navigator is refreshed even when there are no rows, so its buttons match the new row
    // count.
    m_navigator->refresh();
}

QList<int> PhotoWinnersWindow::shortColumns() const
{
    // Example: with two field columns, six in all, the result is {0, 1, 3, 4, 5}.
    QList<int> columns{ClassColumn, NameColumn, VoidColumn};
    for (int column = FirstFieldColumn; column < m_winners->columnCount(); ++column)
        columns.append(column);
    return columns;
}

void PhotoWinnersWindow::showCurrentPicture()
{
    const QModelIndex current = m_winnersGrid->currentIndex();
    if (!current.isValid())
        return;
    // A file that is gone or unreadable leaves the previous picture in place.
    m_preview->loadFile(m_winners->index(current.row(), FileColumn).data().toString());
}

void PhotoWinnersWindow::print()
{
    // The print statement and its headings take in the id and group columns only when
    // m_fieldColumns holds them.
    GridViewerWindow::showQueryGrid(
        m_context.store(), m_prompter,
        CandidateStore::printListStatement(PoolKind::Photos, m_fieldColumns.id,
                                           m_fieldColumns.group),
        tr("WinnerLists"), this,
        QStringList{tr("AwardLevel"), tr("WinnerName")} + m_fieldColumns.headings());
}

void PhotoWinnersWindow::exportWinners()
{
    // A new exporter is made for each click and is given the checkbox's state at that moment.
    PhotoWinnersExport(m_context, m_prompter).run(this, m_exportVoided->isChecked());
}

qint64 PhotoWinnersWindow::currentId() const
{
    const QModelIndex current = m_winnersGrid->currentIndex();
    // The result is 0 when there is no current row, and the void buttons then do nothing.
    return current.isValid()
               ? m_winners->index(current.row(), ClassColumn).data(IdRole).toLongLong()
               : 0;
}

void PhotoWinnersWindow::showAuditSheet()
{
    AuditSheetPreview::show(m_context, m_prompter, this);
}

void PhotoWinnersWindow::voidCurrent()
{
    // The list is read again only when the prompt reports a change.
    if (const qint64 id = currentId();
        id != 0 && WinnerVoidPrompt::voidWinner(m_context, m_prompter, this, PoolKind::Photos, id))
        reload();
}

void PhotoWinnersWindow::undoVoidCurrent()
{
    if (const qint64 id = currentId();
        id != 0 && WinnerVoidPrompt::undoVoid(m_context, m_prompter, this, PoolKind::Photos, id))
        reload();
}

void PhotoWinnersWindow::reload()
{
    // The row number is taken before openWinners moves the list to row 0. It is restored only if
    // it still exists: row 5 of six comes back, but with three rows the list stays on row 0.
    const int row = m_winnersGrid->currentIndex().row();
    m_winners->removeRows(0, m_winners->rowCount());
    openWinners();
    if (row >= 0 && row < m_winners->rowCount())
        m_winnersGrid->setCurrentIndex(m_winners->index(row, ClassColumn));
    // The counts are loaded again because voiding changes how many winners each level has.
    m_statisticsGrid->load(m_context.store().winners().photoWinnersPerLevel(), m_prompter, this);
}
