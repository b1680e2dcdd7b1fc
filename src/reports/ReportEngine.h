#pragma once

#include "base/ProgramFolder.h"
#include "reports/ReportRequest.h"
#include "reports/ReportTemplate.h"
#include "reports/ReportTiming.h"

#include <functional>

class OfficeProcess;
class OfficeSheet;
class SpreadsheetApp;

// Fills a report template from the rows of one query through the spreadsheet application:
// copies the template sheet, repeats its detail area per row, fills values and pictures,
// parameters, merges, prints, protects and saves. Runs on the office's thread.
class ReportEngine {
public:
    struct Progress {
        std::function<void(int maximum)> started;
        std::function<void()> advanced;
    };

    ReportEngine(OfficeProcess &office, const ProgramFolder &folder, bool keepOfficeRunning);

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // Pictures go in scaled to their cells (the default) or at the size of their files.
    void setFitPicturesToCells(bool fit) { m_fitPicturesToCells = fit; }
    // Pictures go in through the program's placer inside the office (the default: one call
    // per run of pictures) or one office call at a time (also when the placer cannot load).
    void setPlacePicturesInOffice(bool inOffice) { m_placePicturesInOffice = inOffice; }

    // One whole run: checks the output, fills a copy of the template sheet and saves it; what
    // went wrong comes back as the operator's messages, never as an exception.
    ReportOutcome run(const ReportRequest &request, const ReportQuery &query);

    // Twelve random decimal digits from the system's secure source.
    static QString makeSheetPassword();

private:
    struct PictureJob;
    struct Fill;

    bool fillReportSheet(SpreadsheetApp &app, const ReportRequest &request,
                         const ReportQuery &query, Messages &messages);
    ReportTemplate::Grid readGrid(OfficeSheet &sheet, int rows, int columns) const;
    void fillBlocks(SpreadsheetApp &app, const ReportTemplate &markup, const ReportQuery &query,
                    const ReportTemplate::Grid &grid, int columns);
    void fitPictures(OfficeSheet &sheet, Fill &fill, const QueryTable &table, int start) const;
    void preparePictures(SpreadsheetApp &app, Fill &fill, const QueryTable &table, int start,
                         int height) const;
    QList<PictureJob> pictureJobs(const Fill &fill, const QueryTable &table, int start,
                                  int height) const;
    bool pictureShown(SpreadsheetApp &app, Fill &fill, qsizetype index) const;
    void fillBlock(SpreadsheetApp &app, Fill &fill, const QueryTable &table, int record, int top);
    void extendFooterRanges(OfficeSheet &sheet, const ReportTemplate &markup, int footerRow,
                            int columns);
    void replaceParameters(OfficeSheet &sheet, int firstRow, int lastRow, int columns,
                           const QStringList &values);
    void mergeEqualCells(OfficeSheet &sheet, int firstRow, int footerRow);
    void advance();

    OfficeProcess &m_office;
    ProgramFolder m_folder;
    bool m_keepOfficeRunning = false;
    Progress m_progress;
    bool m_fitPicturesToCells = true;
    bool m_placePicturesInOffice = true;
    // Small enough that the office places one run while the next is scaled.
    static constexpr qsizetype picturesPerCall = 64;
    ReportTiming m_timing;
};
