#pragma once

#include <QDialog>

class AppContext;
class Prompter;
class QrView;

// "Get Android Version": the app's download address as a QR code and as a link. Deletes itself
// when closed.
class DownloadWindow : public QDialog {
    Q_OBJECT

public:
    DownloadWindow(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);

private:
    QrView *m_downloadView;
};
