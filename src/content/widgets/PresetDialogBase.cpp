#include "content/widgets/PresetDialogBase.h"

#include "base/Skin.h"
#include "base/widgets/Prompter.h"
#include "base/widgets/SkinApplier.h"
#include "base/widgets/VisibleTextDelegate.h"
#include "content/PresetGridWriter.h"
#include "content/PresetWinners.h"
#include "content/widgets/TableToolbar.h"
#include "context/AppContext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

PresetDialogBase::PresetDialogBase(AppContext &context, Prompter &prompter, const QString &note,
                                   QWidget *parent)
    : QDialog(parent), m_context(context), m_prompter(prompter)
{
    setWindowTitle(tr("Cheating mode(This function is for entertainment only.)"));
    SkinApplier::apply(this, Skin::load(context.currentSkinFile()));
    resize(640, 520);

    auto *layout = new QVBoxLayout(this);
    auto *noteLabel = new QLabel(note, this);
    noteLabel->setObjectName(QStringLiteral("noteLabel"));
    noteLabel->setWordWrap(true);
    noteLabel->setForegroundRole(QPalette::Link);
    layout->addWidget(noteLabel);

    m_form = new QGridLayout;
    m_form->setColumnStretch(1, 1);
    layout->addLayout(m_form);
}

// The model, a child, outlives the writer by a moment, in which it posts nothing.
PresetDialogBase::~PresetDialogBase() = default;

void PresetDialogBase::finishList(const ListSetup &setup)
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());

    m_levels = new QComboBox(this);
    m_levels->setObjectName(QStringLiteral("presetLevelList"));
    m_levels->setToolTip(setup.levelToolTip);
    m_form->addWidget(new QLabel(setup.levelCaption, this), 1, 0);
    m_form->addWidget(m_levels, 1, 1);

    auto *buttons = new QHBoxLayout;
    auto *presetButton = new QPushButton(tr("Preset"), this);
    presetButton->setObjectName(QStringLiteral("presetButton"));
    auto *closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    buttons->addStretch(1);
    buttons->addWidget(presetButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);

    layout->addWidget(new QLabel(setup.listCaption, this));

    const PoolKind pool =
        setup.table == GridTable::Kind::PhotoPresets ? PoolKind::Photos : PoolKind::Texts;
    // A row added or changed here is a preset set or changed, journaled like the button's.
    m_writer = std::make_unique<PresetGridWriter>(m_context.store(), pool);
    m_model = GridTable::makeModel(m_context.store(), *m_writer, this);
    GridTable::bind(m_model, setup.table);
    for (const auto &[column, title] : setup.columnTitles)
        m_model->setHeaderData(GridTable::column(m_model, column), Qt::Horizontal, title);
    m_model->select();

    m_grid = new QTableView(this);
    m_grid->setItemDelegate(new VisibleTextDelegate(m_grid));
    m_grid->setObjectName(setup.gridName);
    m_grid->setModel(m_model);
    for (const GridTable::Column hidden : setup.hiddenColumns)
        m_grid->hideColumn(GridTable::column(m_model, hidden));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(
        GridTable::column(m_model, setup.stretchColumn), QHeaderView::Stretch);
    m_toolbar = new TableToolbar(m_grid, m_model, m_prompter, this);
    m_toolbar->setObjectName(setup.toolbarName);
    // A preset's removal goes into the draw journal, so it runs through the store, not the grid.
    m_toolbar->setRowRemover([this, pool](int row) {
        const qint64 id =
            m_model->data(m_model->index(row, GridTable::column(m_model, GridTable::Column::Id)))
                .toLongLong();
        const PresetWinners::Outcome outcome =
            PresetWinners(m_context.store()).removePreset(pool, id);
        m_prompter.showAll(this, outcome.messages);
        m_model->select();
        m_grid->setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1), 0));
    });
    layout->addWidget(m_toolbar);
    layout->addWidget(m_grid, 1);

    Messages problems;
    m_levels->addItems(PresetWinners(m_context.store()).awardLevels(&problems));
    m_levels->setCurrentIndex(m_levels->count() > 0 ? 0 : -1);
    m_prompter.showAll(this, problems);

    // Connected to the virtual handler, so the subclass's preset runs.
    connect(presetButton, &QPushButton::clicked, this, &PresetDialogBase::preset);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}
