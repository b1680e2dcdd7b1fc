#pragma once

#include "remote/LocalAddresses.h"

#include <QWidget>

class AppContext;
class Prompter;
class QVBoxLayout;
class WebRemote;

// The browser remote's half of the Connect dialog: one QR code per address of this machine
// (with the address printed under it) and the "New key" button that unpairs every browser.
class BrowserPairingPanel : public QWidget {
    Q_OBJECT

public:
    // web is null when the browser remote is off or could not start.
    BrowserPairingPanel(AppContext &context, Prompter &prompter, WebRemote *web,
                        AddressSource addresses, QWidget *parent = nullptr);

    QStringList shownUrls() const { return m_urls; }

private:
    void showCodes();
    void renewKey();

    AppContext &m_context;
    Prompter &m_prompter;
    WebRemote *m_web;
    AddressSource m_addresses;
    QVBoxLayout *m_codes;
    QStringList m_urls;
};
