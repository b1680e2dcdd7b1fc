#include "remote/widgets/FirewallButton.h"

#include "base/Settings.h"
#include "base/widgets/BusyCursor.h"
#include "base/widgets/Prompter.h"
#include "remote/Firewall.h"
#include "remote/ProcessRunner.h"

FirewallButton::FirewallButton(Settings &settings, Prompter &prompter, CommandRunner *runner,
                               QWidget *parent)
    : QPushButton(tr("Firewall settings to allow"), parent), m_settings(settings),
      m_prompter(prompter), m_ownRunner(runner ? nullptr : std::make_unique<ProcessRunner>()),
      m_runner(runner ? runner : m_ownRunner.get())
{
    setObjectName(QStringLiteral("firewallButton"));
    connect(this, &QPushButton::clicked, this, &FirewallButton::addFirewallException);
}

FirewallButton::~FirewallButton() = default;

void FirewallButton::addFirewallException()
{
    // The port the pairing code announces; a text that is not a number is refused as invalid.
    bool isNumber = false;
    int port = m_settings.pairingPortText().trimmed().toInt(&isNumber);
    if (!isNumber)
        port = -1;

    // The commands wait for the administrator's password in the system's own prompt.
    Message outcome;
    {
        const BusyCursor busy;
        outcome = Firewall(*m_runner).addException(port);
    }
    m_prompter.show(window(), outcome);
}
