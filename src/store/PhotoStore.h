#pragma once

#include "store/StoreResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DrawStore;

// One photo entry as a draw shows it.
struct PhotoRow {
    qint64 id = 0;
    QString filename;
    QString name; // column xm
    bool operator==(const PhotoRow &) const = default;
};

struct PhotoIdName {
    qint64 id = 0;
    QString name;
    bool operator==(const PhotoIdName &) const = default;
};

// The photo entries (table photo): the library the import fills and the pool a photo draw picks
// from (the entries that have not won). Winners are written through WinnerStore.
class PhotoStore {
public:
    explicit PhotoStore(DrawStore &store) : m_store(store) {}

    // One row of photo as the library shows it.
    struct PhotoEntry {
        qint64 id = 0;
        QString name; // column xm
        QString filename;
        QString md5;
        bool operator==(const PhotoEntry &) const = default;
    };

    StoreResult<qint64> countPhotoPool();                     // class is null
    StoreResult<QList<PhotoRow>> randomPoolPhotos(int count); // up to count, random order
    StoreResult<QList<PhotoIdName>> photosByFilename(const QString &path);
    StoreResult<QList<qint64>> photoIdsByFilename(const QString &path);
    StoreStatus deletePhotosByFilename(const QString &path);
    StoreStatus insertPhoto(const QString &name, const QString &filename, const QString &md5);
    // insertPhoto() that gives the new entry's id, for the fields kept beside it.
    StoreResult<qint64> addPhoto(const QString &name, const QString &filename, const QString &md5);
    StoreResult<QStringList> photoFilenames();
    StoreStatus deleteAllPhotos();
    // The pool's ids (class is null), in no particular order.
    StoreResult<QList<qint64>> photoPoolIds();
    // The statement photoPoolIds() runs, for a reader on a connection of its own.
    static const QString &poolIdsStatement();
    // The rows of these ids in the order given; ids without a row are left out. Meant for the
    // handful of ids of one pick: one statement with a placeholder per id.
    StoreResult<QList<PhotoRow>> photosByIds(const QList<qint64> &ids);
    StoreResult<qint64> countPhotos(); // every entry

    StoreResult<QList<PhotoEntry>> photoEntries(); // in the order they were added
    // The entry's filename; nullopt when there is no such entry.
    StoreResult<std::optional<QString>> photoFilenameById(qint64 id);
    StoreStatus deletePhotoById(qint64 id);
    StoreStatus renamePhoto(qint64 id, const QString &name);
    // Removes only the entries of this picture that have not won: a recorded winner stays.
    StoreStatus deletePoolPhotosByMd5(const QString &md5);

private:
    DrawStore &m_store;
};
