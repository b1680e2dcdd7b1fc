#pragma once

#include "content/ImportPlan.h"
#include "store/DrawStore.h"
#include "store/SqlError.h"

#include <QString>
#include <functional>
#include <optional>

class CandidateWriter;
class ShownText;

// Writes a checked staff list into a pool: the rows to add and to update with their fields, and
// one journal row naming the file by its SHA-256 with the counts, all in one transaction. A
// winner is never changed. Texts are written whole; the masked form is kept beside them for the
// stage and the phone pages.
class SheetImport {
public:
    // The list's file as the journal names it.
    struct Source {
        QString fileName;
        QString sha256;
    };
    // Told after each row written; returning false cancels the import, which then writes
    // nothing.
    using Progress = std::function<bool(qsizetype done, qsizetype total)>;
    enum class Ending { Written, Cancelled };

    explicit SheetImport(DrawStore &store) : m_store(store) {}

    // The candidates the check compares the list with.
    StoreResult<QList<ImportPlan::Existing>> existing(PoolKind pool);
    // Writes the text pool's side of the plan.
    StoreResult<Ending> writeTexts(const ImportPlan &plan, const ShownText &shownAs,
                                   const Source &source, const Progress &progress = {});
    // The journal row's note: "<file> sha256 <hex>: N added, N updated, N skipped".
    static QString journalNote(const Source &source, const ImportPlan &plan);

private:
    static StoreStatus addText(CandidateWriter &writer, const ImportPlan::Row &row,
                               const ShownText &shownAs);
    static StoreStatus updateText(CandidateWriter &writer, const ImportPlan::Update &update,
                                  const ShownText &shownAs);

    DrawStore &m_store;
};
