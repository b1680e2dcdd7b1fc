/*
 * Parses SYLK bytes into text cells keyed by (row, column) and into column widths. Instead of
 * stopping at a structural fault, it records the fault in problem, and a later fault overwrites an
 * earlier one. parse is the only producer. at, row and rowCount only read cells, so rows and
 * columns are 1-based and a missing cell reads as an empty string.
 */
#pragma once

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

// Reads a SYLK file back the way a spreadsheet does: the C records' K values by (row, column),
// with the record structure checked on the way. Header-only, for the tests that write SYLK.
struct SylkCells {
    // Only quoted K values land here, with their quotes removed. A later C record for the same
    // (row, column) replaces an earlier one.
    QMap<QPair<int, int>, QString> cells;
    QMap<int, int> widths; // column -> width from the F;W records
    QString problem;       // empty when the file is well formed

    // An absent cell gives an empty string, the same as a cell whose K value was the empty quoted
    // string.
    QString at(int row, int column) const { return cells.value({row, column}); }
    int rowCount() const
    {
        // This is the highest row number among stored cells, not a count of rows: cells only at
        // rows 2 and 5 give 5, and no cells give 0.
        int rows = 0;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            rows = qMax(rows, it.key().first);
        return rows;
    }
    QStringList row(int row, int columns) const
    {
        // Missing cells become empty strings, so the list always has exactly columns entries, and
        // none when columns is 0 or less.
        QStringList values;
        for (int column = 1; column <= columns; ++column)
            values.append(at(row, column));
        return values;
    }

    static SylkCells parse(const QByteArray &bytes)
    {
        SylkCells result;
        // Records split on CRLF only, so a file with bare LF line ends reads as one record and
        // ends with the "no E record" problem.
        const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
        if (lines.isEmpty() || !lines.first().startsWith(QLatin1String("ID;"))) {
            result.problem = QStringLiteral("no ID record first");
            return result;
        }
        // Once E is seen, only empty lines may follow; the empty string left after the final CRLF
        // is one of them.
        bool ended = false;
        for (int i = 1; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            if (ended) {
                if (!line.isEmpty())
                    result.problem = QStringLiteral("text after the E record");
                continue;
            }
            if (line == QLatin1String("E")) {
                ended = true;
                continue;
            }
            // Fields are split at single semicolons; a doubled one is a semicolon in a value.
            QStringList fields;
            QString field;
            // For example, C;Y1;X2;K"a;;b" splits into C, Y1, X2 and K"a;b".
            for (int c = 0; c < line.size(); ++c) {
                if (line.at(c) == QLatin1Char(';')) {
                    if (c + 1 < line.size() && line.at(c + 1) == QLatin1Char(';')) {
                        field += QLatin1Char(';');
                        ++c;
                        continue;
                    }
                    fields.append(field);
                    field.clear();
                } else {
                    field += line.at(c);
                }
            }
            // The last field has no trailing semicolon, so it is added after the loop. An empty
            // line therefore gives one empty field, whose empty kind is reported as unknown.
            fields.append(field);
            const QString kind = fields.takeFirst();
            if (kind == QLatin1String("F")) {
                for (const QString &f : fields) {
                    if (!f.startsWith(QLatin1Char('W')))
                        continue;
                    // A W field is read as three space-separated numbers: the first is the column
                    // and the third the width, so W3 3 20 maps column 3 to width 20. Any other
                    // shape is skipped silently.
                    const QStringList parts = f.mid(1).split(QLatin1Char(' '));
                    if (parts.size() == 3)
                        result.widths.insert(parts.at(0).toInt(), parts.at(2).toInt());
                }
            } else if (kind == QLatin1String("C")) {
                // 0 marks a missing Y or X, which the check below rejects as a bad cell record.
                int row = 0, column = 0;
                QString value;
                bool hasValue = false;
                for (const QString &f : fields) {
                    if (f.startsWith(QLatin1Char('Y')))
                        row = f.mid(1).toInt();
                    else if (f.startsWith(QLatin1Char('X')))
                        column = f.mid(1).toInt();
                    else if (f.startsWith(QLatin1Char('K'))) {
                        value = f.mid(1);
                        hasValue = true;
                    } else if (f.startsWith(QLatin1Char('E'))) {
                        // A formula is reported, but the cell is still stored if its K value is
                        // well formed.
                        result.problem = QStringLiteral("a formula record: ") + line;
                    }
                }
                // Only quoted text is accepted: a numeric value such as K42 has no quotes and is
                // reported.
                if (!hasValue || row <= 0 || column <= 0 || value.size() < 2 ||
                    !value.startsWith(QLatin1Char('"')) || !value.endsWith(QLatin1Char('"'))) {
                    result.problem = QStringLiteral("bad cell record: ") + line;
                    continue;
                }
                result.cells.insert({row, column}, value.mid(1, value.size() - 2));
            } else if (kind != QLatin1String("P") && kind != QLatin1String("O")) {
                result.problem = QStringLiteral("unknown record: ") + line;
            }
        }
        if (!ended)
            result.problem = QStringLiteral("no E record");
        return result;
    }
};
