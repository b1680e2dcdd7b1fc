#include "office/FileInUse.h"
#include "reports/MergePlan.h"
#include "reports/ReportTemplate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/file.h>

using Grid = ReportTemplate::Grid;
Q_DECLARE_METATYPE(std::optional<FieldMarker>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(QList<MergePlan::Run>)

namespace {
Grid grid(const QList<QStringList> &rows)
{
    Grid result;
    for (const QStringList &row : rows) {
        QList<std::optional<QString>> cells;
        for (const QString &text : row)
            cells.append(text);
        result.append(cells);
    }
    return result;
}

// The sheet of the worked example: column A carries the detail markers.
Grid workedExample()
{
    return grid({{"", "Winners", "", "[p-1]"},
                 {"", "Level", "Name", "Photo"},
                 {"<detail,2>", "[class]", "[name]", "[filename]image"},
                 {"</detail>", "", "", ""},
                 {"", "Total:", "[p-1]", ""}});
}
} // namespace

class TestReportMarkup : public QObject {
    Q_OBJECT

private slots:
    void fieldMarkers_data();
    void fieldMarkers();
    void parameters_data();
    void parameters();
    void pageBreakCounts_data();
    void pageBreakCounts();
    void paramListsSplitOnlyAtCommas();
    void workedExampleScan();
    void detailAreas_data();
    void detailAreas();
    void fieldCheckNamesTheFirstMissingEntry();
    void tooManyFieldsAreRefused();
    void unreadableCellsForbidMerging();
    void relativePaths();
    void mergeRuns_data();
    void mergeRuns();
    void fileInUse();
};

void TestReportMarkup::fieldMarkers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<FieldMarker>>("marker");
    using M = std::optional<FieldMarker>;
    QTest::newRow("value") << "[name]" << M(FieldMarker{"name", false});
    QTest::newRow("picture") << "[filename]image" << M(FieldMarker{"filename", true});
    QTest::newRow("field named image") << "[image]" << M(FieldMarker{"image", true});
    QTest::newRow("blanks kept") << "[ a ]" << M(FieldMarker{" a ", false});
    QTest::newRow("text after ] ignored") << "[class] level" << M(FieldMarker{"class", false});
    QTest::newRow("empty brackets") << "[]" << M();
    QTest::newRow("no closing bracket") << "[a" << M();
    QTest::newRow("parameter") << "[p-1]" << M();
    QTest::newRow("leading blank as stored") << " [name]" << M();
    QTest::newRow("not first") << "x[name]" << M();
    QTest::newRow("upper-case IMAGE is a value") << "[f]IMAGE" << M(FieldMarker{"f", false});
}

void TestReportMarkup::fieldMarkers()
{
    QFETCH(QString, text);
    QFETCH(std::optional<FieldMarker>, marker);
    QCOMPARE(ReportTemplate::fieldMarker(text), marker);
}

void TestReportMarkup::parameters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("list");
    QTest::addColumn<std::optional<QString>>("value");
    using V = std::optional<QString>;
    QTest::newRow("second of three") << "[p-2]"
                                     << "A,B,C" << V("B");
    QTest::newRow("beyond the list") << "[p-2]"
                                     << "A" << V();
    QTest::newRow("not a number") << "[p-x]"
                                  << "A,B" << V();
    QTest::newRow("text around it") << "Date: [p-1]"
                                    << "2024-12-31" << V("2024-12-31");
    QTest::newRow("another dash before") << "a-b [p-1]"
                                         << "X" << V();
    QTest::newRow("blanks around") << "  [p-1]  "
                                   << "X" << V("X");
    QTest::newRow("zero") << "[p-0]"
                          << "X" << V();
    QTest::newRow("does not end in ]") << "[p-1] x"
                                       << "X" << V();
    QTest::newRow("empty list item") << "[p-1]"
                                     << "" << V("");
}

void TestReportMarkup::parameters()
{
    QFETCH(QString, text);
    QFETCH(QString, list);
    QFETCH(std::optional<QString>, value);
    QCOMPARE(ReportTemplate::parameterValue(text, ReportTemplate::splitParamList(list)), value);
}

void TestReportMarkup::pageBreakCounts_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("count");
    QTest::newRow("twenty") << "<detail,20>" << 20;
    QTest::newRow("bare") << "<detail>" << 0;
    QTest::newRow("unclosed") << "<detail" << 0;
    QTest::newRow("letters") << "<detail,x>" << 0;
    QTest::newRow("blanks around the cell") << "  <detail,3>  " << 3;
}

void TestReportMarkup::pageBreakCounts()
{
    QFETCH(QString, cell);
    QFETCH(int, count);
    QCOMPARE(ReportTemplate::pageBreakCount(cell), count);
}

void TestReportMarkup::paramListsSplitOnlyAtCommas()
{
    QCOMPARE(ReportTemplate::splitParamList(" a , b,c "), QStringList({"a ", " b", "c"}));
    QCOMPARE(ReportTemplate::splitParamList(""), QStringList({""}));
    QCOMPARE(ReportTemplate::splitParamList("x,"), QStringList({"x", ""}));
}

void TestReportMarkup::workedExampleScan()
{
    const ReportTemplate markup = ReportTemplate::scan(workedExample());
    QCOMPARE(markup.problem(), ReportTemplate::Problem::None);
    QCOMPARE(markup.start(), 3);
    QCOMPARE(markup.end(), 4);
    QCOMPARE(markup.detailRows(), 2);
    QCOMPARE(markup.pageBreakEvery(), 2);
    QCOMPARE(markup.fields(), QStringList({"class", "name", "filename{pic}"}));
    QVERIFY(!markup.readFailure());
}

void TestReportMarkup::detailAreas_data()
{
    QTest::addColumn<QStringList>("columnA");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("refused");
    QTest::newRow("two rows") << QStringList{"", "<detail>", "</detail>"} << 2 << 3 << false;
    QTest::newRow("same row") << QStringList{"<detail></detail>", ""} << 1 << 1 << false;
    QTest::newRow("no closing marker") << QStringList{"", "", "<detail,5>"} << 3 << 3 << false;
    QTest::newRow("topmost counts")
        << QStringList{"<detail", "</detail>", "<detail", "</detail>"} << 1 << 2 << false;
    QTest::newRow("nothing") << QStringList{"detail", ""} << 0 << 0 << true;
    QTest::newRow("closing alone") << QStringList{"", "</detail>"} << 0 << 2 << true;
    QTest::newRow("closing above opening") << QStringList{"</detail>", "<detail"} << 2 << 1 << true;
    QTest::newRow("case matters") << QStringList{"<DETAIL>"} << 0 << 0 << true;
}

void TestReportMarkup::detailAreas()
{
    QFETCH(QStringList, columnA);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, refused);
    QList<QStringList> rows;
    for (const QString &text : columnA)
        rows.append({text, "x"});
    const ReportTemplate markup = ReportTemplate::scan(grid(rows));
    QCOMPARE(markup.problem() == ReportTemplate::Problem::NoDetail, refused);
    QCOMPARE(markup.start(), start);
    QCOMPARE(markup.end(), end);
}

void TestReportMarkup::fieldCheckNamesTheFirstMissingEntry()
{
    const ReportTemplate markup = ReportTemplate::scan(
        grid({{"[Name]", "[level]"}, {"<detail>", "[name]"}, {"", "[photo]image"}}));
    // Column A's marker comes first in row-major order and is checked too; names are exact.
    QCOMPARE(markup.fields(), QStringList({"Name", "level", "name", "photo{pic}"}));
    QCOMPARE(markup.missingField({"name", "level", "photo", "Name"}), std::nullopt);
    QCOMPARE(markup.missingField({"name", "level", "photo"}), QString("Name"));
    QCOMPARE(markup.missingField({"Name", "level", "name"}), QString("photo{pic}"));
    // A leading blank is trimmed for the scan.
    QCOMPARE(ReportTemplate::scan(grid({{"<detail>", " [name]"}})).fields(), QStringList({"name"}));
}

void TestReportMarkup::tooManyFieldsAreRefused()
{
    QList<QStringList> rows{{"<detail>"}};
    for (int row = 0; row < ReportTemplate::maxFields; ++row)
        rows.append(QStringList{"", "[name]"});
    QCOMPARE(ReportTemplate::scan(grid(rows)).problem(), ReportTemplate::Problem::None);
    rows.append(QStringList{"", "[name]"});
    QCOMPARE(ReportTemplate::scan(grid(rows)).problem(), ReportTemplate::Problem::TooManyFields);
}

void TestReportMarkup::unreadableCellsForbidMerging()
{
    Grid cells = workedExample();
    QVERIFY(!ReportTemplate::scan(cells).readFailure());
    cells[4][3] = std::nullopt;
    QVERIFY(ReportTemplate::scan(cells).readFailure());
}

void TestReportMarkup::relativePaths()
{
    QCOMPARE(ReportTemplate::resolvePath(".\\photos\\1.jpg", "/opt/p/"),
             QString("/opt/p/photos/1.jpg"));
    QCOMPARE(ReportTemplate::resolvePath("./a.jpg", "/opt/p"), QString("/opt/p/a.jpg"));
    QCOMPARE(ReportTemplate::resolvePath("/abs/a.jpg", "/opt/p/"), QString("/abs/a.jpg"));
    QCOMPARE(ReportTemplate::resolvePath("..\\a.jpg", "/opt/p/"), QString("..\\a.jpg"));
}

void TestReportMarkup::mergeRuns_data()
{
    QTest::addColumn<QStringList>("texts"); // rows 5 to F + 1
    QTest::addColumn<int>("footer");
    QTest::addColumn<QList<MergePlan::Run>>("runs");
    using Runs = QList<MergePlan::Run>;
    QTest::newRow("footer differs")
        << QStringList{"A", "A", "B", "B", "B", "C", "Total", ""} << 11 << Runs{{5, 6}, {7, 9}};
    QTest::newRow("footer continues the run") << QStringList{"A", "A", "B", "B", "B", "C", "C", "x"}
                                              << 11 << Runs{{5, 6}, {7, 9}, {10, 11}};
    QTest::newRow("run ends at F + 1 at the latest")
        << QStringList{"A", "A", "A", "A"} << 6 << Runs{{5, 7}};
    QTest::newRow("a run may start at F") << QStringList{"A", "B", "", ""} << 7 << Runs{{7, 8}};
    QTest::newRow("all different") << QStringList{"A", "B", "C", "D"} << 7 << Runs{};
}

void TestReportMarkup::mergeRuns()
{
    QFETCH(QStringList, texts);
    QFETCH(int, footer);
    QFETCH(QList<MergePlan::Run>, runs);
    QCOMPARE(MergePlan::runs(texts, 5, footer), runs);
}

void TestReportMarkup::fileInUse()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("out.xls");
    QVERIFY(!FileInUse::check(path)); // missing
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.flush();
    QVERIFY(!FileInUse::check(path)); // open without a lock
    QCOMPARE(flock(file.handle(), LOCK_EX | LOCK_NB), 0);
    QVERIFY(FileInUse::check(path));
    flock(file.handle(), LOCK_UN);
    QVERIFY(!FileInUse::check(path));
    QFile lock(FileInUse::officeLockFile(path));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.close();
    QVERIFY(FileInUse::check(path));
}

QTEST_GUILESS_MAIN(TestReportMarkup)
#include "tst_reportmarkup.moc"
