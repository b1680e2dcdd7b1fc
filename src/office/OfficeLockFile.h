#pragma once

#include <QString>
#include <optional>

// The lock file an office keeps beside a document it has open (".~lock.NAME#"): one line
// "user,system user,host,time,profile URL;". The office removes it when it closes the document;
// an office that was killed leaves it behind for ever.
class OfficeLockFile {
public:
    struct Owner {
        QString user;
        QString systemUser;
        QString host;
        QString time;
        QString profileUrl;
    };

    // The lock file of `document` (which need not exist).
    static QString pathFor(const QString &document);
    // The owner written in a lock file's text; nullopt when it is not a lock line.
    static std::optional<Owner> parse(const QByteArray &content);
    // Whether the office that wrote the lock at `lockPath` is known to be gone: the lock names
    // this machine and no office of its user with its profile runs here. A lock of another
    // machine, or one that cannot be read, is never stale.
    static bool isStale(const QString &lockPath);

private:
    static bool officeRunsFor(const Owner &owner);
};
