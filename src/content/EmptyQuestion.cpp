/*
 * Builds the question shown before photos or texts are emptied. Each entry point reads two counts
 * from the store, all entries and the pool, and `ask` adds a line with the counts when both reads
 * succeeded. The number of winners is the entries minus the pool.
 */
#include "content/EmptyQuestion.h"

#include "store/DrawStore.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"

namespace {
QString ask(const QString &question, const StoreResult<qint64> &entries,
            const StoreResult<qint64> &pool)
{
    // Without the counts the operator still gets the question; the store reports the fault
    // again when the delete runs.
    if (!entries || !pool)
        return question;
    // Winners are the entries that are no longer in the pool. For example, 120 entries with a pool
    // of 100 give 20 winners.
    return EmptyQuestion::withCounts(question, entries.value(), entries.value() - pool.value());
}
} // namespace

QString EmptyQuestion::photos(DrawStore &store)
{
    return ask(tr("Are you sure you want to empty the lottery photos?"),
               store.photos().countPhotos(), store.photos().countPhotoPool());
}

QString EmptyQuestion::texts(DrawStore &store)
{
    return ask(tr("Are you sure you want to empty the lottery texts?"),
               store.texts().countAllTexts(), store.texts().countTextPool());
}

QString EmptyQuestion::withCounts(const QString &question, qint64 entries, qint64 winners)
{
    return question + QLatin1Char('\n') +
           tr("Entries to delete: %1, winners among them: %2.").arg(entries).arg(winners);
}
