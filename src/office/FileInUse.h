#pragma once

#include <QString>

// Whether another program holds a file open for writing, so that replacing it now would fail or
// be lost: it holds a lock on it, or the lock file of a live office stands beside it. A lock
// file whose office is gone is removed on the way; a file that is merely read-only is not in
// use. A missing file is never in use.
class FileInUse {
public:
    static bool check(const QString &path);
    // The lock file office programs keep beside a document they have open.
    static QString officeLockFile(const QString &path);
};
