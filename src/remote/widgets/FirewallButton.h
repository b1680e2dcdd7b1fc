#pragma once

#include <QPushButton>
#include <memory>

class CommandRunner;
class Prompter;
class Settings;

// "Firewall settings to allow": adds the firewall exception for the configured phone port and
// tells the operator how it went.
class FirewallButton : public QPushButton {
    Q_OBJECT

public:
    // runner: where the firewall commands run; null for the real programs.
    FirewallButton(Settings &settings, Prompter &prompter, CommandRunner *runner,
                   QWidget *parent = nullptr);
    ~FirewallButton() override;

    // Adds the firewall rule for the port the pairing code announces and tells the operator how
    // it went: the confirmation, that no firewall needed a change, or the system's error.
    void addFirewallException();

private:
    Settings &m_settings;
    Prompter &m_prompter;
    std::unique_ptr<CommandRunner> m_ownRunner;
    CommandRunner *m_runner;
};
