#pragma once

#include <QString>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <memory>
#include <sys/types.h>

class QTemporaryDir;

// A private, invisible office process and the connection to it. The office runs in a process
// group of its own with a watchdog beside it that ends the group should this program die, so no
// office is ever left behind. Use from one thread only.
class OfficeProcess {
public:
    OfficeProcess();
    ~OfficeProcess();
    OfficeProcess(const OfficeProcess &) = delete;
    OfficeProcess &operator=(const OfficeProcess &) = delete;

    static QString defaultLauncher();
    void setLauncher(const QString &launcher) { m_launcher = launcher; }

    // Starts the office and connects to it; false when it cannot be started or reached.
    bool start();
    bool isRunning() const { return m_desktop.is(); }
    // Asks the office to end, then ends its process group in any case.
    void stop();
    // Ends the office's process group at once, without asking: for an office that stopped
    // answering, so that the calls waiting for it return. stop() tidies up after it.
    void kill();

    com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> context() const
    {
        return m_context;
    }
    com::sun::star::uno::Reference<com::sun::star::frame::XDesktop2> desktop() const
    {
        return m_desktop;
    }

private:
    bool launch(const QString &pipeName);
    bool connect(const QString &pipeName);
    void startWatchdog();
    QString takeProfile();
    void reapProcesses();

    QString m_launcher;
    pid_t m_pid = -1;
    pid_t m_watchdog = -1;
    int m_watchdogPipe = -1;
    int m_profileLock = -1;
    std::unique_ptr<QTemporaryDir> m_temporaryProfile;
    com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> m_context;
    com::sun::star::uno::Reference<com::sun::star::frame::XDesktop2> m_desktop;
};
