#pragma once

#include <QString>
#include <QStringList>

// The lines one import run collects about files it skipped or could not take, and their file.
class PhotoErrorLog {
public:
    void clear() { m_lines.clear(); }
    void add(const QString &line) { m_lines.append(line); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    const QStringList &lines() const { return m_lines; }

    // Replaces the file with one line per error, each ended by CR LF, in UTF-8 without a
    // byte-order mark (paths with any characters survive). False when it cannot be written.
    bool write(const QString &file, QString *error = nullptr) const;

private:
    QStringList m_lines;
};
