/*
 * Drives the write of a checked staff list into the photo pool. start() keeps the plan, match,
 * shown text and source, then hands the matched files to a PhotoImportRun, which reads them and
 * calls write() with the pictures it read. write() adds an entry for each row to add whose file
 * came back read, updates the rows to update and appends one journal row, all inside one DrawStore
 * transaction, returning before commit() at the first failing statement. runEnded() then fills the
 * Result from the run's outcome and emits finished(), and runToEnd() wraps start() in a local
 * event loop for callers that must wait.
 */
#include "content/StaffPhotoImport.h"

#include "store/CandidateStore.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"

#include <QEventLoop>
#include <QHash>

namespace {
// Only a text that masking changes is kept masked; the others show as they are.
QString maskedIfDifferent(const CandidateFields &fields, const ShownText &shownAs)
{
    const QString masked = shownAs.maskedText(fields);
    // An empty string means no masked form; setFields receives it for every row whose masked text
    // equals its plain text.
    return masked == shownAs.text(fields) ? QString() : masked;
}
} // namespace

StaffPhotoImport::StaffPhotoImport(DrawStore &store, const ProgramFolder &folder, QObject *parent)
    : QObject(parent), m_store(store), m_folder(folder)
{
}

StaffPhotoImport::~StaffPhotoImport() = default;

StoreResult<StaffPhotoMatch> StaffPhotoImport::match(const ImportPlan &plan,
                                                     const StaffPhotoMatch::Source &source)
{
    // The whole photo pool is read so the match can also see library entries the list leaves
    // alone; a store error is returned as it is and no match is made.
    const StoreResult<QList<CandidateRecord>> library =
        CandidateStore(m_store).candidates(PoolKind::Photos);
    if (!library)
        return library.error();
    return StaffPhotoMatch::match(plan, source, library.value());
}

void StaffPhotoImport::start(const ImportPlan &plan, const StaffPhotoMatch &match,
                             const ShownText &shownAs, const SheetImport::Source &source,
                             const PhotoImportOptions &options)
{
    // These are kept as members because write() and runEnded() run later, from the run's
    // callbacks, and read them then.
    m_plan = plan;
    m_match = match;
    m_shownAs = shownAs;
    m_source = source;
    // Resetting the Result keeps a previous run's error, written rows or left-out rows from
    // showing in this one.
    m_result = Result();
    m_run = std::make_unique<PhotoImportRun>(m_store, m_folder, QString(), options);
    // Only the files the match gives are read, each once even if two rows named the same file.
    m_run->setFiles(match.files());
    // The run hands its read pictures to this writer, and write() does the whole database side
    // with them.
    m_run->setEntryWriter(
        [this](const QList<PhotoImportRun::ReadPhoto> &photos) { return write(photos); });
    // The run's third value is dropped; only the picture counts are passed on.
    connect(m_run.get(), &PhotoImportRun::progress, this,
            [this](int done, int total, qint64) { emit progress(done, total); });
    connect(m_run.get(), &PhotoImportRun::finished, this, &StaffPhotoImport::runEnded);
    m_run->start();
}

void StaffPhotoImport::cancel()
{
    if (m_run)
        m_run->cancel();
}

bool StaffPhotoImport::isRunning() const
{
    return m_run && m_run->isRunning();
}

StaffPhotoImport::Result StaffPhotoImport::runToEnd(const ImportPlan &plan,
                                                    const StaffPhotoMatch &match,
                                                    const ShownText &shownAs,
                                                    const SheetImport::Source &source,
                                                    const PhotoImportOptions &options)
{
    QEventLoop loop;
    connect(this, &StaffPhotoImport::finished, &loop, &QEventLoop::quit);
    start(plan, match, shownAs, source, options);
    // The loop is entered only while the run is still going, so a run that already ended inside
    // start() needs no wait.
    if (isRunning())
        loop.exec();
    return m_result;
}

void StaffPhotoImport::runEnded()
{
    m_result.photos = m_run->outcome();
    // A cancelled run clears written and notAdded even if write() had filled them, so nothing is
    // reported as written; otherwise an error recorded by write() leaves the ending Failed.
    if (m_result.photos.status == PhotoImportOutcome::Status::Cancelled) {
        m_result.ending = Result::Ending::Cancelled;
        m_result.written = ImportPlan();
        m_result.notAdded.clear();
    } else if (!m_result.error) {
        m_result.ending = Result::Ending::Written;
    }
    emit finished();
}

StoreStatus StaffPhotoImport::write(const QList<PhotoImportRun::ReadPhoto> &photos)
{
    // Pictures are keyed by their source path, the same path fileOf() gives for a row, so a row
    // whose file the run did not return read finds nothing and is left out.
    QHash<QString, PhotoImportRun::ReadPhoto> bySource;
    for (const PhotoImportRun::ReadPhoto &photo : photos)
        bySource.insert(photo.source, photo);
    // The rows to add are rebuilt from only those that get an entry; the rows to update and the
    // rest of the plan stay as planned.
    ImportPlan written = m_plan;
    written.toAdd.clear();
    QList<int> notAdded;
    // The error is stored in the Result before it is returned, which is what keeps runEnded() from
    // marking the ending Written.
    const auto failed = [this](const SqlError &error) {
        m_result.error = error;
        return StoreStatus(error);
    };

    // Every statement below shares this transaction; each failure returns before commit(), and
    // m_result.written stays empty.
    DrawStore::Transaction transaction(m_store);
    for (const ImportPlan::Row &row : std::as_const(m_plan.toAdd)) {
        const auto photo = bySource.constFind(m_match.fileOf(row.number));
        if (photo == bySource.cend()) {
            notAdded.append(row.number);
            continue;
        }
        if (StoreStatus added = addPhoto(row, photo.value()); !added)
            return failed(added.error());
        written.toAdd.append(row);
    }
    for (const ImportPlan::Update &update : std::as_const(m_plan.toUpdate)) {
        if (StoreStatus updated = updatePhoto(update); !updated)
            return failed(updated.error());
    }
    // The note counts the rows left out here, e.g. 3 rows without a read picture add ", 3 without
    // a photo".
    const QString kind = DrawJournal::kindWithNote(
        DrawJournal::import, journalNote(m_source, written, int(notAdded.size())));
    if (StoreStatus journaled = DrawJournal(m_store).appendPoolChange(kind, PoolKind::Photos);
        !journaled)
        return failed(journaled.error());
    if (StoreStatus committed = transaction.commit(); !committed)
        return failed(committed.error());
    // The Result is filled only after the commit has succeeded.
    m_result.written = written;
    m_result.notAdded = notAdded;
    return storeSuccess();
}

StoreStatus StaffPhotoImport::addPhoto(const ImportPlan::Row &row,
                                       const PhotoImportRun::ReadPhoto &photo)
{
    // The entry is named by the shown text of the row's fields and stores the run's copy and its
    // MD5; the new id then receives the fields.
    const StoreResult<qint64> id =
        m_store.photos().addPhoto(m_shownAs.text(row.fields), photo.stored, photo.md5);
    if (!id)
        return id.error();
    return CandidateStore(m_store).setFields(PoolKind::Photos, id.value(), row.fields, row.photo,
                                             maskedIfDifferent(row.fields, m_shownAs));
}

StoreStatus StaffPhotoImport::updatePhoto(const ImportPlan::Update &update)
{
    // The entry keeps its picture: it is renamed to the new shown text, then its fields are set,
    // stopping at the first failure.
    if (StoreStatus renamed =
            m_store.photos().renamePhoto(update.key, m_shownAs.text(update.row.fields));
        !renamed)
        return renamed;
    return CandidateStore(m_store).setFields(PoolKind::Photos, update.key, update.row.fields,
                                             update.row.photo,
                                             maskedIfDifferent(update.row.fields, m_shownAs));
}

QString StaffPhotoImport::journalNote(const SheetImport::Source &source, const ImportPlan &written,
                                      int withoutPicture)
{
    // A count of 0 leaves the text import's note unchanged; 2 appends ", 2 without a photo".
    const QString note = SheetImport::journalNote(source, written);
    // Stored in English, like every journal row's words.
    return withoutPicture == 0 ? note
                               : note + QStringLiteral(", %1 without a photo").arg(withoutPicture);
}
