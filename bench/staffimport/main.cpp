// A staff list of 100,000 rows and 5 columns (id, name, department, phone, start date; 8 % of
// the ids repeated) imported whole into an empty program: read, columns found, checked against
// the candidates there, written with its journal row. Once from a GB18030 CSV, once from an
// .xlsx (read straight from the file; the preview shows once the rows are in hand). The baselines,
// in the same run, are the line import of the same file (for the .xlsx: after the office's own
// `soffice --headless --convert-to csv`, timed together), and the .xlsx's rows read through the
// office (office start included), as every workbook was read before.
//
// usage: bench_staffimport [ROWS] [--no-xlsx]
#include "base/ShownText.h"
#include "content/ColumnMapping.h"
#include "content/ImportPlan.h"
#include "content/SheetImport.h"
#include "content/StaffListFile.h"
#include "content/TextEntries.h"
#include "office/OfficeProcess.h"
#include "office/SheetReader.h"
#include "office/Uno.h"
#include "store/DrawStore.h"
#include "support/ProcessUse.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextStream>
#include <ctime>

namespace {
constexpr int defaultRows = 100'000;

// The list as CSV text, a header row first.
QString staffList(int rows)
{
    QString text = QStringLiteral("工号,姓名,部门,手机,入职\r\n");
    for (int row = 1; row <= rows; ++row) {
        // Every twelfth id repeats the one before (8 %).
        const int id = row % 12 == 0 ? row - 1 : row;
        text += QStringLiteral("E%1,员工%2,部门%3,138%4,2023-%5-%6\r\n")
                    .arg(id, 6, 10, QLatin1Char('0'))
                    .arg(row)
                    .arg(row % 40)
                    .arg(row, 8, 10, QLatin1Char('0'))
                    .arg(row % 12 + 1, 2, 10, QLatin1Char('0'))
                    .arg(row % 28 + 1, 2, 10, QLatin1Char('0'));
    }
    return text;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct Figures {
    double previewSeconds = 0; // rows in hand
    double checkedSeconds = 0; // the check made
    double seconds = 0;        // written
    double cpuSeconds = 0;     // this program's processor time for it all
    qsizetype added = 0;
    double officePeakMb = 0;
    QString failure;
};

// The whole import into the fresh database `databaseFile`.
Figures importWhole(const QString &path, const QString &databaseFile)
{
    Figures figures;
    PeakWatch watch(ProcessUse::ownOfficeMark());
    const std::clock_t cpuStart = std::clock();
    QElapsedTimer timer;
    timer.start();
    OfficeProcess office;
    StaffListFile file(office);
    Failure failed = file.open(path);
    if (!failed)
        failed = file.isWorkbook() ? file.readSheet() : file.readText();
    if (failed) {
        figures.failure = failed.text();
        return figures;
    }
    figures.previewSeconds = double(timer.elapsed()) / 1000.0;
    DrawStore store;
    if (!store.open(databaseFile)) {
        figures.failure = QStringLiteral("cannot open the database");
        return figures;
    }
    SheetImport import(store);
    const ImportPlan plan = ImportPlan::check(file.rows(), ColumnMapping::detect(file.rows()),
                                              import.existing(PoolKind::Texts).value());
    figures.checkedSeconds = double(timer.elapsed()) / 1000.0;
    const auto written = import.writeTexts(plan, ShownText(QStringLiteral("{id} {name}")),
                                           {QFileInfo(path).fileName(), file.sha256()});
    figures.seconds = double(timer.elapsed()) / 1000.0;
    figures.cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    figures.added = plan.toAdd.size();
    if (!written)
        figures.failure = written.error().reason;
    figures.officePeakMb = watch.peakMb();
    return figures;
}

// The rows of the workbook's first sheet through the office, its start included.
Figures officeRowsInHand(const QString &path)
{
    Figures figures;
    PeakWatch watch(ProcessUse::ownOfficeMark());
    const std::clock_t cpuStart = std::clock();
    QElapsedTimer timer;
    timer.start();
    OfficeProcess office;
    SheetReader reader(office);
    reader.setOfficeOnly(true);
    std::optional<SheetReader::Failure> failure = reader.open(path);
    if (!failure)
        failure = reader.read(reader.sheets().names.value(0)).failure;
    if (failure) {
        figures.failure = SheetReader::describe(*failure, path);
        return figures;
    }
    figures.seconds = double(timer.elapsed()) / 1000.0;
    figures.cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    figures.officePeakMb = watch.peakMb();
    return figures;
}

// The line import of a text file into the fresh database `databaseFile`.
Figures importLines(const QString &path, const QString &databaseFile, double alreadySeconds = 0)
{
    Figures figures;
    const std::clock_t cpuStart = std::clock();
    QElapsedTimer timer;
    timer.start();
    DrawStore store;
    if (!store.open(databaseFile)) {
        figures.failure = QStringLiteral("cannot open the database");
        return figures;
    }
    const TextEntries::Outcome outcome = TextEntries(store).importTextFile(path);
    figures.seconds = alreadySeconds + double(timer.elapsed()) / 1000.0;
    figures.cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    if (!outcome.ok)
        figures.failure = outcome.message;
    return figures;
}

// The office's own conversion of `path` into `format` in `outDir`, with the profile `profile`;
// the seconds it took, or a negative number when it failed.
double convert(const QString &path, const QString &format, const QString &profile,
               const QString &outDir, double *peakMb = nullptr)
{
    PeakWatch watch(profile.toUtf8());
    QElapsedTimer timer;
    timer.start();
    QProcess soffice;
    QStringList arguments{"-env:UserInstallation=" + Uno::str(Uno::fileUrl(profile)), "--headless",
                          "--norestore"};
    if (path.endsWith(QLatin1String(".csv")))
        arguments << "--infilter=CSV:44,34,76,1,1/2";
    arguments << "--convert-to" << format << "--outdir" << outDir << path;
    soffice.start(OfficeProcess::defaultLauncher(), arguments);
    if (!soffice.waitForFinished(600'000) || soffice.exitCode() != 0)
        return -1;
    if (peakMb)
        *peakMb = watch.peakMb();
    return double(timer.elapsed()) / 1000.0;
}

void print(QTextStream &out, const QString &what, const Figures &figures)
{
    if (!figures.failure.isEmpty()) {
        out << what << ": failed: " << figures.failure << "\n";
        return;
    }
    out << what
        << QStringLiteral(": %1 s (this program's processor time %2 s)")
               .arg(figures.seconds, 0, 'f', 2)
               .arg(figures.cpuSeconds, 0, 'f', 2);
    if (figures.previewSeconds > 0)
        out << QStringLiteral(" (rows in hand after %1 s)").arg(figures.previewSeconds, 0, 'f', 2);
    if (figures.checkedSeconds > 0)
        out << QStringLiteral(" (checked after %1 s)").arg(figures.checkedSeconds, 0, 'f', 2);
    if (figures.added > 0)
        out << ", " << figures.added << " added";
    if (figures.officePeakMb > 0)
        out << QStringLiteral(", office peak %1 MB").arg(figures.officePeakMb, 0, 'f', 0);
    out << "\n";
    out.flush();
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = app.arguments().mid(1);
    const bool xlsx = !arguments.contains(QStringLiteral("--no-xlsx"));
    const int rows = arguments.isEmpty() || arguments.first().startsWith(QLatin1String("--"))
                         ? defaultRows
                         : arguments.first().toInt();
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const QString text = staffList(rows);
    const QString gb18030 = dir.filePath("staff-gb18030.csv");
    const QString utf8 = dir.filePath("staff.csv");
    if (!writeFile(gb18030, QStringEncoder("GB18030").encode(text)) ||
        !writeFile(utf8, text.toUtf8())) {
        out << "cannot write the lists\n";
        return 1;
    }
    out << rows << " rows x 5 columns\n";
    print(out, "baseline, line import of the GB18030 CSV",
          importLines(gb18030, dir.filePath("lines.sqlite")));
    print(out, "staff list import of the GB18030 CSV (goal 3 s)",
          importWhole(gb18030, dir.filePath("csv.sqlite")));
    if (!xlsx)
        return 0;

    // The workbook, made by the office from the UTF-8 CSV (not timed); the baseline's profile
    // is the one that made it, as ours is kept running.
    const QString profile = dir.filePath("baseline-profile");
    if (convert(utf8, "xlsx", profile, folder.path()) < 0) {
        out << "cannot make the .xlsx through the office\n";
        return 1;
    }
    const QString workbook = dir.filePath("staff.xlsx");
    dir.mkdir("converted");
    double baselinePeakMb = 0;
    const double converted =
        convert(workbook, "csv", profile, dir.filePath("converted"), &baselinePeakMb);
    Figures baseline = importLines(dir.filePath("converted/staff.csv"),
                                   dir.filePath("xlsx-lines.sqlite"), converted);
    baseline.officePeakMb = baselinePeakMb;
    print(out, "baseline, soffice --convert-to csv, then the line import", baseline);
    print(out, "baseline, the .xlsx's rows in hand through the office, its start included",
          officeRowsInHand(workbook));
    print(out, "staff list import of the .xlsx (goals: preview 2 s, whole 10 s, office 400 MB)",
          importWhole(workbook, dir.filePath("xlsx.sqlite")));
    out << QStringLiteral("this program's peak: %1 MB (goal 300 MB)\n")
               .arg(double(ProcessUse::ownPeakKb()) / 1024.0, 0, 'f', 0);
    return 0;
}
