#pragma once

#include <QString>

// Gives each compressed copy its own file in the copies folder: base name + ".jpg", or, when
// that name is taken, base name + "_2.jpg", "_3.jpg" ... So one entry's copy never replaces or
// deletes another's, and every copy stays directly in the folder.
class PhotoCopyNamer {
public:
    // Moves a finished copy to its name in `folder` (ending in a separator). The move never
    // replaces an existing file, so two runs naming copies at once cannot collide. Returns the
    // final path, or an empty text when no name could be had (the copy is then removed).
    static QString moveIntoPlace(const QString &writtenFile, const QString &folder,
                                 const QString &baseName);

    // The name tried for the n-th copy of a base name (n from 1).
    static QString candidate(const QString &baseName, int n);
};
