#include "base/DelimitedRows.h"

namespace {

constexpr QChar quote(u'"');

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// Appends a quoted part, with its line breaks as LF, the line break a cell holds.
void appendQuoted(QString &cell, QStringView part)
{
    if (!part.contains(u'\r')) {
        cell.append(part);
        return;
    }
    QString lines = part.toString();
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(u'\r', u'\n');
    cell.append(lines);
}

// One pass over the text, a cell at a time.
class Splitter {
public:
    Splitter(QStringView text, QChar delimiter) : m_text(text), m_delimiter(delimiter) {}

    QList<QStringList> rows(qsizetype maxRows)
    {
        QList<QStringList> rows;
        while (m_pos < m_text.size() && (maxRows < 0 || rows.size() < maxRows))
            rows.append(row());
        return rows;
    }

private:
    QStringList row()
    {
        QStringList cells;
        cells.reserve(m_width);
        cells.append(cell());
        while (m_pos < m_text.size() && m_text[m_pos] == m_delimiter) {
            ++m_pos;
            cells.append(cell());
        }
        skipLineEnd();
        m_width = cells.size();
        return cells;
    }

    QString cell() { return atQuote() ? quotedCell() : plainRun().toString(); }

    bool atQuote() const { return m_pos < m_text.size() && m_text[m_pos] == quote; }

    // Up to the next delimiter or line end.
    QStringView plainRun()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != m_delimiter && !isLineEnd(m_text[m_pos]))
            ++m_pos;
        return m_text.sliced(start, m_pos - start);
    }

    // From the opening quote; a doubled quote is one quote, a quote never closed runs to the end.
    QString quotedCell()
    {
        QString cell;
        ++m_pos;
        while (true) {
            const qsizetype closing = m_text.indexOf(quote, m_pos);
            if (closing < 0) {
                appendQuoted(cell, m_text.sliced(m_pos));
                m_pos = m_text.size();
                return cell;
            }
            appendQuoted(cell, m_text.sliced(m_pos, closing - m_pos));
            m_pos = closing + 1;
            if (!atQuote())
                break;
            cell.append(quote);
            ++m_pos;
        }
        // Spreadsheet programs keep what follows the closing quote, up to the delimiter.
        cell.append(plainRun());
        return cell;
    }

    void skipLineEnd()
    {
        if (m_pos < m_text.size() && m_text[m_pos] == u'\r')
            ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == u'\n')
            ++m_pos;
    }

    QStringView m_text;
    QChar m_delimiter;
    qsizetype m_pos = 0;
    qsizetype m_width = 1; // the cells of the last row, as room for the next
};

} // namespace

QList<QStringList> DelimitedRows::split(QStringView text, QChar delimiter, qsizetype maxRows)
{
    return Splitter(text, delimiter).rows(maxRows);
}
