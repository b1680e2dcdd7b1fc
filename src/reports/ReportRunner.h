#pragma once

#include "base/ProgramFolder.h"
#include "office/Workbook.h"
#include "reports/ReportRequest.h"

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>

class OfficeProcess;

// Runs template reports on a thread of its own: every office call happens there, so the window
// that asked stays responsive. Progress and the end of a run arrive as signals.
class ReportRunner : public QObject {
    Q_OBJECT

public:
    explicit ReportRunner(const ProgramFolder &folder, QObject *parent = nullptr);
    ~ReportRunner() override;

    // Keeps one office running between runs (many runs in a row); by default each run starts
    // and ends its own.
    void setKeepOfficeRunning(bool keep) { m_keepOfficeRunning = keep; }
    // The office launcher to start (tests point it at a missing program).
    void setOfficeLauncher(const QString &launcher) { m_launcher = launcher; }
    // Pictures at the size of their files instead of their cells (to compare against).
    void setFitPicturesToCells(bool fit) { m_fitPicturesToCells = fit; }
    // Pictures one office call at a time instead of through the placer inside the office (the
    // way a report goes when the placer cannot be loaded).
    void setPlacePicturesInOffice(bool inOffice) { m_placePicturesInOffice = inOffice; }

    // Starts a run; finished() reports its outcome.
    void start(const ReportRequest &request, const ReportQuery &query);
    // Runs and waits, delivering the progress signals meanwhile.
    ReportOutcome run(const ReportRequest &request, const ReportQuery &query);

    // Whole workbooks through the same office (templates, reading results back).
    WorkbookWrite writeWorkbook(const QString &path, const Workbook &workbook);
    std::optional<Workbook> readWorkbook(const QString &path);

    // Whether the program's picture placer loads into this runner's office (else every report
    // places its pictures one office call at a time).
    bool picturePlacerLoads();

    // Ends the office if one is kept running.
    void stopOffice();

signals:
    void progressStarted(int maximum);
    void progressAdvanced();
    void finished(const ReportOutcome &outcome);

private:
    // Runs `work` on the office thread and waits for it.
    void onOfficeThread(const std::function<void()> &work);

    ProgramFolder m_folder;
    bool m_keepOfficeRunning = false;
    bool m_fitPicturesToCells = true;
    bool m_placePicturesInOffice = true;
    QString m_launcher;
    QThread m_thread;
    QObject *m_threadContext = nullptr;
    std::unique_ptr<OfficeProcess> m_office;
};
