/*
 * Appends a model column for each field heading, with its shown caption and its file caption, and
 * places it in every given grid.
 */
#include "reports/widgets/WinnerFieldGridColumns.h"

#include "reports/widgets/GridSylkExport.h"
#include "reports/widgets/ListGrid.h"

#include <QHeaderView>
#include <QStandardItemModel>

void WinnerFieldGridColumns::add(QStandardItemModel &model, int firstFieldColumn,
                                 const WinnerFieldColumns &fields, const QList<ListGrid *> &grids,
                                 int shownBefore)
{
    const QStringList headings = fields.headings();
    const QStringList captions = fields.captions();
    // The columns are added only once. A model that already has columns past firstFieldColumn, or
    // a field list with no headings, is left as it is.
    if (model.columnCount() > firstFieldColumn || headings.isEmpty())
        return;
    model.setColumnCount(firstFieldColumn + int(headings.size()));
    for (int index = 0; index < headings.size(); ++index) {
        const int column = firstFieldColumn + index;
        model.setHeaderData(column, Qt::Horizontal, headings.at(index));
        model.setHeaderData(column, Qt::Horizontal, captions.at(index),
                            GridSylkExport::fileCaptionRole);
        for (ListGrid *grid : grids) {
            QHeaderView *header = grid->horizontalHeader();
            // Each field column is moved to the void column's current place, which pushes the void
            // column right. Example: class, name, void, file with two fields becomes class, name,
            // field 1, field 2, void, file.
            header->moveSection(header->visualIndex(column), header->visualIndex(shownBefore));
            grid->setColumnChars(column, 15);
        }
    }
}
