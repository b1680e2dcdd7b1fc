#pragma once

#include "stage/CandidateDraw.h"

class PoolSampler;

// The parts of a stop both draws share: writing the drawn entries, and keeping the pool in
// memory in step with what was written.
class StopRecording {
public:
    // Writes the record's drawn (not preset) winners as winners of the level; the record counts
    // as written only when every one of them could still win it. Under a rule open to repeat
    // winners, one who holds another level wins by a copy of its entry, which the record's
    // winner then names (with the entry it was drawn as).
    static void writeDrawn(CandidateDraw::StopRecord &record, DrawStore &store, PoolKind pool,
                           const QString &level, bool repeatWinners);
    // Notes the pool's stamp before the stop's writes in the record; false (with the message)
    // when it cannot be read, which has undone the stop's transaction.
    static bool noteStampBefore(DrawStore &store, CandidateDraw::StopRecord &record);
    // After the reveal: the drawn winners leave the sampler's pool; a preset, which changes
    // entries by their text or file, makes it read the pool again instead.
    static void updatePool(PoolSampler &sampler, DrawStore &store,
                           const CandidateDraw::StopRecord &record);

private:
    // The drawn winners' entries as the pool holds them.
    static QList<qint64> drawnIds(const CandidateDraw::StopRecord &record);
    static StoreResult<qint64> write(CandidateDraw::StopRecord &record, const QList<qint64> &ids,
                                     DrawStore &store, PoolKind pool, const QString &level,
                                     bool repeatWinners);
};
