#include "reports/TextWinnersExport.h"

#include "reports/SylkWriter.h"
#include "reports/WinnersListing.h"
#include "store/DrawStore.h"
#include "store/WinnerStore.h"

TextWinnersExport::Result TextWinnersExport::write(DrawStore &store, const QString &file,
                                                   bool withVoided)
{
    Result result;
    const auto winners = store.winners().textWinners();
    if (!winners) {
        result.error = winners.error().reason;
        return result;
    }
    QList<SylkWriter::Column> columns{{QStringLiteral("Award level"), 15},
                                      {QStringLiteral("Winner"), 77}};
    if (withVoided)
        columns.append({QStringLiteral("void"), 20});
    QList<QStringList> rows;
    for (const TextWinner &winner : winners.value()) {
        if (winner.voided && !withVoided)
            continue;
        QStringList row{winner.level, winner.text};
        if (withVoided)
            row.append(winner.voided ? WinnersListing::voidedField(winner.voidReason) : QString());
        rows.append(row);
    }
    if (!SylkWriter::write(file, QStringLiteral("Winners"), columns, rows, &result.error))
        return result;
    result.written = true;
    result.winners = int(rows.size());
    return result;
}
