#include "stage/PictureLoader.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(QImageIOHandler::Transformations)

namespace {

enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

// An APP1 Exif segment holding only the Orientation tag (big-endian TIFF, one IFD entry).
QByteArray exifOrientationSegment(int orientation)
{
    QByteArray segment;
    QDataStream out(&segment, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out << quint16(0xFFE1) << quint16(34); // marker; length counts itself and the 32 bytes after
    out.writeRawData("Exif\0\0", 6);
    out.writeRawData("MM\0\x2A", 4);
    out << quint32(8);                                 // offset of IFD0
    out << quint16(1);                                 // one entry
    out << quint16(0x0112) << quint16(3) << quint32(1) // Orientation, SHORT, one value
        << quint16(orientation) << quint16(0);
    out << quint32(0); // no next IFD
    return segment;
}

QByteArray encode(const QImage &image, const char *format, int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        qFatal("cannot encode a test picture: %s", qPrintable(writer.errorString()));
    return bytes;
}

// A JPEG of `image` as stored in the file, with an EXIF orientation when one is given.
QByteArray jpegWithOrientation(const QImage &image, int orientation)
{
    QByteArray bytes = encode(image, "jpeg");
    if (orientation != 0)
        bytes.insert(2, exifOrientationSegment(orientation)); // right after SOI
    return bytes;
}

// White, with a red block in the stored top-left corner (a quarter of each side).
QImage cornerPicture(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < size.height() / 4; ++y)
        for (int x = 0; x < size.width() / 4; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// The colour near a corner, sampled an eighth of each side in (inside the block when red).
QRgb nearCorner(const QImage &image, Corner corner)
{
    const int dx = image.width() / 8, dy = image.height() / 8;
    const bool right = corner == Corner::TopRight || corner == Corner::BottomRight;
    const bool bottom = corner == Corner::BottomLeft || corner == Corner::BottomRight;
    return image.pixel(right ? image.width() - 1 - dx : dx, bottom ? image.height() - 1 - dy : dy);
}

bool isRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 70 && qBlue(c) < 70;
}

bool isWhite(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
}

QString describe(QRgb c)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        file.write(bytes);
        return path;
    }

private Q_SLOTS:
    void initTestCase();
    void qtScalesInStoredOrientation();
    void jpegReadSize_data();
    void jpegReadSize();
    void uprightForOrientation_data();
    void uprightForOrientation();
    void sizeInBox_data();
    void sizeInBox();
    void bigJpegScaledToSlot();
    void unreadableGivesNull_data();
    void unreadableGivesNull();
    void asyncGivesSameResult();
};

void TestPictures::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QImageReader::supportedImageFormats().contains("jpeg"), "no JPEG image plugin");
}

// The loader relies on this: a JPEG reader reports the stored size and the EXIF rotation from
// the header, and applies a scaled size before it rotates.
void TestPictures::qtScalesInStoredOrientation()
{
    const QString path = write(QStringLiteral("rotated.jpg"),
                               jpegWithOrientation(cornerPicture(QSize(400, 200)), 6));
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(400, 200));
    QVERIFY(reader.transformation().testFlag(QImageIOHandler::TransformationRotate90));
    reader.setScaledSize(QSize(100, 50));
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(50, 100));
    QVERIFY2(isRed(nearCorner(image, Corner::TopRight)),
             qPrintable(describe(nearCorner(image, Corner::TopRight))));
}

void TestPictures::jpegReadSize_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QImageIOHandler::Transformations>("transformation");
    QTest::addColumn<QSize>("uprightTarget");
    QTest::addColumn<QSize>("expected");

    const QImageIOHandler::Transformations none = QImageIOHandler::TransformationNone;
    const QImageIOHandler::Transformations rotate90 = QImageIOHandler::TransformationRotate90;
    const QImageIOHandler::Transformations rotate270 = QImageIOHandler::TransformationRotate270;
    const QImageIOHandler::Transformations rotate180 = QImageIOHandler::TransformationRotate180;

    QTest::newRow("quarter") << QSize(4000, 3000) << none << QSize(640, 480) << QSize(1000, 750);
    QTest::newRow("exact five eighths")
        << QSize(1024, 768) << none << QSize(640, 480) << QSize(640, 480);
    QTest::newRow("one eighth") << QSize(4000, 3000) << none << QSize(500, 375) << QSize(500, 375);
    QTest::newRow("odd sides round up")
        << QSize(1001, 751) << none << QSize(126, 94) << QSize(126, 94);
    QTest::newRow("just above one eighth")
        << QSize(4000, 3000) << none << QSize(501, 300) << QSize(1000, 750);
    QTest::newRow("own size: full") << QSize(1024, 768) << none << QSize(1024, 768) << QSize();
    QTest::newRow("enlarging: full") << QSize(1024, 768) << none << QSize(2048, 1536) << QSize();
    QTest::newRow("taller than wide target")
        << QSize(4000, 1000) << none << QSize(250, 1000) << QSize();
    // Upright 1000 x 4000: the target is turned back to the stored orientation.
    QTest::newRow("rotate 90") << QSize(4000, 1000) << rotate90 << QSize(250, 1000)
                               << QSize(1000, 250);
    QTest::newRow("rotate 270") << QSize(4000, 1000) << rotate270 << QSize(125, 500)
                                << QSize(500, 125);
    QTest::newRow("rotate 180 keeps sides")
        << QSize(4000, 1000) << rotate180 << QSize(1000, 250) << QSize(1000, 250);
    QTest::newRow("empty target") << QSize(4000, 3000) << none << QSize() << QSize();
}

void TestPictures::jpegReadSize()
{
    QFETCH(QSize, stored);
    QFETCH(QImageIOHandler::Transformations, transformation);
    QFETCH(QSize, uprightTarget);
    QFETCH(QSize, expected);
    QCOMPARE(PictureLoader::jpegReadSize(stored, transformation, uprightTarget), expected);
}

void TestPictures::uprightForOrientation_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("fill");
    QTest::addColumn<QSize>("expectedSize");
    QTest::addColumn<Corner>("redCorner");

    // The stored picture is 320 x 240 with the red block at its top left.
    QTest::newRow("1 own size") << 1 << QSize() << false << QSize(320, 240) << Corner::TopLeft;
    QTest::newRow("3 own size") << 3 << QSize() << false << QSize(320, 240) << Corner::BottomRight;
    QTest::newRow("6 own size") << 6 << QSize() << false << QSize(240, 320) << Corner::TopRight;
    QTest::newRow("8 own size") << 8 << QSize() << false << QSize(240, 320) << Corner::BottomLeft;
    QTest::newRow("1 in box") << 1 << QSize(200, 200) << false << QSize(200, 150)
                              << Corner::TopLeft;
    QTest::newRow("3 in box") << 3 << QSize(160, 500) << false << QSize(160, 120)
                              << Corner::BottomRight;
    QTest::newRow("6 in box") << 6 << QSize(120, 160) << false << QSize(120, 160)
                              << Corner::TopRight;
    QTest::newRow("8 in box") << 8 << QSize(200, 200) << false << QSize(150, 200)
                              << Corner::BottomLeft;
    QTest::newRow("6 filled") << 6 << QSize(300, 100) << true << QSize(300, 100)
                              << Corner::TopRight;
    QTest::newRow("8 filled") << 8 << QSize(90, 400) << true << QSize(90, 400)
                              << Corner::BottomLeft;
}

void TestPictures::uprightForOrientation()
{
    QFETCH(int, orientation);
    QFETCH(QSize, box);
    QFETCH(bool, fill);
    QFETCH(QSize, expectedSize);
    QFETCH(Corner, redCorner);

    const QString path = write(QStringLiteral("orientation-%1.jpg").arg(orientation),
                               jpegWithOrientation(cornerPicture(QSize(320, 240)), orientation));
    const QImage image = PictureLoader::decode(path, box, fill);
    QCOMPARE(image.size(), expectedSize);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    for (Corner corner :
         {Corner::TopLeft, Corner::TopRight, Corner::BottomLeft, Corner::BottomRight}) {
        const QRgb colour = nearCorner(image, corner);
        if (corner == redCorner)
            QVERIFY2(isRed(colour), qPrintable(describe(colour)));
        else
            QVERIFY2(isWhite(colour), qPrintable(describe(colour)));
    }
}

void TestPictures::sizeInBox_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("fill");
    QTest::addColumn<QSize>("expected");

    const QSize landscape(400, 300), portrait(300, 400);
    QTest::newRow("landscape, wide box, enlarged")
        << QByteArray("jpeg") << landscape << QSize(640, 540) << false << QSize(640, 480);
    QTest::newRow("landscape, tall box")
        << QByteArray("jpeg") << landscape << QSize(300, 600) << false << QSize(300, 225);
    QTest::newRow("landscape, tall box, fill")
        << QByteArray("jpeg") << landscape << QSize(300, 600) << true << QSize(300, 600);
    QTest::newRow("landscape, wide box, fill")
        << QByteArray("jpeg") << landscape << QSize(640, 540) << true << QSize(640, 540);
    QTest::newRow("portrait, wide box")
        << QByteArray("jpeg") << portrait << QSize(640, 540) << false << QSize(405, 540);
    QTest::newRow("portrait, tall box")
        << QByteArray("jpeg") << portrait << QSize(150, 600) << false << QSize(150, 200);
    QTest::newRow("portrait, own size box")
        << QByteArray("jpeg") << portrait << portrait << false << portrait;
    QTest::newRow("portrait, no box")
        << QByteArray("jpeg") << portrait << QSize() << true << portrait;
    QTest::newRow("thin strip keeps a pixel")
        << QByteArray("png") << QSize(1000, 4) << QSize(100, 100) << false << QSize(100, 1);
    QTest::newRow("png, tall box")
        << QByteArray("png") << landscape << QSize(300, 600) << false << QSize(300, 225);
    QTest::newRow("png, fill") << QByteArray("png") << landscape << QSize(50, 70) << true
                               << QSize(50, 70);
    QTest::newRow("bmp, wide box")
        << QByteArray("bmp") << portrait << QSize(640, 540) << false << QSize(405, 540);
}

void TestPictures::sizeInBox()
{
    QFETCH(QByteArray, format);
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(bool, fill);
    QFETCH(QSize, expected);

    const QString path = write(QStringLiteral("picture.") + QString::fromLatin1(format),
                               encode(cornerPicture(picture), format.constData()));
    const QImage image = PictureLoader::decode(path, box, fill);
    QCOMPARE(image.size(), expected);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    if (expected.height() > 8) {
        QVERIFY2(isRed(nearCorner(image, Corner::TopLeft)),
                 qPrintable(describe(nearCorner(image, Corner::TopLeft))));
        QVERIFY2(isWhite(nearCorner(image, Corner::BottomRight)),
                 qPrintable(describe(nearCorner(image, Corner::BottomRight))));
    }
}

// A camera-sized JPEG decodes at a reduced scale and is then brought to the slot exactly.
void TestPictures::bigJpegScaledToSlot()
{
    const QString path =
        write(QStringLiteral("big.jpg"), encode(cornerPicture(QSize(4000, 3000)), "jpeg", 85));
    QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));

    const QImage image = PictureLoader::decode(path, QSize(640, 480), false);
    QCOMPARE(image.size(), QSize(640, 480));
    QVERIFY(isRed(nearCorner(image, Corner::TopLeft)));
    QVERIFY(isWhite(nearCorner(image, Corner::TopRight)));
    QVERIFY(isWhite(nearCorner(image, Corner::BottomLeft)));
    // The red block ends a quarter of the way across: sharp enough after the two scalings.
    QVERIFY(isRed(image.pixel(155, 115)));
    QVERIFY(isWhite(image.pixel(165, 125)));
}

void TestPictures::unreadableGivesNull_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // empty name: nothing is written
    QTest::addColumn<QSize>("box");

    const QByteArray garbageJpeg = QByteArray("\xFF\xD8\xFF", 3) + QByteArray(300, '\x5A');
    const QByteArray garbagePng = QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(300, '\x01');
    QTest::newRow("missing") << QString() << QByteArray() << QSize(640, 540);
    QTest::newRow("missing, no box") << QString() << QByteArray() << QSize();
    QTest::newRow("empty file") << QStringLiteral("empty.jpg") << QByteArray() << QSize(640, 540);
    QTest::newRow("text named jpg")
        << QStringLiteral("text.jpg") << QByteArray("not a picture\n") << QSize(640, 540);
    QTest::newRow("jpeg start, then garbage")
        << QStringLiteral("broken.jpg") << garbageJpeg << QSize(640, 540);
    QTest::newRow("jpeg start, then garbage, no box")
        << QStringLiteral("broken2.jpg") << garbageJpeg << QSize();
    QTest::newRow("png signature, then garbage")
        << QStringLiteral("broken.png") << garbagePng << QSize(640, 540);
}

void TestPictures::unreadableGivesNull()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, box);

    const QString path =
        name.isEmpty() ? m_dir.filePath(QStringLiteral("no-such-photo.jpg")) : write(name, bytes);
    QVERIFY(PictureLoader::decode(path, box, false).isNull());
    QVERIFY(PictureLoader::decode(path, box, true).isNull());
}

void TestPictures::asyncGivesSameResult()
{
    const QString rotated = write(QStringLiteral("async-rotated.jpg"),
                                  jpegWithOrientation(cornerPicture(QSize(640, 480)), 8));
    const QString plain =
        write(QStringLiteral("async-plain.png"), encode(cornerPicture(QSize(300, 200)), "png"));
    const QString missing = m_dir.filePath(QStringLiteral("async-missing.jpg"));

    struct Case {
        QString path;
        QSize box;
        bool fill;
    };
    const QList<Case> cases = {{rotated, QSize(320, 270), false},
                               {rotated, QSize(100, 100), true},
                               {plain, QSize(), false},
                               {missing, QSize(320, 270), false}};
    QList<QFuture<QImage>> futures;
    for (const Case &c : cases)
        futures.append(PictureLoader::decodeAsync(c.path, c.box, c.fill));
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const QImage expected = PictureLoader::decode(cases[i].path, cases[i].box, cases[i].fill);
        const QImage actual = futures[i].result();
        QCOMPARE(actual.isNull(), cases[i].path == missing);
        QCOMPARE(actual, expected);
    }
}

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
