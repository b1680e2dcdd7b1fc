#pragma once

#include "stage/CandidateDraw.h"
#include "stage/DrawController.h"
#include "stage/SeededRandom.h"

#include <functional>
#include <optional>

class DrawStore;

// One draw as the stage runs it, without a window: start, one tick, stop.
class DrivenStop {
public:
    // The winners the stop revealed, or nullopt when the stop was refused. `afterStop` sees the
    // controller while the winners are still on its screen.
    static std::optional<QList<CandidateDraw::Winner>>
    run(DrawStore &store, SeededRandom &random, DrawMode mode, const QString &level, int count,
        const std::function<void(DrawController &)> &afterStop = {});
};
