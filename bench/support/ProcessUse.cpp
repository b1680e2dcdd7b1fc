#include "ProcessUse.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <algorithm>
#include <chrono>
#include <unistd.h>

namespace {
qint64 peakKbIn(const QByteArray &status)
{
    for (const QByteArray &line : status.split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// utime and stime, the 14th and 15th fields of /proc/PID/stat, after the name in parentheses.
double cpuSecondsIn(const QByteArray &stat)
{
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return double(fields.value(11).toLongLong() + fields.value(12).toLongLong()) /
           double(sysconf(_SC_CLK_TCK));
}
} // namespace

ProcessUse ProcessUse::of(const QByteArray &mark)
{
    ProcessUse use;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!commandLine.open(QIODevice::ReadOnly) || !commandLine.readAll().contains(mark))
            continue;
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (status.open(QIODevice::ReadOnly))
            use.peakKb = std::max(use.peakKb, peakKbIn(status.readAll()));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly))
            use.cpuSeconds += cpuSecondsIn(stat.readAll());
    }
    return use;
}

qint64 ProcessUse::ownPeakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    return status.open(QIODevice::ReadOnly) ? peakKbIn(status.readAll()) : 0;
}

QByteArray ProcessUse::ownOfficeMark()
{
    return "morvestalinque-" + QByteArray::number(getpid()) + "-";
}

PeakWatch::PeakWatch(const QByteArray &mark)
    : m_mark(mark), m_thread([this] {
          while (!m_done) {
              m_peakKb = std::max<qint64>(m_peakKb, ProcessUse::of(m_mark).peakKb);
              std::this_thread::sleep_for(std::chrono::milliseconds(50));
          }
      })
{
}

PeakWatch::~PeakWatch()
{
    stop();
}

double PeakWatch::peakMb()
{
    stop();
    return double(std::max<qint64>(m_peakKb, ProcessUse::of(m_mark).peakKb)) / 1024.0;
}

void PeakWatch::stop()
{
    m_done = true;
    if (m_thread.joinable())
        m_thread.join();
}
