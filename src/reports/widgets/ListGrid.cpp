/*
 * A read-only table view with single, whole-row selection. Its column widths are set and read in
 * average characters of its font, and it has helpers that widen columns to their contents and
 * compute the width needed to show a set of columns.
 */
#include "reports/widgets/ListGrid.h"

#include "base/widgets/VisibleTextDelegate.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <algorithm>

ListGrid::ListGrid(QWidget *parent) : QTableView(parent)
{
    setItemDelegate(new VisibleTextDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
}

void ListGrid::setColumns(const QStringList &titles, const QList<int> &widthsInChars)
{
    for (int column = 0; column < titles.size(); ++column) {
        // A model must already be set; columns with no entry in widthsInChars keep their current
        // width.
        model()->setHeaderData(column, Qt::Horizontal, titles.at(column));
        if (column < widthsInChars.size())
            setColumnChars(column, widthsInChars.at(column));
    }
}

void ListGrid::setColumnChars(int column, int chars)
{
    // A few pixels for the cell's margins, as character-based grids do.
    setColumnWidth(column, chars * fontMetrics().averageCharWidth() + 6);
}

int ListGrid::columnChars(int column) const
{
    // This reverses setColumnChars, rounding down: with an average width of 7, 10 characters give
    // 76 pixels, and 76 pixels give back 10. qMax keeps the divisor at least 1.
    return (columnWidth(column) - 6) / qMax(1, fontMetrics().averageCharWidth());
}

void ListGrid::fitColumns(const QList<int> &columns)
{
    for (const int column : columns) {
        const int needed =
            std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
        if (needed > columnWidth(column))
            setColumnWidth(column, needed);
    }
}

int ListGrid::widthShowing(const QList<int> &columns) const
{
    const int rowNumbers = verticalHeader()->isHidden() ? 0 : verticalHeader()->sizeHint().width();
    int width = 2 * frameWidth() + rowNumbers + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (const int column : columns)
        width += columnWidth(column);
    return width;
}
