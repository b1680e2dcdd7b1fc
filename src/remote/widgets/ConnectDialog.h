#pragma once

#include "remote/LocalAddresses.h"
#include "remote/widgets/BrowserPairingPanel.h"

#include <QDialog>

class AppContext;
class CommandRunner;
class Prompter;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QScreen;
class QrView;
class WebRemote;

// "Connect to an Android phone": the pairing QR code, the firewall button and the way to the
// app download; beside them, when the stage asks, the browser remote's codes; below, the phone
// app's switch. The pairing code is made once, when the dialog is created. Deletes itself when
// closed; open it with exec().
class ConnectDialog : public QDialog {
    Q_OBJECT

public:
    // addresses and runner replace the machine's address list and the real firewall programs
    // (tests); left empty, the real ones are used.
    ConnectDialog(AppContext &context, Prompter &prompter, QWidget *parent = nullptr,
                  const AddressSource &addresses = {}, CommandRunner *runner = nullptr);

    // Adds the browser remote's codes beside the app's (web null: the remote is off); covered,
    // they wait behind "Show code".
    void showBrowserPairing(WebRemote *web,
                            BrowserPairingPanel::Codes codes = BrowserPairingPanel::Codes::Shown);
    // Opens centred on this screen (by default the parent's).
    void placeOn(QScreen *screen);
    BrowserPairingPanel *browserPairing() const { return m_browserPairing; }

    // Opens the app download window modally.
    void openDownloadWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makePairingCode(const AddressSource &addresses);
    QWidget *makePhoneSwitch();
    // Fixes the size to what the contents need and centres the dialog on its screen again.
    void fitContents();
    void fitBrowserColumn();

    AppContext &m_context;
    Prompter &m_prompter;
    QrView *m_pairingView;
    QLabel *m_noAppLabel;
    QHBoxLayout *m_columns = nullptr;
    QWidget *m_appColumn = nullptr;
    QCheckBox *m_phoneSwitch = nullptr;
    QScreen *m_screen = nullptr;
    AddressSource m_addresses;
    BrowserPairingPanel *m_browserPairing = nullptr;
};
