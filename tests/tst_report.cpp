/*
 * Tests the report runner end to end against a running office: each case writes a template
 * workbook, fills it from a query or from the draw database, reads the saved result back, and
 * checks cell texts, row heights, page breaks, merges, pictures and messages. The shared runner is
 * built once in initTestCase and kept with its office running, so every case reuses that office.
 * Cases go through run() and get a ReportOutcome back. The concurrency case instead uses start()
 * and the finished signal on two runners of its own. In the output, column A of the template no
 * longer appears, so template column B is read back as column 1.
 */
#include "context/AppContext.h"
#include "office/FileInUse.h"
#include "office/OfficeLockFile.h"
#include "reports/CellPicture.h"
#include "reports/PhotoReport.h"
#include "reports/ReportEngine.h"
#include "reports/ReportMessages.h"
#include "reports/ReportPictureStore.h"
#include "reports/ReportRunner.h"
#include "reports/ReportSource.h"
#include "reports/widgets/PhotoWinnersExport.h"
#include "store/AwardLevelStore.h"
#include "store/CandidateStore.h"
#include "store/PhotoStore.h"
#include "store/WinnerStore.h"
#include "store/WinnerVoids.h"
#include "support/ScriptedPrompter.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"
#include "support/UnprivilegedRun.h"

#include <QImage>
#include <QSignalSpy>
#include <QtTest>
#include <csignal>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// Builds a sheet from rows of cell texts; callers set row heights, formulas, text formats or
// merges on the result afterwards.
WorkbookSheet sheet(const QString &name, const QList<QStringList> &cells)
{
    WorkbookSheet result;
    result.name = name;
    result.cells = cells;
    return result;
}

// Builds a query result with each value kept as a string. An empty list of values gives a
// connected query with columns and no rows.
ReportQuery rows(const QStringList &columns, const QList<QStringList> &values)
{
    ReportQuery query;
    // Without this flag the runner treats the query as having no database, as
    // sqlErrorFinishesNoReport shows with a default ReportQuery.
    query.connected = true;
    query.table.columns = columns;
    for (const QStringList &row : values) {
        QVariantList cells;
        for (const QString &value : row)
            cells.append(value);
        query.table.rows.append(cells);
    }
    return query;
}

// Level and name per row, for templates with [class] and [name].
ReportQuery winners(int count)
{
    // Rows are numbered from 1, so winners(3) gives "Level 1"/"Guest 1" through "Level 3"/"Guest
    // 3"; winners(0) gives the columns with no rows.
    QList<QStringList> values;
    for (int row = 1; row <= count; ++row)
        values.append({QStringLiteral("Level %1").arg(row), QStringLiteral("Guest %1").arg(row)});
    return rows({"class", "name"}, values);
}

// Header row, a two-row detail area at rows 5-6 (4 with heights), a footer.
WorkbookSheet twoRowDetail(const QString &detailCell = "<detail>")
{
    // Rows here are 1-based in the sheet: the detail marker sits in row 5, "</detail>" in row 6
    // and the footer in row 7, with "[p-1]" in template column C of the header and footer rows.
    WorkbookSheet result = sheet("Sheet1", {{"", "Report", "[p-1]"},
                                            {"", "", ""},
                                            {"", "", ""},
                                            {"", "Level", "Name"},
                                            {detailCell, "[class]", "[name]"},
                                            {"</detail>", "-", ""},
                                            {"", "Total:", "[p-1]"}});
    // Heights are keyed by template row; the tests compare output heights against these same
    // numbers.
    result.rowHeights = {{5, 1200}, {6, 400}, {7, 700}};
    return result;
}

// Row heights go through the file in whole points or twips: allow the rounding.
bool nearHeight(int actual, int expected)
{
    // A tolerance of 5 either way, so 1196 or 1205 still passes for 1200.
    return std::abs(actual - expected) <= 5;
}

// Collects the texts of one column over rows first to last inclusive; first greater than last
// gives an empty list.
QStringList columnTexts(const WorkbookSheet &sheet, int column, int first, int last)
{
    QStringList texts;
    for (int row = first; row <= last; ++row)
        texts.append(sheet.text(row, column));
    return texts;
}
} // namespace

// Each private slot is one QtTest case, run in declaration order after initTestCase, and the _data
// slots feed the cases of the same name. Cases share one program folder and one runner, so files
// written by one case, such as the jpg files, are visible to later cases, and a case that changes
// a runner setting must restore it.
class TestReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void workedExample();
    void staffListFields_data();
    void staffListFields();
    void threeRowsInATwoRowDetailArea();
    void oneRowIsFilledInPlace();
    void pageBreaks_data();
    void pageBreaks();
    void zeroRowsLeaveTheDetailAreaBlank();
    void markersOutsideTheirRowsStayAsTyped();
    void failuresBeforeTheFill_data();
    void failuresBeforeTheFill();
    void sqlErrorFinishesNoReport();
    void missingTemplateSheetIsReported();
    void unreadableTemplateIsReported();
    void outputInUseIsRefused();
    void officeLocks_data();
    void officeLocks();
    void lockOfAKilledOffice();
    void twoExportsToOneFile();
    void exportAsAnOrdinaryUser_data();
    void exportAsAnOrdinaryUser();
    void mergingEqualCells_data();
    void mergingEqualCells();
    void mergingRefused_data();
    void mergingRefused();
    void valuesNeverBecomeFormulas();
    void footerFormulasCoverEveryBlock();
    void missingPictureEmptiesTheCell();
    void picturesAreScaledToTheirCells();
    void picturesStayWithTheirRecords_data();
    void picturesStayWithTheirRecords();
    void placerLoadsIntoTheOffice();
    void storedCopiesAreMadeAndUsed();
    void shippedTemplatePictureCell();
    void protectionAndFormatOfTheTemplate();
    void newAndReplacedFiles();
    void appendedSheet();
    void appendedBelowUsedRows_data();
    void appendedBelowUsedRows();
    void appendedReportKeepsItsPictures();
    void leftoverScratchSheetIsRemoved();
    void noOfficeInstalled();
    void photoWinnersExport();

private:
    // Writes the sheets through the runner's office and returns the file path, or an empty string
    // on failure after printing the error.
    QString writeTemplate(const QString &name, const QList<WorkbookSheet> &sheets);
    ReportRequest request(const QString &templatePath, const QString &outputPath) const;
    Workbook readBack(const QString &path);
    QString path(const QString &name) const { return m_folder.filePath(name); }

    // Holds the runner's program folder; every test file, template and output is created inside it
    // through path().
    TempProgramFolder m_folder;
    // Created in initTestCase and released in cleanupTestCase, so it is null while no test case is
    // running.
    std::unique_ptr<ReportRunner> m_runner;
};

// Besides creating the runner, saves three pictures that later cases rely on: a.jpg and b.jpg at
// 40x30 pixels in two colours, and large.jpg at 1024x768.
void TestReport::initTestCase()
{
    // One office serves every case: starting one costs seconds.
    m_runner = std::make_unique<ReportRunner>(m_folder.folder());
    // Without this each run() would start and stop its own office.
    m_runner->setKeepOfficeRunning(true);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(path("a.jpg")));
    picture.fill(Qt::darkRed);
    QVERIFY(picture.save(path("b.jpg")));
    // A photo the size the import keeps, with detail all over.
    QImage photo(1024, 768, QImage::Format_RGB32);
    // Each pixel's channels mix x and y, so neighbouring pixels differ across the whole image.
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7) ^ y, (y * 3) ^ x, (x + y) & 0xff));
    }
    QVERIFY(photo.save(path("large.jpg")));
}

void TestReport::cleanupTestCase()
{
    // Resets the runner here, while the test object still exists, so the office the runner keeps
    // running is let go at the end of the test case.
    m_runner.reset();
}

QString TestReport::writeTemplate(const QString &name, const QList<WorkbookSheet> &sheets)
{
    const QString file = path(name);
    const WorkbookWrite written = m_runner->writeWorkbook(file, Workbook{sheets});
    // The error is printed because callers only see the empty return value.
    if (!written.ok())
        qWarning() << *written.error;
    return written.ok() ? file : QString();
}

// Default request used by most cases: read the sheet named "Sheet1", write a sheet named "Report",
// and replace any existing output file. Cases change single fields on the returned copy.
ReportRequest TestReport::request(const QString &templatePath, const QString &outputPath) const
{
    ReportRequest request;
    request.templatePath = templatePath;
    request.templateSheet = QStringLiteral("Sheet1");
    request.outputPath = outputPath;
    request.outputSheet = QStringLiteral("Report");
    request.replaceFile = true;
    return request;
}

Workbook TestReport::readBack(const QString &file)
{
    const std::optional<Workbook> workbook = m_runner->readWorkbook(file);
    // A failed read yields an empty workbook, so callers' sheets.value(0) returns a default sheet
    // and their comparisons fail rather than crash.
    return workbook.value_or(Workbook{});
}

// Fills a template with a two-row detail area and a page-break count of 2 from rows read out of
// the database. Two records give blocks at rows 3-4 and 5-6 with the footer moved to row 7; a
// break falls at row 7 after the second block; and each block's "[filename]image" cell holds the
// record's picture.
void TestReport::workedExample()
{
    const QString templatePath = writeTemplate(
        "worked.xls", {sheet("Sheet1", {{"", "Winners", "", "[p-1]"},
                                        {"", "Level", "Name", "Photo"},
                                        {"<detail,2>", "[class]", "[name]", "[filename]image"},
                                        {"</detail>", "", "", ""},
                                        {"", "Total:", "[p-1]", ""}})});
    QVERIFY(!templatePath.isEmpty());
    // The rows come from the draw database, as the photo export reads them.
    AppContext context(m_folder.folder());
    // The AppContext uses the same folder as the runner, so the relative ".\\a.jpg" and ".\\b.jpg"
    // stored with the photos name the pictures saved in initTestCase.
    STORE_OK(context.openDatabase());
    QVERIFY(context.store().photos().insertPhoto("Guest A", ".\\a.jpg", "A"));
    QVERIFY(context.store().photos().insertPhoto("Guest B", ".\\b.jpg", "B"));
    QVERIFY(context.store().winners().setPhotoLevelByFilename("First prize", ".\\a.jpg"));
    QVERIFY(context.store().winners().setPhotoLevelByFilename("Second prize", ".\\b.jpg"));
    const ReportQuery query =
        ReportSource::query(context.store(), WinnerStore::photoExportStatement());
    QCOMPARE(query.table.rows.size(), 2);

    // The output path is relative in the same form, and readBack(path("worked-out.xls")) below
    // confirms it is written into the program folder.
    ReportRequest job = request(templatePath, ".\\worked-out.xls");
    job.headerParamText = "2024-12-31";
    job.footerParamText = "2";
    QSignalSpy started(m_runner.get(), &ReportRunner::progressStarted);
    QSignalSpy advanced(m_runner.get(), &ReportRunner::progressAdvanced);
    const ReportOutcome outcome = m_runner->run(job, query);
    QVERIFY(outcome.written);
    QCOMPARE(outcome.messages, Messages{});
    QCOMPARE(started.size(), 1);
    // The counts are given as the two records plus a fixed part, so the test checks both the
    // started total and how many advances are emitted for this run.
    QCOMPARE(started.first().first().toInt(), 2 + 3);
    QCOMPARE(advanced.size(), 2 + 4);

    const Workbook book = readBack(path("worked-out.xls"));
    QCOMPARE(book.sheets.size(), 1);
    const WorkbookSheet &report = book.sheets.first();
    QCOMPARE(report.name, QString("Report"));
    const QList<QStringList> expected{{"Winners", "", "2024-12-31"},
                                      {"Level", "Name", "Photo"},
                                      {"First prize", "Guest A", "[filename]image"},
                                      {"", "", ""},
                                      {"Second prize", "Guest B", "[filename]image"},
                                      {"", "", ""},
                                      {"Total:", "2", ""}};
    for (int row = 1; row <= 7; ++row)
        QCOMPARE(columnTexts(report, 1, row, row) + columnTexts(report, 2, row, row) +
                     columnTexts(report, 3, row, row),
                 expected[row - 1]);
    // With <detail,2> and two records a break falls at the row after the second block, here the
    // footer row 7.
    QCOMPARE(report.rowBreaks, QList<int>({7}));
    QCOMPARE(report.pictures.size(), 2);
    // Anchors are column and row in the output: photo column D of the template becomes column 3,
    // and blocks start at rows 3 and 5.
    QCOMPARE(report.pictures[0].anchor, QPoint(3, 3));
    QCOMPARE(report.pictures[1].anchor, QPoint(3, 5));
    QVERIFY(report.pictures[0].bounds.width() > 0);
    QVERIFY(!report.isProtected);
}

void TestReport::staffListFields_data()
{
    QTest::addColumn<bool>("withVoided");
    QTest::newRow("winners") << false;
    QTest::newRow("voided too") << true;
}

// The photo report's query gives a template the fields a staff list brought beside the older
// ones; a winner the list did not name has them empty. A winner voided back into the pool keeps
// them.
void TestReport::staffListFields()
{
    // Uses a fresh TempProgramFolder and database of its own, so winners inserted by other cases
    // cannot show up in this report.
    QFETCH(bool, withVoided);
    const QString templatePath = writeTemplate(
        "fields.xls",
        {sheet("Sheet1", {{"", "Level", "Name", "Photo", "Id", "Group", "Phone", "Prize"},
                          {"<detail>", "[class]", "[name]", "[filename]", "[id]", "[group]",
                           "[phone]", "[description]"}})});
    QVERIFY(!templatePath.isEmpty());
    TempProgramFolder program;
    AppContext context(program.folder());
    STORE_OK(context.openDatabase());
    DrawStore &store = context.store();
    for (const char *name : {"a", "b", "c"}) {
        const QString file = QStringLiteral(".\\%1.jpg").arg(QLatin1String(name));
        STORE_OK(store.photos().insertPhoto(QStringLiteral("Guest %1").arg(name), file, name));
        STORE_OK(store.winners().setPhotoLevelByFilename(QStringLiteral("Prize ") + name, file));
    }
    // The levels' prizes go with their winners, a voided one's too.
    for (const char *name : {"a", "c"}) {
        const QString level = QStringLiteral("Prize ") + QLatin1String(name);
        // Only "Prize a" and "Prize c" become award levels with a description; "Prize b" is left
        // as a level name with no level record.
        const StoreResult<qint64> id = store.levels().addAwardLevel(level, std::nullopt);
        STORE_OK(id);
        AwardLevelStore::LevelSettings prize;
        prize.description = QStringLiteral("Gift ") + QLatin1String(name);
        STORE_OK(store.levels().setSettings(id.value(), prize));
    }
    // Looks up the photo id stored for a file name; value(0) gives the first id found, or 0 if
    // none is found.
    const auto idOf = [&](const char *file) {
        return store.photos().photoIdsByFilename(QLatin1String(file)).value().value(0);
    };
    CandidateStore candidates(store);
    STORE_OK(candidates.setFields(PoolKind::Photos, idOf(".\\a.jpg"),
                                  {"00123", "姜桂英", "财务部", "13812345678"}));
    STORE_OK(candidates.setFields(PoolKind::Photos, idOf(".\\c.jpg"), {"E9", "Cy", "Sales", ""}));
    // Voids winner c. The data row with withVoided set expects this winner to stay in the report
    // with its fields and prize.
    STORE_OK(WinnerVoids(store).voidWinner(PoolKind::Photos, idOf(".\\c.jpg"), QString(), true));

    const ReportRequest job = PhotoReport::request(path("fields-out.xls"), templatePath,
                                                   QStringLiteral("Report"), withVoided);
    // The query text comes from the request that PhotoReport builds, so this checks the columns of
    // the real export statement, not a hand-written one.
    const ReportQuery query = ReportSource::query(store, job.sqlText);
    QCOMPARE(query.table.columns,
             (QStringList{"class", "name", "filename", "id", "group", "phone", "description"}));
    const ReportOutcome outcome = m_runner->run(job, query);
    QVERIFY(outcome.written);
    QCOMPARE(outcome.messages, Messages{});

    const Workbook book = readBack(path("fields-out.xls"));
    QCOMPARE(book.sheets.size(), 1);
    const WorkbookSheet &report = book.sheets.first();
    // The levels in their order, then the winners of "Prize b", which is no level any more.
    QList<QStringList> expected{
        {"Prize a", "Guest a", ".\\a.jpg", "00123", "财务部", "13812345678", "Gift a"}};
    if (withVoided)
        expected.append({"Prize c", "Guest c", ".\\c.jpg", "E9", "Sales", "", "Gift c"});
    expected.append({"Prize b", "Guest b", ".\\b.jpg", "", "", "", ""});
    for (int row = 0; row < expected.size(); ++row) {
        QStringList cells;
        for (int column = 1; column <= 7; ++column)
            cells.append(report.text(row + 2, column));
        QCOMPARE(cells, expected.at(row));
    }
    // One row past the expected records must be empty, so no extra winner is reported.
    QCOMPARE(report.text(int(expected.size()) + 2, 1), QString());
}

// Three records in a two-row detail area: blocks take rows 5-6, 7-8 and 9-10, the footer moves
// from row 7 to row 11, and each copied row keeps its template height (1200 for the first row of a
// block, 400 for the second).
void TestReport::threeRowsInATwoRowDetailArea()
{
    const QString templatePath = writeTemplate("three.xls", {twoRowDetail()});
    ReportRequest job = request(templatePath, path("three-out.xls"));
    job.headerParamText = "Head";
    job.footerParamText = "Foot";
    QVERIFY(m_runner->run(job, winners(3)).written);
    const WorkbookSheet report = readBack(path("three-out.xls")).sheets.value(0);
    // Column 1 of the output is template column B: "[class]" in each block's first row and the "-"
    // copied from the second.
    QCOMPARE(columnTexts(report, 1, 5, 11),
             QStringList({"Level 1", "-", "Level 2", "-", "Level 3", "-", "Total:"}));
    QCOMPARE(columnTexts(report, 2, 5, 11),
             QStringList({"Guest 1", "", "Guest 2", "", "Guest 3", "", "Foot"}));
    QCOMPARE(report.text(1, 2), QString("Head"));
    for (int row : {5, 7, 9})
        QVERIFY2(nearHeight(report.rowHeights.value(row), 1200), qPrintable(QString::number(row)));
    for (int row : {6, 8, 10})
        QVERIFY2(nearHeight(report.rowHeights.value(row), 400), qPrintable(QString::number(row)));
    QVERIFY(nearHeight(report.rowHeights.value(11), 700));
    // The plain <detail> marker carries no break count, so no breaks are set.
    QVERIFY(report.rowBreaks.isEmpty());
}

void TestReport::oneRowIsFilledInPlace()
{
    const QString templatePath = writeTemplate("one.xls", {twoRowDetail()});
    QVERIFY(m_runner->run(request(templatePath, path("one-out.xls")), winners(1)).written);
    const WorkbookSheet report = readBack(path("one-out.xls")).sheets.value(0);
    // With one record no rows are added, so the sheet keeps its seven template rows and the footer
    // stays at row 7.
    QCOMPARE(report.cells.size(), 7);
    QCOMPARE(columnTexts(report, 1, 4, 7), QStringList({"Level", "Level 1", "-", "Total:"}));
    QVERIFY(nearHeight(report.rowHeights.value(7), 700));
}

// Rows give the cell put at template row 5 column A, the record count, and the rows expected to
// hold a break.
void TestReport::pageBreaks_data()
{
    QTest::addColumn<QString>("detailCell");
    QTest::addColumn<int>("records");
    QTest::addColumn<QList<int>>("breaks");
    // Detail at row 5, one row high: block k takes row 4 + k.
    QTest::newRow("<detail,2>, five rows") << "<detail,2>" << 5 << QList<int>{7, 9};
    // One record and a count of 1: the break goes at row 6, after the only block.
    QTest::newRow("<detail,1>, one row") << "<detail,1>" << 1 << QList<int>{6};
    QTest::newRow("<detail>, three rows") << "<detail></detail>" << 3 << QList<int>{};
    QTest::newRow("<detail,x>") << "<detail,x>" << 3 << QList<int>{};
}

void TestReport::pageBreaks()
{
    QFETCH(QString, detailCell);
    QFETCH(int, records);
    QFETCH(QList<int>, breaks);
    // Template rows 2 to 4 are empty, and "End" is the footer at row 6, which moves down to row 5
    // + records.
    const QString templatePath = writeTemplate(
        "breaks.xls",
        {sheet("Sheet1", {{"", "Title"}, {}, {}, {}, {detailCell, "[name]"}, {"", "End"}})});
    QVERIFY(m_runner->run(request(templatePath, path("breaks-out.xls")), winners(records)).written);
    const WorkbookSheet report = readBack(path("breaks-out.xls")).sheets.value(0);
    QCOMPARE(report.rowBreaks, breaks);
    // With n one-row blocks starting at row 5, the footer lands at row 5 + n, e.g. row 10 for five
    // records.
    QCOMPARE(report.text(5 + records, 1), QString("End"));
}

// Zero records with merging asked for: the sheet is still written, no progress is started, and the
// detail rows are blanked while keeping their height.
void TestReport::zeroRowsLeaveTheDetailAreaBlank()
{
    WorkbookSheet layout = twoRowDetail();
    // The count sits in the footer at template row 7, column D, which becomes output column 3.
    layout.formulas = {{QPoint(4, 7), "=COUNTA(C5:C6)"}};
    const QString templatePath = writeTemplate("zero.xls", {layout});
    ReportRequest job = request(templatePath, path("zero-out.xls"));
    job.headerParamText = "Head";
    job.footerParamText = "Foot";
    job.mergeCells = true;
    QSignalSpy started(m_runner.get(), &ReportRunner::progressStarted);
    const ReportOutcome outcome = m_runner->run(job, winners(0));
    QVERIFY(outcome.written);
    // No progress is started when there are no records to fill.
    QCOMPARE(started.size(), 0);
    // The detail area has two rows, so merging is refused even with nothing to merge.
    QCOMPARE(outcome.messages, Messages{Message::plain(ReportMessages::mergeRefusedManyRows())});
    const WorkbookSheet report = readBack(path("zero-out.xls")).sheets.value(0);
    // No marker is left to read, and a count over the detail area counts nobody.
    QCOMPARE(columnTexts(report, 1, 5, 7), QStringList({"", "", "Total:"}));
    // "[p-1]" in header and footer is still filled with the parameters even though no block
    // exists.
    QCOMPARE(columnTexts(report, 2, 5, 7), QStringList({"", "", "Foot"}));
    QCOMPARE(report.text(7, 3), QString("0"));
    QCOMPARE(report.text(1, 2), QString("Head"));
    QVERIFY(nearHeight(report.rowHeights.value(5), 1200));
}

// Checks where each kind of marker is filled: field markers only in detail rows, "[p-1]" in the
// header rows, and "[p-n]" only in footer rows up to 100 rows below where the footer starts.
void TestReport::markersOutsideTheirRowsStayAsTyped()
{
    // Detail at row 2; with two records the footer begins at F = 4 (template row 3).
    QList<QStringList> cells{{"", "[class]", "[p-1]"}, {"<detail>", "[name]", "[p-1]"}};
    // Pads the template to row 104, so the footer rows run from template row 3 to row 104.
    for (int row = 3; row <= 104; ++row)
        cells.append({"", QString(), QString()});
    // Template rows 3, 103 and 104 shift down one row in the output because the second record adds
    // a row.
    cells[3 - 1][1] = "[p-1]";   // F
    cells[103 - 1][1] = "[p-2]"; // F + 100, the last footer row looked at
    cells[104 - 1][1] = "[p-2]"; // F + 101
    const QString templatePath = writeTemplate("range.xls", {sheet("Sheet1", cells)});
    ReportRequest job = request(templatePath, path("range-out.xls"));
    job.headerParamText = "Head";
    // The footer text splits at the comma: "[p-1]" gets "F1" and "[p-2]" gets "F2".
    job.footerParamText = "F1,F2";
    QVERIFY(m_runner->run(job, winners(2)).written);
    const WorkbookSheet report = readBack(path("range-out.xls")).sheets.value(0);
    // A header field marker is not filled even though its field exists.
    QCOMPARE(columnTexts(report, 1, 1, 3), QStringList({"[class]", "Guest 1", "Guest 2"}));
    // A parameter marker in the detail area is neither a field nor a parameter there.
    QCOMPARE(columnTexts(report, 2, 1, 3), QStringList({"Head", "[p-1]", "[p-1]"}));
    // Template row 3 becomes output row 4, the first footer row F.
    QCOMPARE(report.text(4, 1), QString("F1"));
    QCOMPARE(report.text(104, 1), QString("F2"));
    // Template row 104 lies one row past the footer rows looked at, so its marker stays as typed.
    QCOMPARE(report.text(105, 1), QString("[p-2]"));
}

// Each row gives a template name, the output sheet name, the two column-A cells, the query
// columns, the expected single message, and whether an output file is expected.
void TestReport::failuresBeforeTheFill_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("outputSheet");
    QTest::addColumn<QStringList>("columnA");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("outputWritten");
    // The valid layout: an empty header cell, then the detail marker in row 2.
    const QStringList ok{"", "<detail>"};
    QTest::newRow("blank output sheet name") << "t.xls"
                                             << "   " << ok << QStringList{"class", "name"}
                                             << ReportMessages::sheetNameMissing() << false;
    QTest::newRow("template missing") << "missing.xls"
                                      << "Report" << ok << QStringList{"class", "name"}
                                      << ReportMessages::templateMissing() << false;
    // "detail" without angle brackets is not a marker, so no detail area is found; the output file
    // still exists, as the row's last value says.
    QTest::newRow("no detail marker")
        << "t.xls"
        << "Report" << QStringList{"", "detail"} << QStringList{"class", "name"}
        << ReportMessages::noDetailDefinition() << true;
    // A closing marker above the opening one does not define a detail area.
    QTest::newRow("closing marker above the opening one")
        << "t.xls"
        << "Report" << QStringList{"</detail>", "<detail"} << QStringList{"class", "name"}
        << ReportMessages::noDetailDefinition() << true;
    // Field names are case-sensitive here: a query column "Name" does not supply the template's
    // "[name]".
    QTest::newRow("field not in the query") << "t.xls"
                                            << "Report" << ok << QStringList{"class", "Name"}
                                            << ReportMessages::fieldMissing("name") << true;
}

void TestReport::failuresBeforeTheFill()
{
    QFETCH(QString, templateName);
    QFETCH(QString, outputSheet);
    QFETCH(QStringList, columnA);
    QFETCH(QStringList, columns);
    QFETCH(QString, message);
    QFETCH(bool, outputWritten);
    // Always writes t.xls, so the "template missing" row differs only in asking for missing.xls.
    writeTemplate("t.xls", {sheet("Sheet1", {{columnA[0], "[class]"}, {columnA[1], "[name]"}})});
    const QString output = path("failed-out.xls");
    // Removes any output from earlier rows, so the existence check below reflects this row alone.
    QFile::remove(output);
    ReportRequest job = request(path(templateName), output);
    job.outputSheet = outputSheet;
    // One record is enough: each failure happens before any record is filled.
    const ReportOutcome outcome = m_runner->run(job, rows(columns, {{"L", "N"}}));
    QVERIFY(!outcome.written);
    QCOMPARE(outcome.messages, Messages{Message::plain(message)});
    // A new output holds the template copy saved before the fill began, and nothing more.
    QCOMPARE(QFileInfo::exists(output), outputWritten);
    if (outputWritten) {
        const Workbook book = readBack(output);
        QCOMPARE(book.sheets.size(), 1);
        QCOMPARE(book.sheets[0].name, QString("Sheet1"));
        QCOMPARE(book.sheets[0].text(2, 2), QString("[name]"));
    }
}

void TestReport::sqlErrorFinishesNoReport()
{
    const QString templatePath = writeTemplate("sql.xls", {twoRowDetail()});
    AppContext context(m_folder.folder());
    STORE_OK(context.openDatabase());
    // The statement has a syntax error, so the query carries an error message that the runner
    // passes on unchanged.
    const ReportQuery query = ReportSource::query(context.store(), "select class, from photo");
    QVERIFY(query.error);
    const ReportOutcome outcome = m_runner->run(request(templatePath, path("sql-out.xls")), query);
    QVERIFY(!outcome.written);
    QCOMPARE(outcome.messages, Messages{Message::plain(*query.error)});
    QVERIFY(!readBack(path("sql-out.xls")).sheet("Report"));

    // A default ReportQuery is not connected, which the runner reports as no database.
    ReportQuery closed;
    const ReportOutcome noDatabase =
        m_runner->run(request(templatePath, path("sql-out.xls")), closed);
    QCOMPARE(noDatabase.messages, Messages{Message::plain(ReportMessages::noDatabase())});
}

void TestReport::missingTemplateSheetIsReported()
{
    const QString templatePath = writeTemplate("sheets.xls", {twoRowDetail()});
    ReportRequest job = request(templatePath, path("nosheet-out.xls"));
    // The template has only Sheet1; the expected message must name the missing sheet.
    job.templateSheet = "Sheet9";
    const ReportOutcome outcome = m_runner->run(job, winners(2));
    QVERIFY(!outcome.written);
    QCOMPARE(outcome.messages.size(), 1);
    QVERIFY(outcome.messages[0].text.contains("Sheet9"));
    // Failing on the sheet leaves no output file.
    QVERIFY(!QFileInfo::exists(path("nosheet-out.xls")));
}

void TestReport::unreadableTemplateIsReported()
{
    // A broken zip container: no office can read a workbook from it.
    const QString templatePath = path("broken.xls");
    QFile file(templatePath);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Writes six bytes only: the opening of a zip container with nothing after it.
    file.write(QByteArray("PK\x03\x04\x00\x00", 6));
    file.close();
    const QString output = path("broken-out.xls");
    QFile::remove(output);
    const ReportOutcome outcome = m_runner->run(request(templatePath, output), winners(1));
    QVERIFY(!outcome.written);
    QCOMPARE(outcome.messages,
             Messages{Message::plain(ReportMessages::templateUnreadable(templatePath))});
    // Checks the exact English text as well as the message function, so the wording around the
    // path is pinned down.
    QCOMPARE(outcome.messages[0].text, "Open the template file:" + templatePath + " error!");
    QVERIFY(!QFileInfo::exists(output));
}

void TestReport::outputInUseIsRefused()
{
    const QString templatePath = writeTemplate("inuse.xls", {twoRowDetail()});
    const QString output = path("inuse-out.xls");
    QFile file(output);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("held by another program");
    file.flush();
    // An exclusive non-blocking lock on the output, held by this process until file.close() below.
    QCOMPARE(flock(file.handle(), LOCK_EX | LOCK_NB), 0);
    const ReportOutcome outcome = m_runner->run(request(templatePath, output), winners(2));
    QVERIFY(!outcome.written);
    QCOMPARE(outcome.messages, Messages{Message::plain(ReportMessages::outputInUse(output))});
    QCOMPARE(outcome.messages[0].text,
             "The output file:" + output + "It has been turned on. Please close and run again.");
    // After the lock is released the file must still hold what was written, so the refused run did
    // not touch it.
    file.close();
    QFile check(output);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("held by another program"));
}

// Each row gives the content of an office lock file beside the output and whether the output
// counts as in use.
void TestReport::officeLocks_data()
{
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<bool>("inUse");
    // The host name and user name of this machine, so a lock can name the machine the test runs
    // on.
    const QByteArray here = QSysInfo::machineHostName().toUtf8();
    const QByteArray user = getpwuid(getuid())->pw_name;
    QTest::newRow("gone office of this machine")
        << "," + user + "," + here + ",01.01.2024 10:00,file:///nowhere/office-profile;" << false;
    QTest::newRow("office of another machine")
        << "," + user + ",elsewhere.example,01.01.2024 10:00,file:///nowhere/office-profile;"
        << true;
    // A lock holding only a user name is treated as in use.
    QTest::newRow("lock still being written") << QByteArray(",") + user + "," << true;
}

void TestReport::officeLocks()
{
    QFETCH(QByteArray, lock);
    QFETCH(bool, inUse);
    const QString output = path("locked-out.xls");
    // An existing output, so the lock file sits beside a real workbook.
    QVERIFY(m_runner->writeWorkbook(output, Workbook{{sheet("Report", {{"old"}})}}).ok());
    // The lock file's path comes from OfficeLockFile, so the test writes it where the runner
    // looks.
    QFile lockFile(OfficeLockFile::pathFor(output));
    QVERIFY(lockFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lockFile.write(lock);
    lockFile.close();
    const QString templatePath = writeTemplate("locked.xls", {twoRowDetail()});
    // One record is enough; only the lock decides the outcome.
    const ReportOutcome outcome = m_runner->run(request(templatePath, output), winners(1));
    QCOMPARE(outcome.written, !inUse);
    if (inUse) {
        QCOMPARE(outcome.messages, Messages{Message::plain(ReportMessages::outputInUse(output))});
        QVERIFY(lockFile.exists());
        // Removes the lock so later rows and cases are not refused.
        lockFile.remove();
    } else {
        QCOMPARE(outcome.messages, Messages{});
        QVERIFY(!lockFile.exists());
    }
}

// A real office holds the file: in use while it lives, free once it has been killed.
void TestReport::lockOfAKilledOffice()
{
    // The output must exist before the office starts, since the office is started with it as the
    // file to open.
    const QString output = path("killed-out.xls");
    QVERIFY(m_runner->writeWorkbook(output, Workbook{{sheet("Report", {{"old"}})}}).ok());
    const QString templatePath = writeTemplate("killed.xls", {twoRowDetail()});
    QTemporaryDir profile;
    QProcess office;
    // Puts the started office in its own process group, so kill(-group) below also reaches the
    // helper processes it starts.
    office.setChildProcessModifier([] { setpgid(0, 0); });
    office.start("/usr/lib/libreoffice/program/soffice",
                 {"--headless", "--norestore",
                  "-env:UserInstallation=" + QUrl::fromLocalFile(profile.path()).toString(),
                  output});
    QVERIFY(office.waitForStarted());
    const pid_t group = static_cast<pid_t>(office.processId());
    QVERIFY(group > 0);
    // Kills the group on any early exit from the test, such as a failed check; after the explicit
    // kill below, the second kill finds no process.
    const auto killOffice = qScopeGuard([&] {
        kill(-group, SIGKILL);
        office.waitForFinished();
    });
    const QString lock = OfficeLockFile::pathFor(output);
    // Waits up to two minutes for the office to write its lock, since starting it can be slow.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lock), 120000);

    // While the office lives, its lock makes the output in use.
    ReportOutcome outcome = m_runner->run(request(templatePath, output), winners(1));
    QVERIFY(!outcome.written);
    QCOMPARE(outcome.messages, Messages{Message::plain(ReportMessages::outputInUse(output))});

    // SIGKILL lets the office no chance to delete its lock, so the lock file is left behind for
    // the runner to judge.
    kill(-group, SIGKILL);
    QVERIFY(office.waitForFinished());
    // Its helpers go with the group; give the last of them a moment to leave the process table.
    QTRY_VERIFY_WITH_TIMEOUT(!FileInUse::check(output), 10000);
    QVERIFY(!QFileInfo::exists(lock));
    outcome = m_runner->run(request(templatePath, output), winners(1));
    QVERIFY(outcome.written);
    QCOMPARE(readBack(output).sheets.value(0).text(5, 2), QString("Guest 1"));
}

// Two runs at once on one file, each with its own office: whichever loses is told in words.
void TestReport::twoExportsToOneFile()
{
    // One picture column and one name column, no header or footer, so record k lands on row k + 1.
    const QString templatePath =
        writeTemplate("twice.xls", {sheet("Sheet1", {{"<detail>", "[name]", "[filename]image"}})});
    QList<QStringList> values;
    // 200 records, each with the 1024x768 picture, so both runs take long enough to overlap.
    for (int row = 0; row < 200; ++row)
        values.append({QStringLiteral("Guest %1").arg(row), path("large.jpg")});
    const ReportQuery query = rows({"name", "filename"}, values);
    const QString output = path("twice-out.xls");
    // Two runners of their own, each with its own office, separate from m_runner.
    ReportRunner first(m_folder.folder());
    ReportRunner second(m_folder.folder());
    QList<ReportOutcome> outcomes;
    QEventLoop loop;
    for (ReportRunner *runner : {&first, &second}) {
        // Collects both outcomes in the order they finish and leaves the loop once the second
        // arrives.
        connect(runner, &ReportRunner::finished, &loop, [&](const ReportOutcome &outcome) {
            outcomes.append(outcome);
            if (outcomes.size() == 2)
                loop.quit();
        });
    }
    // start() returns before the report is done; the outcome comes through the finished signal.
    first.start(request(templatePath, output), query);
    second.start(request(templatePath, output), query);
    // Leaves the loop after five minutes even if a runner never finishes; the count check then
    // fails.
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(outcomes.size(), 2);
    int written = 0;
    for (const ReportOutcome &outcome : outcomes) {
        if (outcome.written) {
            ++written;
            QCOMPARE(outcome.messages, Messages{});
        } else {
            QStringList texts;
            for (const Message &message : outcome.messages)
                texts.append(message.text);
            QVERIFY2(outcome.messages ==
                         Messages{Message::plain(ReportMessages::outputInUse(output))},
                     qPrintable(texts.join(QLatin1Char('|'))));
        }
    }
    // At least one run must win, and the file left must be a complete report whose last record,
    // Guest 199, is at row 200.
    QVERIFY(written >= 1);
    QCOMPARE(readBack(output).sheets.value(0).text(200, 1), QString("Guest 199"));
}

void TestReport::exportAsAnOrdinaryUser_data()
{
    QTest::addColumn<QString>("templateCase");
    QTest::addColumn<QString>("outputCase");
    QTest::addColumn<int>("exitCode");
    // The template is only read: none of these may stop the report.
    QTest::newRow("read-only md.xls") << "read-only md.xls"
                                      << "writable" << 0;
    QTest::newRow("template in a read-only folder") << "read-only folder"
                                                    << "writable" << 0;
    QTest::newRow("template of another user") << "root's template"
                                              << "writable" << 0;
    // The output must be written: the operator is told which file and why.
    QTest::newRow("read-only output folder") << "read-only md.xls"
                                             << "read-only folder" << 1;
    QTest::newRow("read-only output file") << "read-only md.xls"
                                           << "read-only file" << 1;
}

void TestReport::exportAsAnOrdinaryUser()
{
    QFETCH(QString, templateCase);
    QFETCH(QString, outputCase);
    QFETCH(int, exitCode);
    // Skips the case where UnprivilegedRun reports that running as another user is not possible
    // here.
    if (const QString reason = UnprivilegedRun::unavailableReason(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    // The program runs as user id 65534; folders and files given to it are owned by that id or by
    // root (0).
    constexpr uid_t nobody = 65534;
    QTemporaryDir base;
    // Creates a folder under base with the given owner and mode. A failed check inside the lambda
    // only returns from the lambda.
    const auto folder = [&](const QString &name, uid_t owner, QFile::Permissions permissions) {
        const QString made = base.filePath(name);
        QDir().mkpath(made);
        QVERIFY(::chown(QFile::encodeName(made).constData(), owner, owner) == 0);
        QVERIFY(QFile::setPermissions(made, permissions));
    };
    // Owner read, write and enter; others read and enter, so root-owned folders can still be read
    // by the program.
    const QFile::Permissions open =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    // The same mode without owner write, so the owner can read and enter the folder but not create
    // files in it.
    const QFile::Permissions closed = open & ~QFile::Permissions(QFile::WriteOwner);
    // The program folder is the operator's own; the program in it runs from there.
    folder("program", nobody, open);
    const QString program = base.filePath("program/morvestalinque");
    // TEST_PROGRAM_DIR must name the folder holding the built program and the shipped md.xls.
    QVERIFY(QFile::copy(qEnvironmentVariable("TEST_PROGRAM_DIR") + "/morvestalinque", program));
    const QString shipped = qEnvironmentVariable("TEST_PROGRAM_DIR") + "/md.xls";
    const auto placeTemplate = [&](const QString &file, uid_t owner, QFile::Permissions mode) {
        QVERIFY(QFile::copy(shipped, file));
        QVERIFY(::chown(QFile::encodeName(file).constData(), owner, owner) == 0);
        QVERIFY(QFile::setPermissions(file, mode));
    };
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadOther;
    // Without "--template" the program uses the md.xls in its own folder.
    QStringList arguments{"export-winners"};
    if (templateCase == "read-only md.xls") {
        placeTemplate(base.filePath("program/md.xls"), nobody, readable);
    } else if (templateCase == "read-only folder") {
        folder("templates", nobody, open);
        placeTemplate(base.filePath("templates/md.xls"), nobody, readable | QFile::WriteOwner);
        QVERIFY(QFile::setPermissions(base.filePath("templates"), closed));
        arguments << "--template" << base.filePath("templates/md.xls");
    } else {
        folder("templates", 0, open);
        placeTemplate(base.filePath("templates/md.xls"), 0, readable | QFile::WriteOwner);
        arguments << "--template" << base.filePath("templates/md.xls");
    }
    // A root-owned output folder is not writable by 65534, which is the "read-only folder" case.
    folder("out", outputCase == "read-only folder" ? 0 : nobody, open);
    const QString output = base.filePath("out/winners.xls");
    // A file owned by 65534 but without owner write, holding known text to check it is left alone.
    if (outputCase == "read-only file") {
        QFile existing(output);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("last year's report");
        existing.close();
        QVERIFY(::chown(QFile::encodeName(output).constData(), nobody, nobody) == 0);
        QVERIFY(QFile::setPermissions(output, readable));
    }
    arguments << output;
    // Lets the unprivileged user read and run the copied program.
    QVERIFY(UnprivilegedRun::grantAccess(program, QFile::ExeOther | QFile::ReadOther));

    // HOME points at the program folder, so the run does not use the tester's home folder.
    std::unique_ptr<QProcess> run(UnprivilegedRun::run(
        "env", QStringList{"HOME=" + base.filePath("program"), program} + arguments));
    // Standard error carries the operator's message; it is compared exactly below and shown when a
    // check fails.
    const QString errors = QString::fromLocal8Bit(run->readAllStandardError()).trimmed();
    QVERIFY2(run->exitStatus() == QProcess::NormalExit, qPrintable(errors));
    QVERIFY2(run->exitCode() == exitCode, qPrintable(errors));
    if (outputCase == "writable") {
        QCOMPARE(errors, QString());
        const WorkbookSheet report = readBack(output).sheets.value(0);
        QCOMPARE(report.text(5, 2), QString("Total winners:"));
    } else if (outputCase == "read-only folder") {
        QCOMPARE(errors, ReportMessages::outputFolderReadOnly(output, base.filePath("out")));
    } else {
        QCOMPARE(errors, ReportMessages::outputFileReadOnly(output));
        QFile kept(output);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("last year's report"));
    }
}

// Rows give the footer text under the class columns and the merged ranges expected; each QRect is
// column, row, width, height.
void TestReport::mergingEqualCells_data()
{
    QTest::addColumn<QString>("footerText");
    QTest::addColumn<QList<QRect>>("merged");
    // Text-formatted column A (after column A of the template goes) holds A, A, B, B, B, C in
    // rows 5 to 10; F = 11. Column B holds the same values without the text format.
    QTest::newRow("footer differs")
        << "Total" << QList<QRect>{QRect(1, 5, 1, 2), QRect(1, 7, 1, 3)};
    // When the footer's first cell equals the last record's value "C", that run takes in the
    // footer row: rows 10 to 11.
    QTest::newRow("footer continues the run")
        << "C" << QList<QRect>{QRect(1, 5, 1, 2), QRect(1, 7, 1, 3), QRect(1, 10, 1, 2)};
}

// Only the text-formatted column is merged: its runs of equal values become one merged cell with
// the value left in the top cell, while the copy column keeps every value.
void TestReport::mergingEqualCells()
{
    QFETCH(QString, footerText);
    QFETCH(QList<QRect>, merged);
    WorkbookSheet layout = sheet("Sheet1", {{"", "Levels", "Copy"},
                                            {},
                                            {},
                                            {},
                                            {"<detail></detail>", "[class]", "[class]"},
                                            {"", footerText, footerText},
                                            {"", "x", "y"}});
    // Template column B, row 5: the "[class]" cell whose output column is 1.
    layout.textFormatted = {QPoint(2, 5)};
    const QString templatePath = writeTemplate("merge.xls", {layout});
    ReportRequest job = request(templatePath, path("merge-out.xls"));
    job.mergeCells = true;
    const ReportQuery query = rows({"class"}, {{"A"}, {"A"}, {"B"}, {"B"}, {"B"}, {"C"}});
    const ReportOutcome outcome = m_runner->run(job, query);
    QVERIFY(outcome.written);
    QCOMPARE(outcome.messages, Messages{});
    const WorkbookSheet report = readBack(path("merge-out.xls")).sheets.value(0);
    // A single "C" followed by a different footer is not merged, as the first data row expects.
    QCOMPARE(report.merged, merged);
    QCOMPARE(columnTexts(report, 1, 5, 10), QStringList({"A", "", "B", "", "", "C"}));
    // The column without the text format keeps one value per row and is never merged.
    QCOMPARE(columnTexts(report, 2, 5, 10), QStringList({"A", "A", "B", "B", "B", "C"}));
}

// Rows give the template kind and the one message that must explain why merging was refused.
void TestReport::mergingRefused_data()
{
    QTest::addColumn<bool>("twoRows");
    QTest::addColumn<QString>("message");
    QTest::newRow("two-row detail area") << true << ReportMessages::mergeRefusedManyRows();
    QTest::newRow("formula error in the template")
        << false << ReportMessages::mergeRefusedFormulas();
}

void TestReport::mergingRefused()
{
    QFETCH(bool, twoRows);
    QFETCH(QString, message);
    WorkbookSheet layout = sheet("Sheet1", {{"", "Levels", ""},
                                            {"<detail>", "[class]", ""},
                                            {twoRows ? "</detail>" : "", "", ""},
                                            {"", "End", ""}});
    // Only the detail cell is text-formatted, so merging would apply to output column 1.
    layout.textFormatted = {QPoint(2, 2)};
    // The one-row case gets a formula whose result is an error in the header.
    if (!twoRows)
        layout.formulas = {{QPoint(3, 1), "=1/0"}};
    const QString templatePath = writeTemplate("refuse.xls", {layout});
    ReportRequest job = request(templatePath, path("refuse-out.xls"));
    job.mergeCells = true;
    const ReportOutcome outcome = m_runner->run(job, rows({"class"}, {{"A"}, {"A"}, {"A"}}));
    // Refused merging still writes the report; the outcome carries the message alongside it.
    QVERIFY(outcome.written);
    QCOMPARE(outcome.messages, Messages{Message::plain(message)});
    const WorkbookSheet report = readBack(path("refuse-out.xls")).sheets.value(0);
    QVERIFY(report.merged.isEmpty());
    QCOMPARE(report.text(2, 1), QString("A"));
}

void TestReport::valuesNeverBecomeFormulas()
{
    const QString templatePath = writeTemplate("formula.xls", {twoRowDetail()});
    // Values shaped like formulas, a number with leading zeros and one with a trailing zero.
    const ReportQuery query = rows({"class", "name"}, {{"=1+1", "=SUM(A1:A3)"}, {"007", "1.50"}});
    QVERIFY(m_runner->run(request(templatePath, path("formula-out.xls")), query).written);
    const WorkbookSheet report = readBack(path("formula-out.xls")).sheets.value(0);
    QCOMPARE(columnTexts(report, 1, 5, 7), QStringList({"=1+1", "-", "007"}));
    QCOMPARE(columnTexts(report, 2, 5, 7), QStringList({"=SUM(A1:A3)", "", "1.50"}));
}

// Footer formulas whose ranges end on the detail row are stretched over all blocks. Four records
// fill rows 2 to 5, so COUNTA(B2:B2) counts 4 and COUNTA(B1:B2) counts the header too, giving 5.
void TestReport::footerFormulasCoverEveryBlock()
{
    WorkbookSheet layout = sheet("Sheet1", {{"", "Name"}, {"<detail>", "[name]"}, {}, {}});
    // QPoint is column then row: both formulas are in column B, in template rows 3 and 4.
    layout.formulas = {{QPoint(2, 3), "=COUNTA(B2:B2)"}, {QPoint(2, 4), "=COUNTA(B1:B2)"}};
    const QString templatePath = writeTemplate("total.xls", {layout});
    QVERIFY(m_runner->run(request(templatePath, path("total-out.xls")), winners(4)).written);
    const WorkbookSheet report = readBack(path("total-out.xls")).sheets.value(0);
    // The formulas move down with the footer to rows 6 and 7.
    QCOMPARE(columnTexts(report, 1, 2, 7),
             QStringList({"Guest 1", "Guest 2", "Guest 3", "Guest 4", "4", "5"}));
}

// A record whose picture file does not exist gets an empty cell and no picture; the records around
// it keep theirs.
void TestReport::missingPictureEmptiesTheCell()
{
    const QString templatePath = writeTemplate(
        "pictures.xls", {sheet("Sheet1", {{"<detail>", "[name]", "[filename]image"}})});
    // Mixes the relative program-folder form, a missing file and an absolute path.
    const ReportQuery query =
        rows({"name", "filename"},
             {{"A", ".\\a.jpg"}, {"Gone", ".\\missing.jpg"}, {"B", path("b.jpg")}});
    QVERIFY(m_runner->run(request(templatePath, path("pictures-out.xls")), query).written);
    const WorkbookSheet report = readBack(path("pictures-out.xls")).sheets.value(0);
    // The cell text "[filename]image" stays where a picture was placed and is emptied where none
    // was.
    QCOMPARE(columnTexts(report, 2, 1, 3), QStringList({"[filename]image", "", "[filename]image"}));
    QCOMPARE(report.pictures.size(), 2);
    QCOMPARE(report.pictures[0].anchor, QPoint(2, 1));
    QCOMPARE(report.pictures[1].anchor, QPoint(2, 3));
}

void TestReport::picturesAreScaledToTheirCells()
{
    WorkbookSheet layout = sheet("Sheet1", {{"<detail>", "[name]", "[filename]image"}});
    // A tall row, so the row height limits the picture.
    layout.rowHeights = {{1, 3200}};
    const QString templatePath = writeTemplate("scaled.xls", {layout});
    const ReportQuery query =
        rows({"name", "filename"}, {{"Large", path("large.jpg")}, {"Small", path("a.jpg")}});
    QVERIFY(m_runner->run(request(templatePath, path("scaled-out.xls")), query).written);
    const WorkbookSheet report = readBack(path("scaled-out.xls")).sheets.value(0);
    QCOMPARE(report.pictures.size(), 2);
    // Twice the cell's pixels (the picture stands 0.1 mm inside its cell on every side).
    const QRect cell = report.pictures[0].bounds.adjusted(-10, -10, 10, 10);
    // The pixel size the runner aims for with a cell of this size. It must be below 1024x768 for
    // the check to show that large.jpg was scaled down.
    const QSize fitted = CellPicture::pixelsFor(cell.width(), cell.height());
    QVERIFY2(fitted.width() < 1024 && fitted.height() < 768,
             qPrintable(QString::number(cell.width())));
    const QSize large = report.pictures[0].pixels;
    // Allows 2 pixels of rounding between the placed picture and the size worked out from its
    // cell.
    QVERIFY2(std::abs(large.width() - fitted.width()) <= 2 &&
                 std::abs(large.height() - fitted.height()) <= 2,
             qPrintable(QStringLiteral("%1x%2 for a cell of %3x%4 px")
                            .arg(large.width())
                            .arg(large.height())
                            .arg(fitted.width())
                            .arg(fitted.height())));
    // A picture smaller than its cell is never blown up.
    QCOMPARE(report.pictures[1].pixels, QSize(40, 30));
}

// The pictures go in a run at a time through the placer inside the office, or one by one from
// several threads: either way each lands on its own record's row, in record order, a missing file
// among them empties only its own cell, and records that share a photo each show it.
void TestReport::picturesStayWithTheirRecords_data()
{
    // true places pictures in batches through the placer inside the office; false places them one
    // office call at a time.
    QTest::addColumn<bool>("inOffice");
    QTest::newRow("placed inside the office") << true;
    QTest::newRow("one office call at a time") << false;
}

// Builds 150 records where some share a photo and some point at a missing file, then checks each
// picture's row, size and order.
void TestReport::picturesStayWithTheirRecords()
{
    QFETCH(bool, inOffice);
    WorkbookSheet layout = sheet("Sheet1", {{"<detail>", "[name]", "[filename]image"}});
    layout.rowHeights = {{1, 3200}};
    const QString templatePath = writeTemplate("order.xls", {layout});
    QList<QStringList> values;
    // Indexes into this list match indexes into report.pictures.
    QList<int> shown;  // records with a picture
    QList<int> source; // the record whose photo each record shows
    // More records than the placer takes in one call.
    for (int record = 0; record < 150; ++record) {
        // Records with record % 11 == 5 (5, 16, 27, ...) use record 1's photo instead of their
        // own.
        const int photo = record % 11 == 5 ? 1 : record;
        const QString file = path(QStringLiteral("order%1.jpg").arg(photo));
        // A record gets its own file unless record % 7 == 3; record 3, for example, names a file
        // that never exists. Sizes are 20 + record by 15 + record pixels.
        if (record % 7 != 3 && photo == record) {
            // Smaller than the cell, so kept at its size: the size tells the pictures apart.
            QImage picture(20 + record, 15 + record, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(record * 12 % 360, 200, 200));
            QVERIFY(picture.save(file));
        }
        // Shown unless the record names its own missing file. Record 38 hits both rules, 38 % 7 ==
        // 3 and 38 % 11 == 5, and still shows record 1's 21x16 photo.
        if (record % 7 != 3 || photo != record) {
            shown.append(record);
            source.append(photo);
        }
        values.append({QStringLiteral("Guest %1").arg(record), file});
    }
    // Changes the shared runner; it is set back to true before any check can end the case.
    m_runner->setPlacePicturesInOffice(inOffice);
    const bool written =
        m_runner
            ->run(request(templatePath, path("order-out.xls")), rows({"name", "filename"}, values))
            .written;
    // Restored before QVERIFY, so a failed run does not leave later cases placing pictures one
    // call at a time.
    m_runner->setPlacePicturesInOffice(true);
    QVERIFY(written);
    const WorkbookSheet report = readBack(path("order-out.xls")).sheets.value(0);
    QCOMPARE(report.pictures.size(), shown.size());
    for (qsizetype index = 0; index < shown.size(); ++index) {
        const int record = shown[index];
        // Output row is record + 1 because the detail starts on row 1.
        QCOMPARE(report.pictures[index].anchor, QPoint(2, record + 1));
        QCOMPARE(report.pictures[index].pixels, QSize(20 + source[index], 15 + source[index]));
        // Pictures must be stored top to bottom in record order, not in the order they were
        // placed.
        if (index > 0)
            QVERIFY(report.pictures[index].bounds.top() > report.pictures[index - 1].bounds.top());
    }
    // Every cell of a record with no picture must be empty; the rest keep the marker text.
    for (int record = 0; record < 150; ++record)
        QCOMPARE(report.text(record + 1, 2),
                 QString(shown.contains(record) ? "[filename]image" : ""));
}

// The program's placer loads into the office's own process (else every report falls back to
// one office call per step).
void TestReport::placerLoadsIntoTheOffice()
{
    // A false result here means the placer could not be loaded into the office process.
    QVERIFY(m_runner->picturePlacerLoads());
}

// A report keeps the copies it made and the cell size it made them for; the next report hands a
// stored copy to the office as it is: here one swapped for a small red picture, which only a
// report that reads the store can show.
void TestReport::storedCopiesAreMadeAndUsed()
{
    // The same tall picture cell as the scaling case, so the stored copy is smaller than the
    // original.
    WorkbookSheet layout = sheet("Sheet1", {{"<detail>", "[name]", "[filename]image"}});
    layout.rowHeights = {{1, 3200}};
    const QString templatePath = writeTemplate("stored.xls", {layout});
    // A copy of its own, so the store entry made here is keyed to this file name only.
    QVERIFY(QFile::copy(path("large.jpg"), path("stored.jpg")));
    const ReportPictureStore store = ReportPictureStore::in(m_folder.folder());
    // Starts the store's remembered sizes from a one-pixel entry; after the run the test expects
    // exactly one size, smaller than the original.
    QVERIFY(store.rememberSizes({QSize(1, 1)}));
    const ReportQuery query = rows({"name", "filename"}, {{"Stored", path("stored.jpg")}});

    QVERIFY(m_runner->run(request(templatePath, path("stored-out.xls")), query).written);
    const WorkbookSheet first = readBack(path("stored-out.xls")).sheets.value(0);
    QCOMPARE(first.pictures.size(), 1);
    const QList<QSize> sizes = store.rememberedSizes();
    QCOMPARE(sizes.size(), 1);
    QVERIFY2(sizes[0].width() < 1024 && sizes[0].height() < 768,
             qPrintable(QString::number(sizes[0].width())));
    // The store's copy of stored.jpg for that size; an empty path means no copy was kept.
    const QString copy = store.lookup(path("stored.jpg"), sizes[0]);
    QVERIFY(!copy.isEmpty());
    QCOMPARE(QImage(copy).size(), first.pictures[0].pixels);

    // Overwrites the stored copy with a 36x18 picture whose size no other source produces.
    QImage red(36, 18, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(copy, "JPEG"));
    // The second run shows 36x18 only if it placed the stored copy instead of scaling the original
    // again.
    QVERIFY(m_runner->run(request(templatePath, path("stored-out.xls")), query).written);
    const WorkbookSheet second = readBack(path("stored-out.xls")).sheets.value(0);
    QCOMPARE(second.pictures.size(), 1);
    QCOMPARE(second.pictures[0].pixels, QSize(36, 18));
}

// The copies made while the winners are drawn, before any report, are for the shipped
// template's picture cell: its size is a constant, which this keeps from drifting.
void TestReport::shippedTemplatePictureCell()
{
    // The store is seeded with a one-pixel size, so the check below shows that the run stored the
    // shipped constant.
    const ReportPictureStore store = ReportPictureStore::in(m_folder.folder());
    QVERIFY(store.rememberSizes({QSize(1, 1)}));
    const ReportQuery query =
        rows({"class", "name", "filename"}, {{"1st", "Large", path("large.jpg")}});
    ReportRequest shipped =
        request(qEnvironmentVariable("TEST_PROGRAM_DIR") + "/md.xls", path("shipped-out.xls"));
    shipped.outputSheet = QStringLiteral("Sheet1");
    const ReportOutcome outcome = m_runner->run(shipped, query);
    QVERIFY2(outcome.written, qPrintable(outcome.messages.value(0).text));
    // The run must leave exactly the shipped template's picture size in the store.
    QCOMPARE(store.rememberedSizes(), QList<QSize>{ReportPictureStore::shippedTemplatePixels});
    QCOMPARE(readBack(path("shipped-out.xls")).sheets.value(0).pictures.size(), 1);
}

// An .ods template gives an .ods output with the sheet protected, and makeSheetPassword returns a
// twelve-digit password that differs between two calls.
void TestReport::protectionAndFormatOfTheTemplate()
{
    const QString templatePath = writeTemplate("protect.ods", {twoRowDetail()});
    ReportRequest job = request(templatePath, path("protect-out.ods"));
    job.protectSheet = true;
    QVERIFY(m_runner->run(job, winners(2)).written);
    QFile file(path("protect-out.ods"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first two bytes of a zip file, which an .ods file is.
    QVERIFY(file.read(2) == "PK"); // the template's own format (a zip container)
    const WorkbookSheet report = readBack(path("protect-out.ods")).sheets.value(0);
    QVERIFY(report.isProtected);
    QCOMPARE(report.text(7, 2), QString("Guest 2"));
    // Two calls must give different values; a match would make the passwords predictable.
    const QString first = ReportEngine::makeSheetPassword();
    QVERIFY(QRegularExpression("^[0-9]{12}$").match(first).hasMatch());
    QVERIFY(first != ReportEngine::makeSheetPassword());
}

// With replaceFile set the output holds only the report sheet: the old file's sheets and the
// template's Sheet2 and Sheet3 are all gone.
void TestReport::newAndReplacedFiles()
{
    const QString templatePath = writeTemplate(
        "multi.xls", {twoRowDetail(), sheet("Sheet2", {{"two"}}), sheet("Sheet3", {{"three"}})});
    const QString output = path("replaced-out.xls");
    QVERIFY(m_runner
                ->writeWorkbook(
                    output, Workbook{{sheet("Old", {{"old"}}), sheet("Report", {{"old report"}})}})
                .ok());
    // Round 0 replaces a file written by another program, round 1 the report written in round 0.
    for (int round = 0; round < 2; ++round) { // replaces an existing file, then its own result
        QVERIFY(m_runner->run(request(templatePath, output), winners(1)).written);
        const Workbook book = readBack(output);
        QCOMPARE(book.sheets.size(), 1);
        QCOMPARE(book.sheets[0].name, QString("Report"));
        QCOMPARE(book.sheets[0].text(5, 2), QString("Guest 1"));
    }
}

// With replaceFile cleared the existing sheets stay as they were and the report is added as a new
// sheet after them.
void TestReport::appendedSheet()
{
    const QString templatePath = writeTemplate("append.xls", {twoRowDetail()});
    const QString output = path("append-out.xls");
    QVERIFY(m_runner
                ->writeWorkbook(output, Workbook{{sheet("First", {{"keep", "me"}}),
                                                  sheet("Second", {{"and me"}})}})
                .ok());
    ReportRequest job = request(templatePath, output);
    // Keeps the existing file and adds to it.
    job.replaceFile = false;
    QVERIFY(m_runner->run(job, winners(2)).written);
    const Workbook book = readBack(output);
    // Two kept sheets plus the new "Report".
    QCOMPARE(book.sheets.size(), 3);
    QCOMPARE(book.sheets[0].cells, QList<QStringList>({{"keep", "me"}}));
    QCOMPARE(book.sheets[1].cells, QList<QStringList>({{"and me"}}));
    QCOMPARE(book.sheets[2].name, QString("Report"));
    // An empty footer text is one empty value.
    QCOMPARE(columnTexts(book.sheets[2], 2, 5, 9), QStringList({"Guest 1", "", "Guest 2", "", ""}));
    QCOMPARE(book.sheets[2].text(9, 1), QString("Total:"));
}

// Rows give how many rows the existing "Report" sheet already uses.
void TestReport::appendedBelowUsedRows_data()
{
    QTest::addColumn<int>("usedRows");
    QTest::newRow("10 used rows") << 10;
    QTest::newRow("empty sheet") << 0;
}

// When the output sheet already exists the report goes below its used rows. With 10 used rows the
// template starts at row 11, its detail row 5 lands on row 15, and the heights move with it.
void TestReport::appendedBelowUsedRows()
{
    QFETCH(int, usedRows);
    const QString templatePath = writeTemplate("below.xls", {twoRowDetail()});
    const QString output = path("below-out.xls");
    QList<QStringList> existing;
    for (int row = 1; row <= usedRows; ++row)
        existing.append({QStringLiteral("old %1").arg(row)});
    WorkbookSheet target = sheet("Report", existing);
    // An empty sheet starts the report at row 1.
    if (usedRows == 0)
        target.cells = {};
    QVERIFY(m_runner->writeWorkbook(output, Workbook{{sheet("Other", {{"x"}}), target}}).ok());
    ReportRequest job = request(templatePath, output);
    job.replaceFile = false;
    QVERIFY(m_runner->run(job, winners(2)).written);
    const Workbook book = readBack(output);
    QCOMPARE(book.sheets.size(), 2);
    // A sheet of this name must not be left in the file after the run.
    QVERIFY(!book.sheet("NewSheetPelmorax"));
    const WorkbookSheet &report = *book.sheet("Report");
    // Row where template row 1 lands: one past the last used row.
    const int first = usedRows + 1;
    if (usedRows > 0)
        QCOMPARE(report.text(usedRows, 1), QStringLiteral("old %1").arg(usedRows));
    QCOMPARE(report.text(first, 1), QString("Report"));
    QCOMPARE(report.text(first + 4, 1), QString("Level 1"));
    QCOMPARE(report.text(first + 6, 2), QString("Guest 2"));
    QVERIFY(nearHeight(report.rowHeights.value(first + 4), 1200));
    QVERIFY(nearHeight(report.rowHeights.value(first + 5), 400));
}

void TestReport::appendedReportKeepsItsPictures()
{
    const QString templatePath = writeTemplate(
        "append-pictures.xls", {sheet("Sheet1", {{"<detail>", "[name]", "[filename]image"}})});
    const QString output = path("append-pictures-out.xls");
    // Three used rows, so the one-row detail starts on row 4.
    QVERIFY(
        m_runner->writeWorkbook(output, Workbook{{sheet("Report", {{"a"}, {"b"}, {"c"}})}}).ok());
    ReportRequest job = request(templatePath, output);
    job.replaceFile = false;
    const ReportQuery query = rows({"name", "filename"}, {{"A", ".\\a.jpg"}, {"B", path("b.jpg")}});
    QVERIFY(m_runner->run(job, query).written);
    const Workbook book = readBack(output);
    QCOMPARE(book.sheets.size(), 1);
    const WorkbookSheet &report = book.sheets[0];
    // Row 3 keeps "c"; the two records follow on rows 4 and 5.
    QCOMPARE(columnTexts(report, 1, 3, 5), QStringList({"c", "A", "B"}));
    QCOMPARE(report.pictures.size(), 2);
    QCOMPARE(report.pictures[0].anchor, QPoint(2, 4));
    QCOMPARE(report.pictures[1].anchor, QPoint(2, 5));
}

void TestReport::leftoverScratchSheetIsRemoved()
{
    const QString templatePath = writeTemplate("leftover.xls", {twoRowDetail()});
    const QString output = path("leftover-out.xls");
    // A sheet of that name already in the file must be gone after the run, while the other sheets
    // stay.
    QVERIFY(m_runner
                ->writeWorkbook(output, Workbook{{sheet("Keep", {{"k"}}),
                                                  sheet("NewSheetPelmorax", {{"stale"}})}})
                .ok());
    ReportRequest job = request(templatePath, output);
    job.replaceFile = false;
    QVERIFY(m_runner->run(job, winners(1)).written);
    const Workbook book = readBack(output);
    QStringList names;
    for (const WorkbookSheet &sheet : book.sheets)
        names.append(sheet.name);
    QCOMPARE(names, QStringList({"Keep", "Report"}));
}

// A runner whose office launcher does not exist reports that no office is installed and writes
// nothing.
void TestReport::noOfficeInstalled()
{
    const QString templatePath = writeTemplate("nooffice.xls", {twoRowDetail()});
    ReportRunner runner(m_folder.folder());
    // Points the launcher at a path inside the test folder that is never created.
    runner.setOfficeLauncher(path("no-such-office"));
    const ReportOutcome outcome =
        runner.run(request(templatePath, path("nooffice-out.xls")), winners(1));
    QVERIFY(!outcome.written);
    QCOMPARE(outcome.messages, Messages{Message::plain(ReportMessages::noOffice())});
    QVERIFY(!QFileInfo::exists(path("nooffice-out.xls")));
}

// Drives the photo winners export through a scripted prompter: no template, no save location
// chosen, an empty report, a filled one, and an output held open elsewhere.
void TestReport::photoWinnersExport()
{
    TempProgramFolder program;
    AppContext context(program.folder());
    STORE_OK(context.openDatabase());
    ScriptedPrompter prompter;
    PhotoWinnersExport exporter(context, prompter);
    // The program folder holds no md.xls yet, so the export stops with a message and asks nothing.
    exporter.run(nullptr); // no template beside the program
    QCOMPARE(prompter.shownTexts(), QStringList({"No export template md.xls was found. Please "
                                                 "confirm the integrity of the system."}));
    QVERIFY(prompter.questions.isEmpty());

    // The shipped template, built into the program folder.
    QVERIFY(QFile::copy(qEnvironmentVariable("TEST_PROGRAM_DIR") + "/md.xls",
                        program.filePath("md.xls")));
    // Clears what the prompter recorded and any answers left.
    prompter.clear();
    exporter.run(nullptr);
    // No file answer is queued, so the save question is left unanswered and the export says so.
    QCOMPARE(prompter.questions, QStringList({"Save file"}));
    QVERIFY(prompter.proposedSaveNames.value(0).endsWith("/winners.xls"));
    QCOMPARE(prompter.shownTexts(), QStringList({"Cannot select Save Location!"}));

    // No winner yet: no marker in the report, and the shipped footer counts nobody.
    const QString output = program.filePath("winners.xls");
    // Queues the path as the answer to the save question.
    prompter.clear();
    prompter.fileAnswers.enqueue(output);
    exporter.run(nullptr);
    QCOMPARE(prompter.shownTexts(), QStringList{});
    {
        const Workbook empty = readBack(output);
        QCOMPARE(empty.sheets.size(), 1);
        const WorkbookSheet &report = empty.sheets[0];
        // Row 4 is the shipped template's detail row; with no winners all three cells are empty.
        QCOMPARE(report.text(4, 1) + "|" + report.text(4, 2) + "|" + report.text(4, 3), "||");
        QCOMPARE(report.text(5, 2), QString("Total winners:"));
        QCOMPARE(report.text(5, 3), QString("0"));
        QVERIFY(report.pictures.isEmpty());
    }

    // Absolute picture paths, so the shipped template's picture column finds both files.
    QVERIFY(context.store().photos().insertPhoto("Ann", path("a.jpg"), "A"));
    QVERIFY(context.store().photos().insertPhoto("Bob", path("b.jpg"), "B"));
    QVERIFY(context.store().winners().setPhotoLevelByFilename("2nd", path("a.jpg")));
    QVERIFY(context.store().winners().setPhotoLevelByFilename("1st", path("b.jpg")));
    prompter.clear();
    prompter.fileAnswers.enqueue(output);
    // Seen from inside the run's event loop: the hourglass is up while the office works.
    std::optional<Qt::CursorShape> cursorDuringRun;
    // A zero timer fires inside the event loop that the export runs while the office works, and
    // records the cursor shown at that moment.
    QTimer::singleShot(0, [&] {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        cursorDuringRun = cursor ? cursor->shape() : Qt::ArrowCursor;
    });
    exporter.run(nullptr);
    // The wait cursor must be shown during the run and taken off again afterwards.
    QCOMPARE(cursorDuringRun, std::optional<Qt::CursorShape>(Qt::WaitCursor));
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(prompter.shownTexts(), QStringList{});
    // After writing, the export asks the prompter to open the output.
    QCOMPARE(prompter.openedUrls, QList<QUrl>({QUrl::fromLocalFile(output)}));
    const Workbook book = readBack(output);
    QCOMPARE(book.sheets.size(), 1);
    const WorkbookSheet &report = book.sheets[0];
    QCOMPARE(report.name, QString("Sheet1"));
    QCOMPARE(report.text(4, 1) + "|" + report.text(4, 2), QString("1st|Bob"));
    QCOMPARE(report.text(5, 1) + "|" + report.text(5, 2), QString("2nd|Ann"));
    QCOMPARE(report.text(6, 3), QString("2")); // the total counts both winners
    QCOMPARE(report.pictures.size(), 2);

    // Held open elsewhere: refused, and the file as it stands is opened all the same.
    QFile held(output);
    // Opening the file also lets the test read its content before the refused run.
    QVERIFY(held.open(QIODevice::ReadOnly));
    // An exclusive lock held by this process for the rest of the case.
    QCOMPARE(flock(held.handle(), LOCK_EX | LOCK_NB), 0);
    const QByteArray before = held.readAll();
    prompter.clear();
    prompter.fileAnswers.enqueue(output);
    exporter.run(nullptr);
    // The export reports the file in use, yet still asks to open the file as it is.
    QCOMPARE(prompter.shownTexts(), QStringList({ReportMessages::outputInUse(output)}));
    QCOMPARE(prompter.openedUrls, QList<QUrl>({QUrl::fromLocalFile(output)}));
    QVERIFY(!QGuiApplication::overrideCursor());
    held.close();
    QVERIFY(held.open(QIODevice::ReadOnly));
    // Reopened after closing, the file must hold the same bytes as before the refused run.
    QCOMPARE(held.readAll(), before);
}

// Builds a QApplication-based main, which the override cursor checks in photoWinnersExport need.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
