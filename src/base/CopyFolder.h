#pragma once

#include <QString>
#include <functional>

class QIODevice;

// Copies made from source files, kept in one folder under a name that hashes the source's
// absolute path, size and modification time with what the copy was made for, so that an edited
// or replaced source never finds its old copy. A small value: copy it into worker tasks. Safe to
// use from several threads at once: a copy is written under a temporary name and renamed into
// place, so a reader never sees half a file and two writers of one copy leave one whole copy.
class CopyFolder {
public:
    // Whether each copy is flushed to the disk before it takes its name. Unsynced writes cost a
    // twentieth of the time; after a crash a copy may then be cut short, which its reader must
    // tell (and remake).
    enum class Writes { Synced, Unsynced };

    // No folder: no copy has a path and nothing is written.
    CopyFolder() = default;
    // Copies live in `folder`, created when the first copy is written, named with `suffix`
    // (".jpg"); `keyVersion` goes into every name, so that changing it orphans the old copies.
    CopyFolder(const QString &folder, const QString &keyVersion, const QString &suffix,
               Writes writes = Writes::Synced);

    bool isEnabled() const { return !m_folder.isEmpty(); }
    QString folder() const { return m_folder; }

    // Where the copy of `source`, as the file is now, made for `madeFor` belongs. Empty without
    // a folder or for a missing source.
    QString copyPath(const QString &source, const QString &madeFor) const;
    // Writes the copy at `copyPath` (from copyPath()) whole through `writeTo`, which returns
    // false when it could not write it; nothing is left behind then.
    bool write(const QString &copyPath, const std::function<bool(QIODevice &)> &writeTo) const;
    // Removes a copy that turned out to be unusable.
    static void discard(const QString &copyPath);
    // Keeps the folder from growing without end: deletes the least recently written copies
    // beyond `maxCopies`. Returns how many it deleted.
    int trim(qsizetype maxCopies) const;

private:
    static bool writeSynced(const QString &copyPath,
                            const std::function<bool(QIODevice &)> &writeTo);
    bool writeUnsynced(const QString &copyPath,
                       const std::function<bool(QIODevice &)> &writeTo) const;

    QString m_folder;
    QString m_keyVersion;
    QString m_suffix;
    Writes m_writes = Writes::Synced;
};
