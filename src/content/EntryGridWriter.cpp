/*
 * Turns grid posts into EntryEdits calls. An insert or update first passes `onlyName`, which
 * refuses a row that sets any column other than the pool's name column. The edit's messages and
 * refused flag become the GridWrite. Each post builds a new EntryEdits over the same store.
 */
#include "content/EntryGridWriter.h"

#include "content/EntryEdits.h"

namespace {

GridWrite written(const EntryEdits::Outcome &outcome)
{
    return {outcome.messages, outcome.refused};
}

GridWrite refusal(const QString &text)
{
    return {{Message::warning(text)}, true};
}

} // namespace

EntryGridWriter::EntryGridWriter(DrawStore &store, PoolKind pool) : m_store(store), m_pool(pool)
{
}

GridTable::Column EntryGridWriter::nameColumn() const
{
    // Text entries are named by their Text column, photos by their Name column.
    return m_pool == PoolKind::Texts ? GridTable::Column::Text : GridTable::Column::Name;
}

std::optional<GridWrite> EntryGridWriter::onlyName(const GridRow &row) const
{
    for (const auto &[column, value] : row.values) {
        if (column != nameColumn())
            return refusal(tr("Only an entry's text or name can be changed here; a draw gives "
                              "it its award level."));
    }
    return std::nullopt;
}

GridWrite EntryGridWriter::insertRow(const GridRow &row)
{
    if (m_pool == PoolKind::Photos)
        return refusal(tr("Photos are added by importing them."));
    if (std::optional<GridWrite> refused = onlyName(row))
        return *refused;
    const auto text = row.values.find(nameColumn());
    // A posted row without the text column adds a text from a null QVariant.
    return written(
        EntryEdits(m_store).addText(text == row.values.end() ? QVariant() : text->second));
}

GridWrite EntryGridWriter::updateRow(const GridRow &row)
{
    if (std::optional<GridWrite> refused = onlyName(row))
        return *refused;
    const auto name = row.values.find(nameColumn());
    // An update that leaves the name untouched writes nothing and returns an empty GridWrite.
    if (name == row.values.end())
        return {};
    return written(EntryEdits(m_store).rename(m_pool, row.id, name->second));
}

GridWrite EntryGridWriter::deleteRow(qint64 id)
{
    // A delete has no columns to check. EntryEdits itself refuses the delete when the entry is a
    // winner.
    return written(EntryEdits(m_store).remove(m_pool, id));
}
