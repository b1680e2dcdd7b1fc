#pragma once

#include "content/PhotoErrorLog.h"
#include "content/PhotoImporter.h"
#include "store/SqlError.h"

#include <QFutureWatcher>
#include <QHash>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class QLockFile;

// How one import run ended.
struct PhotoImportOutcome {
    Q_DECLARE_TR_FUNCTIONS(PhotoImportOutcome)

public:
    enum class Status { Finished, FolderMissing, NothingToImport, Cancelled };
    Status status = Status::Finished;
    struct SkippedFile {
        QString path;
        PhotoSkipReason reason;
        bool operator==(const SkippedFile &) const = default;
    };

    int listed = 0;             // files in the folder
    int imported = 0;           // entries added
    qint64 photoCount = 0;      // entries in the library at the end
    QStringList errors;         // files that could not be imported, in listing order
    QList<SkippedFile> skipped; // files left out without an error, in listing order
    QString errorFile;          // error.txt (errors and skipped files) when it was written
    QString errorFileProblem;   // why error.txt could not be written
    // The preset check could not be read: every file was imported without it.
    std::optional<SqlError> presetQueryError;

    // The message the run ends with: "Photo folder does not exist!", "Error importing photo
    // file!", "Import finished!There are N photos", or nothing (empty folder, cancelled).
    QString closingMessage() const;
    // The files left out, by name and why: the first few, then how many more error.txt holds.
    QString skippedSummary() const;
    // The closing message and, when there is one, the skipped files under it.
    QString message() const;

    // How many skipped files the summary names; error.txt names them all.
    static constexpr int namedInSummary = 10;
};

// One import of a folder into the photo library. Files are read, hashed, decoded, scaled and
// encoded on worker threads (as many as there are cores); the entries are written on the
// caller's thread, in listing order, when the run ends: all of them and the run's one journal
// row in one transaction, so a run is imported whole or not at all and the journal gets one row
// per run. Their copies keep temporary names until then. The caller's event loop keeps running
// meanwhile: progress() reports each step and cancel() ends the run early, importing the files
// read so far.
class PhotoImportRun : public QObject {
    Q_OBJECT

public:
    PhotoImportRun(DrawStore &store, const ProgramFolder &folder, const QString &photoFolder,
                   const PhotoImportOptions &options, QObject *parent = nullptr);
    // Cancels a run still going and waits for its workers.
    ~PhotoImportRun() override;

    // A picture of the run, read and under its final name, as an entry writer gets it.
    struct ReadPhoto {
        QString source;
        QString stored; // the copy, or the source when no copy was made
        QString md5;    // of the source
    };
    // Writes the run's entries and its journal row in one transaction of its own.
    using EntryWriter = std::function<StoreStatus(const QList<ReadPhoto> &)>;

    // Reads these files instead of the folder's: a staff list names its pictures one by one.
    void setFiles(const QStringList &files);
    // Writes the entries through `writer` instead of one entry per picture named after its
    // file. The writer is called once at the end, on the caller's thread, with every picture
    // read (none, too: it may have other rows to write). Such a run is whole or nothing: once
    // cancelled it writes nothing.
    void setEntryWriter(EntryWriter writer);

    // Starts the run. When there is nothing to do (no such folder, no files) the run ends at
    // once and finished() is emitted before start() returns.
    void start();
    void cancel();
    bool isRunning() const { return m_running; }
    const PhotoImportOutcome &outcome() const { return m_outcome; }

    // Starts and waits (running the event loop) until the run ends.
    PhotoImportOutcome runToEnd();

    // Removes from the copies folder the temporary copies of runs that ended without cleaning
    // up (a killed process): those whose run's lock file is not held by a live process.
    static void removeLeftoverCopies(const QString &copyFolder);
    // The lock file a run holds in the copies folder while it writes copies with this id.
    static QString lockFilePath(const QString &copyFolder, const QString &runId);

signals:
    // `done` of `total` files handled; `photoCount` entries in the library now (those of this
    // run come in at its end).
    void progress(int done, int total, qint64 photoCount);
    void finished();

private:
    struct PendingRow {
        QString name;
        QString source;
        QString writtenCopy; // still under its temporary name; empty: the source is stored
        QString md5;
    };

    void takeResults(int begin, int end);
    void drain();
    void importPhotoFile(const PhotoFileReading &reading);
    void writeEntries();
    StoreStatus insertEntries(const QList<PendingRow> &rows, const QStringList &stored);
    static QList<ReadPhoto> readPhotos(const QList<PendingRow> &rows, const QStringList &stored);
    void workersDone();
    void finish(PhotoImportOutcome::Status status);
    void removeTemporaryCopies() const;
    void releaseLock();

    DrawStore &m_store;
    PhotoImporter m_importer;
    QString m_photoFolder;
    std::optional<QStringList> m_files;
    EntryWriter m_entryWriter;
    PhotoReadSettings m_settings;
    PhotoErrorLog m_errors;
    PhotoImportOutcome m_outcome;
    QString m_runId;
    std::unique_ptr<QLockFile> m_lock; // held while copies may lie under temporary names

    QFutureWatcher<PhotoFileReading> m_watcher;
    QHash<int, PhotoFileReading> m_ready; // finished out of order, waiting for their turn
    QList<PendingRow> m_pending;
    int m_next = 0;
    int m_total = 0;
    qint64 m_count = 0;
    bool m_running = false;
    bool m_cancelled = false;
};
