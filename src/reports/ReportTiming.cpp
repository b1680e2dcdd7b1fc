/*
 * Logs each named stage's duration and its time since construction, at debug level.
 */
#include "reports/ReportTiming.h"

Q_LOGGING_CATEGORY(reportTiming, "report.timing", QtInfoMsg)

ReportTiming::ReportTiming()
{
    m_clock.start();
}

void ReportTiming::lap(const char *stage)
{
    const qint64 now = m_clock.elapsed();
    qCDebug(reportTiming, "%-22s %6lld ms (at %6lld ms)", stage, now - m_last, now);
    m_last = now;
}
