#pragma once

#include "remote/LocalAddresses.h"

#include <QWidget>

class AppContext;
class Prompter;
class QVBoxLayout;
class WebRemote;

// The browser remote's half of the Connect dialog: one QR code per address of this machine
// (with the address printed under it) and the "New key" button that unpairs every browser, after
// asking. The codes carry the key: where the audience might see the screen they wait behind
// "Show code", and until then no widget holds the key.
class BrowserPairingPanel : public QWidget {
    Q_OBJECT

public:
    enum class Codes { Shown, Covered };

    // web is null when the browser remote is off or could not start.
    BrowserPairingPanel(AppContext &context, Prompter &prompter, WebRemote *web,
                        AddressSource addresses, Codes codes = Codes::Shown,
                        QWidget *parent = nullptr);

    // Empty while the codes are covered.
    QStringList shownUrls() const { return m_urls; }
    bool codesCovered() const { return m_covered; }

Q_SIGNALS:
    // The codes were uncovered: the panel wants more room.
    void codesUncovered();

private:
    void clearCodes();
    void showCover();
    void showCodes();
    void uncover();
    void renewKey();

    AppContext &m_context;
    Prompter &m_prompter;
    WebRemote *m_web;
    AddressSource m_addresses;
    QVBoxLayout *m_codes;
    QStringList m_urls;
    bool m_covered = false;
};
