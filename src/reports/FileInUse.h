#pragma once

#include <QString>

// Whether another program holds a file open for writing, so that replacing it now would fail or
// be lost: it holds a lock on it, or an office lock file stands beside it, or it cannot be
// opened for reading and writing. A missing file is never in use.
class FileInUse {
public:
    static bool check(const QString &path);
    // The lock file office programs keep beside a document they have open.
    static QString officeLockFile(const QString &path);
};
