/*
 * Exports the text winners to a SYLK file. Winners and their staff-list fields are read from the
 * store, and voided winners are dropped unless asked for. The id and group columns are then chosen
 * from the winners that remain. Rows and column captions are built in matching order and handed to
 * SylkWriter::write.
 */
#include "reports/TextWinnersExport.h"

#include "reports/SylkWriter.h"
#include "reports/WinnerFieldColumns.h"
#include "reports/WinnersListing.h"
#include "store/CandidateStore.h"
#include "store/DrawStore.h"
#include "store/WinnerStore.h"

namespace {
// A winner paired with its staff-list fields; the fields are empty when the store has none for the
// winner's id.
struct Exported {
    TextWinner winner;
    CandidateFields fields;
};

QList<Exported> exportedWinners(const QList<TextWinner> &winners,
                                const QHash<qint64, CandidateFields> &fieldsByEntry,
                                bool withVoided)
{
    QList<Exported> exported;
    for (const TextWinner &winner : winners) {
        if (!winner.voided || withVoided)
            exported.append({winner, fieldsByEntry.value(winner.id)});
    }
    return exported;
}

// Widths are in characters; the order must match rowOf: level, winner, field columns, then void.
QList<SylkWriter::Column> columnsOf(const WinnerFieldColumns &fieldColumns, bool withVoided)
{
    QList<SylkWriter::Column> columns{{QStringLiteral("Award level"), 15},
                                      {QStringLiteral("Winner"), 77}};
    for (const QString &caption : fieldColumns.captions())
        columns.append({caption, 15});
    if (withVoided)
        columns.append({QStringLiteral("void"), 20});
    return columns;
}

QStringList rowOf(const Exported &exported, const WinnerFieldColumns &fieldColumns, bool withVoided)
{
    const TextWinner &winner = exported.winner;
    QStringList row = QStringList{winner.level, winner.text} + fieldColumns.cells(exported.fields);
    // A winner that is not voided gets an empty void cell, so every row has one cell per column.
    if (withVoided)
        row.append(winner.voided ? WinnersListing::voidedField(winner.voidReason) : QString());
    return row;
}
} // namespace

TextWinnersExport::Result TextWinnersExport::write(DrawStore &store, const QString &file,
                                                   bool withVoided)
{
    Result result;
    const auto winners = store.winners().textWinners();
    const auto fieldsByEntry = CandidateStore(store).winnerFields(PoolKind::Texts);
    // Either failed read stops the export before any file is touched; the winners' error wins when
    // both fail.
    if (!winners || !fieldsByEntry) {
        result.error = !winners ? winners.error().reason : fieldsByEntry.error().reason;
        return result;
    }
    const QList<Exported> exported =
        exportedWinners(winners.value(), fieldsByEntry.value(), withVoided);
    QList<CandidateFields> fields;
    for (const Exported &winner : exported)
        fields.append(winner.fields);
    // Columns come from the exported winners only, so a left-out voided winner adds no id or group
    // column.
    const WinnerFieldColumns fieldColumns = WinnerFieldColumns::of(fields);
    QList<QStringList> rows;
    for (const Exported &winner : exported)
        rows.append(rowOf(winner, fieldColumns, withVoided));
    // On failure, write has already put the reason in result.error, and written stays false.
    if (!SylkWriter::write(file, QStringLiteral("Winners"), columnsOf(fieldColumns, withVoided),
                           rows, &result.error))
        return result;
    result.written = true;
    result.winners = int(rows.size());
    return result;
}
