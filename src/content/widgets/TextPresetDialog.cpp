/*
 * A preset dialog for text winners, built on PresetDialogBase. The constructor puts a text box in
 * the base's form and describes the grid of text presets through finishList. preset() hands the
 * text and the chosen level to PresetWinners and shows its messages. When an attempt was made, it
 * re-reads the grid and clears the box, and if something was stored it emits entriesChanged.
 */
#include "content/widgets/TextPresetDialog.h"

#include "base/widgets/Prompter.h"
#include "content/PresetWinners.h"
#include "context/AppContext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlTableModel>
#include <QTableView>

TextPresetDialog::TextPresetDialog(AppContext &context, Prompter &prompter, QWidget *parent)
    : PresetDialogBase(
          context, prompter,
          tr("Note: The winners can be pre-set here, and special attention should be paid to: in "
             "order to ensure that the person you designate does not win the prize at other "
             "prize levels, please do not put the text you designate in the normal list of "
             "lottery winners. Otherwise, your designated personnel will participate in any "
             "Award-level random lottery, once the award is won, your designation will be "
             "invalid. Because each person in this system can only win a prize once."),
          parent)
{
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("presetTextBox"));
    form()->addWidget(new QLabel(tr("Pre-set winning text"), this), 0, 0);
    form()->addWidget(m_text, 0, 1);

    // finishList takes the captions, the table, the column titles, the hidden id and done columns
    // and the stretched column in one struct. Its designated initializers must stay in the order
    // the fields are declared.
    finishList({.levelCaption = tr("Preset the winning level"),
                .levelToolTip = tr("Award level (please set it before drawing)"),
                .listCaption = tr("Pre-established list of winners:"),
                .table = GridTable::Kind::TextPresets,
                .columnTitles = {{GridTable::Column::Text, tr("Winning text")},
                                 {GridTable::Column::Level, tr("Winning level")}},
                .hiddenColumns = {GridTable::Column::Id, GridTable::Column::Done},
                .stretchColumn = GridTable::Column::Text,
                .gridName = QStringLiteral("presetTextGrid"),
                .toolbarName = QStringLiteral("presetTextToolbar")});
    grid()->setToolTip(tr("Tip: Click the minus sign to delete a record"));
}

void TextPresetDialog::preset()
{
    const PresetWinners::Outcome outcome =
        PresetWinners(context().store()).presetText(m_text->text(), levelList()->currentText());
    prompter().showAll(this, outcome.messages);
    // A refused text stays in the box.
    if (!outcome.attempted)
        return;
    // An attempted preset re-reads the grid even when nothing was stored, so the list shows the
    // table as it now is.
    model()->select();
    m_text->clear();
    if (outcome.stored)
        emit entriesChanged();
}
