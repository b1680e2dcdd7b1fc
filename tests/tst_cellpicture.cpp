#include "reports/CellPicture.h"
#include "reports/ScaledJpeg.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(QImageIOHandler::Transformations)

namespace {
const QList<QColor> quarterColours = {QColor(220, 30, 30), QColor(30, 200, 40), QColor(40, 60, 220),
                                      QColor(240, 220, 40)};

// Four flat quarters (top left, top right, bottom left, bottom right): where each colour lands
// shows the picture's orientation, and its value the order of the colour channels.
QImage quarters(const QSize &size, QImage::Format format)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int halfWidth = size.width() / 2;
    const int halfHeight = size.height() / 2;
    painter.fillRect(0, 0, halfWidth, halfHeight, quarterColours[0]);
    painter.fillRect(halfWidth, 0, size.width() - halfWidth, halfHeight, quarterColours[1]);
    painter.fillRect(0, halfHeight, halfWidth, size.height() - halfHeight, quarterColours[2]);
    painter.fillRect(halfWidth, halfHeight, size.width() - halfWidth, size.height() - halfHeight,
                     quarterColours[3]);
    painter.end();
    return image.convertToFormat(format);
}

bool near(QColor actual, QColor expected)
{
    constexpr int tolerance = 24;
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}
} // namespace

class TestCellPicture : public QObject {
    Q_OBJECT

private slots:
    void photosAreFittedAsShown_data();
    void photosAreFittedAsShown();
    void bytesThatAreNoJpegDecodeToNothing();
};

void TestCellPicture::photosAreFittedAsShown_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QImageIOHandler::Transformations>("turn");
    QTest::addColumn<QSize>("cell"); // pixels
    QTest::addColumn<QSize>("fitted");
    const auto upright = QImageIOHandler::Transformations(QImageIOHandler::TransformationNone);
    // The photos of the import: decoded at half size, then drawn down the rest of the way.
    QTest::newRow("colour, half then drawn") << QSize(1024, 768) << QImage::Format_RGB32 << upright
                                             << QSize(304, 242) << QSize(304, 242);
    // A halving that lands exactly on the cell.
    QTest::newRow("colour, a quarter exactly") << QSize(1200, 800) << QImage::Format_RGB32
                                               << upright << QSize(300, 200) << QSize(300, 200);
    QTest::newRow("grey") << QSize(1024, 768) << QImage::Format_Grayscale8 << upright
                          << QSize(304, 242) << QSize(304, 242);
    QTest::newRow("one side fits already") << QSize(1024, 200) << QImage::Format_RGB32 << upright
                                           << QSize(304, 242) << QSize(304, 200);
    // Turned by the camera: fitted in the orientation it is shown in.
    QTest::newRow("turned a quarter")
        << QSize(1024, 768) << QImage::Format_RGB32
        << QImageIOHandler::Transformations(QImageIOHandler::TransformationRotate90)
        << QSize(242, 304) << QSize(242, 304);
}

void TestCellPicture::photosAreFittedAsShown()
{
    QFETCH(QSize, source);
    QFETCH(QImage::Format, format);
    QFETCH(QImageIOHandler::Transformations, turn);
    QFETCH(QSize, cell);
    QFETCH(QSize, fitted);
    QTemporaryDir folder;
    const QString file = folder.filePath("photo.jpg");
    QImageWriter writer(file, "jpeg");
    writer.setQuality(90);
    writer.setTransformation(turn);
    const QImage photo = quarters(source, format);
    QVERIFY(writer.write(photo));

    const std::optional<QByteArray> bytes = CellPicture::fitted(file, cell);
    QVERIFY(bytes);
    QImage result;
    QVERIFY(result.loadFromData(*bytes, "jpeg"));
    QCOMPARE(result.size(), fitted);
    // What the operator sees: the photo as shown, each quarter in its place.
    QImage shown = photo.convertToFormat(QImage::Format_RGB32);
    if (turn.testFlag(QImageIOHandler::TransformationRotate90))
        shown = shown.transformed(QTransform().rotate(90));
    const int width = result.width();
    const int height = result.height();
    for (const QPoint &spot :
         {QPoint(width / 4, height / 4), QPoint(width * 3 / 4, height / 4),
          QPoint(width / 4, height * 3 / 4), QPoint(width * 3 / 4, height * 3 / 4)}) {
        const QColor expected =
            shown.pixelColor(spot.x() * shown.width() / width, spot.y() * shown.height() / height);
        const QColor actual = result.pixelColor(spot);
        QVERIFY2(near(actual, expected), qPrintable(QStringLiteral("at %1,%2: %3 for %4")
                                                        .arg(spot.x())
                                                        .arg(spot.y())
                                                        .arg(actual.name(), expected.name())));
    }
}

void TestCellPicture::bytesThatAreNoJpegDecodeToNothing()
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(quarters(QSize(64, 48), QImage::Format_RGB32).save(&buffer, "png"));
    QByteArray jpeg;
    QBuffer jpegBuffer(&jpeg);
    jpegBuffer.open(QIODevice::WriteOnly);
    QVERIFY(quarters(QSize(64, 48), QImage::Format_RGB32).save(&jpegBuffer, "jpeg"));
    // The library gives up on each of these part way; nothing is left behind.
    for (const QByteArray &bytes :
         {QByteArray(), QByteArray("not a picture"), png, jpeg.left(2) + QByteArray(200, 'x')})
        QVERIFY(ScaledJpeg::decode(bytes, QSize(16, 12)).isNull());
    QCOMPARE(ScaledJpeg::decode(jpeg, QSize(16, 12)).size(), QSize(16, 12));
}

QTEST_GUILESS_MAIN(TestCellPicture)
#include "tst_cellpicture.moc"
