#include "office/OfficeProcess.h"

#include "office/Uno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNameReplace.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/util/XChangesBatch.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <csignal>
#include <fcntl.h>
#include <rtl/bootstrap.hxx>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace com::sun::star;

namespace {
constexpr int connectAttempts = 300; // 100 ms apart
constexpr int stopGraceSteps = 100;  // 100 ms apart

// The local side of the bridge; made once per process.
uno::Reference<uno::XComponentContext> localContext()
{
    static const uno::Reference<uno::XComponentContext> context = [] {
        // Without the office's own types the local type manager cannot marshal the calls.
        rtl::Bootstrap::set("URE_MORE_TYPES",
                            "file:///usr/lib/libreoffice/program/types/offapi.rdb");
        return cppu::defaultBootstrap_InitialComponentContext();
    }();
    return context;
}

QString workFolder()
{
    QString folder = QDir::tempPath() + QStringLiteral("/morvestalinque-office-%1").arg(getuid());
    QDir().mkpath(folder);
    return folder;
}

// An office that finds its profile made by an older version runs a round of drawing tests at
// every start (a second or more), and only its start screen, which a hidden office never shows,
// would note the version as seen: note it here, so that later starts skip the tests.
void markProfileCurrent(const uno::Reference<uno::XComponentContext> &context)
{
    try {
        const uno::Any node(beans::NamedValue(
            "nodepath", uno::Any(rtl::OUString("/org.openoffice.Setup/Product"))));
        const uno::Reference<uno::XInterface> access =
            configuration::theDefaultProvider::get(context)->createInstanceWithArguments(
                "com.sun.star.configuration.ConfigurationUpdateAccess",
                uno::Sequence<uno::Any>(&node, 1));
        const uno::Reference<container::XNameAccess> product(access, uno::UNO_QUERY_THROW);
        const uno::Any version = product->getByName("ooSetupVersion");
        if (product->getByName("ooSetupLastVersion") == version)
            return;
        uno::Reference<container::XNameReplace>(access, uno::UNO_QUERY_THROW)
            ->replaceByName("ooSetupLastVersion", version);
        uno::Reference<util::XChangesBatch>(access, uno::UNO_QUERY_THROW)->commitChanges();
    } catch (const uno::Exception &) {
        // Only the time of the next start is at stake.
    }
}

bool processEnded(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}
} // namespace

OfficeProcess::OfficeProcess() : m_launcher(defaultLauncher())
{
}

OfficeProcess::~OfficeProcess()
{
    stop();
}

QString OfficeProcess::defaultLauncher()
{
    return QStringLiteral("/usr/lib/libreoffice/program/soffice");
}

bool OfficeProcess::start()
{
    if (isRunning())
        return true;
    static std::atomic<int> counter{0};
    const QString pipeName = QStringLiteral("morvestalinque-%1-%2").arg(getpid()).arg(++counter);
    if (!launch(pipeName))
        return false;
    startWatchdog();
    if (connect(pipeName))
        return true;
    stop();
    return false;
}

// The profile folder: one kept between runs (a first start in a fresh folder costs time), or a
// throw-away one while another office of ours uses it.
QString OfficeProcess::takeProfile()
{
    const QString folder = workFolder();
    const QByteArray lockPath = QFile::encodeName(folder + QStringLiteral("/profile.lock"));
    m_profileLock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_profileLock >= 0 && flock(m_profileLock, LOCK_EX | LOCK_NB) == 0)
        return folder + QStringLiteral("/profile");
    if (m_profileLock >= 0)
        ::close(m_profileLock);
    m_profileLock = -1;
    m_temporaryProfile = std::make_unique<QTemporaryDir>(folder + QStringLiteral("/run-XXXXXX"));
    return m_temporaryProfile->path();
}

bool OfficeProcess::launch(const QString &pipeName)
{
    const QString profile = takeProfile();
    const QByteArray launcher = QFile::encodeName(m_launcher);
    const QByteArray profileArgument =
        "-env:UserInstallation=" + Uno::str(Uno::fileUrl(profile)).toUtf8();
    const QByteArray acceptArgument = "--accept=pipe,name=" + pipeName.toUtf8() + ";urp;";
    const QByteArray logPath = QFile::encodeName(profile + QStringLiteral(".log"));
    // The office's start script enters the working folder it inherits, which need not be one
    // this user may enter (a private folder of another user): start it in its profile's folder.
    const QByteArray workFolder = QFile::encodeName(QFileInfo(profile).absolutePath());
    const char *arguments[] = {"soffice",
                               "--headless",
                               "--invisible",
                               "--norestore",
                               "--nologo",
                               "--nodefault",
                               "--nolockcheck",
                               profileArgument.constData(),
                               acceptArgument.constData(),
                               nullptr};
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        setpgid(0, 0);
        if (chdir(workFolder.constData()) != 0)
            _exit(126);
        const int log = ::open(logPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
            ::close(log);
        }
        execv(launcher.constData(), const_cast<char *const *>(arguments));
        _exit(127);
    }
    setpgid(pid, pid); // also from here, so the group exists before anyone signals it
    m_pid = pid;
    return true;
}

// A child that waits for this process to go away (the pipe's write end closes with it) and then
// ends the office's process group.
void OfficeProcess::startWatchdog()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    const pid_t group = m_pid;
    const pid_t pid = fork();
    if (pid == 0) {
        // Keep nothing but this pipe's read end: a watchdog holding another office's write end
        // (two reports starting at once) would keep that office's watchdog waiting for ever.
        if (ends[0] > 3)
            close_range(3, unsigned(ends[0]) - 1, 0);
        close_range(unsigned(ends[0]) + 1, ~0U, 0);
        char byte;
        while (read(ends[0], &byte, 1) != 0 && errno == EINTR) {
        }
        if (::kill(-group, SIGTERM) == 0) {
            struct timespec pause = {0, 100000000};
            for (int step = 0; step < 20 && ::kill(-group, 0) == 0; ++step)
                nanosleep(&pause, nullptr);
            ::kill(-group, SIGKILL);
        }
        _exit(0);
    }
    ::close(ends[0]);
    if (pid < 0) {
        ::close(ends[1]);
        return;
    }
    m_watchdog = pid;
    m_watchdogPipe = ends[1];
}

bool OfficeProcess::connect(const QString &pipeName)
{
    try {
        const uno::Reference<bridge::XUnoUrlResolver> resolver =
            bridge::UnoUrlResolver::create(localContext());
        const rtl::OUString url = Uno::str(
            QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipeName));
        for (int attempt = 0; attempt < connectAttempts; ++attempt) {
            if (processEnded(m_pid)) {
                m_pid = -1; // the launcher is missing or gave up
                return false;
            }
            try {
                m_context.set(resolver->resolve(url), uno::UNO_QUERY_THROW);
                m_desktop = frame::Desktop::create(m_context);
                markProfileCurrent(m_context);
                return true;
            } catch (const uno::Exception &) {
                QThread::msleep(100);
            }
        }
    } catch (const uno::Exception &) {
    }
    return false;
}

void OfficeProcess::stop()
{
    if (m_desktop.is()) {
        try {
            m_desktop->terminate();
        } catch (const uno::Exception &) {
            // The bridge goes down with the office: a disposed connection is the normal answer.
        }
    }
    m_desktop.clear();
    m_context.clear();
    reapProcesses();
}

void OfficeProcess::kill()
{
    if (m_pid > 0)
        ::kill(-m_pid, SIGKILL);
}

void OfficeProcess::reapProcesses()
{
    if (m_pid > 0) {
        bool ended = false;
        for (int step = 0; step < stopGraceSteps && !ended; ++step) {
            ended = processEnded(m_pid);
            if (!ended)
                QThread::msleep(100);
        }
        ::kill(-m_pid, SIGKILL); // helpers of the office that outlived it
        if (!ended)
            waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    if (m_watchdogPipe >= 0) {
        ::close(m_watchdogPipe);
        m_watchdogPipe = -1;
    }
    if (m_watchdog > 0) {
        waitpid(m_watchdog, nullptr, 0);
        m_watchdog = -1;
    }
    if (m_profileLock >= 0) {
        ::close(m_profileLock);
        m_profileLock = -1;
    }
    m_temporaryProfile.reset();
}
