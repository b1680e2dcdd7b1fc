#include "remote/widgets/PhoneTab.h"

#include "base/Settings.h"
#include "base/widgets/Prompter.h"
#include "remote/PairingCode.h"
#include "remote/QrCode.h"
#include "remote/SenderFilter.h"
#include "remote/widgets/DownloadLink.h"
#include "remote/widgets/FirewallButton.h"
#include "remote/widgets/QrView.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

namespace {
QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// A step's box. Its heading is a wrapped label rather than the box's title: a title cannot wrap,
// and the three long headings side by side do not fit on one line each in most fonts.
QGroupBox *stepBox(const QString &heading, QWidget *parent, QVBoxLayout *&layout)
{
    auto *box = new QGroupBox(parent);
    auto *label = wrappedLabel(heading, box);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout = new QVBoxLayout(box);
    layout->addWidget(label);
    layout->addSpacing(4);
    return box;
}
} // namespace

PhoneTab::PhoneTab(Settings &settings, Prompter &prompter, QWidget *parent, AddressSource addresses,
                   CommandRunner *runner)
    : QWidget(parent), m_settings(settings), m_prompter(prompter),
      m_addresses(addresses ? std::move(addresses) : AddressSource(&LocalAddresses::list))
{
    auto *topLine = wrappedLabel(
        tr("You can use your Android smartphone to draw prizes, which needs to be connected to "
           "the same Wifi as your computer. Follow the steps below please."),
        this);

    auto *steps = new QHBoxLayout;
    steps->setSpacing(6);
    // The port step needs the least room; the connect step holds a code and the address list.
    steps->addWidget(makeInstallStep(prompter), 4);
    steps->addWidget(makePortStep(), 3);
    steps->addWidget(makeConnectStep(prompter, runner), 5);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(topLine);
    layout->addLayout(steps, 1);

    m_downloadView->setImage(QrCode::render(PairingCode::downloadAddress()));
    {
        // Showing the stored port is not a change by the operator: nothing is written here.
        const QSignalBlocker blocker(m_portEdit);
        m_portEdit->setValue(m_settings.pairingPortText().trimmed().toInt());
    }
    refreshPairingCode();
}

QWidget *PhoneTab::makeInstallStep(Prompter &prompter)
{
    QVBoxLayout *layout = nullptr;
    QGroupBox *group =
        stepBox(tr("Step 1: Install android version on your mobile phone."), this, layout);
    auto *text = wrappedLabel(
        tr("Scan the QRcode below with your android mobile phone's browser or click the button "
           "below to download apk file of Morvestalinque android version.Then install this apk "
           "file on your phone."),
        group);
    m_downloadView = new QrView(group);
    m_downloadView->setObjectName(QStringLiteral("downloadView"));
    auto *orClick = wrappedLabel(tr("or click below to download apk."), group);
    auto *link = new DownloadLink(prompter, group);
    link->setObjectName(QStringLiteral("downloadLink"));
    link->setWordWrap(true);

    layout->addWidget(text);
    layout->addWidget(m_downloadView, 1);
    layout->addWidget(orClick);
    layout->addWidget(link);
    return group;
}

QWidget *PhoneTab::makePortStep()
{
    QVBoxLayout *layout = nullptr;
    QGroupBox *group = stepBox(tr("Step 2: Set the communication port."), this, layout);
    auto *note = wrappedLabel(tr("Note:If you are not familiar with network communication, you "
                                 "do not need to do anything, just use the default values."),
                              group);

    auto *portLabel = new QLabel(tr("UDP Port"), group);
    // Wide enough for five digits typed one by one, so the live check can warn on the way.
    m_portEdit = new QSpinBox(group);
    m_portEdit->setObjectName(QStringLiteral("portEdit"));
    m_portEdit->setRange(0, 99999);
    m_portEdit->setKeyboardTracking(true);
    m_portEdit->installEventFilter(this);
    portLabel->setBuddy(m_portEdit);
    connect(m_portEdit, &QSpinBox::valueChanged, this, &PhoneTab::portChanged);

    m_portWarning = wrappedLabel(QString(), group);
    m_portWarning->setObjectName(QStringLiteral("portWarning"));
    m_portWarning->setStyleSheet(QStringLiteral("color: #ff0000;"));
    QSizePolicy keepPlace = m_portWarning->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_portWarning->setSizePolicy(keepPlace);
    m_portWarning->hide();

    auto *portRow = new QHBoxLayout;
    portRow->addWidget(portLabel);
    portRow->addWidget(m_portEdit, 1);

    layout->addWidget(note);
    layout->addSpacing(8);
    layout->addLayout(portRow);
    layout->addWidget(m_portWarning);
    addAccessControls(layout, group);
    layout->addStretch(1);
    return group;
}

QWidget *PhoneTab::makeConnectStep(Prompter &prompter, CommandRunner *runner)
{
    QVBoxLayout *layout = nullptr;
    QGroupBox *group = stepBox(tr("Step 3: Connect to this computer."), this, layout);

    auto *scan = new QGroupBox(tr("(1)Scan QRcode to connect"), group);
    auto *scanText = wrappedLabel(tr("Use the Morvestalinque android version on your mobile "
                                     "phone to scan the QRcode below."),
                                  scan);
    m_pairingView = new QrView(scan);
    m_pairingView->setObjectName(QStringLiteral("pairingView"));
    auto *addressHeading = new QLabel(tr("Local IP address"), scan);
    m_addressBox = new QPlainTextEdit(scan);
    m_addressBox->setObjectName(QStringLiteral("addressBox"));
    m_addressBox->setReadOnly(true);
    m_addressBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_addressBox->setFixedHeight(m_addressBox->fontMetrics().lineSpacing() * 4 + 12);
    m_addressBox->setFixedWidth(
        m_addressBox->fontMetrics().horizontalAdvance(QStringLiteral("255.255.255.255")) + 24);
    addressHeading->setBuddy(m_addressBox);
    // The code and the address list side by side, so the code stays large enough to scan.
    auto *addressColumn = new QVBoxLayout;
    addressColumn->addWidget(addressHeading);
    addressColumn->addWidget(m_addressBox);
    addressColumn->addStretch(1);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(m_pairingView, 1);
    codeRow->addLayout(addressColumn);
    auto *scanLayout = new QVBoxLayout(scan);
    scanLayout->addWidget(scanText);
    scanLayout->addLayout(codeRow, 1);

    auto *firewall = new QGroupBox(tr("(2) Firewall settings"), group);
    auto *firewallText = wrappedLabel(
        tr("Important: You must set up to allow the software through the firewall or turn off "
           "the firewall.Click the button below or go to the Control Panel to set up a firewall "
           "please."),
        firewall);
    auto *firewallButton = new FirewallButton(m_settings, prompter, runner, firewall);
    auto *firewallLayout = new QVBoxLayout(firewall);
    firewallLayout->addWidget(firewallText);
    firewallLayout->addWidget(firewallButton, 0, Qt::AlignHCenter);

    layout->addWidget(scan, 1);
    layout->addWidget(firewall);
    return group;
}

void PhoneTab::addAccessControls(QVBoxLayout *layout, QWidget *group)
{
    m_phoneSwitch = new QCheckBox(tr("Phone app"), group);
    m_phoneSwitch->setObjectName(QStringLiteral("phoneAppSwitch"));
    m_phoneSwitch->setChecked(m_settings.udpEnabled());
    connect(m_phoneSwitch, &QCheckBox::toggled, this, [this](bool on) {
        QString error;
        if (!m_settings.saveUdpEnabled(on, &error))
            m_prompter.show(window(), Message::error(error));
    });
    // Another window may switch it too (the Connect dialog).
    connect(&m_settings, &Settings::changed, m_phoneSwitch, [this](const QString &key) {
        if (key == Settings::udpEnabledName())
            m_phoneSwitch->setChecked(m_settings.udpEnabled());
    });
    auto *phoneNote = wrappedLabel(phoneAppNote(), group);
    phoneNote->setObjectName(QStringLiteral("phoneAppNote"));

    m_browserSwitch = new QCheckBox(tr("Browser remote"), group);
    m_browserSwitch->setObjectName(QStringLiteral("browserRemoteSwitch"));
    m_browserSwitch->setChecked(m_settings.remoteEnabled());
    connect(m_browserSwitch, &QCheckBox::toggled, this, [this](bool on) {
        QString error;
        if (!m_settings.saveRemoteEnabled(on, &error))
            m_prompter.show(window(), Message::error(error));
    });

    QStringList networks;
    for (const SenderFilter::Subnet &subnet : SenderFilter::localSubnets())
        networks.append(subnet.first.toString() + QLatin1Char('/') +
                        QString::number(subnet.second));
    auto *allowedLabel = wrappedLabel(
        tr("Phones are heard from this computer's networks (%1). Also accept (addresses or "
           "ranges such as 10.1.0.0/16, separated by commas):")
            .arg(networks.isEmpty() ? tr("none") : networks.join(QStringLiteral(", "))),
        group);
    m_allowedEdit = new QLineEdit(m_settings.allowedSenders(), group);
    m_allowedEdit->setObjectName(QStringLiteral("allowedSendersEdit"));
    allowedLabel->setBuddy(m_allowedEdit);
    m_allowedWarning = wrappedLabel(QString(), group);
    m_allowedWarning->setObjectName(QStringLiteral("allowedSendersWarning"));
    m_allowedWarning->setStyleSheet(QStringLiteral("color: #ff0000;"));
    m_allowedWarning->hide();
    connect(m_allowedEdit, &QLineEdit::editingFinished, this, &PhoneTab::allowedSendersEdited);

    // A check box cannot wrap: its details go in a label that can.
    auto *browserNote = wrappedLabel(
        tr("Any phone's browser can run the draw (TCP port %1). Takes effect when the stage "
           "opens next.")
            .arg(m_settings.remotePort()),
        group);
    layout->addSpacing(8);
    layout->addWidget(m_phoneSwitch);
    layout->addWidget(phoneNote);
    layout->addWidget(m_browserSwitch);
    layout->addWidget(browserNote);
    layout->addSpacing(8);
    layout->addWidget(allowedLabel);
    layout->addWidget(m_allowedEdit);
    layout->addWidget(m_allowedWarning);
}

QString PhoneTab::phoneAppNote()
{
    return tr("The phone app needs no key: anyone on these networks can run the draw with it. "
              "Switch it off when only browsers are used. Takes effect at once.");
}

void PhoneTab::allowedSendersEdited()
{
    QStringList bad;
    SenderFilter::parseAllowed(m_allowedEdit->text(), &bad);
    // Kept as typed, so the operator can mend it; the stage ignores what does not parse.
    m_allowedWarning->setText(
        bad.isEmpty()
            ? QString()
            : tr("Not an address or range, ignored: %1").arg(bad.join(QStringLiteral(", "))));
    m_allowedWarning->setVisible(!bad.isEmpty());
    QString error;
    if (!m_settings.saveAllowedSenders(m_allowedEdit->text(), &error))
        m_prompter.show(window(), Message::error(error));
}

void PhoneTab::refreshPairingCode()
{
    const QStringList addresses = m_addresses();
    m_addressBox->clear();
    if (addresses.isEmpty())
        return;
    m_addressBox->setPlainText(addresses.join(QLatin1Char('\n')));
    const QString text = PairingCode::pairingText(addresses, m_settings.pairingPortText());
    m_pairingView->setImage(QrCode::render(text));
}

void PhoneTab::portChanged(int value)
{
    if (!PairingCode::isValidPort(value)) {
        m_portWarning->setText(tr("The port must between 49152-65535!"));
        m_portWarning->show();
        m_portEdit->setFocus();
        return;
    }
    m_portWarning->hide();
    m_portWarning->clear();
    QString error;
    if (!m_settings.saveUdpPort(value, &error)) {
        m_prompter.show(window(), Message::error(error));
        return;
    }
    refreshPairingCode();
}

bool PhoneTab::validateUdpPort()
{
    if (PairingCode::isValidPort(m_portEdit->value()))
        return true;
    // The box takes the focus from the edit; that focus change must not ask again.
    m_validating = true;
    m_prompter.show(window(), Message::error(tr("The UDP port number must between 49152-65535! "
                                                "Please input the port number again!"),
                                             tr("Udp Port Error")));
    m_portEdit->setFocus();
    m_validating = false;
    return false;
}

bool PhoneTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_portEdit && event->type() == QEvent::FocusOut && !m_validating) {
        // Only the operator moving on counts as leaving the edit, not another window or a popup
        // coming up.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            validateUdpPort();
    }
    return QWidget::eventFilter(watched, event);
}
