/*
 * Cuts a label's text at CR and joins it back; join undoes split.
 */
#include "stage/LineSplit.h"

QStringList LineSplit::split(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\r'));
}

QString LineSplit::join(const QStringList &lines)
{
    return lines.join(QLatin1Char('\r'));
}
