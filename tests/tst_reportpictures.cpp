#include "reports/CellPicture.h"
#include "reports/ReportPicturePreparer.h"
#include "reports/ReportPictureStore.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QImage>
#include <QtTest>

namespace {
// A photo larger than any report cell, so that its copy is really made.
void writePhoto(const QString &path, QColor colour = Qt::darkCyan)
{
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(colour);
    QVERIFY(photo.save(path, "JPEG"));
}

// A program folder, its store and one photo larger than the cell.
struct StoreWithPhoto {
    TempProgramFolder program;
    ReportPictureStore store = ReportPictureStore::in(program.folder());
    QString photo = program.filePath("photo.jpg");
    StoreWithPhoto() { writePhoto(photo); }
};

constexpr QSize cell(120, 90);

QStringList copiesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.pic")}, QDir::Files);
}
} // namespace

class TestReportPictures : public QObject {
    Q_OBJECT

private slots:
    void copiesAreFoundForTheirSourceAndSize_data();
    void copiesAreFoundForTheirSourceAndSize();
    void unusableCopiesAreMadeAgain();
    void damagedSourceLeavesNoCopy();
    void withoutAWritableFolderTheFallbackIsUsed();
    void preparerMakesTheCopiesForTheRememberedSizes_data();
    void preparerMakesTheCopiesForTheRememberedSizes();
    void heldPreparerWaits();
};

void TestReportPictures::copiesAreFoundForTheirSourceAndSize_data()
{
    QTest::addColumn<QString>("change"); // what happens between storing and looking up
    QTest::addColumn<bool>("found");
    QTest::newRow("same source, same size") << "" << true;
    QTest::newRow("source replaced") << "replace" << false;
    QTest::newRow("other size") << "size" << false;
    QTest::newRow("source deleted") << "delete" << false;
}

void TestReportPictures::copiesAreFoundForTheirSourceAndSize()
{
    QFETCH(QString, change);
    QFETCH(bool, found);
    StoreWithPhoto fixture;
    const QString copy = fixture.store.fittedFile(fixture.photo, cell);
    QVERIFY(copy.startsWith(fixture.program.filePath("cache/report/")));
    QCOMPARE(fixture.store.lookup(fixture.photo, cell), copy);
    // What the report would have made itself.
    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), CellPicture::fitted(fixture.photo, cell).value());
    QCOMPARE(QImage(copy).size(), cell);

    QSize lookedUp = cell;
    if (change == "replace") {
        // Another picture of the same size, written a moment later.
        QTest::qWait(20);
        writePhoto(fixture.photo, Qt::darkRed);
    } else if (change == "size") {
        lookedUp = QSize(121, 90);
    } else if (change == "delete") {
        QVERIFY(QFile::remove(fixture.photo));
    }
    QCOMPARE(!fixture.store.lookup(fixture.photo, lookedUp).isEmpty(), found);
}

void TestReportPictures::unusableCopiesAreMadeAgain()
{
    StoreWithPhoto fixture;
    const ReportPictureStore &store = fixture.store;
    const QString &photo = fixture.photo;
    const QSize pixels = cell;
    const QString copy = store.fittedFile(photo, pixels);
    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    // A JPEG and a PNG cut short, garbage, and a picture too large for the cell it is stored for.
    const auto encoded = [](const QSize &size, const char *format) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    };
    const QByteArray png = encoded(QSize(60, 40), "PNG");
    for (const QByteArray &bad : {whole.left(whole.size() - 1), png.left(png.size() - 1),
                                  QByteArray("not a picture"), encoded(QSize(400, 300), "BMP")}) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bad);
        file.close();
        QVERIFY(store.lookup(photo, pixels).isEmpty());
        QVERIFY(!QFile::exists(copy));
        QCOMPARE(store.fittedFile(photo, pixels), copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), whole);
        file.close();
    }
}

void TestReportPictures::damagedSourceLeavesNoCopy()
{
    TempProgramFolder program;
    const ReportPictureStore store = ReportPictureStore::in(program.folder());
    program.writeFile("damaged.jpg", QByteArray("\xFF\xD8\xFF\xE0 not really a JPEG", 22));
    const QString fallback = program.filePath("fallback");
    QVERIFY(store.fittedFile(program.filePath("damaged.jpg"), QSize(120, 90), fallback).isEmpty());
    QVERIFY(copiesIn(store.folder()).isEmpty());
    QVERIFY(!QFile::exists(fallback));
}

// A program folder the report cannot write to (here a file stands where the folder would go,
// which holds for root too): the picture goes into the run's own file, and nothing is stored.
void TestReportPictures::withoutAWritableFolderTheFallbackIsUsed()
{
    StoreWithPhoto fixture;
    fixture.program.writeFile("cache", "in the way");
    const ReportPictureStore &store = fixture.store;
    const QString &photo = fixture.photo;
    const QSize pixels = cell;
    QTemporaryDir run;
    const QString fallback = run.filePath("0");
    QCOMPARE(store.fittedFile(photo, pixels, fallback), fallback);
    QCOMPARE(QImage(fallback).size(), pixels);
    QVERIFY(store.fittedFile(photo, pixels).isEmpty());
    QVERIFY(!store.rememberSizes({pixels}));
    QCOMPARE(store.rememberedSizes(), QList<QSize>{ReportPictureStore::shippedTemplatePixels});
}

void TestReportPictures::preparerMakesTheCopiesForTheRememberedSizes_data()
{
    QTest::addColumn<QList<QSize>>("remembered"); // empty: no report has run yet
    QTest::addColumn<QList<QSize>>("made");
    QTest::newRow("before any report")
        << QList<QSize>{} << QList<QSize>{ReportPictureStore::shippedTemplatePixels};
    QTest::newRow("the last report's cell")
        << QList<QSize>{QSize(150, 100)} << QList<QSize>{QSize(150, 100)};
    QTest::newRow("two picture cells") << QList<QSize>{QSize(150, 100), QSize(60, 80)}
                                       << QList<QSize>{QSize(150, 100), QSize(60, 80)};
}

void TestReportPictures::preparerMakesTheCopiesForTheRememberedSizes()
{
    QFETCH(QList<QSize>, remembered);
    QFETCH(QList<QSize>, made);
    TempProgramFolder program;
    const ReportPictureStore store = ReportPictureStore::in(program.folder());
    if (!remembered.isEmpty())
        QVERIFY(store.rememberSizes(remembered));
    QDir(program.path()).mkpath("photos");
    writePhoto(program.filePath("photos/a.jpg"));
    writePhoto(program.filePath("photos/b.jpg"), Qt::darkRed);
    program.writeFile("photos/broken.jpg", "not a picture");
    {
        ReportPicturePreparer preparer(program.folder());
        // As the database holds them: relative to the program folder or full paths; a photo
        // twice, a broken one and a missing one.
        preparer.prepare({".\\photos\\a.jpg", program.filePath("photos/b.jpg"), "./photos/a.jpg",
                          program.filePath("photos/broken.jpg"), program.filePath("gone.jpg")});
        QVERIFY(preparer.waitForDone(30000));
    }
    QCOMPARE(copiesIn(store.folder()).size(), 2 * made.size());
    for (const QSize &pixels : made) {
        for (const char *photo : {"photos/a.jpg", "photos/b.jpg"}) {
            const QString copy = store.lookup(program.filePath(photo), pixels);
            QVERIFY2(!copy.isEmpty(), photo);
            const QSize size = QImage(copy).size();
            QVERIFY(size.width() <= pixels.width() && size.height() <= pixels.height());
            QVERIFY(size.width() == pixels.width() || size.height() == pixels.height());
        }
    }
}

// While the candidates scroll the preparer is held: it makes nothing until the hold is lifted,
// and a preparer ended while held ends at once.
void TestReportPictures::heldPreparerWaits()
{
    StoreWithPhoto fixture;
    {
        ReportPicturePreparer preparer(fixture.program.folder());
        preparer.setPaused(true);
        preparer.prepare({fixture.photo});
        QVERIFY(!preparer.waitForDone(300));
        QVERIFY(copiesIn(fixture.store.folder()).isEmpty());
        preparer.setPaused(false);
        QVERIFY(preparer.waitForDone(30000));
    }
    QVERIFY(
        !fixture.store.lookup(fixture.photo, ReportPictureStore::shippedTemplatePixels).isEmpty());
    QElapsedTimer ended;
    ended.start();
    {
        ReportPicturePreparer preparer(fixture.program.folder());
        preparer.setPaused(true);
        writePhoto(fixture.program.filePath("other.jpg"));
        preparer.prepare({fixture.program.filePath("other.jpg")});
    }
    QVERIFY(ended.elapsed() < 5000);
    QVERIFY(fixture.store
                .lookup(fixture.program.filePath("other.jpg"),
                        ReportPictureStore::shippedTemplatePixels)
                .isEmpty());
}

QTEST_MAIN(TestReportPictures)
#include "tst_reportpictures.moc"
