#pragma once

#include "content/ImportPlan.h"
#include "store/CandidateStore.h"

#include <QList>
#include <QString>
#include <QStringList>

// Which picture each person of a checked staff list gets when the list fills the photo pool.
// Only rows to add need one: a person already in the library has their entry and picture, so a
// re-import never brings a picture in twice. A picture goes to one person or to nobody: a file
// that fits several people (two 张伟 matched by name) is not guessed, it is listed.
struct StaffPhotoMatch {
    enum class By {
        PhotoColumn, // the list's photo cells name the files
        EmployeeId,  // a picture named after the id: E0001.jpg
        Name,        // a picture named after the name: 张伟.png
    };
    // For the photo column, the folder its relative names start from (the list's own folder
    // unless the operator names another); otherwise the folder whose pictures are matched.
    struct Source {
        By by = By::PhotoColumn;
        QString folder;
    };

    struct Picture {
        int row = 0;
        QString file;
        bool operator==(const Picture &) const = default;
    };
    // A photo cell that names no file.
    struct MissingFile {
        int row = 0;
        QString name; // as the cell has it
        bool operator==(const MissingFile &) const = default;
    };
    // A picture that fits several people: nobody gets it.
    struct Ambiguous {
        QString file;
        int people = 0;
        QList<int> rows; // those of the list; people only in the library have none
        bool operator==(const Ambiguous &) const = default;
    };

    Source source;
    QList<Picture> pictures;         // by row
    QList<int> withoutPhoto;         // rows to add that no picture fits
    QList<MissingFile> missingFiles; // rows to add whose photo cell names no file
    QList<Ambiguous> ambiguous;      // folder matching: pictures that fit several people
    QStringList unusedPictures;      // folder matching: pictures that fit nobody, by name
    // Library entries no list named that this one does not name either (by name, when it has
    // no ids): they stay as they are.
    int unlistedPhotos = 0;
    bool folderMissing = false; // folder matching: there is no such folder

    // The picture the row gets; empty when none.
    QString fileOf(int row) const;
    // Every picture given, each once.
    QStringList files() const;
    // Rows to add that get no picture, so no photo entry.
    int rowsWithoutPicture() const;

    // `library` is the photo pool as the store lists it (CandidateStore::candidates).
    static StaffPhotoMatch match(const ImportPlan &plan, const Source &source,
                                 const QList<CandidateRecord> &library);
};
