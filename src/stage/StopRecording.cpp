#include "stage/StopRecording.h"

#include "context/StoreMessages.h"
#include "stage/PoolSampler.h"

#include <QCoreApplication>
#include <algorithm>

void StopRecording::writeDrawn(CandidateDraw::StopRecord &record, const Write &write)
{
    const QList<qint64> ids = drawnIds(record);
    const StoreResult<qint64> written = write(ids);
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
            ids.append(winner.id);
    }
    return ids;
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
