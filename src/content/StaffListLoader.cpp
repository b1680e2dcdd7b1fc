/*
 * Runs StaffListFile work on a worker thread. open(), readSheet() and readText() each post a job
 * to the worker object. The job calls the file, packs its state into a Reading with described(),
 * and queues that back to the loader's thread as finished(). The office and the file are created
 * here, but they are used and stopped only from the worker thread. m_pending counts jobs posted
 * whose result has not yet been emitted.
 */
#include "content/StaffListLoader.h"

#include "content/StaffListFile.h"
#include "office/OfficeProcess.h"

#include <QMetaObject>

StaffListLoader::StaffListLoader(QObject *parent)
    : QObject(parent), m_worker(new QObject), m_office(std::make_unique<OfficeProcess>()),
      m_file(std::make_unique<StaffListFile>(*m_office))
{
    m_thread.setObjectName(QStringLiteral("StaffListLoader"));
    m_worker->moveToThread(&m_thread);
    // The worker object is deleted by the thread once its event loop ends.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
}

StaffListLoader::~StaffListLoader()
{
    // A window closed while a workbook loads does not wait for the office: ended at once, it
    // makes the read under way return (as the office's time limit does).
    m_closing = true;
    if (busy())
        m_office->kill();
    // The office is stopped on the thread that used it.
    QMetaObject::invokeMethod(
        m_worker,
        [this] {
            // The file goes first because it holds a reference to the office.
            m_file.reset();
            m_office->stop();
        },
        Qt::BlockingQueuedConnection);
    // Quitting comes only after the blocking call has returned, so the stop has finished before
    // the thread ends.
    m_thread.quit();
    m_thread.wait();
}

void StaffListLoader::open(const QString &path)
{
    post([path](StaffListFile &file) {
        // A failed open is reported as it is. Otherwise the rows are read at once: the active
        // sheet, or the text with detected settings.
        if (Failure failed = file.open(path))
            return described(file, failed);
        return described(file, file.isWorkbook() ? file.readSheet() : file.readText());
    });
}

void StaffListLoader::readSheet(const QString &sheet)
{
    post([sheet](StaffListFile &file) {
        Reading reading = described(file, file.readSheet(sheet));
        // Reports the name as it was asked for, replacing the active-sheet name that described()
        // filled in.
        reading.sheet = sheet;
        return reading;
    });
}

void StaffListLoader::readText(const DelimitedText::Choice &choice)
{
    post([choice](StaffListFile &file) { return described(file, file.readText(choice)); });
}

void StaffListLoader::post(std::function<Reading(StaffListFile &)> work)
{
    // Raised on the caller's thread and lowered on the loader's thread when the result comes back.
    ++m_pending;
    QMetaObject::invokeMethod(m_worker, [this, work = std::move(work)] {
        // Jobs still queued when the destructor starts are dropped without running.
        if (m_closing)
            return;
        Reading reading = work(*m_file);
        // `this` lives on the loader's thread, so the result is queued there and finished() is
        // emitted on that thread.
        QMetaObject::invokeMethod(this, [this, reading = std::move(reading)] {
            --m_pending;
            Q_EMIT finished(reading);
        });
    });
}

StaffListLoader::Reading StaffListLoader::described(const StaffListFile &file, Failure failure)
{
    Reading reading;
    reading.failure = std::move(failure);
    reading.path = file.path();
    reading.sha256 = file.sha256();
    reading.workbook = file.isWorkbook();
    reading.sheets = file.sheets();
    reading.activeSheet = file.activeSheet();
    // The sheet name is looked up only when the active index lies inside the list.
    if (reading.workbook && reading.activeSheet < reading.sheets.size())
        reading.sheet = reading.sheets.at(reading.activeSheet);
    // Rows are passed on only when the step succeeded.
    if (!reading.failure)
        reading.rows = file.rows();
    // For a workbook this is the default table, since open() reset it.
    const DelimitedText::Table &table = file.textTable();
    reading.encoding = table.encoding;
    reading.encodingDetected = table.encodingDetected;
    reading.delimiter = table.delimiter;
    reading.delimiterDetected = table.delimiterDetected;
    return reading;
}
