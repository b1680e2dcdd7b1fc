/*
 * Reads a template sheet's marker texts: scan walks every cell once, taking the detail area's
 * first and last rows from column A and field markers from any column, then judges the result. The
 * static helpers parse single texts for parameter markers, page break counts and paths, and
 * missingField checks the collected fields against a query's columns.
 */
#include "reports/ReportTemplate.h"

namespace {
const QString picturePostfix = QStringLiteral("{pic}");

std::optional<int> decimal(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // Empty or non-numeric text gives nullopt.
    return ok ? std::optional<int>(value) : std::nullopt;
}
} // namespace

ReportTemplate ReportTemplate::scan(const Grid &grid)
{
    ReportTemplate result;
    for (int row = 0; row < grid.size(); ++row) {
        // Rows and columns are passed 1-based, so m_start and m_end are sheet row numbers.
        for (int column = 0; column < grid[row].size(); ++column)
            result.scanCell(row + 1, column + 1, grid[row][column]);
    }
    if (result.m_end == 0)
        result.m_end = result.m_start;
    // A closing marker alone or above the opening one describes no detail area.
    if (result.m_start == 0 || result.m_end < result.m_start)
        result.m_problem = Problem::NoDetail;
    else if (result.m_fields.size() > maxFields)
        result.m_problem = Problem::TooManyFields;
    return result;
}

void ReportTemplate::scanCell(int row, int column, const std::optional<QString> &cell)
{
    if (!cell)
        m_readFailure = true;
    const QString text = cell.value_or(QString()).trimmed();
    if (column == 1) {
        // Only the first opening and the first closing marker count; one cell may hold both.
        if (m_start == 0 && text.contains(QLatin1String("<detail"))) {
            m_start = row;
            m_pageBreakEvery = pageBreakCount(text);
        }
        if (m_end == 0 && text.contains(QLatin1String("</detail>")))
            m_end = row;
    }
    if (const std::optional<FieldMarker> marker = fieldMarker(text))
        m_fields.append(marker->picture ? marker->name + picturePostfix : marker->name);
}

std::optional<FieldMarker> ReportTemplate::fieldMarker(const QString &text)
{
    if (!text.startsWith(QLatin1Char('[')) || text.contains(QLatin1String("[p-")))
        return std::nullopt;
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    if (close < 2)
        return std::nullopt;
    // The name is what lies between "[" and the first "]": "[a]" gives "a", while "[]" is refused;
    // "image" anywhere in the text marks a picture.
    return FieldMarker{text.mid(1, close - 1), text.contains(QLatin1String("image"))};
}

std::optional<int> ReportTemplate::parameterIndex(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.contains(QLatin1String("[p")) || !trimmed.endsWith(QLatin1Char(']')))
        return std::nullopt;
    const qsizetype dash = trimmed.indexOf(QLatin1Char('-')); // -1 when there is none
    // For "[p-3]" the dash is at 2 and "3" is read; "[p3]" has no dash, so "[p3" is read and
    // fails.
    return decimal(trimmed.mid(dash + 1, trimmed.size() - 1 - (dash + 1)));
}

std::optional<QString> ReportTemplate::parameterValue(const QString &text,
                                                      const QStringList &values)
{
    const std::optional<int> index = parameterIndex(text);
    if (!index || *index < 1 || *index > values.size())
        return std::nullopt;
    return values[*index - 1];
}

int ReportTemplate::pageBreakCount(const QString &detailCell)
{
    const QString text = detailCell.trimmed();
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // For "<detail,5>" the text between the comma and the last character, "5", is read; with no
    // comma or no number the count is 0.
    return decimal(text.mid(comma + 1, text.size() - 1 - (comma + 1))).value_or(0);
}

QStringList ReportTemplate::splitParamList(const QString &text)
{
    // Entries are not trimmed, and an empty text gives one empty entry.
    return text.trimmed().split(QLatin1Char(','));
}

QString ReportTemplate::resolvePath(const QString &path, const QString &programFolder)
{
    if (!path.startsWith(QLatin1String(".\\")) && !path.startsWith(QLatin1String("./")))
        return path;
    QString folder = programFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QString rest = path.mid(2);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // For ".\photos\a.jpg" and "/opt/p" this gives "/opt/p/photos/a.jpg"; any other path is
    // returned unchanged.
    return folder + rest;
}

std::optional<QString> ReportTemplate::missingField(const QStringList &queryColumns) const
{
    for (const QString &entry : m_fields) {
        if (entry.isEmpty())
            continue;
        // The "{pic}" postfix is cut off before comparing, but the entry returned keeps it.
        const QString name = entry.left(
            entry.indexOf(picturePostfix) < 0 ? entry.size() : entry.indexOf(picturePostfix));
        if (!queryColumns.contains(name))
            return entry;
    }
    return std::nullopt;
}
