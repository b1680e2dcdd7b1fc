#pragma once

#include <QStringList>

// Large batches on a 1920x1080 stage (the stage panel 1920x1000, offscreen), tick by tick as the
// stage runs them on its user-interface thread:
// - 100 texts from 1M entries (`--quick` 20k): the pick (TextDraw::showNewPick) against
//   ORDER BY random() LIMIT 100, and the whole tick with the layout and the paint of the stage
//   text against the same tick for 10 texts;
// - 24 photos from 10k (`--quick` 500) over a warm scroll cache at the grid's slot size: full
//   refreshes per second flat out, and the user-interface time per tick (pick, hand-over of the
//   decoded pictures, paint of 24 slots) at 25 ticks a second, against decoding the 24 picked
//   files whole and scaling them on the spot.
// The paced 100-text and 24-photo ticks are also split into their parts (layout or hand-over,
// paint, and the rest: the pick and any wait for decodes), to show where a slow tick went.
// Prints the figures and the goals; returns 0 when it could measure.
int runBatchTickBench(const QStringList &args);
