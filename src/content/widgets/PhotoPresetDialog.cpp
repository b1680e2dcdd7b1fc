#include "content/widgets/PhotoPresetDialog.h"

#include "app/AppContext.h"
#include "app/Skin.h"
#include "app/widgets/Prompter.h"
#include "app/widgets/SkinApplier.h"
#include "content/PresetWinners.h"
#include "content/widgets/TableToolbar.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

PhotoPresetDialog::PhotoPresetDialog(AppContext &context, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_context(context), m_prompter(prompter)
{
    setWindowTitle(tr("Cheating mode(This function is for entertainment only.)"));
    SkinApplier::apply(this, Skin::load(context.currentSkinFile()));
    resize(640, 520);

    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(
        tr("Note: Here you can select the winners. It should be noted that in order to ensure "
           "that the winners do not win at other levels, please do not import the photos into "
           "the lottery list. Otherwise, the person you designate will participate in any "
           "random lottery, and once you win the lottery, your designation will be invalid "
           "(because this software does not allow one person to win many times). In order to "
           "display the winner's name correctly, please name the photo file as my name."),
        this);
    note->setObjectName(QStringLiteral("noteLabel"));
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::Link);
    layout->addWidget(note);

    auto *form = new QGridLayout;
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("presetPathBox"));
    auto *choose = new QToolButton(this);
    choose->setObjectName(QStringLiteral("choosePictureButton"));
    choose->setText(QStringLiteral("..."));
    choose->setToolTip(tr("locate photos folder"));
    form->addWidget(new QLabel(tr("Preset the location of winning photos"), this), 0, 0);
    form->addWidget(m_path, 0, 1);
    form->addWidget(choose, 0, 2);

    m_levels = new QComboBox(this);
    m_levels->setObjectName(QStringLiteral("presetLevelList"));
    m_levels->setToolTip(tr("Award Level (Please Set it  Before Drawing)"));
    form->addWidget(new QLabel(tr("Preset Award Level"), this), 1, 0);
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

    layout->addWidget(new QLabel(tr("A list of persons has been pre-established:"), this));

    m_model = new QSqlTableModel(this, context.store().database());
    m_model->setTable(QStringLiteral("zb"));
    m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    m_model->setSort(m_model->fieldIndex(QStringLiteral("id")), Qt::AscendingOrder);
    m_model->setHeaderData(m_model->fieldIndex(QStringLiteral("filename")), Qt::Horizontal,
                           tr("Photo File Name"));
    m_model->setHeaderData(m_model->fieldIndex(QStringLiteral("class")), Qt::Horizontal,
                           tr("Award Level"));
    m_model->setHeaderData(m_model->fieldIndex(QStringLiteral("rq")), Qt::Horizontal, tr("Date"));
    m_model->select();

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("presetPhotoGrid"));
    m_grid->setModel(m_model);
    for (const QString &hidden :
         {QStringLiteral("id"), QStringLiteral("md5"), QStringLiteral("done")})
        m_grid->hideColumn(m_model->fieldIndex(hidden));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(
        m_model->fieldIndex(QStringLiteral("filename")), QHeaderView::Stretch);
    m_toolbar = new TableToolbar(m_grid, m_model, m_prompter, this);
    m_toolbar->setObjectName(QStringLiteral("presetPhotoToolbar"));
    layout->addWidget(m_toolbar);
    layout->addWidget(m_grid, 1);

    Messages problems;
    m_levels->addItems(PresetWinners(context.store()).awardLevels(&problems));
    m_levels->setCurrentIndex(m_levels->count() > 0 ? 0 : -1);
    m_prompter.showAll(this, problems);

    connect(choose, &QToolButton::clicked, this, &PhotoPresetDialog::choosePicture);
    connect(presetButton, &QPushButton::clicked, this, &PhotoPresetDialog::preset);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

void PhotoPresetDialog::preset()
{
    const PresetWinners::Outcome outcome =
        PresetWinners(m_context.store()).presetPhoto(m_path->text(), m_levels->currentText());
    m_prompter.showAll(this, outcome.messages);
    // A missing or unreadable file stores nothing and leaves the box for correcting.
    if (!outcome.attempted)
        return;
    m_model->select();
    m_path->clear();
}

void PhotoPresetDialog::choosePicture()
{
    const std::optional<QString> path = m_prompter.openFileName(
        this, tr("Open picture"),
        m_path->text().isEmpty() ? QString() : QFileInfo(m_path->text()).absolutePath(),
        tr("All (*.jpg *.bmp *.emf *.wmf);;JPG(*.jpg);;Bitmaps (*.bmp);;Enhanced Metafiles "
           "(*.emf);;Metafiles (*.wmf)"));
    if (path)
        m_path->setText(*path);
}
