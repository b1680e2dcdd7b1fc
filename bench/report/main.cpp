// The photo winners report through the shipped template for 2,000 winners, each with a photo of
// their own at the size the import keeps (1024x768): the whole run as the operator waits for it
// (office start included), the office's peak memory and the size of the file written. The
// baseline is the same run with the pictures put in at the size of their files; the measured runs
// scale each picture to its cell first: once with no copy made before (an empty copy folder), once
// more so but with the pictures put in one office call per step instead of through the placer
// inside the office, and once with the copies made as they are while the winners are drawn
// (untimed; their processor time is printed apart).
//
// usage: bench_report [--fitted-only] [TEMPLATE [COPY_FOLDER]]
// (--fitted-only skips the baseline, for quick rounds while tuning; the time of each stage of a
// run goes to the error output)
#include "reports/ReportPicturePreparer.h"
#include "reports/ReportRequest.h"
#include "reports/ReportRunner.h"
#include "support/ProcessUse.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtConcurrent>
#include <sys/resource.h>
#include <unistd.h>

namespace {
constexpr int winnerCount = 2000;
constexpr double goalSeconds = 5.0;
constexpr double goalPeakMb = 400.0;
constexpr double goalFileMb = 5.0;

// A portrait-like photo: soft background, a head and shoulders, a name; no two alike.
void writePhoto(const QString &file, int index)
{
    QImage photo(1024, 768, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient background(0, 0, 1024, 768);
    background.setColorAt(0, QColor::fromHsv(index * 37 % 360, 60, 230));
    background.setColorAt(1, QColor::fromHsv(index * 53 % 360, 90, 120));
    painter.fillRect(photo.rect(), background);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv(index * 11 % 360, 120, 90));
    painter.drawEllipse(QPointF(512, 900), 380, 330);
    QRadialGradient face(QPointF(500, 300), 190);
    face.setColorAt(0, QColor(240, 205, 175));
    face.setColorAt(1, QColor(190, 150, 120));
    painter.setBrush(face);
    painter.drawEllipse(QPointF(512, 330), 160 + index % 20, 200);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Sans"), 40));
    painter.drawText(QRect(0, 640, 1024, 100), Qt::AlignCenter,
                     QStringLiteral("Guest %1").arg(index + 1));
    painter.end();
    photo.save(file, "JPEG", 85);
}

ReportQuery winners(const QStringList &pictures)
{
    ReportQuery query;
    query.connected = true;
    query.table.columns = {"class", "name", "filename"};
    for (int row = 0; row < pictures.size(); ++row)
        query.table.rows.append(QVariantList{QStringLiteral("Level %1").arg(row % 5 + 1),
                                             QStringLiteral("Guest %1").arg(row + 1),
                                             pictures[row]});
    return query;
}

// The highest peak resident size of this program's offices and the processor time they have
// used so far.
ProcessUse officeUse()
{
    return ProcessUse::of(ProcessUse::ownOfficeMark());
}

double ownCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Figures {
    double seconds = 0;
    double peakMb = 0;
    double ownCpu = 0;
    double officeCpu = 0;
    double fileMb = 0;
    bool written = false;
};

// `output` lies in the program folder of the run, whose copy folder the run uses.
Figures runOnce(const QString &templatePath, const QString &output, const ReportQuery &query,
                bool fitPictures, bool placeInOffice = true)
{
    ReportRunner runner{ProgramFolder(QFileInfo(output).absolutePath())};
    runner.setFitPicturesToCells(fitPictures);
    runner.setPlacePicturesInOffice(placeInOffice);
    ReportRequest request;
    request.templatePath = templatePath;
    request.templateSheet = "Sheet1";
    request.outputPath = output;
    request.outputSheet = "Sheet1";
    request.replaceFile = 1;
    ProcessUse office;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const ProcessUse now = officeUse();
        office.peakKb = std::max(office.peakKb, now.peakKb);
        office.cpuSeconds = std::max(office.cpuSeconds, now.cpuSeconds);
    });
    sampler.start(50);
    const double ownCpuBefore = ownCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    const ReportOutcome outcome = runner.run(request, query);
    Figures figures;
    figures.seconds = timer.elapsed() / 1000.0;
    figures.ownCpu = ownCpuSeconds() - ownCpuBefore;
    figures.officeCpu = std::max(office.cpuSeconds, officeUse().cpuSeconds);
    figures.peakMb = office.peakKb / 1024.0;
    figures.fileMb = QFileInfo(output).size() / (1024.0 * 1024.0);
    figures.written = outcome.written;
    return figures;
}

QString line(const QString &what, const Figures &figures)
{
    return QStringLiteral("%1: %2 s, office peak %3 MB, file %4 MB (processor: this program "
                          "%5 s, office %6 s)%7")
        .arg(what, -22)
        .arg(figures.seconds, 6, 'f', 2)
        .arg(figures.peakMb, 6, 'f', 0)
        .arg(figures.fileMb, 6, 'f', 2)
        .arg(figures.ownCpu, 0, 'f', 1)
        .arg(figures.officeCpu, 0, 'f', 1)
        .arg(figures.written ? QString() : QStringLiteral("  (FAILED)"));
}

QString verdict(const Figures &figures, double value, double goal)
{
    return figures.written && value <= goal ? QStringLiteral("met") : QStringLiteral("NOT met");
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv); // fonts for the photos
    // The time of each stage of a run, on the error output.
    QLoggingCategory::setFilterRules(QStringLiteral("report.timing.debug=true"));
    QTextStream out(stdout);
    QStringList arguments = app.arguments().mid(1);
    const bool fittedOnly = arguments.removeAll(QStringLiteral("--fitted-only")) > 0;
    const QString templatePath =
        !arguments.isEmpty() ? arguments[0]
                             : QCoreApplication::applicationDirPath() + "/../program/md.xls";
    if (!QFileInfo::exists(templatePath)) {
        out << "template not found: " << templatePath << "\n";
        return 1;
    }
    QTemporaryDir folder;
    QList<int> indexes;
    QStringList pictures;
    for (int index = 0; index < winnerCount; ++index) {
        indexes.append(index);
        pictures.append(folder.filePath(QStringLiteral("p%1.jpg").arg(index)));
    }
    out << "writing " << winnerCount << " photos of 1024x768...\n";
    out.flush();
    QtConcurrent::blockingMap(indexes, [&](int index) { writePhoto(pictures[index], index); });
    const ReportQuery query = winners(pictures);

    // Each run in a program folder of its own, so that none finds the copies of another.
    const auto programFolder = [&folder](const QString &name) {
        QDir(folder.path()).mkdir(name);
        return folder.filePath(name);
    };
    const QString fullOutput = programFolder("baseline") + "/full-size.xls";
    const QString coldOutput = programFolder("cold") + "/fitted.xls";
    const QString drawnOutput = programFolder("drawn") + "/fitted.xls";
    const QString callsOutput = programFolder("calls") + "/fitted.xls";
    Figures full;
    if (!fittedOnly) {
        full = runOnce(templatePath, fullOutput, query, false);
        out << line(QStringLiteral("baseline (full size)"), full) << "\n";
        out.flush();
    }
    const auto report = [&](const QString &what, const Figures &fitted) {
        out << line(what, fitted) << "\n";
        if (!fittedOnly)
            out << QStringLiteral("  against the baseline: time x%1, peak x%2, file x%3\n")
                       .arg(fitted.seconds / full.seconds, 0, 'f', 2)
                       .arg(fitted.peakMb / std::max(full.peakMb, 1.0), 0, 'f', 2)
                       .arg(fitted.fileMb / std::max(full.fileMb, 0.001), 0, 'f', 2);
        out << QStringLiteral(
                   "  goals for %1 winners: time <= %2 s %3, peak <= %4 MB %5, file <= %6 MB %7\n")
                   .arg(winnerCount)
                   .arg(goalSeconds)
                   .arg(verdict(fitted, fitted.seconds, goalSeconds))
                   .arg(goalPeakMb)
                   .arg(verdict(fitted, fitted.peakMb, goalPeakMb))
                   .arg(goalFileMb)
                   .arg(verdict(fitted, fitted.fileMb, goalFileMb));
        out.flush();
    };
    report(QStringLiteral("fitted, no copy made"), runOnce(templatePath, coldOutput, query, true));
    // The same without the placer inside the office: about ten round trips per picture.
    report(QStringLiteral("fitted, no copy made, one office call per step"),
           runOnce(templatePath, callsOutput, query, true, false));

    // As the stage makes them after each stop: one low-priority thread, before any report has
    // told the cell size (the shipped template's is assumed).
    {
        const double cpuBefore = ownCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        ReportPicturePreparer preparer{ProgramFolder(QFileInfo(drawnOutput).absolutePath())};
        preparer.prepare(pictures);
        preparer.waitForDone();
        out << QStringLiteral("made during the draw: %1 s of processor time (%2 s on the clock)\n")
                   .arg(ownCpuSeconds() - cpuBefore, 0, 'f', 2)
                   .arg(clock.elapsed() / 1000.0, 0, 'f', 2);
    }
    report(QStringLiteral("fitted, copies made"), runOnce(templatePath, drawnOutput, query, true));
    if (arguments.size() > 1) {
        for (const QString &file : {fullOutput, drawnOutput}) {
            const QString copy = QDir(arguments[1]).filePath(QFileInfo(file).fileName());
            QFile::remove(copy);
            QFile::copy(file, copy);
        }
    }
    return 0;
}
