/*
 * Routes the grid model's inserts, updates and deletes to a GridRowWriter instead of letting
 * QSqlTableModel write the SQL itself, and makes select fetch every row. Each write override
 * builds a GridRow from the record and hands it to the writer. The writer's reply goes through
 * written, which keeps it as the last result and turns a refused or failed write into the model's
 * lastError.
 */
#include "store/WholeTableModel.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>
#include <array>

namespace {

// Every kind of column a grid's table may have.
constexpr std::array columns{
    GridTable::Column::Id,    GridTable::Column::Name,    GridTable::Column::File,
    GridTable::Column::Md5,   GridTable::Column::Picture, GridTable::Column::Text,
    GridTable::Column::Level, GridTable::Column::Date,    GridTable::Column::Done};

} // namespace

WholeTableModel::WholeTableModel(QObject *parent, const QSqlDatabase &database,
                                 GridRowWriter &writer)
    : QSqlTableModel(parent, database), m_writer(writer)
{
}

bool WholeTableModel::select()
{
    if (!QSqlTableModel::select())
        return false;
    // Reading to the end lets the driver reset the statement, which ends the read transaction.
    while (canFetchMore())
        fetchMore();
    return true;
}

qint64 WholeTableModel::idOf(int row) const
{
    // Reads the id from the row's primary values; toLongLong yields 0 when the field is absent or
    // not numeric.
    return primaryValues(row).value(GridTable::fieldName(this, GridTable::Column::Id)).toLongLong();
}

bool WholeTableModel::written(const GridWrite &write)
{
    m_last = write;
    // On success the previous lastError is left as it was; only a failure overwrites it.
    if (write.done())
        return true;
    // The writer's messages are joined one per line, so messages "a" and "b" give "a\nb" as the
    // error's database text.
    QStringList texts;
    for (const Message &message : write.messages)
        texts.append(message.text);
    // Whoever reads only the model's error still learns why.
    setLastError(QSqlError(QString(), texts.join(QLatin1Char('\n')), QSqlError::StatementError));
    return false;
}

bool WholeTableModel::insertRowIntoTable(const QSqlRecord &values)
{
    GridRow row;
    for (const GridTable::Column column : columns) {
        const int field = GridTable::column(this, column);
        // A column the table lacks has a negative index and is skipped, and a field not marked
        // generated is left out, so the writer receives only the values the record carries for
        // this write.
        if (field >= 0 && values.isGenerated(field))
            row.values.emplace(column, values.value(field));
    }
    return written(m_writer.insertRow(row));
}

bool WholeTableModel::updateRowInTable(int row, const QSqlRecord &values)
{
    GridRow changed;
    // The id comes from the row's primary values, not from the edited record, so the writer is
    // told which stored row to change.
    changed.id = idOf(row);
    for (const GridTable::Column column : columns) {
        const int field = GridTable::column(this, column);
        if (field >= 0 && values.isGenerated(field))
            changed.values.emplace(column, values.value(field));
    }
    return written(m_writer.updateRow(changed));
}

bool WholeTableModel::deleteRowFromTable(int row)
{
    return written(m_writer.deleteRow(idOf(row)));
}
