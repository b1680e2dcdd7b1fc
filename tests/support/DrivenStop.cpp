/*
 * Drives one draw through a fresh DrawController with no window. It wires text and photo draws to
 * the caller's random source, then presses start, ticks once and presses stop, and returns the
 * winners still on screen.
 */
#include "support/DrivenStop.h"

#include "stage/PhotoDraw.h"
#include "stage/TextDraw.h"

std::optional<QList<CandidateDraw::Winner>>
DrivenStop::run(DrawStore &store, SeededRandom &random, DrawMode mode, const QString &level,
                int count, const std::function<void(DrawController &)> &afterStop)
{
    DrawController controller(store);
    controller.setRandomSourceName(random.name());
    TextDraw texts(store, controller.model(), random);
    PhotoDraw photos(store, controller.model(), random);
    controller.setTextDraw(&texts);
    controller.setPhotoDraw(&photos);
    controller.setShowWinner(false);
    controller.setMode(mode);
    controller.choices().setPerDraw(count);
    controller.choices().setLevelNames({level});
    controller.pressDrawButton(); // start
    controller.tick();
    // A stop that did not act yields nullopt, and `afterStop` is then never called.
    if (!controller.pressDrawButton().acted) // stop
        return std::nullopt;
    if (afterStop)
        afterStop(controller);
    return controller.revealedWinners();
}
