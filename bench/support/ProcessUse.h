#pragma once

#include <QByteArray>
#include <atomic>
#include <thread>

// What the processes whose command line holds a mark (an office started by this program: its
// pipe name carries our process id) have used so far: the highest peak resident size among
// them and their processor time together.
struct ProcessUse {
    qint64 peakKb = 0;
    double cpuSeconds = 0;

    static ProcessUse of(const QByteArray &mark);
    // This program's own peak resident size.
    static qint64 ownPeakKb();
    // The mark of the offices this program starts.
    static QByteArray ownOfficeMark();
};

// Samples the peak of the marked processes every 50 ms on a thread of its own (the calls it
// watches block the caller's thread), so that an office that ends is still counted.
class PeakWatch {
public:
    explicit PeakWatch(const QByteArray &mark);
    ~PeakWatch();
    PeakWatch(const PeakWatch &) = delete;
    PeakWatch &operator=(const PeakWatch &) = delete;

    double peakMb();

private:
    void stop();

    QByteArray m_mark;
    std::atomic<bool> m_done{false};
    std::atomic<qint64> m_peakKb{0};
    std::thread m_thread;
};
