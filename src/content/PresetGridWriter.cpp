#include "content/PresetGridWriter.h"

#include "content/PresetWinners.h"

namespace {

std::optional<QVariant> valueOf(const GridRow &row, GridTable::Column column)
{
    const auto found = row.values.find(column);
    if (found == row.values.end())
        return std::nullopt;
    return found->second;
}

// A preset refused before anything was tried (a missing picture, a candidate that has won)
// is a refusal; one the database stopped is a failure.
GridWrite written(const PresetWinners::Outcome &outcome)
{
    if (outcome.attempted && outcome.stored)
        return {};
    return {outcome.messages, !outcome.attempted};
}

} // namespace

PresetGridWriter::PresetGridWriter(DrawStore &store, PoolKind pool) : m_store(store), m_pool(pool)
{
}

GridTable::Column PresetGridWriter::nameColumn() const
{
    return m_pool == PoolKind::Texts ? GridTable::Column::Text : GridTable::Column::File;
}

std::optional<GridWrite> PresetGridWriter::refused(const GridRow &row) const
{
    for (const auto &[column, value] : row.values) {
        const bool date = m_pool == PoolKind::Photos && column == GridTable::Column::Date;
        if (column != nameColumn() && column != GridTable::Column::Level && !date)
            return GridWrite{{Message::warning(tr("Only a preset's text or picture, its level "
                                                  "and its date can be changed here."))},
                             true};
    }
    return std::nullopt;
}

GridWrite PresetGridWriter::insertRow(const GridRow &row)
{
    if (std::optional<GridWrite> refusal = refused(row))
        return *refusal;
    // A new row is a preset like the dialog's own; its date is the time it was set.
    const QVariant name = valueOf(row, nameColumn()).value_or(QVariant());
    const QVariant level = valueOf(row, GridTable::Column::Level).value_or(QVariant());
    PresetWinners presets(m_store);
    return written(m_pool == PoolKind::Photos ? presets.presetPhoto(name.toString(), level)
                                              : presets.presetText(name, level));
}

GridWrite PresetGridWriter::updateRow(const GridRow &row)
{
    if (std::optional<GridWrite> refusal = refused(row))
        return *refusal;
    PresetWinners presets(m_store);
    const std::optional<QVariant> name = valueOf(row, nameColumn());
    const std::optional<QVariant> level = valueOf(row, GridTable::Column::Level);
    if (name || level) {
        const PresetWinners::Outcome changed = presets.changePreset(m_pool, row.id, name, level);
        // Nothing to change is no failure.
        if (!changed.messages.isEmpty())
            return written(changed);
    }
    if (const std::optional<QVariant> date = valueOf(row, GridTable::Column::Date))
        return written(presets.setPresetDate(row.id, *date));
    return {};
}

GridWrite PresetGridWriter::deleteRow(qint64 id)
{
    const PresetWinners::Outcome removed = PresetWinners(m_store).removePreset(m_pool, id);
    return {removed.messages, false};
}
