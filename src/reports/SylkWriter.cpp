#include "reports/SylkWriter.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace {

// A K value: semicolons are the record's field separator, so they are doubled. Quotes inside
// need no escape: a reader takes everything up to the end of the field.
QString quotedValue(const QString &text)
{
    QString value = SylkWriter::inertText(text);
    value.replace(QLatin1Char(';'), QStringLiteral(";;"));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

QString cellRecord(int row, int column, const QString &text)
{
    return QStringLiteral("C;Y%1;X%2;K%3\r\n").arg(row).arg(column).arg(quotedValue(text));
}

} // namespace

QString SylkWriter::exportFileName(const QString &chosen)
{
    if (chosen.contains(QLatin1String(".xls"), Qt::CaseSensitive))
        return chosen;
    return chosen + QLatin1String(".xls");
}

QString SylkWriter::inertText(const QString &text)
{
    // A quoted K value is text to every reader, so "=1+1" or "+86..." need no escape; only the
    // characters that would break the record come out.
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            result.append(QLatin1Char(' '));
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            continue; // control characters would break the record structure
        else
            result.append(c);
    }
    return result;
}

QByteArray SylkWriter::document(const QString &title, const QList<Column> &columns,
                                const QList<QStringList> &rows)
{
    QString text = QStringLiteral("ID;PMORVESTALINQUE;N;E\r\n");
    for (int column = 0; column < columns.size(); ++column) {
        text += QStringLiteral("F;W%1 %1 %2\r\n")
                    .arg(column + 1)
                    .arg(qBound(1, columns.at(column).width, 255));
    }
    text += cellRecord(1, 1, title);
    for (int column = 0; column < columns.size(); ++column)
        text += cellRecord(2, column + 1, columns.at(column).title);
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList &cells = rows.at(row);
        for (int column = 0; column < columns.size() && column < cells.size(); ++column)
            text += cellRecord(row + 3, column + 1, cells.at(column));
    }
    text += QStringLiteral("E\r\n");
    return text.toUtf8();
}

bool SylkWriter::write(const QString &file, const QString &title, const QList<Column> &columns,
                       const QList<QStringList> &rows, QString *error)
{
    QSaveFile out(file);
    const QByteArray bytes = document(title, columns, rows);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        if (error) {
            *error = QCoreApplication::translate("SylkWriter", "Cannot write the file %1: %2")
                         .arg(file, out.errorString());
        }
        return false;
    }
    return true;
}
