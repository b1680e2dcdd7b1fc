#include "stage/StopRecording.h"

#include "context/StoreMessages.h"
#include "stage/PoolSampler.h"
#include "store/RepeatWins.h"
#include "store/WinnerStore.h"

#include <QCoreApplication>
#include <algorithm>

void StopRecording::writeDrawn(CandidateDraw::StopRecord &record, DrawStore &store, PoolKind pool,
                               const QString &level, bool repeatWinners)
{
    const QList<qint64> ids = drawnIds(record);
    const StoreResult<qint64> written = write(record, ids, store, pool, level, repeatWinners);
    if (!written.ok()) {
        record.messages += StoreMessages::runStatement(written.error());
        return;
    }
    // An entry deleted or drawn elsewhere during the scroll cannot be recorded as shown.
    if (written.value() != ids.size()) {
        record.messages.append(Message::plain(QCoreApplication::translate(
            "StopRecording",
            "An entry on screen is no longer in the draw (it was changed elsewhere).")));
        return;
    }
    record.written = true;
}

void StopRecording::updatePool(PoolSampler &sampler, DrawStore &store,
                               const CandidateDraw::StopRecord &record)
{
    const bool preset = std::any_of(record.winners.cbegin(), record.winners.cend(),
                                    [](const CandidateDraw::Winner &w) { return w.preset; });
    const StoreResult<PoolStamp> after = store.changeStamp();
    if (preset || !record.stampBefore || !after.ok()) {
        sampler.invalidate();
        sampler.refreshInBackground();
        return;
    }
    sampler.removeWinners(drawnIds(record), *record.stampBefore, after.value());
}

QList<qint64> StopRecording::drawnIds(const CandidateDraw::StopRecord &record)
{
    QList<qint64> ids;
    for (const CandidateDraw::Winner &winner : record.winners) {
        if (!winner.preset)
            ids.append(winner.repeatOf ? winner.repeatOf : winner.id);
    }
    return ids;
}

StoreResult<qint64> StopRecording::write(CandidateDraw::StopRecord &record,
                                         const QList<qint64> &ids, DrawStore &store, PoolKind pool,
                                         const QString &level, bool repeatWinners)
{
    if (!repeatWinners) {
        return pool == PoolKind::Texts ? store.winners().recordPoolTexts(level, ids)
                                       : store.winners().recordPoolPhotos(level, ids);
    }
    const StoreResult<QList<qint64>> holders = RepeatWins(store).record(pool, level, ids);
    if (!holders)
        return holders.error();
    if (holders.value().size() == ids.size()) {
        qsizetype next = 0;
        for (CandidateDraw::Winner &winner : record.winners) {
            if (winner.preset)
                continue;
            const qint64 holder = holders.value().at(next++);
            if (holder != winner.id) {
                winner.repeatOf = winner.id;
                winner.id = holder;
            }
        }
    }
    return qint64(holders.value().size());
}

bool StopRecording::noteStampBefore(DrawStore &store, CandidateDraw::StopRecord &record)
{
    const StoreResult<PoolStamp> stamp = store.changeStamp();
    if (!stamp.ok()) {
        // Inside the stop's transaction a failed read has undone the stop.
        record.messages += StoreMessages::direct(stamp.error());
        return false;
    }
    record.stampBefore = stamp.value();
    return true;
}
