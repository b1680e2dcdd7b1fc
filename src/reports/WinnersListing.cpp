/*
 * Builds the tab-separated winner lines. Each store read is checked in turn, and its error is
 * returned as it is. Each kept winner then becomes one line, with every field cleaned by field().
 * The photo and text versions differ only in the fields before fieldsPart.
 */
#include "reports/WinnersListing.h"

#include "store/CandidateStore.h"
#include "store/DrawStore.h"
#include "store/WinnerStore.h"

namespace {
// A winner with no staff-list entry gets two empty fields, so the id and group always keep their
// positions.
QString fieldsPart(const QHash<qint64, CandidateFields> &fieldsByEntry, qint64 entryId)
{
    const CandidateFields fields = fieldsByEntry.value(entryId);
    return QLatin1Char('\t') + WinnersListing::field(fields.id) + QLatin1Char('\t') +
           WinnersListing::field(fields.group);
}
} // namespace

StoreResult<QStringList> WinnersListing::photoLines(DrawStore &store, bool withVoided)
{
    auto winners = store.winners().photoWinners();
    if (!winners)
        return winners.error();
    const auto fields = CandidateStore(store).winnerFields(PoolKind::Photos);
    if (!fields)
        return fields.error();
    QStringList lines;
    for (const PhotoWinner &winner : winners.value()) {
        if (winner.voided && !withVoided)
            continue;
        // Only voided winners get the trailing field, so a photo line has 5 fields, or 6 when
        // voided.
        lines.append(
            field(winner.level) + QLatin1Char('\t') + field(winner.name) + QLatin1Char('\t') +
            field(winner.filename) + fieldsPart(fields.value(), winner.id) +
            (winner.voided ? QLatin1Char('\t') + voidedField(winner.voidReason) : QString()));
    }
    return lines;
}

StoreResult<QStringList> WinnersListing::textLines(DrawStore &store, bool withVoided)
{
    auto winners = store.winners().textWinners();
    if (!winners)
        return winners.error();
    const auto fields = CandidateStore(store).winnerFields(PoolKind::Texts);
    if (!fields)
        return fields.error();
    QStringList lines;
    for (const TextWinner &winner : winners.value()) {
        if (winner.voided && !withVoided)
            continue;
        lines.append(
            field(winner.level) + QLatin1Char('\t') + field(winner.text) +
            fieldsPart(fields.value(), winner.id) +
            (winner.voided ? QLatin1Char('\t') + voidedField(winner.voidReason) : QString()));
    }
    return lines;
}

QString WinnersListing::voidedField(const QString &reason)
{
    // For example, the reason "duplicate" gives "voided: duplicate", and an empty reason gives
    // just "voided".
    return field(reason.isEmpty() ? QStringLiteral("voided") : QStringLiteral("voided: ") + reason);
}

QString WinnersListing::field(const QString &value)
{
    QString text = value;
    // Each character is replaced in place, so the length is kept; other control characters pass
    // through unchanged.
    for (QChar &c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return text;
}
