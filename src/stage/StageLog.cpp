/*
 * Sends each notice to the debug output and appends it, time-stamped, to a log file.
 */
#include "stage/StageLog.h"

#include <QDateTime>
#include <QFile>
#include <QtGlobal>

StageLog::StageLog(const QString &file) : m_file(file)
{
}

bool StageLog::append(const QString &text)
{
    // Only an immediate repeat is skipped: A, B, A writes all three.
    if (text == m_last)
        return false;
    m_last = text;
    qWarning("%s", qUtf8Printable(text));
    QFile log(m_file);
    // A log that cannot be written loses the line, never the show.
    if (log.open(QIODevice::Append | QIODevice::Text)) {
        // Newlines become blanks, so each notice stays one line in the file.
        const QString line = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') +
                             QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')) +
                             QLatin1Char('\n');
        log.write(line.toUtf8());
    }
    return true;
}
