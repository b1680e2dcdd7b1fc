#pragma once

#include <QStringList>

// The stage's first tick after a staff list was imported: 100,000 candidates with their fields
// (`--quick` 2,000) written through the import into a text pool of 1,000,000 (`--quick` 20,000),
// with the masking of names off and on, beside the same pool grown by the same 100,000 lines
// without fields (the baseline), each on a database of its own in the same run. For each: the
// first tick once the stage has read the grown pool in the background, then the first tick of
// each of many draws after it (stop, clear, start, as the stage makes them) and the ticks of a
// scroll. Ten lines a tick. The goal is a first tick within 2 ms at the 99th percentile. Returns
// 0 when it could measure.
int runMaskedTickBench(const QStringList &args);
