#pragma once

#include "base/CopyFolder.h"

#include <QList>
#include <QSize>
#include <QString>

class ProgramFolder;

// The report's fitted pictures (CellPicture::fitted), kept in a folder of the program folder so
// that a report finds them made: before the first export of an evening they are made while the
// winners are drawn, and a second export reuses the first one's. A copy is named after its
// source as the file is now and the pixels it was fitted to. Also remembers the picture cell
// sizes the last photo report used, for making the copies before the next one. A small value;
// safe to use from several threads at once.
class ReportPictureStore {
public:
    // No folder: nothing is found and nothing is kept.
    ReportPictureStore() = default;
    explicit ReportPictureStore(const QString &folder);
    // The store of the program in `folder` (cache/report).
    static ReportPictureStore in(const ProgramFolder &folder);

    bool isEnabled() const { return m_copies.isEnabled(); }
    QString folder() const { return m_copies.folder(); }

    // Where the copy of `source`, as the file is now, fitted to `pixels` belongs. Empty without
    // a folder, for empty pixels or a missing source.
    QString copyPath(const QString &source, const QSize &pixels) const;
    // The stored copy when it is there and whole, else empty; one that is not is discarded.
    QString lookup(const QString &source, const QSize &pixels) const;
    // A file holding `source` fitted to `pixels`: the stored copy, made and stored now when
    // missing. When it cannot be stored (a read-only program folder), the picture goes into
    // `fallback` instead, if given. Empty when the source is no readable picture or nothing
    // could be written.
    QString fittedFile(const QString &source, const QSize &pixels,
                       const QString &fallback = {}) const;
    // Deletes the least recently written copies beyond copiesKept.
    int trim() const { return m_copies.trim(copiesKept); }
    // A few cell sizes for several thousand winners; at a few KB a copy.
    static constexpr qsizetype copiesKept = 20000;

    // The picture cell sizes (pixels) the last photo report used; before any, the shipped
    // template's.
    QList<QSize> rememberedSizes() const;
    bool rememberSizes(const QList<QSize> &sizes) const;
    // What CellPicture::pixelsFor gives for the picture cell of the shipped md.xls.
    static constexpr QSize shippedTemplatePixels{304, 242};

private:
    QString sizesFile() const;

    CopyFolder m_copies;
};
