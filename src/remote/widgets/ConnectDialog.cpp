#include "remote/widgets/ConnectDialog.h"

#include "base/Settings.h"
#include "base/Skin.h"
#include "base/widgets/Prompter.h"
#include "base/widgets/SkinApplier.h"
#include "context/AppContext.h"
#include "remote/PairingCode.h"
#include "remote/QrCode.h"
#include "remote/widgets/BrowserPairingPanel.h"
#include "remote/widgets/DownloadWindow.h"
#include "remote/widgets/FirewallButton.h"
#include "remote/widgets/PhoneTab.h"
#include "remote/widgets/QrView.h"

#include <QCheckBox>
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

    m_appColumn = new QWidget(this);
    m_appColumn->setObjectName(QStringLiteral("appColumn"));
    m_appColumn->setFixedSize(527, 392);
    auto *layout = new QVBoxLayout(m_appColumn);
    layout->setContentsMargins(16, 14, 16, 10);
    layout->setSpacing(10);
    layout->addWidget(intro);
    layout->addWidget(m_pairingView, 1);
    layout->addWidget(firewallText);
    layout->addLayout(buttonRow);
    layout->addLayout(bottomRow);
    m_columns = new QHBoxLayout;
    m_columns->setContentsMargins(0, 0, 0, 0);
    m_columns->addWidget(m_appColumn);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(m_columns);
    outer->addWidget(makePhoneSwitch());

    m_addresses = addresses ? addresses : AddressSource(&LocalAddresses::list);
    makePairingCode(m_addresses);

    m_screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    fitContents();
}

QWidget *ConnectDialog::makePhoneSwitch()
{
    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 4, 16, 12);
    m_phoneSwitch = new QCheckBox(tr("Phone app"), box);
    m_phoneSwitch->setObjectName(QStringLiteral("phoneAppSwitch"));
    Settings &settings = m_context.settings();
    m_phoneSwitch->setChecked(settings.udpEnabled());
    connect(m_phoneSwitch, &QCheckBox::toggled, this, [this](bool on) {
        QString error;
        if (!m_context.settings().saveUdpEnabled(on, &error))
            m_prompter.show(this, Message::error(error));
    });
    auto *note = new QLabel(PhoneTab::phoneAppNote(), box);
    note->setObjectName(QStringLiteral("phoneAppNote"));
    note->setWordWrap(true);
    layout->addWidget(m_phoneSwitch);
    layout->addWidget(note);
    return box;
}

void ConnectDialog::fitContents()
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QLayout *outer = layout();
    outer->activate();
    // The columns set the width; the phone app's note wraps within it.
    const int width = std::max(m_columns->minimumSize().width(), m_columns->sizeHint().width());
    int height = outer->totalMinimumSize().expandedTo(outer->totalSizeHint()).height();
    if (outer->hasHeightForWidth())
        height = std::max(outer->totalMinimumSize().height(), outer->totalHeightForWidth(width));
    setFixedSize(width, height);
    if (m_screen)
        move(m_screen->availableGeometry().center() - rect().center());
}

void ConnectDialog::placeOn(QScreen *screen)
{
    if (!screen)
        return;
    m_screen = screen;
    setScreen(screen);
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

void ConnectDialog::showBrowserPairing(WebRemote *web, BrowserPairingPanel::Codes codes)
{
    if (m_browserPairing != nullptr)
        return;
    m_browserPairing =
        new BrowserPairingPanel(m_context, m_prompter, web, m_addresses, codes, this);
    m_browserPairing->setObjectName(QStringLiteral("browserPairing"));
    // The app's column keeps its size; the browser's goes beside it.
    m_columns->setContentsMargins(0, 14, 16, 10);
    m_columns->addWidget(m_browserPairing, 1);
    fitBrowserColumn();
    connect(m_browserPairing, &BrowserPairingPanel::codesUncovered, this,
            &ConnectDialog::fitBrowserColumn);
}

void ConnectDialog::fitBrowserColumn()
{
    // Wide enough for the printed addresses, which cannot wrap; the layout adds the margins
    // around both columns and the gap between them, so that neither is cut.
    m_browserPairing->setMinimumWidth(0);
    m_browserPairing->setMinimumWidth(std::max(300, m_browserPairing->sizeHint().width()));
    fitContents();
}
