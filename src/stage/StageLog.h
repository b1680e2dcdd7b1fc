#pragma once

#include <QString>

// The notices of a show that do not deserve a box in front of the audience (a sound that cannot
// be played, a pick that failed): appended with the time to a log file, each text once in a row.
class StageLog {
public:
    explicit StageLog(const QString &file);

    // Appends the notice; false when the same text was the last one written (nothing new).
    bool append(const QString &text);
    QString file() const { return m_file; }

private:
    QString m_file;
    QString m_last;
};
