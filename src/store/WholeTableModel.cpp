#include "store/WholeTableModel.h"

bool WholeTableModel::select()
{
    if (!QSqlTableModel::select())
        return false;
    // Reading to the end lets the driver reset the statement, which ends the read transaction.
    while (canFetchMore())
        fetchMore();
    return true;
}
