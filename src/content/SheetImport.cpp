#include "content/SheetImport.h"

#include "base/ShownText.h"
#include "store/CandidateStore.h"
#include "store/CandidateWriter.h"
#include "store/DrawJournal.h"

namespace {
// Only a text that masking changes is kept masked; the others show as they are.
QString maskedIfDifferent(const CandidateFields &fields, const ShownText &shownAs)
{
    const QString masked = shownAs.maskedText(fields);
    return masked == shownAs.text(fields) ? QString() : masked;
}
} // namespace

StoreResult<QList<ImportPlan::Existing>> SheetImport::existing(PoolKind pool)
{
    const StoreResult<QList<CandidateRecord>> records = CandidateStore(m_store).candidates(pool);
    if (!records)
        return records.error();
    QList<ImportPlan::Existing> existing;
    existing.reserve(records.value().size());
    for (const CandidateRecord &record : records.value()) {
        CandidateFields fields = record.fields;
        // An entry no list named is known by what it shows.
        if (fields == CandidateFields{})
            fields.name = record.shown;
        existing.append({record.entryId, fields, record.won});
    }
    return existing;
}

StoreResult<SheetImport::Ending> SheetImport::writeTexts(const ImportPlan &plan,
                                                         const ShownText &shownAs,
                                                         const Source &source,
                                                         const Progress &progress)
{
    DrawStore::Transaction transaction(m_store);
    CandidateWriter writer(m_store);
    const qsizetype total = plan.toAdd.size() + plan.toUpdate.size();
    qsizetype done = 0;
    const auto goOn = [&] { return !progress || progress(++done, total); };
    for (const ImportPlan::Row &row : plan.toAdd) {
        if (StoreStatus added = addText(writer, row, shownAs); !added)
            return added.error();
        if (!goOn())
            return Ending::Cancelled;
    }
    for (const ImportPlan::Update &update : plan.toUpdate) {
        if (StoreStatus updated = updateText(writer, update, shownAs); !updated)
            return updated.error();
        if (!goOn())
            return Ending::Cancelled;
    }
    const QString kind = DrawJournal::kindWithNote(DrawJournal::import, journalNote(source, plan));
    if (StoreStatus journaled = DrawJournal(m_store).appendPoolChange(kind, PoolKind::Texts);
        !journaled)
        return journaled.error();
    if (StoreStatus committed = transaction.commit(); !committed)
        return committed.error();
    return Ending::Written;
}

QString SheetImport::journalNote(const Source &source, const ImportPlan &plan)
{
    // Stored in English, like every journal row's words.
    return QStringLiteral("%1 sha256 %2: %3 added, %4 updated, %5 skipped")
        .arg(source.fileName, source.sha256)
        .arg(plan.toAdd.size())
        .arg(plan.toUpdate.size())
        .arg(plan.skippedCount());
}

StoreStatus SheetImport::addText(CandidateWriter &writer, const ImportPlan::Row &row,
                                 const ShownText &shownAs)
{
    const StoreResult<qint64> id = writer.addText(shownAs.text(row.fields), row.fields, row.photo,
                                                  maskedIfDifferent(row.fields, shownAs));
    return id ? storeSuccess() : StoreStatus(id.error());
}

StoreStatus SheetImport::updateText(CandidateWriter &writer, const ImportPlan::Update &update,
                                    const ShownText &shownAs)
{
    return writer.updatePoolText(update.key, shownAs.text(update.row.fields), update.row.fields,
                                 update.row.photo, maskedIfDifferent(update.row.fields, shownAs));
}
