#pragma once

#include <QProgressDialog>

class ReportRunner;

// Shows how far a report run has come; it appears when the records begin and stays until the
// run ends.
class ReportProgressDialog : public QProgressDialog {
    Q_OBJECT

public:
    ReportProgressDialog(ReportRunner &runner, QWidget *parent = nullptr);

private:
    void begin(int maximum);
    void advance();
};
