/*
 * Decides which source rows a proxy shows and paints their backgrounds. Each column filter pairs a
 * text with an exact-or-contains flag, fixed when the filter is set by looking the text up among
 * the column's distinct values, and filterAcceptsRow requires every filter to pass. Background
 * depends on a row's shown position, so any change to the shown rows or to the colour switch
 * repaints the whole view.
 */
#include "reports/ReportFilterModel.h"

#include <QSet>
#include <algorithm>
#include <utility>

ReportFilterModel::ReportFilterModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    // Rows keep their filtered position in step with the source: repaint on every change.
    connect(this, &QAbstractItemModel::rowsInserted, this, &ReportFilterModel::repaintAll);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &ReportFilterModel::repaintAll);
    connect(this, &QAbstractItemModel::layoutChanged, this, &ReportFilterModel::repaintAll);
}

void ReportFilterModel::setColumnFilter(int column, const QString &text)
{
    if (text.isEmpty()) {
        m_filters.remove(column);
        m_exact.remove(column);
    } else {
        m_filters.insert(column, text);
        // Exact only when the text equals a whole value: with values "10" and "100", "10" keeps
        // just the "10" rows, while "1" is no value and keeps both by substring.
        m_exact.insert(column, columnValues(column).contains(text));
    }
    // Refiltering first means repaintAll measures the new shown row count.
    invalidateRowsFilter();
    repaintAll();
}

QStringList ReportFilterModel::columnValues(int column) const
{
    // Reads every source row, not just the shown ones, so values hidden by other filters are still
    // offered.
    const QAbstractItemModel *source = sourceModel();
    if (source == nullptr || column < 0 || column >= source->columnCount())
        return {};
    QSet<QString> seen;
    QStringList values;
    for (int row = 0; row < source->rowCount(); ++row) {
        const QString value = source->index(row, column).data().toString();
        if (!seen.contains(value)) {
            seen.insert(value);
            values.append(value);
        }
    }
    // Levels as the lists order them; anything else as text.
    const auto rank = [this](const QString &value) {
        const qsizetype at = m_levelOrder.indexOf(value);
        return at < 0 ? m_levelOrder.size() : at;
    };
    std::sort(values.begin(), values.end(), [&](const QString &a, const QString &b) {
        // With levels {"Gold","Silver"}, values "Bronze","Silver","A","Gold" sort as Gold, Silver,
        // A, Bronze; ties fall back to case-sensitive text order.
        return std::pair(rank(a), a) < std::pair(rank(b), b);
    });
    return values;
}

void ReportFilterModel::setCrossColorOn(bool on)
{
    if (m_crossColor == on)
        return;
    m_crossColor = on;
    repaintAll();
}

QVariant ReportFilterModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::BackgroundRole && index.isValid()) {
        // Rows count from 1: the 2nd, 4th, ... shown row is the even one.
        const bool even = index.row() % 2 == 1;
        return QColor(m_crossColor && even ? crossColor() : QColor(Qt::white));
    }
    return QSortFilterProxyModel::data(index, role);
}

bool ReportFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // All filters must pass; with none set, every row is accepted.
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
        const QString value =
            sourceModel()->index(sourceRow, it.key(), sourceParent).data().toString();
        const bool pass = m_exact.value(it.key()) ? value == it.value()
                                                  : value.contains(it.value(), Qt::CaseInsensitive);
        if (!pass)
            return false;
    }
    return true;
}

void ReportFilterModel::repaintAll()
{
    // Guards the index(rowCount() - 1, ...) below, which would be invalid on an empty view.
    if (rowCount() == 0 || columnCount() == 0)
        return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}
