#pragma once

#include "base/CopyFolder.h"

#include <QImage>
#include <QSize>
#include <QString>

// Scroll-size copies of the photos, kept in a folder of the program folder: decoding a copy that
// is already the slot's size costs a fraction of decoding the camera file and scaling it, which
// is what lets the photo scroll keep up with its tick. A copy is named after a hash of the
// source's absolute path, size and modification time and of the frame it was made for (a
// CopyFolder), so an edited or replaced photo never finds its old copy. A small value: copy it
// into worker tasks. Safe to use from several threads at once.
class ScrollCache {
public:
    // No folder: nothing is looked up and nothing is written.
    ScrollCache() = default;
    // Copies live in `folder`, created when the first copy is written.
    explicit ScrollCache(const QString &folder);

    bool isEnabled() const { return m_copies.isEnabled(); }
    QString folder() const { return m_copies.folder(); }

    // Where the copy of `source`, as the file is now, for a frame of `box` (filled or with its
    // proportions kept) belongs. Empty without a folder, for an empty box or a missing source.
    QString copyPath(const QString &source, const QSize &box, bool fill) const;
    // The copy's path when one has been stored for the source as it is now, else empty.
    QString lookup(const QString &source, const QSize &box, bool fill) const;
    // Stores `image` as the copy of `source` for `box` and `fill`.
    bool store(const QString &source, const QSize &box, bool fill, const QImage &image) const;
    // Writes `image` at `copyPath` (from copyPath()), replacing it whole.
    bool storeAt(const QString &copyPath, const QImage &image) const;
    // Removes a copy that turned out to be unusable.
    static void discard(const QString &copyPath) { CopyFolder::discard(copyPath); }
    // Keeps the folder from growing without end: deletes the least recently written copies
    // beyond `maxCopies`. Returns how many it deleted.
    int trim(qsizetype maxCopies) const { return m_copies.trim(maxCopies); }

    // How many copies a library of `photos` may keep: one per photo for each of several frames
    // (the slot size changes with the number of photos shown and with the screen).
    static qsizetype copiesFor(qsizetype photos) { return framesKept * photos; }
    static constexpr int framesKept = 8;

    // The quality the copies are written at: close to the source at slot size, still quick to
    // decode.
    static constexpr int quality = 90;

private:
    CopyFolder m_copies;
};
