/*
 * Writes an import run's error lines to a file in one piece through QSaveFile, reporting any
 * failure to open, write or commit.
 */
#include "content/PhotoErrorLog.h"

#include <QSaveFile>

bool PhotoErrorLog::write(const QString &file, QString *error) const
{
    QByteArray bytes;
    for (const QString &line : m_lines)
        bytes += line.toUtf8() + "\r\n";
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        if (error != nullptr)
            *error = out.errorString();
        return false;
    }
    return true;
}
