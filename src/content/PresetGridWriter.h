#pragma once

#include "store/DrawStore.h"
#include "store/GridRowWriter.h"

#include <QCoreApplication>

// What the preset grids post: a row added is a preset like the dialog's own "Preset", a text,
// picture or level changed is a changed preset, a row deleted a removed one; each journaled
// (see PresetWinners). The date beside a picture changes freely; nothing else is written here.
class PresetGridWriter : public GridRowWriter {
    Q_DECLARE_TR_FUNCTIONS(PresetGridWriter)

public:
    PresetGridWriter(DrawStore &store, PoolKind pool);

    GridWrite insertRow(const GridRow &row) override;
    GridWrite updateRow(const GridRow &row) override;
    GridWrite deleteRow(qint64 id) override;

private:
    GridTable::Column nameColumn() const;
    // Refuses a row that sets anything but the name, the level and (for pictures) the date.
    std::optional<GridWrite> refused(const GridRow &row) const;

    DrawStore &m_store;
    PoolKind m_pool;
};
