/*
 * Presents a QueryTable as a flat, read-only table model: cell values come straight from its rows,
 * column titles from its column names.
 */
#include "reports/ReportTableModel.h"

ReportTableModel::ReportTableModel(QueryTable table, QObject *parent)
    : QAbstractTableModel(parent), m_table(std::move(table))
{
}

QString ReportTableModel::twoLineTitle(const QString &columnName)
{
    QString title = columnName;
    // Every underscore becomes a line break, so "A_B_C" gives three lines.
    return title.replace(QLatin1Char('_'), QLatin1Char('\n'));
}

int ReportTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : int(m_table.rows.size());
}

int ReportTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_table.columns.size());
}

QVariant ReportTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_table.rows.size())
        return {};
    const QVariantList &row = m_table.rows.at(index.row());
    // A row shorter than the column list shows empty cells past its end.
    if (index.column() >= row.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return row.at(index.column());
    return {};
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_table.columns.size())
            return {};
        return twoLineTitle(m_table.columns.at(section));
    }
    // Rows are numbered from 1.
    return section + 1;
}

Qt::ItemFlags ReportTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No ItemIsEditable, so views do not offer editing.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
