#include "reports/ReportEngine.h"

#include "office/FileInUse.h"
#include "office/OfficePicturePlacer.h"
#include "office/OfficeProcess.h"
#include "office/SpreadsheetApp.h"
#include "office/Uno.h"
#include "reports/CellPicture.h"
#include "reports/MergePlan.h"
#include "reports/OutputFileCheck.h"
#include "reports/ReportMessages.h"
#include "reports/ReportPictureStore.h"
#include "reports/ReportTiming.h"

#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent>
#include <com/sun/star/io/IOException.hpp>

using namespace com::sun::star;

// One picture of one record: its cell, the merged area the cell begins, the file.
struct ReportEngine::PictureJob {
    int row = 0;
    int column = 0;
    QSize size;
    OfficeSheet::Picture picture;
    qsizetype scaled = -1; // the scaled picture's index, when pictures are scaled
};

// What the fill of every detail block needs: the markers of the detail area (cell offset in
// the block, marker), each marker's picture size (empty for values or unscaled pictures), the
// scaled pictures' files, coming in while the fill goes on, with each one's place by key, and
// the pictures, placed a run at a time or made ready one by one, in record order.
struct ReportEngine::Fill {
    QList<QPair<QPoint, FieldMarker>> markers;
    QList<QSize> pixels;
    QTemporaryDir pictureFolder;
    QFuture<std::optional<QString>> pictures;
    QHash<QString, qsizetype> pictureIndex;
    QList<QRect> areas; // of each marker's cell in the first block
    bool valuesFilled = false;
    // Placed by the office-side placer, a run of pictures per call, as the fill reaches them:
    std::optional<OfficePicturePlacer> placer;
    QList<PictureJob> placing; // every picture, in record order
    QList<bool> placed;        // whether each went in, for those placed so far
    // or else made ready one by one on threads of their own.
    QThreadPool officeCalls;
    QFuture<std::optional<OfficeSheet::PreparedPicture>> prepared;
    qsizetype nextPrepared = 0;

    // The file a picture shows (its scaled copy when pictures are scaled, waiting for it);
    // empty when there is none to show.
    QString fileFor(const PictureJob &job, bool fitted) const
    {
        if (!fitted)
            return QFileInfo(job.picture.path).isFile() ? job.picture.path : QString();
        if (job.scaled < 0)
            return {};
        return pictures.resultAt(job.scaled).value_or(QString());
    }

    ~Fill()
    {
        // A failed run leaves no work behind; the shapes wait for their scaled pictures.
        prepared.cancel();
        prepared.waitForFinished();
        pictures.cancel();
        pictures.waitForFinished();
    }
};

namespace {
QString openFailureText(SpreadsheetApp::OpenFailure failure, const QString &templatePath)
{
    switch (failure) {
    case SpreadsheetApp::OpenFailure::NoOffice:
        return ReportMessages::noOffice();
    case SpreadsheetApp::OpenFailure::TemplateMissing:
        return ReportMessages::templateMissing();
    case SpreadsheetApp::OpenFailure::TemplateUnreadable:
        break;
    }
    return ReportMessages::templateUnreadable(templatePath);
}
} // namespace

ReportEngine::ReportEngine(OfficeProcess &office, const ProgramFolder &folder,
                           bool keepOfficeRunning)
    : m_office(office), m_folder(folder), m_keepOfficeRunning(keepOfficeRunning)
{
}

ReportOutcome ReportEngine::run(const ReportRequest &request, const ReportQuery &query)
{
    ReportOutcome outcome;
    if (request.outputSheet.trimmed().isEmpty()) {
        outcome.messages.append(Message::plain(ReportMessages::sheetNameMissing()));
        return outcome;
    }
    const QString templatePath = ReportTemplate::resolvePath(request.templatePath, m_folder.path());
    const QString outputPath = ReportTemplate::resolvePath(request.outputPath, m_folder.path());
    if (FileInUse::check(outputPath)) {
        outcome.messages.append(Message::plain(ReportMessages::outputInUse(request.outputPath)));
        return outcome;
    }
    if (const Failure problem = OutputFileCheck::beforeRun(outputPath, request.outputPath)) {
        outcome.messages.append(Message::plain(problem.text()));
        return outcome;
    }
    SpreadsheetApp app(m_office, m_keepOfficeRunning);
    m_timing = ReportTiming();
    try {
        if (const std::optional<SpreadsheetApp::OpenFailure> failure = app.openFromTemplate(
                templatePath, request.templateSheet, outputPath, request.replaceFile)) {
            outcome.messages.append(Message::plain(openFailureText(*failure, templatePath)));
            return outcome;
        }
        m_timing.lap("office start, open");
        if (fillReportSheet(app, request, query, outcome.messages)) {
            app.finishOutput(request.outputSheet);
            m_timing.lap("save");
            outcome.written = true;
        }
    } catch (const OutputTaken &) {
        app.abandon();
        outcome.messages.append(Message::plain(ReportMessages::outputInUse(request.outputPath)));
    } catch (const io::IOException &error) {
        // Say which file and why rather than the office's internal error code; our own
        // documents (and their lock files) go first, so that only other holders are seen.
        app.abandon();
        outcome.messages.append(Message::plain(OutputFileCheck::afterSaveFailure(
            outputPath, request.outputPath, Uno::errorText(error))));
    } catch (const uno::Exception &error) {
        outcome.messages.append(Message::plain(Uno::errorText(error)));
        app.abandon();
    }
    app.close();
    m_timing.lap("office end");
    return outcome;
}

QString ReportEngine::makeSheetPassword()
{
    QString password;
    for (int digit = 0; digit < 12; ++digit)
        password += QChar(u'0' + QRandomGenerator::system()->bounded(10));
    return password;
}

ReportTemplate::Grid ReportEngine::readGrid(OfficeSheet &sheet, int rows, int columns) const
{
    ReportTemplate::Grid grid;
    for (int row = 1; row <= rows; ++row) {
        QList<std::optional<QString>> cells;
        for (int column = 1; column <= columns; ++column)
            cells.append(sheet.cellText(row, column));
        grid.append(cells);
    }
    return grid;
}

bool ReportEngine::fillReportSheet(SpreadsheetApp &app, const ReportRequest &request,
                                   const ReportQuery &query, Messages &messages)
{
    OfficeSheet &sheet = app.activeSheet();
    const int rows = sheet.lastRow();
    const int columns = sheet.lastColumn();
    // Read while the office still calculates, so that a formula's error shows as one.
    const ReportTemplate::Grid grid = readGrid(sheet, rows, columns);
    app.holdUpdates();
    m_timing.lap("read template");
    const ReportTemplate markup = ReportTemplate::scan(grid);
    const auto refuse = [&](const QString &text) {
        messages.append(Message::plain(text));
        app.close();
        return false;
    };
    if (markup.problem() == ReportTemplate::Problem::NoDetail)
        return refuse(ReportMessages::noDetailDefinition());
    if (markup.problem() == ReportTemplate::Problem::TooManyFields)
        return refuse(ReportMessages::tooManyFields(ReportTemplate::maxFields));
    sheet.deleteFirstColumn();
    if (!query.connected)
        return refuse(ReportMessages::noDatabase());
    if (query.error)
        return refuse(*query.error);
    if (const std::optional<QString> missing = markup.missingField(query.table.columns))
        return refuse(ReportMessages::fieldMissing(*missing));

    const int records = static_cast<int>(query.table.rows.size());
    if (records > 0)
        fillBlocks(app, markup, query, grid, columns);
    else // no record: the markers must not show, nor count in the footer's totals
        sheet.clearContents(markup.start(), markup.end(), std::max(columns - 1, 1));
    // Without records the blank detail area stays and the footer begins right below it.
    const int footerRow =
        records > 0 ? markup.start() + records * markup.detailRows() : markup.end() + 1;

    if (records > 1)
        extendFooterRanges(sheet, markup, footerRow, columns);

    advance();
    replaceParameters(sheet, 1, markup.start() - 1, columns,
                      ReportTemplate::splitParamList(request.headerParamText));
    advance();
    replaceParameters(sheet, footerRow, footerRow + 100, columns,
                      ReportTemplate::splitParamList(request.footerParamText));
    advance();
    if (request.mergeCells) {
        if (markup.readFailure())
            messages.append(Message::plain(ReportMessages::mergeRefusedFormulas()));
        else if (markup.detailRows() > 1)
            messages.append(Message::plain(ReportMessages::mergeRefusedManyRows()));
        else if (records > 0)
            mergeEqualCells(sheet, markup.start(), footerRow);
    }
    advance();
    m_timing.lap("parameters, merges");
    app.resumeUpdates();
    m_timing.lap("recalculate");
    if (request.printReport)
        app.print();
    if (request.protectSheet)
        sheet.protect(makeSheetPassword());
    // Saved once, when the scratch sheet has become the output sheet: with thousands of
    // pictures every save costs seconds.
    return true;
}

namespace {
QString fieldText(const QueryTable &table, int record, const QString &name)
{
    const QVariantList &values = table.rows[record];
    const qsizetype field = table.columns.indexOf(name);
    const QVariant value = field >= 0 && field < values.size() ? values[field] : QVariant();
    return value.isNull() ? QString() : value.toString();
}

QString pictureKey(const QString &path, const QSize &pixels)
{
    return pixels.isEmpty()
               ? path
               : QStringLiteral("%1\n%2x%3").arg(path).arg(pixels.width()).arg(pixels.height());
}
} // namespace

// Repeats the detail area once per record (each copy made before any block is filled, so
// every copy carries the unfilled markers), then fills each block and sets the page breaks.
void ReportEngine::fillBlocks(SpreadsheetApp &app, const ReportTemplate &markup,
                              const ReportQuery &query, const ReportTemplate::Grid &grid,
                              int columns)
{
    OfficeSheet &sheet = app.activeSheet();
    const int records = static_cast<int>(query.table.rows.size());
    const int height = markup.detailRows();
    const int start = markup.start();
    const int end = markup.end();
    if (m_progress.started)
        m_progress.started(records + 3);

    // The markers of the detail area, tested on the text as stored (column A is gone).
    Fill fill;
    for (int row = start; row <= end; ++row) {
        for (int column = 2; column <= columns; ++column) {
            const std::optional<QString> text = grid[row - 1][column - 1];
            if (!text)
                continue;
            if (const std::optional<FieldMarker> marker = ReportTemplate::fieldMarker(*text))
                fill.markers.append({QPoint(column - 1, row - start), *marker});
        }
    }
    // The pictures are scaled on the other cores while the office copies and fills.
    fitPictures(sheet, fill, query.table, start);
    sheet.insertRows(end + 1, (records - 1) * height);
    for (int done = 1; done < records;) {
        const int blocks = std::min(done, records - done); // doubling: few office calls
        sheet.copyRows(start, start + blocks * height - 1, columns, sheet, start + done * height);
        done += blocks;
    }
    m_timing.lap("copy rows");
    QList<int> heights;
    for (int offset = 0; offset < height; ++offset)
        heights.append(sheet.rowHeight(start + offset));
    if (height == 1) {
        sheet.setRowHeights(start + 1, start + records - 1, heights[0]);
    } else {
        for (int record = 1; record < records; ++record) {
            for (int offset = 0; offset < height; ++offset)
                sheet.setRowHeight(start + record * height + offset, heights[offset]);
        }
    }
    // With one row per block each value marker's column holds nothing else over all the
    // blocks: its texts go in with one call.
    if (height == 1) {
        for (const auto &[place, marker] : fill.markers) {
            if (marker.picture)
                continue;
            QStringList texts;
            for (int record = 0; record < records; ++record)
                texts.append(fieldText(query.table, record, marker.name));
            sheet.setColumnTexts(place.x(), start, texts);
        }
        fill.valuesFilled = true;
    }
    m_timing.lap("row heights, values");
    preparePictures(app, fill, query.table, start, height);

    int sinceBreak = 0;
    for (int record = 0; record < records; ++record) {
        fillBlock(app, fill, query.table, record, start + record * height);
        if (markup.pageBreakEvery() > 0 && ++sinceBreak == markup.pageBreakEvery()) {
            sinceBreak = 0;
            sheet.setPageBreakAbove(start + (record + 1) * height);
        }
        advance();
    }
    if (m_fitPicturesToCells)
        ReportPictureStore::in(m_folder).trim();
    m_timing.lap("pictures");
}

// Every copy of the detail area has the cells of the first, so each picture marker's cell size
// is read once; the pictures are then scaled to their cells on every core, in the order the
// records use them.
void ReportEngine::fitPictures(OfficeSheet &sheet, Fill &fill, const QueryTable &table,
                               int start) const
{
    for (const auto &[place, marker] : fill.markers) {
        QSize pixels;
        QRect area;
        if (marker.picture) {
            area = sheet.mergedArea(start + place.y(), place.x());
            if (m_fitPicturesToCells)
                pixels = CellPicture::pixelsFor(area.width(), area.height());
        }
        fill.pixels.append(pixels);
        fill.areas.append(area);
    }
    if (!m_fitPicturesToCells)
        return;
    const ReportPictureStore store = ReportPictureStore::in(m_folder);
    QList<QSize> sizes;
    for (const QSize &pixels : std::as_const(fill.pixels)) {
        if (!pixels.isEmpty() && !sizes.contains(pixels))
            sizes.append(pixels);
    }
    // The copies made before the next report (while its winners are drawn) are for these.
    if (!sizes.isEmpty() && sizes != store.rememberedSizes())
        store.rememberSizes(sizes);
    QList<QPair<QString, QSize>> jobs;
    QSet<QString> queued;
    for (int record = 0; record < table.rows.size(); ++record) {
        for (int index = 0; index < fill.markers.size(); ++index) {
            if (!fill.markers[index].second.picture)
                continue;
            const QString path = ReportTemplate::resolvePath(
                fieldText(table, record, fill.markers[index].second.name), m_folder.path());
            const QString key = pictureKey(path, fill.pixels[index]);
            if (!queued.contains(key) && QFileInfo(path).isFile()) {
                queued.insert(key);
                jobs.append({path, fill.pixels[index]});
            }
        }
    }
    for (qsizetype index = 0; index < jobs.size(); ++index)
        fill.pictureIndex.insert(pictureKey(jobs[index].first, jobs[index].second), index);
    // The office reads each scaled picture from a file of its own: the stored copy, made now
    // when missing; in the run's own folder when the program folder keeps none.
    QList<std::tuple<QString, QSize, QString>> files;
    for (qsizetype index = 0; index < jobs.size(); ++index)
        files.append({jobs[index].first, jobs[index].second,
                      fill.pictureFolder.filePath(QString::number(index))});
    fill.pictures = QtConcurrent::mapped(
        std::move(files),
        [store](const std::tuple<QString, QSize, QString> &job) -> std::optional<QString> {
            const auto &[source, pixels, fallback] = job;
            const QString file = store.fittedFile(source, pixels, fallback);
            return file.isEmpty() ? std::nullopt : std::optional<QString>(file);
        });
}

// Each picture of each record, in record order.
QList<ReportEngine::PictureJob> ReportEngine::pictureJobs(const Fill &fill, const QueryTable &table,
                                                          int start, int height) const
{
    QList<PictureJob> jobs;
    for (int record = 0; record < table.rows.size(); ++record) {
        for (qsizetype index = 0; index < fill.markers.size(); ++index) {
            const auto &[place, marker] = fill.markers[index];
            if (!marker.picture)
                continue;
            const QString path =
                ReportTemplate::resolvePath(fieldText(table, record, marker.name), m_folder.path());
            PictureJob job{start + record * height + place.y(), place.x(), fill.areas[index].size(),
                           OfficeSheet::Picture{pictureKey(path, fill.pixels[index]), path,
                                                m_fitPicturesToCells}};
            if (m_fitPicturesToCells)
                job.scaled = fill.pictureIndex.value(job.picture.key, -1);
            jobs.append(job);
        }
    }
    return jobs;
}

// The placer inside the office puts the pictures in, a run per call; without it, each picture's
// shape is made, placed and sized on a few threads at once, so that the round trips to the
// office overlap, and the fill puts them on the sheet in order.
void ReportEngine::preparePictures(SpreadsheetApp &app, Fill &fill, const QueryTable &table,
                                   int start, int height) const
{
    QList<PictureJob> jobs = pictureJobs(fill, table, start, height);
    if (jobs.isEmpty())
        return;
    if (m_placePicturesInOffice) {
        fill.placer.emplace(app.context());
        if (fill.placer->isReady()) {
            fill.placing = std::move(jobs);
            return;
        }
        fill.placer.reset();
    }
    // The office serves each thread's calls on a thread of its own.
    fill.officeCalls.setMaxThreadCount(4);
    const bool fitted = m_fitPicturesToCells;
    const OfficeSheet sheet = app.activeSheet();
    const auto context = app.context();
    fill.prepared = QtConcurrent::mapped(
        &fill.officeCalls, std::move(jobs),
        [&fill, fitted, sheet,
         context](PictureJob job) -> std::optional<OfficeSheet::PreparedPicture> {
            job.picture.path = fill.fileFor(job, fitted);
            if (job.picture.path.isEmpty())
                return std::nullopt;
            return sheet.preparePicture(job.row, job.column, job.size, job.picture, context);
        });
}

// Whether picture `index` (in record order) went in; the placer puts in the next run of
// pictures when the fill reaches it, while the later pictures are still being scaled.
bool ReportEngine::pictureShown(SpreadsheetApp &app, Fill &fill, qsizetype index) const
{
    if (!fill.placer) {
        const std::optional<OfficeSheet::PreparedPicture> prepared = fill.prepared.resultAt(index);
        return prepared && app.activeSheet().placePicture(*prepared);
    }
    while (index >= fill.placed.size() && fill.placed.size() < fill.placing.size()) {
        const qsizetype first = fill.placed.size();
        const qsizetype last = std::min(first + picturesPerCall, fill.placing.size());
        QStringList files;
        QHash<QString, int> fileIndex;
        QList<OfficeSheet::PictureSpot> spots;
        for (qsizetype job = first; job < last; ++job) {
            const PictureJob &picture = fill.placing[job];
            const QString file = fill.fileFor(picture, m_fitPicturesToCells);
            if (!fileIndex.contains(file)) {
                fileIndex.insert(file, static_cast<int>(files.size()));
                files.append(file);
            }
            spots.append({picture.row, picture.column, picture.size, fileIndex.value(file)});
        }
        fill.placed +=
            app.activeSheet().placePictures(*fill.placer, files, m_fitPicturesToCells, spots);
    }
    return fill.placed.value(index);
}

void ReportEngine::fillBlock(SpreadsheetApp &app, Fill &fill, const QueryTable &table, int record,
                             int top)
{
    OfficeSheet &sheet = app.activeSheet();
    for (qsizetype index = 0; index < fill.markers.size(); ++index) {
        const auto &[place, marker] = fill.markers[index];
        const int row = top + place.y();
        const int column = place.x();
        const QString text = fieldText(table, record, marker.name);
        if (!marker.picture) {
            if (!fill.valuesFilled)
                sheet.setCellText(row, column, text);
            continue;
        }
        // Waits for that picture alone; they come in the order the records use them.
        const bool shown = pictureShown(app, fill, fill.nextPrepared++);
        if (!shown)
            sheet.setCellText(row, column, QString());
    }
}

// The blocks go in below the detail area, where a footer formula's range over the detail rows
// would not grow by itself: ranges that end on the detail area's last row are stretched to the
// last block, so totals count every record.
void ReportEngine::extendFooterRanges(OfficeSheet &sheet, const ReportTemplate &markup,
                                      int footerRow, int columns)
{
    static const QRegularExpression range(
        QStringLiteral(R"((\$?[A-Z]{1,3}\$?)(\d+):(\$?[A-Z]{1,3}\$?)(\d+))"));
    const int lastRow = sheet.lastRow();
    for (int row = footerRow; row <= lastRow; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const std::optional<QString> formula = sheet.formula(row, column);
            if (!formula)
                continue;
            QString changed;
            qsizetype done = 0;
            for (const QRegularExpressionMatch &match : range.globalMatch(*formula)) {
                const int first = match.captured(2).toInt();
                const int last = match.captured(4).toInt();
                changed += formula->mid(done, match.capturedStart() - done);
                if (last == markup.end() && first <= last)
                    changed += match.captured(1) + match.captured(2) + u':' + match.captured(3) +
                               QString::number(footerRow - 1);
                else
                    changed += match.captured(0);
                done = match.capturedEnd();
            }
            changed += formula->mid(done);
            if (changed != *formula)
                sheet.setFormula(row, column, changed);
        }
    }
}

void ReportEngine::replaceParameters(OfficeSheet &sheet, int firstRow, int lastRow, int columns,
                                     const QStringList &values)
{
    firstRow = std::max(firstRow, 1);
    // One read finds the few cells that may hold a parameter; only those are read one by one.
    const QList<QStringList> texts = sheet.texts(firstRow, lastRow, columns);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 1; column <= columns; ++column) {
            if (!texts.value(row - firstRow).value(column - 1).contains(QLatin1String("[p")))
                continue;
            const std::optional<QString> text = sheet.cellText(row, column);
            if (!text || !text->contains(QLatin1String("[p")))
                continue;
            if (const std::optional<QString> value = ReportTemplate::parameterValue(*text, values))
                sheet.setCellText(row, column, *value);
        }
    }
}

void ReportEngine::mergeEqualCells(OfficeSheet &sheet, int firstRow, int footerRow)
{
    const int columns = sheet.lastColumn();
    for (int column = 1; column <= columns; ++column) {
        if (!sheet.numberFormat(firstRow, column).startsWith(QLatin1Char('@')))
            continue;
        QStringList texts;
        for (int row = firstRow; row <= footerRow + 1; ++row)
            texts.append(sheet.cellText(row, column).value_or(QString()));
        for (const MergePlan::Run &run : MergePlan::runs(texts, firstRow, footerRow))
            sheet.merge(column, run.first, run.last);
    }
}

void ReportEngine::advance()
{
    if (m_progress.advanced)
        m_progress.advanced();
}
