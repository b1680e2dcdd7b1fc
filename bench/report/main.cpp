// Times the photo winners report through the shipped template, office start included: the
// whole run as the operator waits for it, for 200 and for 2,000 winners with pictures. The
// baseline is the same run with no winner: starting the office, opening the template and saving,
// which every report pays; the rest is the cost of the rows.
#include "reports/ReportRequest.h"
#include "reports/office/ReportRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
ReportQuery winners(int count, const QStringList &pictures)
{
    ReportQuery query;
    query.connected = true;
    query.table.columns = {"class", "name", "filename"};
    for (int row = 0; row < count; ++row)
        query.table.rows.append(QVariantList{QStringLiteral("Level %1").arg(row % 5 + 1),
                                             QStringLiteral("Guest %1").arg(row + 1),
                                             pictures[row % pictures.size()]});
    return query;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString templatePath =
        argc > 1 ? QString::fromLocal8Bit(argv[1])
                 : QCoreApplication::applicationDirPath() + "/../program/md.xls";
    if (!QFileInfo::exists(templatePath)) {
        out << "template not found: " << templatePath << "\n";
        return 1;
    }
    QTemporaryDir folder;
    QStringList pictures;
    for (int index = 0; index < 20; ++index) {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(index * 18, 160, 200));
        const QString file = folder.filePath(QStringLiteral("p%1.jpg").arg(index));
        picture.save(file);
        pictures.append(file);
    }
    ReportRunner runner{ProgramFolder(folder.path())};
    qint64 baseline = -1;
    for (int count : {0, 200, 2000}) {
        ReportRequest request;
        request.templatePath = templatePath;
        request.templateSheet = "Sheet1";
        request.outputPath = folder.filePath(QStringLiteral("winners-%1.xls").arg(count));
        request.outputSheet = "Sheet1";
        request.replaceFile = 1;
        QElapsedTimer timer;
        timer.start();
        const ReportOutcome outcome = runner.run(request, winners(count, pictures));
        const qint64 elapsed = timer.elapsed();
        out << count << " winners with pictures: " << elapsed << " ms"
            << (outcome.written ? "" : " (FAILED)");
        if (baseline < 0) {
            baseline = elapsed;
            out << "  (baseline: office start, template, save)\n";
        } else {
            out << "  = baseline + " << (elapsed - baseline) << " ms, "
                << QString::number(double(elapsed - baseline) / count, 'f', 2)
                << " ms per winner" << (count == 200 ? "  (goal for 200: 3000 ms in all)" : "")
                << "\n";
        }
        out.flush();
        if (argc > 2)
            QFile::copy(request.outputPath,
                        QDir(QString::fromLocal8Bit(argv[2]))
                            .filePath(QFileInfo(request.outputPath).fileName()));
    }
    return 0;
}
