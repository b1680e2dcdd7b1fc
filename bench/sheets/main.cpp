// A staff list of 100,000 rows and 5 columns (an id formatted with leading zeros, a name, a
// department, a phone number, a date; 8 % of the ids repeated) in an .xlsx the bench makes,
// read through the office as the texts the cells show: the time from a stopped office to the
// rows in hand (office start included) and the office's peak memory. The baseline, in the same
// run, is the office's own conversion of the same file, `soffice --headless --convert-to csv`,
// timed until the CSV exists (with a profile it has used once already).
//
// usage: bench_sheets [ROWS]
#include "office/OfficeProcess.h"
#include "office/SheetReader.h"
#include "office/Uno.h"
#include "support/ProcessUse.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <unistd.h>

using namespace com::sun::star;

namespace {
constexpr int defaultRows = 100'000;
// The import's goals: its preview within 2 s of choosing the file, the whole import within 10 s
// (office start included both times).
constexpr double goalPreviewSeconds = 2.0;
constexpr double goalImportSeconds = 10.0;
constexpr double goalPeakMb = 400.0;

sal_Int32 formatKey(const uno::Reference<lang::XComponent> &document, const QString &format)
{
    const uno::Reference<util::XNumberFormats> formats =
        uno::Reference<util::XNumberFormatsSupplier>(document, uno::UNO_QUERY_THROW)
            ->getNumberFormats();
    const lang::Locale locale;
    const sal_Int32 key = formats->queryKey(Uno::str(format), locale, false);
    return key >= 0 ? key : formats->addNew(Uno::str(format), locale);
}

// The list, written in one call per column block.
bool writeStaffList(OfficeProcess &office, const QString &path, int rows)
{
    try {
        const uno::Reference<lang::XComponent> document =
            uno::Reference<frame::XComponentLoader>(office.desktop(), uno::UNO_QUERY_THROW)
                ->loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                       Uno::props({{"Hidden", uno::Any(true)}}));
        const uno::Reference<sheet::XSpreadsheet> sheet(
            uno::Reference<container::XIndexAccess>(
                uno::Reference<sheet::XSpreadsheetDocument>(document, uno::UNO_QUERY_THROW)
                    ->getSheets(),
                uno::UNO_QUERY_THROW)
                ->getByIndex(0),
            uno::UNO_QUERY_THROW);
        uno::Sequence<uno::Sequence<uno::Any>> data(rows + 1);
        auto *out = data.getArray();
        const auto text = [](const QString &value) { return uno::Any(Uno::str(value)); };
        const auto cells = [](std::initializer_list<uno::Any> values) {
            return uno::Sequence<uno::Any>(values.begin(), static_cast<sal_Int32>(values.size()));
        };
        out[0] = cells({text("工号"), text("姓名"), text("部门"), text("手机"), text("入职")});
        for (int row = 1; row <= rows; ++row) {
            // Every twelfth id repeats the one before (8 %).
            const int id = row % 12 == 0 ? row - 1 : row;
            out[row] = cells({uno::Any(double(id)), text(QStringLiteral("员工%1").arg(row)),
                              text(QStringLiteral("部门%1").arg(row % 40)),
                              uno::Any(13800000000.0 + row), uno::Any(double(40000 + row % 5000))});
        }
        uno::Reference<sheet::XCellRangeData>(sheet->getCellRangeByPosition(0, 0, 4, rows),
                                              uno::UNO_QUERY_THROW)
            ->setDataArray(data);
        uno::Reference<beans::XPropertySet>(sheet->getCellRangeByPosition(0, 1, 0, rows),
                                            uno::UNO_QUERY_THROW)
            ->setPropertyValue("NumberFormat", uno::Any(formatKey(document, "000000")));
        uno::Reference<beans::XPropertySet>(sheet->getCellRangeByPosition(4, 1, 4, rows),
                                            uno::UNO_QUERY_THROW)
            ->setPropertyValue("NumberFormat", uno::Any(formatKey(document, "YYYY-MM-DD")));
        uno::Reference<frame::XStorable>(document, uno::UNO_QUERY_THROW)
            ->storeToURL(
                Uno::fileUrl(path),
                Uno::props({{"FilterName", uno::Any(rtl::OUString("Calc MS Excel 2007 XML"))},
                            {"Overwrite", uno::Any(true)}}));
        uno::Reference<util::XCloseable>(document, uno::UNO_QUERY_THROW)->close(true);
        return true;
    } catch (const uno::Exception &error) {
        QTextStream(stderr) << Uno::errorText(error) << "\n";
        return false;
    }
}

struct Figures {
    double seconds = 0;
    double startSeconds = 0; // office start
    double openSeconds = 0;  // office start and open
    double peakMb = 0;
    qsizetype rows = 0;
    QStringList sample; // the second row
};

Figures readThroughTheReader(const QString &path)
{
    PeakWatch watch(ProcessUse::ownOfficeMark());
    QElapsedTimer timer;
    timer.start();
    OfficeProcess office;
    SheetReader reader(office);
    Figures figures;
    office.start(); // as open() would, to tell the start from the load
    figures.startSeconds = timer.elapsed() / 1000.0;
    if (!reader.open(path)) {
        figures.openSeconds = timer.elapsed() / 1000.0;
        const SheetReader::Rows rows = reader.read(reader.sheets().names.value(0));
        figures.seconds = timer.elapsed() / 1000.0;
        figures.rows = rows.cells.size();
        figures.sample = rows.cells.value(1);
    }
    figures.peakMb = watch.peakMb();
    reader.close();
    office.stop();
    return figures;
}

Figures convertWithTheOffice(const QString &path, const QString &profile, const QString &outDir)
{
    PeakWatch watch(profile.toUtf8());
    QElapsedTimer timer;
    timer.start();
    QProcess soffice;
    soffice.start(OfficeProcess::defaultLauncher(),
                  {"-env:UserInstallation=" + Uno::str(Uno::fileUrl(profile)), "--headless",
                   "--norestore", "--convert-to", "csv", "--outdir", outDir, path});
    Figures figures;
    if (!soffice.waitForFinished(600'000))
        return figures;
    const QString csv = QDir(outDir).filePath(QFileInfo(path).completeBaseName() + ".csv");
    figures.seconds = timer.elapsed() / 1000.0;
    figures.peakMb = watch.peakMb();
    QFile file(csv);
    if (file.open(QIODevice::ReadOnly))
        figures.rows = file.readAll().count('\n');
    return figures;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : defaultRows;
    QTemporaryDir folder;
    const QString list = folder.filePath("staff.xlsx");
    {
        OfficeProcess office;
        if (!office.start() || !writeStaffList(office, list, rows)) {
            out << "cannot write the list through the office\n";
            return 1;
        }
    }
    out << QStringLiteral("%1 rows x 5 columns, %2 MB .xlsx\n")
               .arg(rows)
               .arg(QFileInfo(list).size() / (1024.0 * 1024.0), 0, 'f', 1);
    out.flush();

    // The baseline's profile, made by a first conversion (not timed), as ours is kept.
    const QString profile = folder.filePath("baseline-profile");
    QDir(folder.path()).mkdir("warm");
    QDir(folder.path()).mkdir("csv");
    convertWithTheOffice(list, profile, folder.filePath("warm"));
    const Figures baseline = convertWithTheOffice(list, profile, folder.filePath("csv"));
    out << QStringLiteral("baseline, soffice --convert-to csv: %1 s, office peak %2 MB, %3 lines\n")
               .arg(baseline.seconds, 0, 'f', 2)
               .arg(baseline.peakMb, 0, 'f', 0)
               .arg(baseline.rows);
    out.flush();

    const Figures ours = readThroughTheReader(list);
    out << QStringLiteral(
               "SheetReader (office start, open, read): %1 s (start %6 s, start and open %5 s), "
               "office peak %2 MB, %3 rows, this program's peak %4 MB\n")
               .arg(ours.seconds, 0, 'f', 2)
               .arg(ours.peakMb, 0, 'f', 0)
               .arg(ours.rows)
               .arg(ProcessUse::ownPeakKb() / 1024.0, 0, 'f', 0)
               .arg(ours.openSeconds, 0, 'f', 2)
               .arg(ours.startSeconds, 0, 'f', 2);
    out << "  second row: " << ours.sample.join(QStringLiteral(" | ")) << "\n";
    out << QStringLiteral("  against the baseline: time x%1, office peak x%2\n")
               .arg(ours.seconds / std::max(baseline.seconds, 0.001), 0, 'f', 2)
               .arg(ours.peakMb / std::max(baseline.peakMb, 1.0), 0, 'f', 2);
    const bool complete = ours.rows == rows + 1;
    const auto verdict = [complete](bool met) { return complete && met ? "met" : "NOT met"; };
    out << QStringLiteral("  goals: every row %1, preview <= %2 s %3, import <= %4 s %5, office "
                          "peak <= %6 MB %7\n")
               .arg(verdict(true))
               .arg(goalPreviewSeconds)
               .arg(verdict(ours.seconds <= goalPreviewSeconds))
               .arg(goalImportSeconds)
               .arg(verdict(ours.seconds <= goalImportSeconds))
               .arg(goalPeakMb)
               .arg(verdict(ours.peakMb <= goalPeakMb));
    return complete ? 0 : 1;
}
