#include "content/widgets/TextPresetDialog.h"

#include "app/AppContext.h"
#include "app/Skin.h"
#include "app/widgets/Prompter.h"
#include "app/widgets/SkinApplier.h"
#include "content/PresetWinners.h"
#include "content/widgets/TableToolbar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

TextPresetDialog::TextPresetDialog(AppContext &context, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_context(context), m_prompter(prompter)
{
    setWindowTitle(tr("Cheating mode(This function is for entertainment only.)"));
    SkinApplier::apply(this, Skin::load(context.currentSkinFile()));
    resize(640, 520);

    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(
        tr("Note: The winners can be pre-set here, and special attention should be paid to: in "
           "order to ensure that the person you designate does not win the prize at other prize "
           "levels, please do not put the text you designate in the normal list of lottery "
           "winners. Otherwise, your designated personnel will participate in any Award-level "
           "random lottery, once the award is won, your designation will be invalid. Because "
           "each person in this system can only win a prize once."),
        this);
    note->setObjectName(QStringLiteral("noteLabel"));
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::Link);
    layout->addWidget(note);

    auto *form = new QGridLayout;
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("presetTextBox"));
    form->addWidget(new QLabel(tr("Pre-set winning text"), this), 0, 0);
    form->addWidget(m_text, 0, 1);
    m_levels = new QComboBox(this);
    m_levels->setObjectName(QStringLiteral("presetLevelList"));
    m_levels->setToolTip(tr("奖项等级(请设置后再抽奖)"));
    form->addWidget(new QLabel(tr("Preset the winning level"), this), 1, 0);
    form->addWidget(m_levels, 1, 1);
    form->setColumnStretch(1, 1);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    auto *presetButton = new QPushButton(tr("Preset"), this);
    presetButton->setObjectName(QStringLiteral("presetButton"));
    auto *closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    buttons->addStretch(1);
    buttons->addWidget(presetButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);

    layout->addWidget(new QLabel(tr("Pre-established list of winners:"), this));

    m_model = new QSqlTableModel(this, context.store().database());
    m_model->setTable(QStringLiteral("zb1"));
    m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    m_model->setSort(m_model->fieldIndex(QStringLiteral("id")), Qt::AscendingOrder);
    m_model->setHeaderData(m_model->fieldIndex(QStringLiteral("wz")), Qt::Horizontal,
                           tr("中奖文字"));
    m_model->setHeaderData(m_model->fieldIndex(QStringLiteral("prize")), Qt::Horizontal,
                           tr("中奖等级"));
    m_model->select();

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("presetTextGrid"));
    m_grid->setModel(m_model);
    for (const QString &hidden : {QStringLiteral("id"), QStringLiteral("done")})
        m_grid->hideColumn(m_model->fieldIndex(hidden));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(m_model->fieldIndex(QStringLiteral("wz")),
                                                     QHeaderView::Stretch);
    m_grid->setToolTip(tr("Tip: Click the minus sign to delete a record"));
    m_toolbar = new TableToolbar(m_grid, m_model, m_prompter, this);
    m_toolbar->setObjectName(QStringLiteral("presetTextToolbar"));
    layout->addWidget(m_toolbar);
    layout->addWidget(m_grid, 1);

    Messages problems;
    m_levels->addItems(PresetWinners(context.store()).awardLevels(&problems));
    m_levels->setCurrentIndex(m_levels->count() > 0 ? 0 : -1);
    m_prompter.showAll(this, problems);

    connect(presetButton, &QPushButton::clicked, this, &TextPresetDialog::preset);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

void TextPresetDialog::preset()
{
    const PresetWinners::Outcome outcome =
        PresetWinners(m_context.store()).presetText(m_text->text(), m_levels->currentText());
    m_prompter.showAll(this, outcome.messages);
    m_model->select();
    m_text->clear();
}
