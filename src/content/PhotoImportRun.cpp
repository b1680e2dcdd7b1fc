#include "content/PhotoImportRun.h"

#include "content/PhotoCopyNamer.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"
#include "store/PresetStore.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QUuid>
#include <QtConcurrent/QtConcurrentMap>

QString PhotoImportOutcome::closingMessage() const
{
    switch (status) {
    case Status::FolderMissing:
        return tr("Photo folder does not exist!");
    case Status::NothingToImport:
        return {};
    case Status::Cancelled:
    case Status::Finished:
        break;
    }
    if (!errors.isEmpty())
        return tr("Error importing photo file!");
    if (status == Status::Cancelled)
        return {};
    return tr("Import finished!There are ") + QString::number(photoCount) + tr("photos");
}

QString PhotoImportOutcome::skippedSummary() const
{
    if (skipped.isEmpty())
        return {};
    QStringList lines{tr("%n file(s) skipped:", nullptr, int(skipped.size()))};
    for (const SkippedFile &file : skipped.mid(0, namedInSummary))
        //: A skipped file's name and why it was skipped.
        lines.append(tr("%1: %2").arg(QFileInfo(file.path).fileName(),
                                      PhotoImporter::skipReasonText(file.reason)));
    if (skipped.size() > namedInSummary) {
        const int more = int(skipped.size()) - namedInSummary;
        lines.append(errorFile.isEmpty() ? tr("and %n more.", nullptr, more)
                                         : tr("and %n more, listed in %1.", nullptr, more)
                                               .arg(QDir::toNativeSeparators(errorFile)));
    }
    return lines.join(QLatin1Char('\n'));
}

QString PhotoImportOutcome::message() const
{
    QString closing = closingMessage();
    if (closing.isEmpty() || skipped.isEmpty())
        return closing;
    return closing + QStringLiteral("\n\n") + skippedSummary();
}

PhotoImportRun::PhotoImportRun(DrawStore &store, const ProgramFolder &folder,
                               const QString &photoFolder, const PhotoImportOptions &options,
                               QObject *parent)
    : QObject(parent), m_store(store), m_importer(store, folder), m_photoFolder(photoFolder)
{
    m_settings.options = options;
    m_settings.copyFolder = m_importer.tempPhotoFolder();
    // Copies are written under names of this run's own, then named for good in listing order.
    m_runId = QUuid::createUuid().toString(QUuid::Id128);
    m_settings.temporaryStem = QStringLiteral("~import-") + m_runId + QLatin1Char('-');
    connect(&m_watcher, &QFutureWatcher<PhotoFileReading>::resultsReadyAt, this,
            &PhotoImportRun::takeResults);
    connect(&m_watcher, &QFutureWatcher<PhotoFileReading>::finished, this,
            &PhotoImportRun::workersDone);
}

PhotoImportRun::~PhotoImportRun()
{
    if (m_running) {
        m_cancelled = true;
        m_watcher.disconnect(this);
        m_watcher.cancel();
        m_watcher.waitForFinished();
        removeTemporaryCopies();
    }
    releaseLock();
}

namespace {
const QString temporaryPrefix = QStringLiteral("~import-");
const QString lockSuffix = QStringLiteral(".lock");
const QString partSuffix = QStringLiteral(".part");

// The run id in a temporary copy's or lock file's name ("~import-<id>-<unique>.part",
// "~import-<id>.lock"); empty for any other name.
QString runIdOf(const QString &name)
{
    if (!name.startsWith(temporaryPrefix))
        return {};
    const QString rest = name.mid(temporaryPrefix.size());
    qsizetype end = 0;
    while (end < rest.size() && rest.at(end) != QLatin1Char('-') &&
           rest.at(end) != QLatin1Char('.'))
        ++end;
    return end > 0 && end < rest.size() ? rest.left(end) : QString();
}
} // namespace

QString PhotoImportRun::lockFilePath(const QString &copyFolder, const QString &runId)
{
    return copyFolder + temporaryPrefix + runId + lockSuffix;
}

void PhotoImportRun::removeLeftoverCopies(const QString &copyFolder)
{
    QDir folder(copyFolder);
    if (!folder.exists())
        return;
    const QStringList names = folder.entryList({temporaryPrefix + QLatin1Char('*')},
                                               QDir::Files | QDir::Hidden, QDir::Name);
    QSet<QString> runIds;
    for (const QString &name : names) {
        if (const QString id = runIdOf(name); !id.isEmpty())
            runIds.insert(id);
    }
    for (const QString &id : runIds) {
        // A lock that can be taken belongs to no live run (QLockFile takes over a lock whose
        // process is gone); one held elsewhere means that run still needs its copies.
        QLockFile lock(lockFilePath(copyFolder, id));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        const QString stem = temporaryPrefix + id + QLatin1Char('-');
        for (const QString &name : names) {
            if (name.startsWith(stem) && name.endsWith(partSuffix))
                folder.remove(name);
        }
        lock.unlock(); // removes the lock file
    }
}

void PhotoImportRun::releaseLock()
{
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

void PhotoImportRun::setFiles(const QStringList &files)
{
    m_files = files;
}

void PhotoImportRun::setEntryWriter(EntryWriter writer)
{
    m_entryWriter = std::move(writer);
}

void PhotoImportRun::start()
{
    m_errors.clear();
    m_outcome = PhotoImportOutcome();
    m_running = true;

    QStringList files;
    if (m_files) {
        files = *m_files;
    } else {
        QString folder = m_photoFolder;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        if (m_photoFolder.isEmpty() || !QFileInfo(folder).isDir()) {
            finish(PhotoImportOutcome::Status::FolderMissing);
            return;
        }
        files = PhotoImporter::listFolderFiles(folder);
    }
    m_outcome.listed = int(files.size());
    if (files.isEmpty()) {
        finish(PhotoImportOutcome::Status::NothingToImport);
        return;
    }

    // Presets are read once: the workers cannot use the database, and nothing presets a
    // picture while a run goes on.
    const StoreResult<QStringList> presets = m_store.presets().presetPhotoMd5s();
    if (presets)
        m_settings.presetMd5s = QSet<QString>(presets.value().begin(), presets.value().end());
    else
        m_outcome.presetQueryError = presets.error();
    m_count = m_store.photos().countPhotos().valueOr(0);
    m_total = int(files.size());

    // Copies a killed run left under temporary names would stay forever; the lock this run
    // holds tells a run started meanwhile that these copies are still wanted.
    removeLeftoverCopies(m_settings.copyFolder);
    if (m_settings.options.compress && QDir().mkpath(m_settings.copyFolder)) {
        m_lock = std::make_unique<QLockFile>(lockFilePath(m_settings.copyFolder, m_runId));
        m_lock->setStaleLockTime(0);
        // A run whose lock cannot be written still imports; its copies just lack the guard.
        if (!m_lock->tryLock(0))
            m_lock.reset();
    }
    m_next = 0;

    const PhotoReadSettings settings = m_settings;
    m_watcher.setFuture(QtConcurrent::mapped(files, [settings](const QString &path) {
        return PhotoImporter::readPhotoFile(path, settings);
    }));
}

void PhotoImportRun::cancel()
{
    if (!m_running || m_cancelled)
        return;
    m_cancelled = true;
    m_watcher.cancel();
    // Files still being read finish on their own; workersDone() ends the run after them.
}

PhotoImportOutcome PhotoImportRun::runToEnd()
{
    QEventLoop loop;
    connect(this, &PhotoImportRun::finished, &loop, &QEventLoop::quit);
    start();
    if (m_running)
        loop.exec();
    return m_outcome;
}

void PhotoImportRun::takeResults(int begin, int end)
{
    if (m_cancelled)
        return;
    const QFuture<PhotoFileReading> future = m_watcher.future();
    for (int index = begin; index < end; ++index)
        m_ready.insert(index, future.resultAt(index));
    drain();
}

void PhotoImportRun::drain()
{
    const int before = m_next;
    while (!m_cancelled && m_ready.contains(m_next)) {
        importPhotoFile(m_ready.take(m_next));
        ++m_next;
    }
    if (m_next != before)
        emit progress(m_next, m_total, m_count);
}

void PhotoImportRun::importPhotoFile(const PhotoFileReading &reading)
{
    switch (reading.kind) {
    case PhotoFileReading::Kind::Skipped:
        m_outcome.skipped.append({reading.path, reading.skipReason});
        m_errors.add(PhotoImporter::skippedLine(reading.path, reading.skipReason));
        return;
    case PhotoFileReading::Kind::Failed:
        m_outcome.errors.append(reading.error);
        m_errors.add(reading.error);
        return;
    case PhotoFileReading::Kind::Ready:
        break;
    }
    m_pending.append({reading.name, reading.path, reading.writtenCopy, reading.md5});
}

void PhotoImportRun::writeEntries()
{
    if (m_entryWriter && m_cancelled)
        m_pending.clear();
    if (m_pending.isEmpty() && (!m_entryWriter || m_cancelled))
        return;
    const QList<PendingRow> rows = std::exchange(m_pending, {});
    // The copies get their names for good only now: a run that never gets here (killed,
    // destroyed) leaves temporary copies, which the next run clears, not stray named ones.
    QStringList stored;
    stored.reserve(rows.size());
    for (const PendingRow &row : rows) {
        QString path = row.source;
        if (!row.writtenCopy.isEmpty()) {
            const QString copy =
                PhotoCopyNamer::moveIntoPlace(row.writtenCopy, m_settings.copyFolder, row.name);
            if (!copy.isEmpty())
                path = copy;
        }
        stored.append(path);
    }
    const StoreStatus written =
        m_entryWriter ? m_entryWriter(readPhotos(rows, stored)) : insertEntries(rows, stored);
    if (!written) {
        for (const QString &path : stored) {
            const QString line = PhotoImporter::failureLine(path, written.error().reason);
            m_outcome.errors.append(line);
            m_errors.add(line);
            // The entry is not there, so neither may its copy be.
            if (m_importer.isCopyPath(path))
                QFile::remove(path);
        }
        return;
    }
    m_outcome.imported += int(rows.size());
    m_count += rows.size();
}

QList<PhotoImportRun::ReadPhoto> PhotoImportRun::readPhotos(const QList<PendingRow> &rows,
                                                            const QStringList &stored)
{
    QList<ReadPhoto> photos;
    photos.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        photos.append({rows[i].source, stored[i], rows[i].md5});
    return photos;
}

StoreStatus PhotoImportRun::insertEntries(const QList<PendingRow> &rows, const QStringList &stored)
{
    // The whole run is one unit with its journal row: the first statement that fails undoes
    // it, and every photo of it is reported as not imported.
    DrawStore::Transaction transaction(m_store);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!transaction.active() ||
            !m_store.photos().insertPhoto(rows[i].name, stored[i], rows[i].md5))
            break;
    }
    if (transaction.active())
        DrawJournal(m_store).appendPoolChange(DrawJournal::import, PoolKind::Photos);
    return transaction.commit();
}

void PhotoImportRun::workersDone()
{
    if (!m_running)
        return;
    if (!m_cancelled) {
        // Whatever has not been handed over yet (a last block of results).
        const QFuture<PhotoFileReading> future = m_watcher.future();
        for (int index = m_next; index < m_total; ++index) {
            if (!m_ready.contains(index) && future.isResultReadyAt(index))
                m_ready.insert(index, future.resultAt(index));
        }
        drain();
    }
    finish(m_cancelled ? PhotoImportOutcome::Status::Cancelled
                       : PhotoImportOutcome::Status::Finished);
}

void PhotoImportRun::finish(PhotoImportOutcome::Status status)
{
    writeEntries();
    removeTemporaryCopies();
    releaseLock();
    m_ready.clear();
    m_outcome.status = status;
    if (status == PhotoImportOutcome::Status::Finished ||
        status == PhotoImportOutcome::Status::Cancelled) {
        m_outcome.photoCount = m_store.photos().countPhotos().valueOr(m_count);
        if (!m_errors.isEmpty()) {
            QString problem;
            if (m_errors.write(m_importer.errorFile(), &problem))
                m_outcome.errorFile = m_importer.errorFile();
            else
                m_outcome.errorFileProblem = problem;
        }
    }
    m_running = false;
    emit finished();
}

void PhotoImportRun::removeTemporaryCopies() const
{
    // Copies of files whose turn never came (a cancelled run) are still under their
    // temporary names.
    QDir folder(m_settings.copyFolder);
    if (!folder.exists())
        return;
    const QStringList leftovers =
        folder.entryList({m_settings.temporaryStem + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
    for (const QString &name : leftovers)
        folder.remove(name);
}
