/*
 * Builds the text-entries tab: a generation row (prefix, from, to), a file import row, and an
 * editable grid whose model posts through an EntryGridWriter. The table is bound and selected on
 * show and reverted and cleared on hide, and m_open records which state it is in. reopenTable
 * re-reads the grid after any operation that changed the entries, reopening it only if it was open
 * or the tab is visible. Button handlers run a TextEntries operation on the store under a busy
 * cursor, re-read the grid and show the outcome through the Prompter. Staff lists, whether dropped
 * or chosen, go to the StaffImportDialog after the grid's pending edit is posted.
 */
#include "content/widgets/TextEntriesPanel.h"

#include "base/AppInfo.h"
#include "base/widgets/BusyCursor.h"
#include "base/widgets/Prompter.h"
#include "base/widgets/VisibleTextDelegate.h"
#include "content/EmptyQuestion.h"
#include "content/EntryGridWriter.h"
#include "content/TextEntries.h"
#include "content/widgets/StaffImportDialog.h"
#include "content/widgets/StaffListDrop.h"
#include "content/widgets/TableToolbar.h"
#include "context/AppContext.h"
#include "store/GridTable.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace {
// The busy cursor for the length of one operation.
QSpinBox *numberBox(const QString &name, QWidget *parent)
{
    // Opening the box to the full int range leaves every bound to the operation that uses it; a
    // QSpinBox's default range of 0 to 99 would clip larger numbers.
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    box->setValue(0);
    return box;
}

} // namespace

TextEntriesPanel::TextEntriesPanel(AppContext &context, Prompter &prompter, QWidget *parent)
    : QWidget(parent), m_context(context), m_prompter(prompter)
{
    auto *layout = new QVBoxLayout(this);

    auto *generation = new QGroupBox(tr("Automatic generation"), this);
    auto *generationLayout = new QHBoxLayout(generation);
    m_prefix = new QLineEdit(generation);
    m_prefix->setObjectName(QStringLiteral("prefixBox"));
    m_from = numberBox(QStringLiteral("fromBox"), generation);
    m_to = numberBox(QStringLiteral("toBox"), generation);
    auto *generate = new QPushButton(tr("Generate"), generation);
    generate->setObjectName(QStringLiteral("generateButton"));
    auto *empty = new QPushButton(tr("Empty"), generation);
    empty->setObjectName(QStringLiteral("emptyButton"));
    generationLayout->addWidget(new QLabel(tr("prefix"), generation));
    generationLayout->addWidget(m_prefix, 1);
    generationLayout->addWidget(new QLabel(tr("from"), generation));
    generationLayout->addWidget(m_from);
    generationLayout->addWidget(new QLabel(tr("to"), generation));
    generationLayout->addWidget(m_to);
    generationLayout->addWidget(generate);
    generationLayout->addWidget(empty);
    layout->addWidget(generation);

    auto *fileGroup = new QGroupBox(
        tr("Import from a text file (one line for each lottery number or name in the text file "
           "is required)"),
        this);
    auto *fileLayout = new QHBoxLayout(fileGroup);
    m_file = new QLineEdit(fileGroup);
    m_file->setObjectName(QStringLiteral("textFileBox"));
    auto *choose = new QToolButton(fileGroup);
    choose->setObjectName(QStringLiteral("chooseTextFileButton"));
    choose->setText(QStringLiteral("..."));
    choose->setToolTip(tr("Select the text file to import"));
    auto *import = new QPushButton(tr("Import"), fileGroup);
    import->setObjectName(QStringLiteral("importButton"));
    fileLayout->addWidget(new QLabel(tr("Location of text file"), fileGroup));
    fileLayout->addWidget(m_file, 1);
    fileLayout->addWidget(choose);
    fileLayout->addWidget(import);
    auto *staffList = new QPushButton(tr("Import staff list…"), fileGroup);
    staffList->setObjectName(QStringLiteral("importStaffListButton"));
    staffList->setToolTip(tr("A spreadsheet or CSV with names, employee ids and departments"));
    fileLayout->addWidget(staffList);
    layout->addWidget(fileGroup);

    // A text added, changed or deleted in the grid is journaled; a winner's is refused.
    m_writer = std::make_unique<EntryGridWriter>(m_context.store(), PoolKind::Texts);
    // The writer is created first because the model is built on it. Held by a unique_ptr, it stays
    // at one address for the panel's life.
    m_model = GridTable::makeModel(m_context.store(), *m_writer, this);
    m_grid = new QTableView(this);
    m_grid->setItemDelegate(new VisibleTextDelegate(m_grid));
    m_grid->setObjectName(QStringLiteral("textGrid"));
    m_grid->setModel(m_model);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setToolTip(tr("Tip:you can add  ,modify  and delete lottery text  directly here."));
    // A staff list dropped on the grid opens the import window.
    connect(new StaffListDrop(m_grid->viewport()), &StaffListDrop::dropped, this,
            &TextEntriesPanel::openStaffList);
    // The toolbar is built after setModel because its constructor connects to the view's selection
    // model.
    m_toolbar = new TableToolbar(m_grid, m_model, m_prompter, this);
    m_toolbar->setObjectName(QStringLiteral("textGridToolbar"));
    layout->addWidget(m_toolbar);
    layout->addWidget(m_grid, 1);

    connect(generate, &QPushButton::clicked, this, &TextEntriesPanel::generateTexts);
    connect(empty, &QPushButton::clicked, this, &TextEntriesPanel::emptyTexts);
    connect(choose, &QToolButton::clicked, this, &TextEntriesPanel::chooseTextFile);
    connect(import, &QPushButton::clicked, this, &TextEntriesPanel::importTextFile);
    connect(staffList, &QPushButton::clicked, this, &TextEntriesPanel::chooseStaffList);
}

// The model, a child, outlives the writer by a moment, in which it posts nothing.
TextEntriesPanel::~TextEntriesPanel() = default;

void TextEntriesPanel::postPendingEdit()
{
    // Only an open table can have an edit to post; a closed one has a cleared model.
    if (m_open)
        m_toolbar->post();
}

void TextEntriesPanel::reloadEntries()
{
    if (!m_open)
        return;
    // The pending edit is posted first, because reopening reverts every unposted change.
    m_toolbar->post();
    reopenTable();
}

void TextEntriesPanel::generateTexts()
{
    TextEntries::Outcome outcome;
    {
        // The busy cursor's scope ends before any message is shown, so the message boxes get the
        // normal cursor.
        const BusyCursor busy;
        outcome = TextEntries(m_context.store())
                      .generateTexts(m_prefix->text(), m_from->value(), m_to->value());
    }
    // A refused span adds nothing, so the grid stays as it is.
    if (outcome.ok || !outcome.problems.isEmpty())
        reopenTable();
    m_prompter.showAll(window(), outcome.problems);
    m_prompter.show(window(), Message::plain(outcome.message));
}

void TextEntriesPanel::importTextFile()
{
    // A workbook or CSV path typed into the box goes to the staff import window instead of the
    // line import. For example, "list.csv" opens the dialog, while "list.txt" is read line by line
    // here.
    if (StaffListDrop::hasColumns(m_file->text())) {
        openStaffList(m_file->text());
        return;
    }
    TextEntries::Outcome outcome;
    {
        const BusyCursor busy;
        outcome = TextEntries(m_context.store()).importTextFile(m_file->text());
    }
    // The grid is re-read when the import succeeded or reported problems; a failure with no
    // problems leaves it as it is.
    if (outcome.ok || !outcome.problems.isEmpty())
        reopenTable();
    m_prompter.showAll(window(), outcome.problems);
    // What the file gave is said with the closing message, as the command line says it.
    if (outcome.ok)
        m_prompter.show(window(),
                        Message::plain(outcome.message + QLatin1Char('\n') + outcome.counts()));
    else
        m_prompter.show(window(), Message::warning(outcome.message));
}

void TextEntriesPanel::emptyTexts()
{
    // Emptying takes the winners too: the operator sees how many before saying yes.
    if (!m_prompter.confirm(window(), EmptyQuestion::texts(m_context.store())))
        return;
    const TextEntries::Outcome outcome = TextEntries(m_context.store()).emptyTexts();
    m_prompter.showAll(window(), outcome.problems);
    // Unlike generate and import, emptying re-reads the grid whatever the outcome.
    reopenTable();
    m_prompter.show(window(), Message::plain(outcome.message));
}

void TextEntriesPanel::chooseTextFile()
{
    // The filter offers workbooks and CSV files as well; importTextFile later sends those to the
    // staff import window.
    const std::optional<QString> path =
        m_prompter.openFileName(window(), tr("Open file"), AppInfo::desktopFolder(),
                                tr("All files (*.txt *.csv *.xlsx *.xls *.ods)"));
    if (path)
        m_file->setText(*path);
}

void TextEntriesPanel::chooseStaffList()
{
    const std::optional<QString> path =
        m_prompter.openFileName(window(), tr("Import staff list"), AppInfo::desktopFolder(),
                                tr("Staff lists (*.xlsx *.xls *.ods *.csv *.txt)"));
    if (path)
        openStaffList(*path);
}

void TextEntriesPanel::openStaffList(const QString &path)
{
    // What the grid holds unposted goes in first, so the check sees it.
    if (m_open)
        m_toolbar->post();
    // The dialog runs modally on the stack. The grid is re-read only after Accept, so a rejected
    // dialog leaves it as it was.
    StaffImportDialog dialog(path, PoolKind::Texts, m_context, m_prompter, window());
    if (dialog.exec() == QDialog::Accepted)
        reopenTable();
}

void TextEntriesPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Repeated show events do no extra work, since openTable returns at once while m_open is set.
    openTable();
}

void TextEntriesPanel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    closeTable();
}

void TextEntriesPanel::openTable()
{
    if (m_open)
        return;
    // The table is bound again on each opening because closeTable clears the model, which drops
    // its table and columns. The column numbers are looked up afresh for the same reason.
    GridTable::bind(m_model, GridTable::Kind::Texts);
    const int text = GridTable::column(m_model, GridTable::Column::Text);
    const int level = GridTable::column(m_model, GridTable::Column::Level);
    m_model->setHeaderData(text, Qt::Horizontal, tr("Lucky Draw Text"));
    m_model->setHeaderData(level, Qt::Horizontal, tr("Award Level"));
    m_model->select();
    // The columns are hidden after select, so that the model has them when hideColumn is called.
    m_grid->hideColumn(GridTable::column(m_model, GridTable::Column::Id));
    m_grid->hideColumn(level);
    m_open = true;
}

void TextEntriesPanel::closeTable()
{
    if (!m_open)
        return;
    // Leaving the tab drops an edit that was not posted.
    m_model->revertAll();
    // clear() drops the model's query and table, so a hidden tab holds no rows from the database.
    m_model->clear();
    m_open = false;
}

void TextEntriesPanel::reopenTable()
{
    // For example, called while the tab is hidden and the table closed, it leaves the table
    // closed, and the next show reads fresh data through showEvent.
    const bool wasOpen = m_open;
    closeTable();
    if (wasOpen || isVisible())
        openTable();
}
