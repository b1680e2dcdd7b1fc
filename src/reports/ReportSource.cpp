/*
 * Runs the statement only when the store is open; otherwise the result says not connected, with no
 * table and no error.
 */
#include "reports/ReportSource.h"

#include "store/DrawStore.h"
#include "store/WinnerStore.h"

ReportQuery ReportSource::query(DrawStore &store, const QString &sqlText)
{
    ReportQuery result;
    result.connected = store.isOpen();
    if (!result.connected)
        return result;
    StoreResult<QueryTable> table = store.winners().queryTable(sqlText);
    if (table)
        result.table = table.value();
    else
        result.error = table.error().reason;
    return result;
}
