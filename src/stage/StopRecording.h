#pragma once

#include "stage/CandidateDraw.h"

#include <functional>

class PoolSampler;

// The parts of a stop both draws share: writing the drawn entries, and keeping the pool in
// memory in step with what was written.
class StopRecording {
public:
    using Write = std::function<StoreResult<qint64>(const QList<qint64> &ids)>;

    // Writes the record's drawn (not preset) winners through `write`, which yields how many
    // entries it changed; the record counts as written only when every one of them was still in
    // the pool.
    static void writeDrawn(CandidateDraw::StopRecord &record, const Write &write);
    // Notes the pool's stamp before the stop's writes in the record; false (with the message)
    // when it cannot be read, which has undone the stop's transaction.
    static bool noteStampBefore(DrawStore &store, CandidateDraw::StopRecord &record);
    // After the reveal: the drawn winners leave the sampler's pool; a preset, which changes
    // entries by their text or file, makes it read the pool again instead.
    static void updatePool(PoolSampler &sampler, DrawStore &store,
                           const CandidateDraw::StopRecord &record);

private:
    static QList<qint64> drawnIds(const CandidateDraw::StopRecord &record);
};
