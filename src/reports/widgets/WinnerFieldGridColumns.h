#pragma once

#include "reports/WinnerFieldColumns.h"

#include <QList>

class ListGrid;
class QStandardItemModel;

// The employee id and group columns of a winners list: appended to its model when its winners
// have such fields, and shown in each of its grids just before another column.
class WinnerFieldGridColumns {
public:
    // Appends the columns `fields` asks for behind the model's `firstFieldColumn` columns, once:
    // a model that has them already is left as it is. They are titled in the interface
    // language, and in English for the exported file, as the list's other columns.
    static void add(QStandardItemModel &model, int firstFieldColumn,
                    const WinnerFieldColumns &fields, const QList<ListGrid *> &grids,
                    int shownBefore);
};
