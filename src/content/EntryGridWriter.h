#pragma once

#include "store/DrawStore.h"
#include "store/GridRowWriter.h"

#include <QCoreApplication>

// What the text entries' grid and the photo library's grid post: a text added, an entry's text
// or name changed, an entry deleted, each journaled (see EntryEdits). Photos come only from an
// import, and no other column is changed here.
class EntryGridWriter : public GridRowWriter {
    Q_DECLARE_TR_FUNCTIONS(EntryGridWriter)

public:
    EntryGridWriter(DrawStore &store, PoolKind pool);

    GridWrite insertRow(const GridRow &row) override;
    GridWrite updateRow(const GridRow &row) override;
    GridWrite deleteRow(qint64 id) override;

private:
    GridTable::Column nameColumn() const;
    // Refuses a row that sets anything but the name.
    std::optional<GridWrite> onlyName(const GridRow &row) const;

    DrawStore &m_store;
    PoolKind m_pool;
};
