#pragma once

#include <QString>

// The name a photo entry gets from its file: the import gives it to every new entry, and a preset
// winner whose picture is not in the library is recorded under it.
class PhotoEntryName {
public:
    // The file name without its folder, up to its first ".".
    static QString fromPath(const QString &path);
};
