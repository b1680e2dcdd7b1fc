#pragma once

#include <QStringList>

// Per-tick pick: the program's way (PoolSampler over the kept ids, then the picked rows by id)
// against ORDER BY random() LIMIT N, on text pools of 1k, 100k and 1M entries and photo pools of
// 10k and 100k. `--quick` uses small pools. Prints a table; returns 0 when it could measure
// (missed goals are printed, not failed).
int runTextPickBench(const QStringList &args);
