#include "base/ProgramFolder.h"
#include "content/PhotoImportRun.h"
#include "context/AppContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtConcurrent/QtConcurrentMap>
#include <cstdio>

// bench_import [--quick]: imports generated camera-sized photos into a fresh library with
// compression at 1024x768 and times it against ImageMagick doing the same resize one file at a
// time plus md5sum. The inputs are generated once and kept in a folder under /tmp.

namespace {

struct Input {
    QString path;
    QSize size;
    bool png = false;
    int seed = 0;
};

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Something that encodes like a photo: soft shapes over a gradient plus sensor-like noise.
QImage photoLike(const QSize &size, int seed, int noise)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor::fromHsv((seed * 47) % 360, 120, 230));
    gradient.setColorAt(1, QColor::fromHsv((seed * 47 + 150) % 360, 160, 90));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    quint32 state = 2463534242u + quint32(seed) * 7919u;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv(int(next() % 360), 140, 60 + int(next() % 190), 180));
        const int w = size.width() / 12 + int(next() % quint32(size.width() / 4));
        const int h = size.height() / 12 + int(next() % quint32(size.height() / 4));
        painter.drawEllipse(int(next() % quint32(size.width())) - w / 2,
                            int(next() % quint32(size.height())) - h / 2, w, h);
    }
    painter.end();
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int delta = int(next() % quint32(2 * noise + 1)) - noise;
            const QRgb p = line[x];
            line[x] =
                qRgb(std::clamp(qRed(p) + delta, 0, 255), std::clamp(qGreen(p) + delta, 0, 255),
                     std::clamp(qBlue(p) + delta, 0, 255));
        }
    }
    return image;
}

bool makeInput(const Input &input)
{
    if (QFileInfo(input.path).size() > 0)
        return true;
    const QImage image = photoLike(input.size, input.seed, input.png ? 3 : 10);
    const QString partial = input.path + QStringLiteral(".part");
    QImageWriter writer(partial, input.png ? "png" : "jpeg");
    if (!input.png)
        writer.setQuality(92);
    return writer.write(image) && QFile::rename(partial, input.path);
}

QString imageMagick()
{
    if (QFileInfo(QStringLiteral("/usr/bin/convert")).isExecutable())
        return QStringLiteral("/usr/bin/convert");
    return QStandardPaths::findExecutable(QStringLiteral("convert"));
}

qint64 folderBytes(const QString &folder)
{
    qint64 total = 0;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files))
        total += info.size();
    return total;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const int jpegCount = quick ? 20 : 200;
    const int pngCount = quick ? 2 : 20;

    const QString cache = QDir::tempPath() + QStringLiteral("/morvestalinque-bench-import");
    const QString photos = cache + QStringLiteral("/photos");
    QDir().mkpath(photos);
    QList<Input> inputs;
    for (int i = 0; i < jpegCount; ++i)
        inputs.append({photos + QStringLiteral("/Guest%1.jpg").arg(i, 3, 10, QLatin1Char('0')),
                       QSize(4000, 3000), false, i});
    for (int i = 0; i < pngCount; ++i)
        inputs.append({photos + QStringLiteral("/Scan%1.png").arg(i, 2, 10, QLatin1Char('0')),
                       QSize(3000, 2000), true, 1000 + i});
    // The folder may hold more inputs from a full run; a quick run imports its own subset.
    const QString importFolder = quick ? cache + QStringLiteral("/quick") : photos;

    QElapsedTimer clock;
    clock.start();
    const QList<bool> made = QtConcurrent::blockingMapped(inputs, makeInput);
    if (made.contains(false)) {
        std::fprintf(stderr, "cannot write the inputs under %s\n", qPrintable(cache));
        return 1;
    }
    if (quick) {
        QDir(importFolder).removeRecursively();
        QDir().mkpath(importFolder);
        for (const Input &input : inputs)
            QFile::link(input.path,
                        importFolder + QLatin1Char('/') + QFileInfo(input.path).fileName());
    }
    out() << "inputs: " << jpegCount << " JPEGs 4000x3000 and " << pngCount << " PNGs 3000x2000 in "
          << importFolder << " (" << folderBytes(photos) / (1024 * 1024)
          << " MiB in the cache; ready after " << clock.elapsed() / 1000.0 << " s)\n";
    out().flush();

    // Both contenders read from the page cache.
    for (const Input &input : inputs) {
        QFile file(input.path);
        if (file.open(QIODevice::ReadOnly))
            while (!file.read(1 << 20).isEmpty()) {
            }
    }

    // This program: a fresh program folder, one import run.
    QTemporaryDir programDir;
    AppContext context{ProgramFolder(programDir.path())};
    if (!context.openDatabase()) {
        std::fprintf(stderr, "cannot open the draw database\n");
        return 1;
    }
    PhotoImportOptions options; // compression on, 1024x768, quality 80
    clock.restart();
    PhotoImportRun run(context.store(), context.folder(), importFolder, options);
    const PhotoImportOutcome outcome = run.runToEnd();
    const double ours = clock.nsecsElapsed() / 1e9;
    const QString copies = context.folder().path() + QStringLiteral("TempPhoto");
    out() << "import (" << QThread::idealThreadCount() << " worker threads): " << outcome.imported
          << " entries, " << QDir(copies).entryList(QDir::Files).size() << " copies ("
          << folderBytes(copies) / 1024 << " KiB), " << outcome.errors.size()
          << " errors: " << QString::number(ours, 'f', 2) << " s\n";
    out().flush();
    if (outcome.imported != inputs.size())
        return 1;

    // The baseline: ImageMagick resizing one file at a time, then md5sum of the source.
    const QString convert = imageMagick();
    if (convert.isEmpty()) {
        out() << "ImageMagick's convert is not installed: no baseline\n";
        return 1;
    }
    QTemporaryDir baselineDir;
    clock.restart();
    for (const Input &input : inputs) {
        const QString target = baselineDir.path() + QLatin1Char('/') +
                               QFileInfo(input.path).completeBaseName() + QStringLiteral(".jpg");
        if (QProcess::execute(convert,
                              {input.path, QStringLiteral("-resize"), QStringLiteral("1024x768"),
                               QStringLiteral("-quality"), QStringLiteral("80"), target}) != 0) {
            std::fprintf(stderr, "%s failed on %s\n", qPrintable(convert), qPrintable(input.path));
            return 1;
        }
        QProcess md5sum;
        md5sum.start(QStringLiteral("md5sum"), {input.path});
        if (!md5sum.waitForFinished(-1) || md5sum.exitCode() != 0) {
            std::fprintf(stderr, "md5sum failed on %s\n", qPrintable(input.path));
            return 1;
        }
    }
    const double baseline = clock.nsecsElapsed() / 1e9;
    out() << "baseline (" << convert << " -resize 1024x768 -quality 80, then md5sum, one file "
          << "at a time): " << QString::number(baseline, 'f', 2) << " s\n";
    out() << "speed-up: " << QString::number(baseline / ours, 'f', 2) << "x (goal: 2x or more); "
          << QString::number(inputs.size() / ours, 'f', 1) << " files/s against "
          << QString::number(inputs.size() / baseline, 'f', 1) << " files/s\n";
    out().flush();
    return 0;
}
