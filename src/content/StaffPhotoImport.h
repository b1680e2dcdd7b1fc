#pragma once

#include "base/ProgramFolder.h"
#include "base/ShownText.h"
#include "content/ImportPlan.h"
#include "content/PhotoImportRun.h"
#include "content/SheetImport.h"
#include "content/StaffPhotoMatch.h"

#include <QObject>
#include <memory>
#include <optional>

class DrawStore;

// Fills the photo pool from a checked staff list: the pictures of the rows to add come into the
// library as a folder import brings them (read, hashed and scaled on worker threads, copies in
// TempPhoto, errors in error.txt), each entry showing the list's "Show as" text and carrying the
// row's fields; the rows to update get their fields and shown text. A row without a picture is
// not added. A winner is never changed. Entries, fields and one journal row are written in one
// transaction at the end, or nothing is (cancelled, or a statement failed).
class StaffPhotoImport : public QObject {
    Q_OBJECT

public:
    struct Result {
        enum class Ending { Written, Cancelled, Failed };
        Ending ending = Ending::Failed;
        // The plan as written: its rows to add are those that got an entry.
        ImportPlan written;
        // Rows to add left out: no picture fitted, or it could not be read (see photos).
        QList<int> notAdded;
        PhotoImportOutcome photos; // the pictures' reading: errors, skipped files, error.txt
        std::optional<SqlError> error;
    };

    StaffPhotoImport(DrawStore &store, const ProgramFolder &folder, QObject *parent = nullptr);
    ~StaffPhotoImport() override;

    // The second half of the check: which picture each row to add gets.
    StoreResult<StaffPhotoMatch> match(const ImportPlan &plan,
                                       const StaffPhotoMatch::Source &source);

    // Starts the write; finished() tells its end. The caller's event loop keeps running.
    void start(const ImportPlan &plan, const StaffPhotoMatch &match, const ShownText &shownAs,
               const SheetImport::Source &source, const PhotoImportOptions &options = {});
    void cancel();
    bool isRunning() const;
    // Starts and waits (running the event loop) until the write ends.
    Result runToEnd(const ImportPlan &plan, const StaffPhotoMatch &match, const ShownText &shownAs,
                    const SheetImport::Source &source, const PhotoImportOptions &options = {});
    const Result &result() const { return m_result; }

    // The journal row's note: the text import's, and the rows left out for want of a picture.
    static QString journalNote(const SheetImport::Source &source, const ImportPlan &written,
                               int withoutPicture);

signals:
    // `done` of `total` pictures read.
    void progress(int done, int total);
    void finished();

private:
    StoreStatus write(const QList<PhotoImportRun::ReadPhoto> &photos);
    StoreStatus addPhoto(const ImportPlan::Row &row, const PhotoImportRun::ReadPhoto &photo);
    StoreStatus updatePhoto(const ImportPlan::Update &update);
    void runEnded();

    DrawStore &m_store;
    ProgramFolder m_folder;
    ImportPlan m_plan;
    StaffPhotoMatch m_match;
    ShownText m_shownAs;
    SheetImport::Source m_source;
    std::unique_ptr<PhotoImportRun> m_run;
    Result m_result;
};
