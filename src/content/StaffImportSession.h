#pragma once

#include "base/ShownText.h"
#include "content/ColumnMapping.h"
#include "content/ImportPlan.h"
#include "content/SheetImport.h"
#include "content/StaffPhotoMatch.h"
#include "store/CandidateStore.h"
#include "store/DrawStore.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Settings;

// One staff list on its way into a pool, as the import window holds it: the rows read, which
// column is what, the "Show as" pattern, and the check against the candidates already there,
// made again on every change. The mapping used by the last import is kept in prize.ini and
// offered again when the next list's first row names the same columns; a list with other
// columns is mapped from its own header. Nothing is written before write().
class StaffImportSession {
    Q_DECLARE_TR_FUNCTIONS(StaffImportSession)

public:
    StaffImportSession(PoolKind pool, Settings &settings);

    PoolKind pool() const { return m_pool; }

    // The candidates the check compares with (SheetImport::existing).
    void setExisting(QList<ImportPlan::Existing> existing);
    // Rows just read. A list read again in another encoding, delimiter or sheet is mapped anew,
    // from memory or from its header.
    void setRows(QList<QStringList> rows);
    const QList<QStringList> &rows() const { return m_rows; }
    // Whether the mapping came from the last import's memory.
    bool remembered() const { return m_remembered; }

    const ColumnMapping &columns() const { return m_columns; }
    // The widest row's number of cells.
    int columnCount() const;
    void setRole(int column, ColumnRole role);
    // Until the operator picks a role, the header's words map the columns again.
    void setHeader(bool header);

    const ShownText &shownAs() const { return m_shownAs; }
    void setShownAs(const QString &pattern);
    // What the first rows to be written would show, at most `count` of them.
    QStringList sampleTexts(int count) const;

    const ImportPlan &plan() const { return m_plan; }
    QStringList checkLines() const;
    // Why Import cannot be pressed yet; empty when it can.
    QString importBlocker() const;
    bool canImport() const { return importBlocker().isEmpty(); }

    // The photo pool's side: the library the people join (CandidateStore::candidates) and where
    // their pictures are; the check then says which picture each person gets.
    void setPhotoLibrary(QList<CandidateRecord> library);
    void setPhotoSource(const StaffPhotoMatch::Source &source);
    const std::optional<StaffPhotoMatch::Source> &photoSource() const { return m_photoSource; }
    const StaffPhotoMatch &photoMatch() const { return m_match; }

    // Writes the plan into the text pool and remembers the mapping for the next list. Cancelled
    // through `progress`, nothing is written and nothing remembered. (The photo pool is written
    // by StaffPhotoImport, with the pictures.)
    StoreResult<SheetImport::Ending> write(SheetImport &import, const SheetImport::Source &source,
                                           const SheetImport::Progress &progress = {});
    // Keeps the mapping for the next list: the list went in.
    void rememberMapping() const;

    // The first row as the memory compares it: trimmed cells, trailing empty ones left out.
    static QString headerRowText(const QList<QStringList> &rows);

private:
    void mapColumns();
    void check();

    PoolKind m_pool;
    Settings &m_settings;
    QList<ImportPlan::Existing> m_existing;
    QList<QStringList> m_rows;
    ColumnMapping m_columns;
    bool m_rolesChosen = false;
    bool m_remembered = false;
    ShownText m_shownAs;
    ImportPlan m_plan;
    QList<CandidateRecord> m_library;
    std::optional<StaffPhotoMatch::Source> m_photoSource;
    StaffPhotoMatch m_match;
};
