/*
 * Follows a ReportRunner's signals: begin sets the range and shows the dialog, and each advance
 * moves it one step.
 */
#include "reports/widgets/ReportProgressDialog.h"

#include "reports/ReportMessages.h"
#include "reports/ReportRunner.h"

ReportProgressDialog::ReportProgressDialog(ReportRunner &runner, QWidget *parent)
    : QProgressDialog(parent)
{
    setWindowTitle(ReportMessages::progressCaption());
    setLabelText(ReportMessages::progressCaption());
    setCancelButton(nullptr); // a run cannot be stopped half-way without a broken workbook
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(420);
    // reset and hide keep the dialog out of sight until begin shows it.
    reset();
    hide();
    connect(&runner, &ReportRunner::progressStarted, this, &ReportProgressDialog::begin);
    connect(&runner, &ReportRunner::progressAdvanced, this, &ReportProgressDialog::advance);
}

void ReportProgressDialog::begin(int maximum)
{
    setRange(0, maximum);
    setValue(0);
    show();
}

void ReportProgressDialog::advance()
{
    // Steps are ignored until begin is called. The value stops at the maximum: with 10 records, an
    // eleventh step stays at 10.
    if (isVisible())
        setValue(std::min(value() + 1, maximum()));
}
