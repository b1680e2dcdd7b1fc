#include "remote/widgets/BrowserPairingPanel.h"

#include "base/widgets/Prompter.h"
#include "context/AppContext.h"
#include "context/StoreMessages.h"
#include "remote/WebRemote.h"
#include "remote/WebRemoteProtocol.h"
#include "remote/widgets/AddressCodes.h"
#include "store/PairingKeyStore.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

BrowserPairingPanel::BrowserPairingPanel(AppContext &context, Prompter &prompter, WebRemote *web,
                                         AddressSource addresses, Codes codes, QWidget *parent)
    : QWidget(parent), m_context(context), m_prompter(prompter), m_web(web),
      m_addresses(std::move(addresses)), m_codes(new QVBoxLayout),
      m_covered(codes == Codes::Covered)
{
    auto *intro =
        new QLabel(tr("Or use any phone's browser: scan this code (same network)."), this);
    intro->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(intro);
    layout->addLayout(m_codes, 1);

    if (m_web == nullptr) {
        auto *off = new QLabel(tr("The browser remote is off. Switch it on on the phone tab of "
                                  "Options, then open the stage again."),
                               this);
        off->setObjectName(QStringLiteral("browserRemoteOff"));
        off->setWordWrap(true);
        m_codes->addWidget(off);
        return;
    }
    auto *newKey = new QPushButton(tr("New key"), this);
    newKey->setObjectName(QStringLiteral("newKeyButton"));
    newKey->setToolTip(tr("Disconnects every paired browser: each must scan the new code."));
    connect(newKey, &QPushButton::clicked, this, &BrowserPairingPanel::renewKey);
    layout->addWidget(newKey, 0, Qt::AlignHCenter);
    if (m_covered)
        showCover();
    else
        showCodes();
}

void BrowserPairingPanel::clearCodes()
{
    AddressCodes::clear(m_codes);
    m_urls.clear();
}

void BrowserPairingPanel::showCover()
{
    clearCodes();
    auto *warning = new QLabel(tr("Anyone who sees this code can control the draw"), this);
    warning->setObjectName(QStringLiteral("codeWarning"));
    warning->setWordWrap(true);
    warning->setAlignment(Qt::AlignHCenter);
    QFont bold = warning->font();
    bold.setBold(true);
    warning->setFont(bold);
    auto *show = new QPushButton(tr("Show code"), this);
    show->setObjectName(QStringLiteral("showCodeButton"));
    // Queued: uncovering deletes the button, which must not happen inside its own click.
    connect(show, &QPushButton::clicked, this, &BrowserPairingPanel::uncover, Qt::QueuedConnection);
    m_codes->addStretch(1);
    m_codes->addWidget(warning);
    m_codes->addWidget(show, 0, Qt::AlignHCenter);
    m_codes->addStretch(1);
}

void BrowserPairingPanel::uncover()
{
    m_covered = false;
    showCodes();
    Q_EMIT codesUncovered();
}

void BrowserPairingPanel::showCodes()
{
    clearCodes();
    const StoreResult<QString> key = m_context.store().pairing().remoteKey();
    if (!key) {
        m_codes->addWidget(new QLabel(key.error().reason, this));
        return;
    }
    const QStringList addresses = m_addresses();
    if (addresses.isEmpty())
        m_codes->addWidget(new QLabel(tr("This machine has no network address."), this));
    for (const QString &address : addresses)
        m_urls.append(WebRemoteProtocol::pageUrl(address, m_web->server().port(), key.value()));
    AddressCodes::add(m_codes, this, m_urls, QStringLiteral("browser"),
                      AddressCodes::Letters::OneLine);
}

void BrowserPairingPanel::renewKey()
{
    if (!m_prompter.confirm(window(), tr("Make a new key? Every browser paired now is "
                                         "disconnected and must scan the new code.")))
        return;
    const StoreResult<QString> key = m_context.store().pairing().renewRemoteKey();
    if (!key) {
        for (const Message &message : StoreMessages::direct(key.error()))
            m_prompter.show(this, message);
        return;
    }
    m_web->setKey(key.value());
    // A covered code stays covered: the new key is no less secret.
    if (!m_covered)
        showCodes();
}
