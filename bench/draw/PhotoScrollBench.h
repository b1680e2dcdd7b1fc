#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Photo scroll rate with 6 slots of a 1920x1080 stage (slot box 640x540, proportions kept), on a
// library of generated 1024x768 JPEGs (10,000; `--quick` 500; cached under the temporary folder):
// the program's way (PhotoDraw::showNewPick, which decodes the next pick on workers at the
// slot's size) without a scroll cache, with an empty one and with one holding a copy of every
// library photo (kept beside the library), against a synchronous full-size load and smooth
// scale per picked file. Prints picks/s, per-pick p50/p99 and the ratios; returns 0 when it
// could measure (missed goals are printed, not failed).
int runPhotoScrollBench(const QStringList &args);

class DrawStore;
// The generated library of `count` photos (made once, kept in the temporary folder), and a
// photo table holding every one of them: shared with the large-batch bench.
std::optional<QString> benchPhotoLibrary(int count, QString &error);
bool benchFillPhotoTable(DrawStore &store, const QString &databaseFile, const QString &library,
                         int count, QString &error);
