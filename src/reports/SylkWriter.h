#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Writes a table as a SYLK spreadsheet file: a title line, the column titles, then one line
// per row, every cell a quoted text. The file is UTF-8, which is what spreadsheet programs
// read a SYLK file as on current systems.
class SylkWriter {
public:
    struct Column {
        QString title;
        int width = 10; // in characters
    };

    // The name the export writes to: the chosen name when it holds ".xls" anywhere (compared
    // with case), else the chosen name with ".xls" added.
    static QString exportFileName(const QString &chosen);

    // A cell text as the record can carry it: line breaks and tabs become blanks, other control
    // characters are dropped. Texts that look like formulas stay as they are: a quoted value
    // is always read as text.
    static QString inertText(const QString &text);

    // The whole file: ID record, column widths, title in row 1, column titles in row 2, the
    // rows from row 3, the E record.
    static QByteArray document(const QString &title, const QList<Column> &columns,
                               const QList<QStringList> &rows);

    // Writes document() to `file` (replacing it); false with the reason in `error` otherwise.
    static bool write(const QString &file, const QString &title, const QList<Column> &columns,
                      const QList<QStringList> &rows, QString *error = nullptr);
};
