/*
 * Runs each report and each whole-workbook read or write on one dedicated thread that owns the
 * office process, which is created lazily and reused between calls. start queues a run and returns
 * at once; run, writeWorkbook, readWorkbook and picturePlacerLoads wait until their work is done.
 * m_office is touched only on that thread, and after each job it is stopped unless it is kept
 * running.
 */
#include "reports/ReportRunner.h"

#include "office/OfficePicturePlacer.h"
#include "office/OfficeProcess.h"
#include "office/WorkbookFiles.h"
#include "reports/ReportEngine.h"

#include <QEventLoop>

ReportRunner::ReportRunner(const ProgramFolder &folder, QObject *parent)
    : QObject(parent), m_folder(folder), m_launcher(OfficeProcess::defaultLauncher())
{
    qRegisterMetaType<ReportOutcome>();
    m_thread.setObjectName(QStringLiteral("office"));
    // Made without a parent so that it can move to the office thread; the finished connection
    // deletes it there once the thread ends.
    m_threadContext = new QObject;
    m_threadContext->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_threadContext, &QObject::deleteLater);
    m_thread.start();
}

ReportRunner::~ReportRunner()
{
    // Must come before quit: stopOffice waits on the office thread, which would never answer once
    // its loop has ended.
    stopOffice();
    m_thread.quit();
    m_thread.wait();
}

void ReportRunner::start(const ReportRequest &request, const ReportQuery &query)
{
    // Queued, since the context lives on the office thread; request and query are captured by
    // value because the caller returns at once.
    QMetaObject::invokeMethod(m_threadContext, [this, request, query] {
        if (!m_office)
            m_office = std::make_unique<OfficeProcess>();
        // Set on every call so that a launcher changed after the office was made still reaches it.
        m_office->setLauncher(m_launcher);
        // The run ends with its documents closed (the file written and free); the office
        // itself is ended after the outcome went out, while the operator reads it.
        ReportEngine engine(*m_office, m_folder, true);
        engine.setFitPicturesToCells(m_fitPicturesToCells);
        engine.setPlacePicturesInOffice(m_placePicturesInOffice);
        engine.setProgress({[this](int maximum) { emit progressStarted(maximum); },
                            [this] { emit progressAdvanced(); }});
        const ReportOutcome outcome = engine.run(request, query);
        emit finished(outcome);
        if (!m_keepOfficeRunning)
            m_office->stop();
    });
}

ReportOutcome ReportRunner::run(const ReportRequest &request, const ReportQuery &query)
{
    ReportOutcome outcome;
    QEventLoop loop;
    const QMetaObject::Connection connection =
        connect(this, &ReportRunner::finished, &loop, [&](const ReportOutcome &result) {
            outcome = result;
            loop.quit();
        });
    start(request, query);
    // Spins events while waiting, which also delivers the progress signals to their receivers.
    loop.exec();
    disconnect(connection);
    return outcome;
}

WorkbookWrite ReportRunner::writeWorkbook(const QString &path, const Workbook &workbook)
{
    WorkbookWrite written;
    // Locals are captured by reference; onOfficeThread does not return before the work has ended.
    onOfficeThread([&] {
        if (!m_office)
            m_office = std::make_unique<OfficeProcess>();
        m_office->setLauncher(m_launcher);
        written = WorkbookFiles(*m_office).write(path, workbook);
        if (!m_keepOfficeRunning)
            m_office->stop();
    });
    return written;
}

bool ReportRunner::picturePlacerLoads()
{
    bool loads = false;
    onOfficeThread([&] {
        if (!m_office)
            m_office = std::make_unique<OfficeProcess>();
        m_office->setLauncher(m_launcher);
        // Starts the office when none runs; the placer is not tried when starting fails.
        loads = (m_office->isRunning() || m_office->start()) &&
                OfficePicturePlacer(m_office->context()).isReady();
        if (!m_keepOfficeRunning)
            m_office->stop();
    });
    return loads;
}

std::optional<Workbook> ReportRunner::readWorkbook(const QString &path)
{
    std::optional<Workbook> workbook;
    onOfficeThread([&] {
        if (!m_office)
            m_office = std::make_unique<OfficeProcess>();
        m_office->setLauncher(m_launcher);
        workbook = WorkbookFiles(*m_office).read(path);
        if (!m_keepOfficeRunning)
            m_office->stop();
    });
    return workbook;
}

void ReportRunner::stopOffice()
{
    // Destroys the OfficeProcess on the thread that used it; the next job creates a new one.
    onOfficeThread([this] { m_office.reset(); });
}

void ReportRunner::onOfficeThread(const std::function<void()> &work)
{
    // Blocks the caller until work has run, so it must not be called from the office thread
    // itself, which would wait forever.
    QMetaObject::invokeMethod(m_threadContext, work, Qt::BlockingQueuedConnection);
}
