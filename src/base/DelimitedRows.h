#pragma once

#include <QChar>
#include <QList>
#include <QStringList>
#include <QStringView>

// Delimited text split into rows of cells as spreadsheet programs read it: fields in double
// quotes may hold delimiters, line breaks and doubled quotes; line ends are CR LF, LF or CR.
class DelimitedRows {
public:
    // The rows of the text split at the delimiter, at most `maxRows` of them when it is not
    // negative. A line end at the very end adds no row; a line break inside quotes is kept as LF;
    // what follows a closing quote up to the delimiter is kept, and a quote never closed runs to
    // the end.
    static QList<QStringList> split(QStringView text, QChar delimiter, qsizetype maxRows = -1);
};
