#pragma once

#include <QString>
#include <QStringList>

// The big label's lines: cut at every CR, nothing trimmed; an empty text has no lines and a
// text ending in CR has an empty last line.
class LineSplit {
public:
    static QStringList split(const QString &text);
    static QString join(const QStringList &lines);
};
