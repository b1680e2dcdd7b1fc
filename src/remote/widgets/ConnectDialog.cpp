#include "remote/widgets/ConnectDialog.h"

#include "base/Skin.h"
#include "base/widgets/SkinApplier.h"
#include "context/AppContext.h"
#include "remote/PairingCode.h"
#include "remote/QrCode.h"
#include "remote/widgets/BrowserPairingPanel.h"
#include "remote/widgets/DownloadWindow.h"
#include "remote/widgets/FirewallButton.h"
#include "remote/widgets/QrView.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

ConnectDialog::ConnectDialog(AppContext &context, Prompter &prompter, QWidget *parent,
                             const AddressSource &addresses, CommandRunner *runner)
    : QDialog(parent), m_context(context), m_prompter(prompter), m_pairingView(new QrView(this)),
      m_noAppLabel(new QLabel(tr("No Morvestalinque Android Version?"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(tr("Connect to an Android phone"));
    setFixedSize(527, 392);
    SkinApplier::apply(this, Skin::load(context.currentSkinFile()));

    auto *intro = new QLabel(tr("Please Use the Morvestalinque android version on your mobile "
                                "phone to scan the QRcode below."),
                             this);
    intro->setWordWrap(true);

    m_pairingView->setObjectName(QStringLiteral("pairingView"));

    auto *firewallText = new QLabel(
        tr("Then you must set up to allow the software through the firewall or turn off the "
           "firewall.Click the button below or go to the Control Panel to set up a firewall "
           "please."),
        this);
    firewallText->setWordWrap(true);

    auto *firewallButton = new FirewallButton(context.settings(), prompter, runner, this);

    m_noAppLabel->setObjectName(QStringLiteral("noAppLabel"));
    QFont italic = m_noAppLabel->font();
    italic.setItalic(true);
    m_noAppLabel->setFont(italic);
    m_noAppLabel->setCursor(Qt::PointingHandCursor);
    m_noAppLabel->installEventFilter(this);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(firewallButton);
    buttonRow->addStretch();
    auto *bottomRow = new QHBoxLayout;
    bottomRow->addStretch();
    bottomRow->addWidget(m_noAppLabel);

    auto *appColumn = new QWidget(this);
    auto *layout = new QVBoxLayout(appColumn);
    layout->setContentsMargins(16, 14, 16, 10);
    layout->setSpacing(10);
    layout->addWidget(intro);
    layout->addWidget(m_pairingView, 1);
    layout->addWidget(firewallText);
    layout->addLayout(buttonRow);
    layout->addLayout(bottomRow);
    m_columns = new QHBoxLayout(this);
    m_columns->setContentsMargins(0, 0, 0, 0);
    m_columns->addWidget(appColumn);

    m_addresses = addresses ? addresses : AddressSource(&LocalAddresses::list);
    makePairingCode(m_addresses);

    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void ConnectDialog::makePairingCode(const AddressSource &addresses)
{
    const QStringList list = addresses();
    // Without an address the phone has nowhere to send to: no code at all.
    if (list.isEmpty())
        return;
    const QString text = PairingCode::pairingText(list, m_context.settings().pairingPortText());
    m_pairingView->setImage(QrCode::render(text));
}

void ConnectDialog::openDownloadWindow()
{
    auto *window = new DownloadWindow(m_context, m_prompter, this);
    window->exec();
}

bool ConnectDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_noAppLabel && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        m_noAppLabel->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        openDownloadWindow();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ConnectDialog::showBrowserPairing(WebRemote *web)
{
    if (m_browserPairing != nullptr)
        return;
    m_browserPairing = new BrowserPairingPanel(m_context, m_prompter, web, m_addresses, this);
    m_browserPairing->setObjectName(QStringLiteral("browserPairing"));
    // The app's column keeps its size; the browser's goes beside it.
    const QSize appSize = size();
    m_columns->itemAt(0)->widget()->setFixedSize(appSize);
    m_columns->setContentsMargins(0, 14, 16, 10);
    m_columns->addWidget(m_browserPairing, 1);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Wide enough for the printed addresses, which cannot wrap; the layout adds the margins
    // around both columns and the gap between them, so that neither is cut.
    m_browserPairing->setMinimumWidth(std::max(300, m_browserPairing->sizeHint().width()));
    m_columns->activate();
    setFixedSize(m_columns->totalMinimumSize().expandedTo(m_columns->totalSizeHint()));
    if (const QScreen *screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
