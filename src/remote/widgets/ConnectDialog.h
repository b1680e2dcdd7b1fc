#pragma once

#include "remote/LocalAddresses.h"

#include <QDialog>

class AppContext;
class CommandRunner;
class Prompter;
class QHBoxLayout;
class QLabel;
class QrView;
class BrowserPairingPanel;
class WebRemote;

// "Connect to an Android phone": the pairing QR code, the firewall button and the way to the
// app download; beside them, when the stage asks, the browser remote's codes. The pairing code is
// made once, when the dialog is created. Deletes itself when closed; open it with exec().
class ConnectDialog : public QDialog {
    Q_OBJECT

public:
    // addresses and runner replace the machine's address list and the real firewall programs
    // (tests); left empty, the real ones are used.
    ConnectDialog(AppContext &context, Prompter &prompter, QWidget *parent = nullptr,
                  const AddressSource &addresses = {}, CommandRunner *runner = nullptr);

    // Adds the browser remote's codes beside the app's (web null: the remote is off).
    void showBrowserPairing(WebRemote *web);
    BrowserPairingPanel *browserPairing() const { return m_browserPairing; }

    // Opens the app download window modally.
    void openDownloadWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makePairingCode(const AddressSource &addresses);

    AppContext &m_context;
    Prompter &m_prompter;
    QrView *m_pairingView;
    QLabel *m_noAppLabel;
    QHBoxLayout *m_columns = nullptr;
    AddressSource m_addresses;
    BrowserPairingPanel *m_browserPairing = nullptr;
};
