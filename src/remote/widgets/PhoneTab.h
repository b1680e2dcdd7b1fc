#pragma once

#include "remote/LocalAddresses.h"

#include <QWidget>

class CommandRunner;
class Prompter;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QVBoxLayout;
class QrView;
class Settings;

// The options dialog's "Draw with your mobile phone" tab: the app download, the UDP port and
// the pairing code with the machine's addresses and the firewall button; the switches of the
// phone app's channel and of the browser remote, and the extra senders both remotes accept. A valid
// port is written to the configuration file as soon as it is typed, whatever closes the dialog
// later.
class PhoneTab : public QWidget {
    Q_OBJECT

public:
    // addresses and runner replace the machine's address list and the real firewall programs
    // (tests); left empty, the real ones are used.
    PhoneTab(Settings &settings, Prompter &prompter, QWidget *parent = nullptr,
             AddressSource addresses = {}, CommandRunner *runner = nullptr);

    // True for a port in range; otherwise the "Udp Port Error" box, the focus back in the port
    // edit, and false. The dialog's Apply calls it first.
    bool validateUdpPort();
    // Fills the address box and the pairing code from the current addresses and the configured
    // port; without an address the box is emptied and the code left as it was.
    void refreshPairingCode();
    // Said beside the phone app's switch, here and in the Connect dialog.
    static QString phoneAppNote();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeInstallStep(Prompter &prompter);
    QWidget *makePortStep();
    QWidget *makeConnectStep(Prompter &prompter, CommandRunner *runner);
    void portChanged(int value);
    void addAccessControls(QVBoxLayout *layout, QWidget *group);
    void allowedSendersEdited();

    Settings &m_settings;
    Prompter &m_prompter;
    AddressSource m_addresses;
    QrView *m_downloadView = nullptr;
    QSpinBox *m_portEdit = nullptr;
    QLabel *m_portWarning = nullptr;
    QrView *m_pairingView = nullptr;
    QPlainTextEdit *m_addressBox = nullptr;
    QCheckBox *m_phoneSwitch = nullptr;
    QCheckBox *m_browserSwitch = nullptr;
    QLineEdit *m_allowedEdit = nullptr;
    QLabel *m_allowedWarning = nullptr;
    bool m_validating = false;
};
