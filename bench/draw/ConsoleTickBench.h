#pragma once

#include <QStringList>

// The stage's scroll with and without the operator console open: a real stage window in text
// mode (1920x1080, offscreen), ten texts a tick from 20k entries (`--quick` 5k), a tick every
// 10 ms (200 a run, `--quick` 40) with the event loop run between ticks, as the stage's scroll
// timer does. Prints the tick's own time (pick and paint) and the user-interface thread's whole
// time per tick (the tick plus everything else the loop ran: the console's thumbnails and
// refreshes), without the console (the baseline) and with it, alternated twice in the same run; the
// goal is within 10 %. Returns 0 when it could measure.
int runConsoleTickBench(const QStringList &args);
