#include "content/Catalogue.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>

namespace {

// Lightness on a small copy of the picture: fine enough to see motifs, coarse enough to be
// quick and to ignore JPEG noise.
QImage lightnessMap(const QImage &image)
{
    return image.scaled(480, 270, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Grayscale8);
}

// How busy a region is: the mean difference between neighbouring pixels, in 0..255.
double busyness(const QImage &map, const QRect &region)
{
    double total = 0;
    int count = 0;
    for (int y = region.top(); y < region.bottom(); ++y) {
        const uchar *row = map.constScanLine(y);
        const uchar *below = map.constScanLine(y + 1);
        for (int x = region.left(); x < region.right(); ++x) {
            total += qAbs(row[x] - row[x + 1]) + qAbs(row[x] - below[x]);
            count += 2;
        }
    }
    return count ? total / count : 0;
}

// The middle, where photos, the big text and the titles go, against the side strips where
// the motifs belong; both on the 480 x 270 map.
const QRect middle(144, 68, 192, 108);
const QList<QRect> sides{QRect(0, 0, 86, 270), QRect(394, 0, 86, 270)};

double sideBusyness(const QImage &map)
{
    double total = 0;
    for (const QRect &side : sides)
        total += busyness(map, side);
    return total / sides.size();
}

// A 32 x 18 colour thumbnail, to compare pictures by what they show rather than by bytes.
QImage thumbnail(const QImage &image)
{
    return image.scaled(32, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// Mean difference per colour channel between two thumbnails, in 0..255.
double distance(const QImage &a, const QImage &b)
{
    double total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            total +=
                qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return total / (a.width() * a.height() * 3);
}

} // namespace

// Checks the built-in stage backgrounds the build paints into the program folder.
class TestBackgrounds : public QObject {
    Q_OBJECT

private:
    QDir m_background;

    QImage load(const QString &file)
    {
        QImageReader reader(m_background.filePath(file));
        const QImage image = reader.read();
        if (image.isNull())
            qWarning("%s: %s", qPrintable(file), qPrintable(reader.errorString()));
        return image;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString path = qEnvironmentVariable("TEST_PROGRAM_DIR");
        QVERIFY2(!path.isEmpty(), "TEST_PROGRAM_DIR must name the built program folder");
        m_background = QDir(QDir(path).filePath(QStringLiteral("background")));
        QVERIFY2(m_background.exists(), qPrintable(m_background.path()));
        QCOMPARE(Catalogue::pictures().size(), Catalogue::customPicture);
    }

    void pictureFile_data()
    {
        QTest::addColumn<QString>("file");
        for (const Catalogue::Item &item : Catalogue::pictures())
            QTest::newRow(item.caption) << QString::fromLatin1(item.file);
    }

    // The file exists, is what its name says by its own bytes, and fills a 1080p stage.
    void pictureFile()
    {
        QFETCH(QString, file);
        const QString path = m_background.filePath(file);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        const QByteArray expected = file.endsWith(QLatin1String(".png")) ? "png" : "jpeg";
        QCOMPARE(reader.format(), expected);
        QCOMPARE(reader.size(), QSize(1920, 1080));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), QSize(1920, 1080));
    }

    // Every position of the options dialog's list shows a picture of its own: no two are the
    // same painting, nor nearly so.
    void picturesDiffer()
    {
        QList<QImage> thumbnails;
        QStringList names;
        for (const Catalogue::Item &item : Catalogue::pictures()) {
            const QImage image = load(QString::fromLatin1(item.file));
            QVERIFY2(!image.isNull(), item.file);
            thumbnails.append(thumbnail(image));
            names.append(QString::fromLatin1(item.file));
        }
        for (int i = 0; i < thumbnails.size(); ++i)
            for (int j = i + 1; j < thumbnails.size(); ++j) {
                const double apart = distance(thumbnails[i], thumbnails[j]);
                QVERIFY2(apart > 5.0, qPrintable(QStringLiteral("%1 and %2 differ by only %3")
                                                     .arg(names[i], names[j])
                                                     .arg(apart, 0, 'f', 1)));
            }
    }

    void centreIsCalm_data() { pictureFile_data(); }

    // The photos, the big text and the titles sit in the middle: it must be clearly quieter
    // than the sides, where the decoration goes.
    void centreIsCalm()
    {
        QFETCH(QString, file);
        const QImage image = load(file);
        QVERIFY(!image.isNull());
        const QImage map = lightnessMap(image);
        const double centre = busyness(map, middle);
        const double edges = sideBusyness(map);
        QVERIFY2(centre < 1.5, qPrintable(QStringLiteral("middle busyness %1").arg(centre)));
        QVERIFY2(centre * 3 < edges,
                 qPrintable(QStringLiteral("middle %1, sides %2").arg(centre).arg(edges)));
    }

    // The measure behind centreIsCalm tells a busy middle from a calm one.
    void busynessSeesDetail()
    {
        QImage calm(1920, 1080, QImage::Format_RGB32);
        calm.fill(QColor(200, 180, 150));
        QImage busy = calm;
        for (int y = 300; y < 780; ++y)
            for (int x = 600; x < 1320; ++x)
                if (((x / 24) + (y / 24)) % 2)
                    busy.setPixelColor(x, y, QColor(40, 30, 20));
        QCOMPARE(busyness(lightnessMap(calm), middle), 0.0);
        QVERIFY(busyness(lightnessMap(busy), middle) > 10.0);
        QCOMPARE(sideBusyness(lightnessMap(busy)), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestBackgrounds)
#include "tst_backgrounds.moc"
