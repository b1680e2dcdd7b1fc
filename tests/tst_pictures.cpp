/*
 * Checks how pictures are decoded, scaled and cached. Helpers build a white test picture with a
 * red block in one corner, encode it in memory, and can splice in an EXIF orientation segment;
 * checks then sample colours near each corner to see where the block ended up.
 * `PictureLoader::decode` is tested for box fitting, fill, orientation, unreadable input and async
 * equivalence, and `jpegReadSize` as pure arithmetic. `ScrollCache` tests cover reuse of scaled
 * copies, rejecting stale or damaged copies, one copy per frame, cases that must write nothing,
 * concurrent writers and trimming. `PhotoDraw` warm-up is checked through the cache files it
 * leaves. Source files share `m_dir`, while each cache test uses its own fresh folder so file
 * counts are exact.
 */
#include "base/PictureLoader.h"
#include "base/ScrollCache.h"
#include "stage/PhotoDraw.h"
#include "stage/SeededRandom.h"
#include "stage/StageModel.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

Q_DECLARE_METATYPE(QImageIOHandler::Transformations)

namespace {

enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

// An APP1 Exif segment holding only the Orientation tag (big-endian TIFF, one IFD entry).
QByteArray exifOrientationSegment(int orientation)
{
    // The result is 36 bytes: the 2-byte marker plus the 34 counted by the length field; the TIFF
    // header (byte order mark plus the IFD offset) takes 8 bytes, so IFD0 starts right after it at
    // offset 8.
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

// Any encoding failure aborts the whole run through `qFatal` instead of failing one row, since
// every later check depends on these bytes.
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
    // Orientation 0 is used here to mean "add no segment", so such a file carries no EXIF data at
    // all.
    if (orientation != 0)
        bytes.insert(2, exifOrientationSegment(orientation)); // right after SOI
    return bytes;
}

// White, with a red block in the stored top-left corner (a quarter of each side).
QImage cornerPicture(const QSize &size)
{
    // For 320x240 the block covers x 0..79 and y 0..59; every other pixel stays white.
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
    // For 320x240, dx is 40 and dy is 30, so the top-right sample is (279, 30). An eighth in is
    // the middle of the quarter-sized block, which leaves a margin for blur from scaling and JPEG
    // loss.
    const int dx = image.width() / 8, dy = image.height() / 8;
    const bool right = corner == Corner::TopRight || corner == Corner::BottomRight;
    const bool bottom = corner == Corner::BottomLeft || corner == Corner::BottomRight;
    return image.pixel(right ? image.width() - 1 - dx : dx, bottom ? image.height() - 1 - dy : dy);
}

bool isRed(QRgb c)
{
    // The bounds are loose on purpose so that colours shifted by JPEG compression and resampling
    // still count as red or white.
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

// Mean absolute difference per colour channel of two pictures of one size (0..255).
double meanDifference(const QImage &a, const QImage &b)
{
    // A size mismatch scores the maximum, so it fails any threshold check such as "< 2.0".
    if (a.size() != b.size())
        return 255;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    // Example: two 2x1 pictures that differ by 6 in one channel of one pixel give 6 / (3 * 2 * 1)
    // = 1.0.
    return double(sum) / (3.0 * a.width() * a.height());
}

// Everything in a folder and below it, as paths relative to it.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    // Hidden and system files are included so that a leftover temporary file from a cache write is
    // also counted.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    return files;
}

// The scroll cache's frame in most cache tests: a 640x480 picture becomes a 320x240 copy.
const QSize cacheBox(320, 270);
// 640x480 fits the 320x270 frame at min(320/640, 270/480) = min(0.5, 0.5625) = 0.5, giving
// 320x240. The frame's extra height shows that a non-fill copy keeps the picture's aspect, not the
// frame's.
const QSize cacheCopySize(320, 240);

} // namespace

// Each private slot is a QtTest function run in declaration order, and each `_data` slot supplies
// the rows for the slot of the same name.
class TestPictures : public QObject {
    Q_OBJECT

private:
    // One folder serves every test. `write()` truncates, so rows that reuse a file name replace
    // the earlier file's content.
    QTemporaryDir m_dir;

    // Returns the absolute path inside `m_dir`. If the file cannot be opened, the whole run
    // aborts, because the test could not be meaningful without it.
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
    void onePalettePictureKeepsItsColour();
    void asyncGivesSameResult();
    void cacheServesSecondDecode();
    void cacheIgnoresCopyOfChangedSource_data();
    void cacheIgnoresCopyOfChangedSource();
    void cacheReplacesBadCopy_data();
    void cacheReplacesBadCopy();
    void cacheKeepsOneCopyPerFrame();
    void cacheWritesNothing_data();
    void cacheWritesNothing();
    void cacheSurvivesConcurrentWriters();
    void warmUpCopiesEveryPhotoForTheFrame();
    void trimKeepsTheNewestCopies();
    void warmUpOfAnEmptyLibraryClearsTheCache();
};

void TestPictures::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // If `initTestCase` fails, QtTest skips all later test functions, so a missing JPEG plugin
    // stops the run here rather than in every JPEG row.
    QVERIFY2(QImageReader::supportedImageFormats().contains("jpeg"), "no JPEG image plugin");
}

// The loader relies on this: a JPEG reader reports the stored size and the EXIF rotation from
// the header, and applies a scaled size before it rotates.
void TestPictures::qtScalesInStoredOrientation()
{
    // Stored 400x200 with orientation 6, so the upright picture is 200x400.
    const QString path = write(QStringLiteral("rotated.jpg"),
                               jpegWithOrientation(cornerPicture(QSize(400, 200)), 6));
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    // The header size is the stored one, before any rotation.
    QCOMPARE(reader.size(), QSize(400, 200));
    QVERIFY(reader.transformation().testFlag(QImageIOHandler::TransformationRotate90));
    // The scaled size is given in stored orientation: 100x50 is a quarter of 400x200. After the
    // rotation it becomes 50x100, and the red block moves from the stored top left to the top
    // right.
    reader.setScaledSize(QSize(100, 50));
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(50, 100));
    QVERIFY2(isRed(nearCorner(image, Corner::TopRight)),
             qPrintable(describe(nearCorner(image, Corner::TopRight))));
}

// The rows expect the smallest multiple of one eighth of the stored sides that covers the target,
// with sides rounded up. An empty size is expected when only the full size covers the target, or
// when the target is empty.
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

    // One eighth gives 500x375, which is narrower than 640, so two eighths are needed: 1000x750.
    QTest::newRow("quarter") << QSize(4000, 3000) << none << QSize(640, 480) << QSize(1000, 750);
    QTest::newRow("exact five eighths")
        << QSize(1024, 768) << none << QSize(640, 480) << QSize(640, 480);
    QTest::newRow("one eighth") << QSize(4000, 3000) << none << QSize(500, 375) << QSize(500, 375);
    // 1001 / 8 = 125.125 rounds up to 126, and 751 / 8 = 93.875 rounds up to 94, which exactly
    // meets the target.
    QTest::newRow("odd sides round up")
        << QSize(1001, 751) << none << QSize(126, 94) << QSize(126, 94);
    // A 501 width exceeds one eighth (500) by a single pixel, so the answer jumps to two eighths.
    QTest::newRow("just above one eighth")
        << QSize(4000, 3000) << none << QSize(501, 300) << QSize(1000, 750);
    QTest::newRow("own size: full") << QSize(1024, 768) << none << QSize(1024, 768) << QSize();
    QTest::newRow("enlarging: full") << QSize(1024, 768) << none << QSize(2048, 1536) << QSize();
    // Without rotation the 1000 target height equals the stored height, so only the full size
    // covers it and the result is empty.
    QTest::newRow("taller than wide target")
        << QSize(4000, 1000) << none << QSize(250, 1000) << QSize();
    // Upright 1000 x 4000: the target is turned back to the stored orientation.
    QTest::newRow("rotate 90") << QSize(4000, 1000) << rotate90 << QSize(250, 1000)
                               << QSize(1000, 250);
    // The upright 125x500 target turns back into 500x125, which is exactly one eighth of
    // 4000x1000.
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
    // `jpegReadSize` is tested as pure arithmetic; no file is involved.
    QCOMPARE(PictureLoader::jpegReadSize(stored, transformation, uprightTarget), expected);
}

// The corner rows expect orientation 3 to turn the picture half way round, 6 a quarter clockwise
// (top left goes to top right) and 8 a quarter anticlockwise (top left goes to bottom left).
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
    // Upright, the picture is 240x320, which fits 120x160 at exactly one half.
    QTest::newRow("6 in box") << 6 << QSize(120, 160) << false << QSize(120, 160)
                              << Corner::TopRight;
    // Upright 240x320 in 200x200 scales by 200/320 = 0.625, giving 150x200.
    QTest::newRow("8 in box") << 8 << QSize(200, 200) << false << QSize(150, 200)
                              << Corner::BottomLeft;
    // With fill the result is exactly the box, whatever its aspect, and the block still lands in
    // the rotated corner.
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
    // An empty box means the picture's own upright size.
    const QImage image = PictureLoader::decode(path, box, fill);
    QCOMPARE(image.size(), expectedSize);
    // The output format is expected to be RGB32 for every source.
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

    // Worked example: a 400x300 picture in a 300x600 box scales by min(0.75, 2) = 0.75, giving
    // 300x225.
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
    // For pictures 8 or fewer pixels high, `nearCorner`'s inset of an eighth rounds to 0, so the
    // colour samples would not mean anything; the 100x1 strip skips them.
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
    // A 4000x3000 picture at quality 85.
    const QString path =
        write(QStringLiteral("big.jpg"), encode(cornerPicture(QSize(4000, 3000)), "jpeg", 85));
    QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));

    // By the `jpegReadSize` rows this reads at two eighths (1000x750) and is then scaled by 0.64
    // to 640x480.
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

    // Each body starts with its format's signature bytes followed by filler, so only the content
    // after the signature is broken.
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

    // An empty name stands for a path in `m_dir` that is never written.
    const QString path =
        name.isEmpty() ? m_dir.filePath(QStringLiteral("no-such-photo.jpg")) : write(name, bytes);
    // Both fill modes must give a null image for the same input.
    QVERIFY(PictureLoader::decode(path, box, false).isNull());
    QVERIFY(PictureLoader::decode(path, box, true).isNull());
}

void TestPictures::onePalettePictureKeepsItsColour()
{
    // A 1-bit picture with a green and a white entry, green on the left half.
    QImage mono(2000, 1500, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 128, 0), qRgb(255, 255, 255)});
    // Index 1 (white) fills the picture, then index 0 (green) is painted over the left half.
    mono.fill(1);
    for (int y = 0; y < mono.height(); ++y)
        for (int x = 0; x < mono.width() / 2; ++x)
            mono.setPixel(x, y, 0);
    const QString path = m_dir.filePath(QStringLiteral("mono1.png"));
    QVERIFY(mono.save(path));
    // 2000x1500 into 400x300 scales by 0.2, so the left half is x below 200: x 100 samples the
    // green half and x 300 the white half.
    const QImage shown = PictureLoader::decode(path, QSize(400, 300), false);
    QCOMPARE(shown.size(), QSize(400, 300));
    // An exact `QColor` match means the palette green must come through unchanged, not blended or
    // converted.
    QCOMPARE(QColor(shown.pixel(100, 150)), QColor(0, 128, 0));
    QCOMPARE(QColor(shown.pixel(300, 150)), QColor(Qt::white));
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
    // The cases cover a rotated fit, a rotated fill, a plain picture at its own size, and a
    // missing file.
    const QList<Case> cases = {{rotated, QSize(320, 270), false},
                               {rotated, QSize(100, 100), true},
                               {plain, QSize(), false},
                               {missing, QSize(320, 270), false}};
    QList<QFuture<QImage>> futures;
    // Every future starts before any synchronous decode, so the async work can overlap the
    // reference decodes made on this thread below.
    for (const Case &c : cases)
        futures.append(PictureLoader::decodeAsync(c.path, c.box, c.fill));
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const QImage expected = PictureLoader::decode(cases[i].path, cases[i].box, cases[i].fill);
        const QImage actual = futures[i].result();
        // Only the missing file may yield a null image.
        QCOMPARE(actual.isNull(), cases[i].path == missing);
        // `QImage` equality compares pixels and format, so the async and sync paths must produce
        // identical pictures.
        QCOMPARE(actual, expected);
    }
}

void TestPictures::cacheServesSecondDecode()
{
    const QString source =
        write(QStringLiteral("cached.jpg"), encode(cornerPicture(QSize(640, 480)), "jpeg"));
    QTemporaryDir program;
    // The cache folder is a subpath that does not exist yet in a fresh temporary folder, so the
    // cache must create it when it first stores a copy.
    const ScrollCache cache(program.filePath(QStringLiteral("cache/scroll")));
    QVERIFY(cache.lookup(source, cacheBox, false).isEmpty());

    const QImage direct = PictureLoader::decode(source, cacheBox, false);
    // The first decode through the cache returns exactly the direct decode while also leaving a
    // copy behind.
    QCOMPARE(PictureLoader::decode(source, cacheBox, false, cache), direct);
    const QString copy = cache.lookup(source, cacheBox, false);
    QVERIFY(!copy.isEmpty());
    // The copy sits directly in the cache folder, not in a subfolder.
    QCOMPARE(QFileInfo(copy).absolutePath(), cache.folder());
    QCOMPARE(QImageReader(copy).size(), cacheCopySize);

    // This decode is served from the copy. The copy is a JPEG, so it is compared by mean
    // difference (under 2 of 255) rather than by equality.
    const QImage second = PictureLoader::decode(source, cacheBox, false, cache);
    QCOMPARE(second.size(), cacheCopySize);
    QCOMPARE(second.format(), QImage::Format_RGB32);
    const double difference = meanDifference(second, direct);
    QVERIFY2(difference < 2.0, qPrintable(QString::number(difference)));

    // It is the copy that is shown: a stand-in of the same size takes its place.
    QImage standIn(cacheCopySize, QImage::Format_RGB32);
    standIn.fill(Qt::blue);
    QVERIFY(standIn.save(copy, "jpeg"));
    const QRgb shown = PictureLoader::decode(source, cacheBox, false, cache).pixel(10, 10);
    QVERIFY2(qBlue(shown) > 200 && qRed(shown) < 70, qPrintable(describe(shown)));
}

void TestPictures::cacheIgnoresCopyOfChangedSource_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("secondsLater");

    // BMP files of one picture size have one length: only the time tells the edit.
    QTest::newRow("same length, later time") << QByteArray("bmp") << 2;
    // As a tool that keeps the file's time would leave it: only the length tells.
    QTest::newRow("other length, same time") << QByteArray("jpeg") << 0;
}

void TestPictures::cacheIgnoresCopyOfChangedSource()
{
    QFETCH(QByteArray, format);
    QFETCH(int, secondsLater);

    // The file is written into `m_dir`; the later `write()` under the same file name overwrites it
    // in place.
    const QString source = write(QStringLiteral("edited.") + QString::fromLatin1(format),
                                 encode(cornerPicture(QSize(640, 480)), format.constData()));
    QTemporaryDir program;
    const ScrollCache cache(program.filePath(QStringLiteral("cache/scroll")));
    QVERIFY(
        isRed(nearCorner(PictureLoader::decode(source, cacheBox, false, cache), Corner::TopLeft)));
    const QString oldCopy = cache.lookup(source, cacheBox, false);
    QVERIFY(!oldCopy.isEmpty());

    // Edited: the same picture size, other content.
    QImage edited(640, 480, QImage::Format_RGB32);
    edited.fill(Qt::blue);
    // The time and length are captured before the rewrite, so each row can control which of the
    // two changes.
    const QDateTime timeBefore = QFileInfo(source).lastModified();
    const qint64 lengthBefore = QFileInfo(source).size();
    write(QFileInfo(source).fileName(), encode(edited, format.constData()));
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(
            file.setFileTime(timeBefore.addSecs(secondsLater), QFileDevice::FileModificationTime));
    }
    // This guards each row's premise: the BMP rewrite keeps the length, while the blue JPEG has a
    // different length.
    QCOMPARE(QFileInfo(source).size() == lengthBefore, secondsLater != 0);

    // A lookup alone must reject the stale copy.
    QCOMPARE(cache.lookup(source, cacheBox, false), QString());
    const QImage image = PictureLoader::decode(source, cacheBox, false, cache);
    const QRgb corner = nearCorner(image, Corner::TopLeft);
    QVERIFY2(qBlue(corner) > 200 && qRed(corner) < 70, qPrintable(describe(corner)));
    const QString newCopy = cache.lookup(source, cacheBox, false);
    QVERIFY(!newCopy.isEmpty());
    // A different path for the fresh copy shows that the copy's name depends on the source's
    // state, not only on its path and frame.
    QVERIFY(newCopy != oldCopy);
}

void TestPictures::cacheReplacesBadCopy_data()
{
    // For "empty" no branch below sets `bad`, so the copy is truncated to zero bytes.
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a picture") << QStringLiteral("text");
    QTest::newRow("empty") << QStringLiteral("empty");
    QTest::newRow("cut short") << QStringLiteral("half");
    QTest::newRow("another size") << QStringLiteral("size");
}

void TestPictures::cacheReplacesBadCopy()
{
    QFETCH(QString, damage);
    const QString source =
        write(QStringLiteral("damaged.jpg"), encode(cornerPicture(QSize(640, 480)), "jpeg"));
    QTemporaryDir program;
    const ScrollCache cache(program.filePath(QStringLiteral("cache/scroll")));
    // Only the copy is wanted from this decode; the result is kept as the reference picture.
    const QImage direct = PictureLoader::decode(source, cacheBox, false, cache);
    const QString copy = cache.lookup(source, cacheBox, false);
    QVERIFY(!copy.isEmpty());

    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    QByteArray bad;
    if (damage == QLatin1String("text"))
        bad = "not a picture\n";
    else if (damage == QLatin1String("half"))
        bad = good.left(good.size() / 2);
    else if (damage == QLatin1String("size"))
        bad = encode(cornerPicture(QSize(100, 100)), "jpeg");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bad);
    file.close();

    // A decode that writes nothing still drops the bad copy...
    QCOMPARE(
        PictureLoader::decode(source, cacheBox, false, cache, PictureLoader::CacheUse::ReadOnly),
        direct);
    // The read-only decode removed the damaged copy, so the lookup finds nothing.
    QCOMPARE(cache.lookup(source, cacheBox, false), QString());
    // ...and one that writes puts a good one in its place.
    QCOMPARE(PictureLoader::decode(source, cacheBox, false, cache), direct);
    // The source is unchanged, so the rewritten copy gets the same path as before.
    QCOMPARE(cache.lookup(source, cacheBox, false), copy);
    const QImage restored(copy);
    QCOMPARE(restored.size(), cacheCopySize);
    QVERIFY(meanDifference(restored, direct) < 2.0);
}

void TestPictures::cacheKeepsOneCopyPerFrame()
{
    const QString source =
        write(QStringLiteral("framed.jpg"), encode(cornerPicture(QSize(640, 480)), "jpeg"));
    QTemporaryDir program;
    const ScrollCache cache(program.filePath(QStringLiteral("cache/scroll")));
    struct Frame {
        QSize box;
        bool fill;
        QSize copy;
    };
    // Fill copies match the box exactly. Without fill, 640x480 in 200x200 scales by 0.3125, giving
    // 200x150.
    const QList<Frame> frames = {{cacheBox, false, cacheCopySize},
                                 {cacheBox, true, cacheBox},
                                 {QSize(200, 200), false, QSize(200, 150)},
                                 {QSize(200, 200), true, QSize(200, 200)}};
    QSet<QString> copies;
    for (const Frame &frame : frames)
        QCOMPARE(PictureLoader::decode(source, frame.box, frame.fill, cache).size(), frame.copy);
    for (const Frame &frame : frames) {
        const QString copy = cache.lookup(source, frame.box, frame.fill);
        QVERIFY(!copy.isEmpty());
        QCOMPARE(QImageReader(copy).size(), frame.copy);
        // After the copy exists, this decode reads it and must still give the frame's size.
        QCOMPARE(PictureLoader::decode(source, frame.box, frame.fill, cache).size(), frame.copy);
        copies.insert(copy);
    }
    QCOMPARE(copies.size(), frames.size());
    // Four distinct paths and exactly four files, so one frame's copy never replaces another's.
    QCOMPARE(filesUnder(cache.folder()).size(), frames.size());
}

void TestPictures::cacheWritesNothing_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("withFolder");
    QTest::addColumn<bool>("readOnly");

    const QByteArray photo = encode(cornerPicture(QSize(640, 480)), "jpeg");
    // Half-transparent red, written as PNG so the alpha channel survives.
    QImage transparent(640, 480, QImage::Format_ARGB32);
    transparent.fill(QColor(255, 0, 0, 128));
    QTest::newRow("no cache folder") << photo << cacheBox << false << false;
    QTest::newRow("read only") << photo << cacheBox << true << true;
    QTest::newRow("no box") << photo << QSize() << true << false;
    // 160x120 would need enlarging by 2 to fill the 320x270 frame.
    QTest::newRow("picture smaller than the frame")
        << encode(cornerPicture(QSize(160, 120)), "jpeg") << cacheBox << true << false;
    QTest::newRow("transparent picture") << encode(transparent, "png") << cacheBox << true << false;
}

void TestPictures::cacheWritesNothing()
{
    QFETCH(QByteArray, picture);
    QFETCH(QSize, box);
    QFETCH(bool, withFolder);
    QFETCH(bool, readOnly);

    QTemporaryDir sources;
    QTemporaryDir program;
    // The source lives outside the program folder, so anything the cache writes next to the source
    // is caught separately.
    const QString source = sources.filePath(QStringLiteral("photo.pic"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(picture);
    file.close();
    // A cache without a folder must not fall back on the working folder either.
    const QString workingFolder = QDir::currentPath();
    // Working from the program folder means that any write falling back on a relative path would
    // land where `filesUnder(program.path())` sees it.
    QVERIFY(QDir::setCurrent(program.path()));
    const ScrollCache cache(withFolder ? program.filePath(QStringLiteral("cache/scroll"))
                                       : QString());
    // `isEnabled` is expected to follow only whether a folder was given.
    QCOMPARE(cache.isEnabled(), withFolder);
    const PictureLoader::CacheUse use =
        readOnly ? PictureLoader::CacheUse::ReadOnly : PictureLoader::CacheUse::ReadWrite;
    // Two decodes are made so that a copy written by the first would be read back by the second.
    const QImage first = PictureLoader::decode(source, box, false, cache, use);
    const QImage second = PictureLoader::decode(source, box, false, cache, use);
    // The working folder is restored before the checks below.
    QVERIFY(QDir::setCurrent(workingFolder));

    QVERIFY(!first.isNull());
    QCOMPARE(second, first);
    // Whatever the cache does, the picture must equal a decode made without it.
    QCOMPARE(first, PictureLoader::decode(source, box, false));
    // Neither a cache folder nor any file may appear under the program folder.
    QCOMPARE(filesUnder(program.path()), QStringList());
    // The source folder must still hold only the photo.
    QCOMPARE(filesUnder(sources.path()), QStringList{QStringLiteral("photo.pic")});
}

// Writers replacing one copy over and over while it is read: every read finds a whole copy,
// and no half-written file is left behind.
void TestPictures::cacheSurvivesConcurrentWriters()
{
    const QString source =
        write(QStringLiteral("contended.jpg"), encode(cornerPicture(QSize(1024, 768)), "jpeg"));
    QTemporaryDir program;
    const ScrollCache cache(program.filePath(QStringLiteral("cache/scroll")));
    const QImage direct = PictureLoader::decode(source, cacheBox, false);
    // `copyPath` only computes the copy's path; the `store` call below makes sure a whole copy
    // exists before the reader starts.
    const QString copy = cache.copyPath(source, cacheBox, false);
    QVERIFY(cache.store(source, cacheBox, false, direct));

    QThreadPool pool;
    // Two threads let both writers run at the same time.
    pool.setMaxThreadCount(2);
    QList<QFuture<bool>> writers;
    for (int i = 0; i < 2; ++i)
        writers.append(QtConcurrent::run(&pool, [&] {
            bool stored = true;
            for (int n = 0; n < 150; ++n)
                stored = cache.store(source, cacheBox, false, direct) && stored;
            return stored;
        }));
    int reads = 0;
    // The reader loops while any writer is still running, opening the copy afresh on each pass.
    while (std::any_of(writers.begin(), writers.end(),
                       [](const auto &w) { return !w.isFinished(); })) {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A partly written file would lack these trailing bytes or fail to decode at the copy size
        // on the next line.
        QVERIFY2(bytes.endsWith("\xFF\xD9"), qPrintable(QString::number(bytes.size())));
        QCOMPARE(QImage::fromData(bytes, "jpeg").size(), cacheCopySize);
        ++reads;
    }
    for (QFuture<bool> &writer : writers)
        QVERIFY(writer.result());
    QVERIFY(reads > 0);
    // After the race, only the copy itself may remain, with no temporary files left behind.
    QCOMPARE(filesUnder(cache.folder()), QStringList{QFileInfo(copy).fileName()});
    QCOMPARE(PictureLoader::decode(source, cacheBox, false, cache).size(), cacheCopySize);
}

void TestPictures::warmUpCopiesEveryPhotoForTheFrame()
{
    TempProgramFolder folder;
    DrawStore store;
    STORE_OK(store.open(folder.folder().databaseFile()));
    QStringList photos;
    for (const QString &name :
         {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")}) {
        folder.writeFile(name + QStringLiteral(".jpg"),
                         encode(cornerPicture(QSize(640, 480)), "jpeg"));
        photos.append(folder.filePath(name + QStringLiteral(".jpg")));
        // The third argument is passed as given; these lookups only use the photo path.
        STORE_OK(store.photos().insertPhoto(name, photos.last(), name));
    }
    // `Broken` has unreadable content and `Gone` has no file, so warm-up must store nothing for
    // either.
    folder.writeFile(QStringLiteral("broken.jpg"), "not a picture");
    STORE_OK(store.photos().insertPhoto(QStringLiteral("Broken"),
                                        folder.filePath(QStringLiteral("broken.jpg")),
                                        QStringLiteral("B")));
    STORE_OK(store.photos().insertPhoto(
        QStringLiteral("Gone"), folder.filePath(QStringLiteral("gone.jpg")), QStringLiteral("G")));

    StageModel model;
    // The slot box equals `cacheBox`, so the warmed copies are looked up with that box and no
    // fill.
    model.setSlotBox(cacheBox);
    // A fixed seed keeps the draw repeatable.
    SeededRandom random(7);
    PhotoDraw draw(store, model, random);
    const ScrollCache cache(folder.filePath(QStringLiteral("cache/scroll")));
    draw.setScrollCacheFolder(cache.folder());
    draw.warmScrollCache();
    // The wait is given 60 000 ms and must report that the warm-up finished.
    QVERIFY(draw.waitForScrollCacheWarmUp(60'000));
    for (const QString &photo : photos)
        QCOMPARE(QImageReader(cache.lookup(photo, cacheBox, false)).size(), cacheCopySize);
    // Three copies: one for each readable photo, none for the broken or missing ones.
    QCOMPARE(filesUnder(cache.folder()).size(), photos.size());

    // The first tick for another frame size warms the cache up for it.
    model.setSlotBox(QSize(200, 200));
    model.setPhotoFill(true);
    // The tick is expected to return an empty value and to start a warm-up for the new frame.
    QVERIFY(draw.showNewPick(1).isEmpty());
    QVERIFY(draw.waitForScrollCacheWarmUp(60'000));
    for (const QString &photo : photos)
        QCOMPARE(QImageReader(cache.lookup(photo, QSize(200, 200), true)).size(), QSize(200, 200));
    // The copies for the first frame remain beside the new ones: 3 + 3 files.
    QCOMPARE(filesUnder(cache.folder()).size(), 2 * photos.size());
}

void TestPictures::trimKeepsTheNewestCopies()
{
    TempProgramFolder folder;
    const ScrollCache cache(folder.filePath(QStringLiteral("cache/scroll")));
    const QImage copy = cornerPicture(QSize(32, 24));
    // Times start one day back and step one minute per copy, so the order is fixed and every copy
    // lies in the past.
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-1);
    QStringList written; // oldest first
    for (int i = 0; i < 5; ++i) {
        const QString path = cache.folder() + QStringLiteral("/copy%1.jpg").arg(i);
        // `storeAt` writes a copy at an explicit path rather than one derived from a source.
        QVERIFY(cache.storeAt(path, copy));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(start.addSecs(60 * i), QFileDevice::FileModificationTime));
        written.append(QFileInfo(path).fileName());
    }
    // A file that is not a copy, placed in the cache folder.
    folder.writeFile(QStringLiteral("cache/scroll/notes.txt"), "not a copy");

    // Keeping three of the five copies removes the two oldest, `copy0` and `copy1`, and returns 2;
    // the text file is neither counted nor removed.
    QCOMPARE(cache.trim(3), 2);
    QStringList left = filesUnder(cache.folder());
    left.sort();
    QCOMPARE(left, (QStringList{written[2], written[3], written[4], QStringLiteral("notes.txt")}));
    // With only three copies left, a limit of 10 removes nothing.
    QCOMPARE(cache.trim(10), 0);
    // A default-constructed cache has no folder, so trimming removes nothing even with a limit of
    // 0.
    QCOMPARE(ScrollCache().trim(0), 0);
}

void TestPictures::warmUpOfAnEmptyLibraryClearsTheCache()
{
    TempProgramFolder folder;
    DrawStore store;
    STORE_OK(store.open(folder.folder().databaseFile()));
    folder.writeFile(QStringLiteral("Ann.jpg"), encode(cornerPicture(QSize(640, 480)), "jpeg"));
    STORE_OK(store.photos().insertPhoto(
        QStringLiteral("Ann"), folder.filePath(QStringLiteral("Ann.jpg")), QStringLiteral("A")));
    StageModel model;
    model.setSlotBox(cacheBox);
    SeededRandom random(3);
    PhotoDraw draw(store, model, random);
    const ScrollCache cache(folder.filePath(QStringLiteral("cache/scroll")));
    draw.setScrollCacheFolder(cache.folder());
    draw.warmScrollCache();
    QVERIFY(draw.waitForScrollCacheWarmUp(60'000));
    // One photo gives exactly one copy.
    QCOMPARE(filesUnder(cache.folder()).size(), 1);

    STORE_OK(store.photos().deleteAllPhotos());
    // Warming up with no photos in the store must remove the remaining copy.
    draw.warmScrollCache();
    QVERIFY(draw.waitForScrollCacheWarmUp(60'000));
    QCOMPARE(filesUnder(cache.folder()), QStringList());
}

// Runs under a `QCoreApplication`; none of the picture code here needs a window system.
QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
