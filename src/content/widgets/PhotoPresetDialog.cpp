#include "content/widgets/PhotoPresetDialog.h"

#include "base/widgets/Prompter.h"
#include "content/PresetWinners.h"
#include "context/AppContext.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlTableModel>
#include <QToolButton>

PhotoPresetDialog::PhotoPresetDialog(AppContext &context, Prompter &prompter, QWidget *parent)
    : PresetDialogBase(
          context, prompter,
          tr("Note: Here you can select the winners. It should be noted that in order to ensure "
             "that the winners do not win at other levels, please do not import the photos into "
             "the lottery list. Otherwise, the person you designate will participate in any "
             "random lottery, and once you win the lottery, your designation will be invalid "
             "(because this software does not allow one person to win many times). In order to "
             "display the winner's name correctly, please name the photo file as my name."),
          parent)
{
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("presetPathBox"));
    auto *choose = new QToolButton(this);
    choose->setObjectName(QStringLiteral("choosePictureButton"));
    choose->setText(QStringLiteral("..."));
    choose->setToolTip(tr("locate photos folder"));
    form()->addWidget(new QLabel(tr("Preset the location of winning photos"), this), 0, 0);
    form()->addWidget(m_path, 0, 1);
    form()->addWidget(choose, 0, 2);

    finishList(
        {.levelCaption = tr("Preset Award Level"),
         .levelToolTip = tr("Award Level (Please Set it  Before Drawing)"),
         .listCaption = tr("A list of persons has been pre-established:"),
         .table = GridTable::Kind::PhotoPresets,
         .columnTitles = {{GridTable::Column::File, tr("Photo File Name")},
                          {GridTable::Column::Level, tr("Award Level")},
                          {GridTable::Column::Date, tr("Date")}},
         .hiddenColumns = {GridTable::Column::Id, GridTable::Column::Md5, GridTable::Column::Done},
         .stretchColumn = GridTable::Column::File,
         .gridName = QStringLiteral("presetPhotoGrid"),
         .toolbarName = QStringLiteral("presetPhotoToolbar")});

    connect(choose, &QToolButton::clicked, this, &PhotoPresetDialog::choosePicture);
}

void PhotoPresetDialog::preset()
{
    const PresetWinners::Outcome outcome =
        PresetWinners(context().store()).presetPhoto(m_path->text(), levelList()->currentText());
    prompter().showAll(this, outcome.messages);
    // A missing or unreadable file stores nothing and leaves the box for correcting.
    if (!outcome.attempted)
        return;
    model()->select();
    m_path->clear();
    if (outcome.stored)
        emit entriesChanged();
}

void PhotoPresetDialog::choosePicture()
{
    const std::optional<QString> path = prompter().openFileName(
        this, tr("Open picture"),
        m_path->text().isEmpty() ? QString() : QFileInfo(m_path->text()).absolutePath(),
        tr("All (*.jpg *.bmp *.emf *.wmf);;JPG(*.jpg);;Bitmaps (*.bmp);;Enhanced Metafiles "
           "(*.emf);;Metafiles (*.wmf)"));
    if (path)
        m_path->setText(*path);
}
