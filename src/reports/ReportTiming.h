#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(reportTiming)

// How long each stage of a report run takes, written to the "report.timing" log category
// (off unless enabled, e.g. QT_LOGGING_RULES="report.timing.debug=true"); for tuning only.
class ReportTiming {
public:
    ReportTiming();

    // Logs the time since the last lap (or the start) under `stage`.
    void lap(const char *stage);

private:
    QElapsedTimer m_clock;
    qint64 m_last = 0;
};
