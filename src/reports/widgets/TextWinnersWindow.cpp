/*
 * Shows the text winners in a dialog where the winners grid, the count grid and a hidden export
 * grid share one layout cell. The winners model feeds the winners grid directly, and feeds the
 * export grid through a filter that drops voided rows unless the checkbox is ticked. openWinners
 * puts each winner's id in a hidden column, which void and undo read before reload fills the rows
 * again. The export shows the export grid, asks for a file name, writes the grid as SYLK and hides
 * the grid again.
 */
#include "reports/widgets/TextWinnersWindow.h"

#include "base/AppInfo.h"
#include "base/widgets/AppIcon.h"
#include "base/widgets/Prompter.h"
#include "context/AppContext.h"
#include "reports/widgets/AuditSheetPreview.h"
#include "reports/widgets/GridSylkExport.h"
#include "reports/widgets/GridViewerWindow.h"
#include "reports/widgets/LevelCountGrid.h"
#include "reports/widgets/ListGrid.h"
#include "reports/widgets/RecordNavigator.h"
#include "reports/widgets/WinnerFieldGridColumns.h"
#include "reports/widgets/WinnerVoidPrompt.h"
#include "store/CandidateStore.h"
#include "store/WinnerStore.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
// The winners list statement gives, in this order: the id, the text and its award level. The
// employee id and the group follow the void column when some winner has them.
enum WinnerColumn { IdColumn, TextColumn, LevelColumn, VoidColumn, FirstFieldColumn };
} // namespace

TextWinnersWindow::TextWinnersWindow(AppContext &context, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_context(context), m_prompter(prompter)
{
    setObjectName(QStringLiteral("textWinners"));
    setWindowIcon(AppIcon::icon());
    setWindowTitle(tr("Winners"));
    resize(784, 562);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    // The action carries the export. The export button only triggers it, and the action's enabled
    // state drives both that button and the statistics button.
    m_exportAction = new QAction(tr("&Export"), this);
    m_exportAction->setObjectName(QStringLiteral("ActionExp"));
    connect(m_exportAction, &QAction::triggered, this, &TextWinnersWindow::exportWinners);

    auto *printButton = new QPushButton(tr("&Print"), this);
    printButton->setObjectName(QStringLiteral("printButton"));
    auto *exportButton = new QPushButton(m_exportAction->text(), this);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    auto *winnersButton = new QPushButton(tr("&Winners"), this);
    winnersButton->setObjectName(QStringLiteral("winnersButton"));
    auto *statisticsButton = new QPushButton(tr("&Statistics"), this);
    statisticsButton->setObjectName(QStringLiteral("statisticsButton"));
    connect(printButton, &QPushButton::clicked, this, &TextWinnersWindow::print);
    connect(exportButton, &QPushButton::clicked, m_exportAction, &QAction::trigger);
    connect(winnersButton, &QPushButton::clicked, this, &TextWinnersWindow::showWinners);
    connect(statisticsButton, &QPushButton::clicked, this, &TextWinnersWindow::showStatistics);
    // Both buttons are enabled while the export is; only the export button runs it.
    connect(m_exportAction, &QAction::enabledChanged, exportButton, &QWidget::setEnabled);
    connect(m_exportAction, &QAction::enabledChanged, statisticsButton, &QWidget::setEnabled);
    auto *voidButton = new QPushButton(tr("Void…"), this);
    voidButton->setObjectName(QStringLiteral("voidButton"));
    auto *undoVoidButton = new QPushButton(tr("Undo void"), this);
    undoVoidButton->setObjectName(QStringLiteral("undoVoidButton"));
    connect(voidButton, &QPushButton::clicked, this, &TextWinnersWindow::voidCurrent);
    connect(undoVoidButton, &QPushButton::clicked, this, &TextWinnersWindow::undoVoidCurrent);
    auto *auditButton = new QPushButton(tr("Audit sheet…"), this);
    auditButton->setObjectName(QStringLiteral("auditSheetButton"));
    connect(auditButton, &QPushButton::clicked, this, &TextWinnersWindow::showAuditSheet);
    m_exportVoided = new QCheckBox(tr("Export voided winners too"), this);
    m_exportVoided->setObjectName(QStringLiteral("exportVoided"));
    auto *bar = new QHBoxLayout;
    for (QPushButton *button : {printButton, exportButton, winnersButton, statisticsButton,
                                voidButton, undoVoidButton, auditButton})
        bar->addWidget(button);
    bar->addWidget(m_exportVoided);
    bar->addStretch(1);

    m_winners = new QStandardItemModel(0, 4, this);
    m_winnersGrid = new ListGrid(this);
    m_winnersGrid->setObjectName(QStringLiteral("winnersGrid"));
    m_winnersGrid->setModel(m_winners);
    // The id column keeps an untranslated caption and is hidden in the grid, because it only
    // serves currentId.
    m_winners->setHeaderData(IdColumn, Qt::Horizontal, QStringLiteral("id"));
    m_winnersGrid->setColumnHidden(IdColumn, true);
    // The grid shows the captions in the interface language; the exported file keeps the
    // English ones that spreadsheets and scripts reading it were made for.
    const auto caption = [this](int column, const char *text) {
        m_winners->setHeaderData(column, Qt::Horizontal, tr(text));
        m_winners->setHeaderData(column, Qt::Horizontal, QString::fromUtf8(text),
                                 GridSylkExport::fileCaptionRole);
    };
    caption(TextColumn, QT_TR_NOOP("Winner"));
    caption(LevelColumn, QT_TR_NOOP("Award level"));
    caption(VoidColumn, QT_TR_NOOP("void"));
    m_winnersGrid->setColumnChars(TextColumn, 77);
    m_winnersGrid->setColumnChars(LevelColumn, 15);
    m_navigator = new RecordNavigator(m_winnersGrid, this);
    // There is no preview here, so a row change only refreshes the navigator.
    connect(m_winnersGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, m_navigator,
            &RecordNavigator::refresh);

    // This grid starts hidden behind the winners grid in the same cell, and showStatistics swaps
    // the two.
    m_statisticsGrid = new LevelCountGrid({tr("Award level"), tr("count")}, {15, 15}, this);
    m_statisticsGrid->setObjectName(QStringLiteral("statisticsGrid"));
    m_statisticsGrid->hide();

    // The export writes what this grid shows: level first, then the winner, over the same rows.
    // Voided winners are exported only when asked for, and then with their void column.
    m_exported = new QSortFilterProxyModel(this);
    m_exported->setSourceModel(m_winners);
    m_exported->setFilterKeyColumn(VoidColumn);
    // "^$" matches only an empty void cell, so rows with any void text are filtered out.
    m_exported->setFilterRegularExpression(QStringLiteral("^$"));
    m_exportGrid = new ListGrid(this);
    m_exportGrid->setObjectName(QStringLiteral("exportGrid"));
    m_exportGrid->setModel(m_exported);
    m_exportGrid->setColumnHidden(IdColumn, true);
    m_exportGrid->setColumnHidden(VoidColumn, true);
    connect(m_exportVoided, &QCheckBox::toggled, this, [this](bool withVoided) {
        // An empty pattern matches every row, so voided winners come back along with their void
        // column.
        m_exported->setFilterRegularExpression(withVoided ? QString() : QStringLiteral("^$"));
        m_exportGrid->setColumnHidden(VoidColumn, !withVoided);
    });
    // Before the move the visual order is id, text, level, void. Moving level to text's place
    // gives id, level, text, void.
    m_exportGrid->horizontalHeader()->moveSection(
        m_exportGrid->horizontalHeader()->visualIndex(LevelColumn),
        m_exportGrid->horizontalHeader()->visualIndex(TextColumn));
    m_exportGrid->setColumnChars(LevelColumn, 15);
    m_exportGrid->setColumnChars(TextColumn, 77);
    m_exportGrid->hide();

    // All three grids sit in cell (0, 0). Only the visible one is seen, and the export grid is
    // raised above the others while an export runs.
    auto *grids = new QGridLayout;
    grids->setContentsMargins(0, 0, 0, 0);
    grids->addWidget(m_winnersGrid, 0, 0);
    grids->addWidget(m_statisticsGrid, 0, 0);
    grids->addWidget(m_exportGrid, 0, 0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addLayout(bar);
    layout->addWidget(m_navigator);
    layout->addLayout(grids, 1);

    openWinners();
    m_statisticsGrid->load(m_context.store().winners().textWinnersPerLevel(), m_prompter, this);
}

void TextWinnersWindow::openWinners()
{
    const auto winners = m_context.store().winners().textWinners();
    const auto fieldsByEntry = CandidateStore(m_context.store()).winnerFields(PoolKind::Texts);
    if (!winners || !fieldsByEntry) {
        m_prompter.show(
            this, Message::error(!winners ? winners.error().reason : fieldsByEntry.error().reason));
        return;
    }
    QList<CandidateFields> fields;
    for (const TextWinner &winner : winners.value())
        fields.append(fieldsByEntry.value().value(winner.id));
    m_fieldColumns = WinnerFieldColumns::of(fields);
    // The field columns go into both grids, so what is exported matches what is shown.
    WinnerFieldGridColumns::add(*m_winners, FirstFieldColumn, m_fieldColumns,
                                {m_winnersGrid, m_exportGrid}, VoidColumn);
    for (qsizetype index = 0; index < winners.value().size(); ++index) {
        const TextWinner &winner = winners.value().at(index);
        auto *id = new QStandardItem;
        // The id is stored as a number under the display role, where currentId reads it back.
        id->setData(winner.id, Qt::DisplayRole);
        QList<QStandardItem *> row{id, new QStandardItem(winner.text),
                                   new QStandardItem(winner.level)};
        row.append(new QStandardItem(WinnerVoidPrompt::voidText(winner.voided, winner.voidReason)));
        for (const QString &cell : m_fieldColumns.cells(fields.at(index)))
            row.append(new QStandardItem(cell));
        WinnerVoidPrompt::markVoided(row, winner.voided);
        m_winners->appendRow(row);
    }
    // Text and level keep their fixed widths, and only the void column is fitted.
    m_winnersGrid->fitColumns({VoidColumn});
    if (m_winners->rowCount() > 0)
        m_winnersGrid->setCurrentIndex(m_winners->index(0, TextColumn));
    m_navigator->refresh();
}

qint64 TextWinnersWindow::currentId() const
{
    const QModelIndex current = m_winnersGrid->currentIndex();
    // The result is 0 when there is no current row, and the void buttons then do nothing.
    return current.isValid() ? m_winners->index(current.row(), IdColumn).data().toLongLong() : 0;
}

void TextWinnersWindow::voidCurrent()
{
    if (const qint64 id = currentId();
        id != 0 && WinnerVoidPrompt::voidWinner(m_context, m_prompter, this, PoolKind::Texts, id))
        reload();
}

void TextWinnersWindow::undoVoidCurrent()
{
    if (const qint64 id = currentId();
        id != 0 && WinnerVoidPrompt::undoVoid(m_context, m_prompter, this, PoolKind::Texts, id))
        reload();
}

void TextWinnersWindow::reload()
{
    // The row number is taken before openWinners moves the list to row 0. It is restored only if
    // it still exists in the new rows.
    const int row = m_winnersGrid->currentIndex().row();
    m_winners->removeRows(0, m_winners->rowCount());
    openWinners();
    if (row >= 0 && row < m_winners->rowCount())
        m_winnersGrid->setCurrentIndex(m_winners->index(row, TextColumn));
    // The counts are loaded again because voiding changes them.
    m_statisticsGrid->load(m_context.store().winners().textWinnersPerLevel(), m_prompter, this);
}

void TextWinnersWindow::showWinners()
{
    // The export grid stays hidden in both views.
    m_statisticsGrid->hide();
    m_winnersGrid->show();
}

void TextWinnersWindow::showStatistics()
{
    m_winnersGrid->hide();
    m_statisticsGrid->show();
}

void TextWinnersWindow::print()
{
    GridViewerWindow::showQueryGrid(
        m_context.store(), m_prompter,
        CandidateStore::printListStatement(PoolKind::Texts, m_fieldColumns.id,
                                           m_fieldColumns.group),
        tr("winners"), this, QStringList{tr("winner"), tr("prize")} + m_fieldColumns.headings());
}

void TextWinnersWindow::showAuditSheet()
{
    AuditSheetPreview::show(m_context, m_prompter, this);
}

void TextWinnersWindow::exportWinners()
{
    // The proposed name is "Winners" in the desktop folder, and the filter offers .xls.
    const QString proposed = QDir(AppInfo::desktopFolder()).filePath(QStringLiteral("Winners"));
    // The export grid is shown only for the length of the export.
    m_exportGrid->show();
    m_exportGrid->raise();
    const std::optional<QString> file =
        m_prompter.saveFileName(this, tr("Save file"), proposed, tr("Excel files (*.xls)"));
    // If the operator cancels, there is no name and nothing is written. The grid is hidden again
    // either way.
    if (file)
        GridSylkExport::exportGridToSylk(*m_exportGrid, QStringLiteral("Winners"), *file,
                                         m_prompter, this);
    m_exportGrid->hide();
}
