/*
 * Exercises the photo import path with Qt Test: the helpers (box fitting, name rules, MD5, JPEG
 * checks, tip texts), whole runs of PhotoImportRun over a temporary source folder, the
 * import-photos command line, and the PhotoLibraryPanel widget driven through a ScriptedPrompter.
 * Each test function gets a fresh program folder, source folder and AppContext from init(), and
 * cleanup() drops them again, so no entries, copies or error.txt carry over between tests. Source
 * pictures are drawn in memory by photoImage and encoded by the helpers, written with writeBytes,
 * then imported and checked through the store's entries, the TempPhoto copies folder and
 * error.txt.
 */
#include "app/CommandLine.h"
#include "content/FitInBox.h"
#include "content/PhotoCommands.h"
#include "content/PhotoCountTip.h"
#include "content/PhotoImportRun.h"
#include "content/PhotoImporter.h"
#include "content/widgets/PhotoLibraryPanel.h"
#include "context/AppContext.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"
#include "store/PresetStore.h"
#include "store/WinnerStore.h"
#include "support/ScriptedPrompter.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

// A picture with some structure, so that it encodes like a photo rather than a flat colour.
QImage photoImage(int width, int height, QColor tint = QColor(200, 120, 60))
{
    // RGB32 has no alpha, so the encoders below never meet transparency; the fill is the tint that
    // sameBaseNameKeepsTwoCopies reads back at a corner pixel.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(tint);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    // Twelve ellipses with hues 37 degrees apart (i = 1 gives hue 37, i = 10 gives 370 % 360 =
    // 10), each a fifth of the width by a quarter of the height, stepped across and down so every
    // region of the picture has edges instead of one flat colour.
    for (int i = 0; i < 12; ++i) {
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 160, 220));
        painter.drawEllipse(QRect(width * i / 14, height * (i % 5) / 6, width / 5, height / 4));
    }
    return image;
}

// Encodes in memory through a QBuffer, with quality 85 unless told otherwise. A failed encode
// stops the whole test binary with qFatal, since every later check would be meaningless without
// the bytes.
QByteArray jpegBytes(const QImage &image, int quality = 85)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image))
        qFatal("cannot encode a test JPEG");
    return bytes;
}

// Lossless counterpart of jpegBytes, used where a test needs a PNG source or a valid picture that
// is not a JPEG.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "png"))
        qFatal("cannot encode a test PNG");
    return bytes;
}

// A JPEG whose EXIF block says how to turn it upright (1 upright, 6 turn right, 8 turn left).
// The block is the smallest one that carries the orientation: one IFD entry, tag 0x0112.
QByteArray withOrientation(QByteArray jpeg, quint16 orientation)
{
    // The TIFF header, the entry count, the entry, the value, its padding and the next-IFD offset
    // give 8 + 2 + 8 + 2 + 2 + 4 = 26 bytes, so the payload with its six-byte Exif prefix is 32
    // bytes.
    QByteArray tiff("MM\x00\x2A\x00\x00\x00\x08", 8);          // big-endian, first IFD at offset 8
    tiff += QByteArray("\x00\x01", 2);                         // one entry
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8); // orientation, SHORT, count 1
    // A SHORT value sits in the first two of the entry's four value bytes, high byte first to
    // match the big-endian header; the two zero bytes after it fill the rest of the field.
    tiff += char(orientation >> 8);
    tiff += char(orientation & 0xFF);
    tiff += QByteArray("\x00\x00", 2);
    tiff += QByteArray("\x00\x00\x00\x00", 4); // no next IFD
    const QByteArray payload = QByteArray("Exif\x00\x00", 6) + tiff;
    // A JPEG segment length counts its own two length bytes plus the payload but not the marker,
    // so this block's length is 32 + 2 = 34.
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += payload;
    // After the JFIF block when there is one, else straight after the start-of-image marker.
    int at = 2;
    // The APP0 length at bytes 4 and 5 covers its length bytes and its body, so 4 plus that length
    // is the offset just past the whole JFIF segment: two bytes of start-of-image, two of marker,
    // then the counted part.
    if (jpeg.mid(2, 2) == QByteArray("\xFF\xE0", 2))
        at = 4 + ((quint8(jpeg.at(4)) << 8) | quint8(jpeg.at(5)));
    // Inserting rather than overwriting leaves the image data intact; the only change is the added
    // EXIF segment.
    jpeg.insert(at, segment);
    return jpeg;
}

// Creates any missing parent folders first, so tests can write straight into paths such as
// sub/deep.jpg or TempPhoto/stranger.jpg; a failed open or a short write stops the binary with
// qFatal.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Gives an empty array when the file cannot be opened, so a comparison against expected content
// fails instead of aborting.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QImageReader::size reads the dimensions from the file header where the format allows, without
// decoding the pixels; an unreadable file gives an invalid size, and the comparison then fails.
QSize imageSize(const QString &path)
{
    QImageReader reader(path);
    return reader.size();
}

// Sorting makes the comparisons independent of the order in which the store returns its rows.
QStringList sortedNames(const QList<PhotoStore::PhotoEntry> &entries)
{
    QStringList names;
    for (const PhotoStore::PhotoEntry &entry : entries)
        names.append(entry.name);
    names.sort();
    return names;
}

// The text the importer puts after a JPEG's full path when that file does not decode; tests build
// each expected error line as the path plus this tail.
const QString badFormatTail = QStringLiteral(" is an error format image file! cannot be imported!");

} // namespace

// Qt Test runs each private slot as a test function; a slot with a matching _data slot runs once
// per row of that table, with init() before and cleanup() after every run.
class TestImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // The helpers an import is made of.
    void fitInBox_data();
    void fitInBox();
    void imageExtension_data();
    void imageExtension();
    void md5Hex();
    void unreadableJpeg_data();
    void unreadableJpeg();
    void countTips();
    void folderTextAndCopyPaths();

    // Whole imports of a folder.
    void missingOrEmptyFolder();
    void mixedFolderKeepsGoodFilesAndLogsOneError();
    void summaryNamesTheFirstSkippedFiles();
    void cleanRunMessage();
    void presetPictureIsLeftOut();
    void smallStoresSourceLargeStoresCopy();
    void noCompressionStoresSources();
    void copiesFolderUnusableStillChecksJpegs();
    void largePngBecomesJpegCopy();
    void palettePngKeepsItsColours_data();
    void palettePngKeepsItsColours();
    void sameBaseNameKeepsTwoCopies();
    void orientedPhotoComesOutUpright_data();
    void orientedPhotoComesOutUpright();
    void emptyRemovesCopiesNotSources();
    void importingTwiceDoublesEntries();
    void unreadableFileBecomesErrorLine();
    void cancelKeepsWhatWasImported();
    void killedRunLeavesNoTemporaryCopies();
    void runningImportKeepsItsTemporaryCopies();

    // command line
    void commandLineImports();
    void commandLineRefuses_data();
    void commandLineRefuses();

    // the photo library panel
    void panelImportsAndReports_data();
    void panelImportsAndReports();
    void panelCancelKeepsImported();
    void panelEmptyAsksFirst();
    void panelDeletesOneEntry();
    void panelRenameIsPostedFromTheOpenEditor_data();
    void panelRenameIsPostedFromTheOpenEditor();
    void panelPreview();
    void panelFolderChooser_data();
    void panelFolderChooser();

private:
    // Runs a whole import of m_sources synchronously and returns its outcome; the default options
    // are the compressing ones most tests rely on.
    PhotoImportOutcome import(const PhotoImportOptions &options = {});
    QList<PhotoStore::PhotoEntry> entries();
    // Full path of a name inside the temporary source folder; the file does not have to exist yet.
    QString source(const QString &name) const
    {
        return m_sources->path() + QLatin1Char('/') + name;
    }

    // Program folder of the AppContext; the tests find error.txt and the TempPhoto copies folder
    // inside it.
    std::unique_ptr<TempProgramFolder> m_folder;
    // Folder the tests fill with source pictures; QTemporaryDir removes it together with its
    // contents when it is destroyed.
    std::unique_ptr<QTemporaryDir> m_sources;
    // Owns the store opened on m_folder; every import, panel and command line in the tests works
    // through it.
    std::unique_ptr<AppContext> m_context;
};

// A fresh program folder, source folder and database for each test function, so no state from one
// test reaches the next.
void TestImport::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    m_sources = std::make_unique<QTemporaryDir>();
    QVERIFY(m_sources->isValid());
    // The context is built on the program folder first and the database opened afterwards;
    // STORE_OK fails the test if the open fails.
    m_context = std::make_unique<AppContext>(m_folder->folder());
    STORE_OK(m_context->openDatabase());
}

// Released in reverse order of creation: the context, which opened the database in the program
// folder, goes before the folders it uses.
void TestImport::cleanup()
{
    m_context.reset();
    m_sources.reset();
    m_folder.reset();
}

PhotoImportOutcome TestImport::import(const PhotoImportOptions &options)
{
    // PhotoImportRun can also report progress and be cancelled; runToEnd is used here to get only
    // the final outcome.
    PhotoImportRun run(m_context->store(), m_context->folder(), m_sources->path(), options);
    return run.runToEnd();
}

QList<PhotoStore::PhotoEntry> TestImport::entries()
{
    const auto rows = m_context->store().photos().photoEntries();
    // A failed read stops the binary, because every caller goes straight on to compare the rows.
    if (!rows)
        qFatal("cannot read the photo entries");
    return rows.value();
}

// --- pieces ----------------------------------------------------------------------------------

void TestImport::fitInBox_data()
{
    // Each row gives the source size, the box, whether the copy must be shrunk, and the copy's
    // expected size.
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("shrink");
    QTest::addColumn<QSize>("copy");

    // The rows encode a height-first rule: a source taller than the box is scaled to the box
    // height even when its width then passes the box (3000x2000 gives 1152x768, 6000x1000 gives
    // 4608x768); only a source that fits in height but not in width is scaled to the box width
    // (2000x700 gives 1024 by 358.4, kept as 358).
    const QSize box(1024, 768);
    QTest::newRow("800x600 fits") << QSize(800, 600) << box << false << QSize(800, 600);
    QTest::newRow("4000x3000") << QSize(4000, 3000) << box << true << QSize(1024, 768);
    QTest::newRow("3000x2000") << QSize(3000, 2000) << box << true << QSize(1152, 768);
    QTest::newRow("3000x4000") << QSize(3000, 4000) << box << true << QSize(576, 768);
    QTest::newRow("2000x700") << QSize(2000, 700) << box << true << QSize(1024, 358);
    // The rows expect no shrinking for a source equal to or smaller than the box in both
    // directions.
    QTest::newRow("6000x1000") << QSize(6000, 1000) << box << true << QSize(4608, 768);
    QTest::newRow("exactly the box") << QSize(1024, 768) << box << false << QSize(1024, 768);
    // 768 / 1536 * 1025 = 512.5 and * 1027 = 513.5: halves go to the even neighbour.
    QTest::newRow("half down to even") << QSize(1025, 1536) << box << true << QSize(512, 768);
    // 512.5 goes down to the even 512 while 513.5 goes up to the even 514, so plain round-half-up
    // would fail one of these two rows.
    QTest::newRow("half up to even") << QSize(1027, 1536) << box << true << QSize(514, 768);
    // 1024 / 2048 * 701 = 350.5 on the width rule.
    QTest::newRow("width rule half") << QSize(2048, 701) << box << true << QSize(1024, 350);
    // A box other than the default: 1000x700 is taller than 600, so the height rule gives 1000 *
    // 600 / 700 = 857.1, kept as 857; commandLineImports expects the same 857x600 from --size
    // 800x600.
    QTest::newRow("800x600 box") << QSize(1000, 700) << QSize(800, 600) << true << QSize(857, 600);
}

void TestImport::fitInBox()
{
    QFETCH(QSize, source);
    QFETCH(QSize, box);
    QFETCH(bool, shrink);
    QFETCH(QSize, copy);
    // fit works on plain integers; the QSize columns are unpacked here and the result's width and
    // height packed again for one comparison.
    const FitInBox::Result result =
        FitInBox::fit(source.width(), source.height(), box.width(), box.height());
    QCOMPARE(result.shrink, shrink);
    QCOMPARE(QSize(result.width, result.height), copy);
}

void TestImport::imageExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<std::optional<PhotoSkipReason>>("skip");
    // An empty optional marks a name the importer takes; the other three are the reasons for
    // leaving a name out.
    const std::optional<PhotoSkipReason> taken;
    const auto dotted = std::optional(PhotoSkipReason::DottedName);
    const auto hidden = std::optional(PhotoSkipReason::Hidden);
    const auto other = std::optional(PhotoSkipReason::NotAPicture);
    QTest::newRow("jpg") << "/p/Ann.jpg" << true << taken;
    QTest::newRow("JPEG") << "/p/Bob.JPEG" << true << taken;
    QTest::newRow("png with blank") << "/p/Li Lei.PNG" << true << taken;
    QTest::newRow("bmp") << "/p/c.bmp" << true << taken;
    // Any dot before the extension is refused, since, as the skip text later says, a photo's name
    // ends at its first dot.
    QTest::newRow("two dots") << "/p/Li.Lei.jpg" << false << dotted;
    QTest::newRow("initial with a dot") << "/p/J. Smith.jpg" << false << dotted;
    QTest::newRow("department after a dot") << "/p/Li Wei.sales.png" << false << dotted;
    // A leading dot makes a name hidden, and that reason wins over the dotted-name rule: both
    // hidden names here also carry a second dot.
    QTest::newRow("hidden") << "/p/.Ann.jpg" << false << hidden;
    QTest::newRow("left by a Mac") << "/p/._Ann.jpg" << false << hidden;
    QTest::newRow("text") << "/p/notes.txt" << false << other;
    // Only the last extension counts, so a picture name followed by .txt is not a picture, and
    // that reason wins over the extra dot in it.
    QTest::newRow("picture renamed to text") << "/p/Ann.jpg.txt" << false << other;
    QTest::newRow("gif") << "/p/x.gif" << false << other;
    QTest::newRow("no extension") << "/p/README" << false << other;
    // Dots in the folder part of a path are ignored in both directions: a folder named like a
    // picture does not make README one, and a dotted folder does not spoil Ann.jpg.
    QTest::newRow("dot in folder only") << "/p.jpg/README" << false << other;
    QTest::newRow("dot in folder, picture") << "/p.v2/Ann.jpg" << true << taken;
}

void TestImport::imageExtension()
{
    QFETCH(QString, path);
    QFETCH(bool, accepted);
    QFETCH(std::optional<PhotoSkipReason>, skip);
    QCOMPARE(PhotoImporter::hasImageExtension(path), accepted);
    QCOMPARE(PhotoImporter::skipReasonOfName(path), skip);
}

void TestImport::md5Hex()
{
    // The expected digests are written in upper-case hex, which is the form fileMd5Hex must
    // return, and a file with no bytes still gets a digest rather than nullopt.
    writeBytes(source("abc.bin"), "abc");
    writeBytes(source("empty.bin"), {});
    QCOMPARE(PhotoImporter::fileMd5Hex(source("abc.bin")),
             std::optional<QString>(QStringLiteral("900150983CD24FB0D6963F7D28E17F72")));
    QCOMPARE(PhotoImporter::fileMd5Hex(source("empty.bin")),
             std::optional<QString>(QStringLiteral("D41D8CD98F00B204E9800998ECF8427E")));
    QString error;
    // A file that cannot be opened gives nullopt and, when an error pointer is passed, a non-empty
    // message in it.
    QCOMPARE(PhotoImporter::fileMd5Hex(source("missing.bin"), &error), std::nullopt);
    QVERIFY(!error.isEmpty());
}

void TestImport::unreadableJpeg_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("unreadable");
    const QByteArray jpeg = jpegBytes(photoImage(320, 200));
    const QByteArray png = pngBytes(photoImage(320, 200));
    const QByteArray garbage("this is not a picture at all");
    // Only names ending in jpg or jpeg, in any case, are checked by decoding: a corrupt PNG or BMP
    // is not reported here even though it would not load.
    QTest::newRow("good jpg") << "a.jpg" << jpeg << false;
    QTest::newRow("good JPEG") << "a.JPEG" << jpeg << false;
    QTest::newRow("corrupt jpg") << "a.jpg" << garbage << true;
    // A valid PNG under a .jpg name counts as unreadable, so the check demands JPEG content rather
    // than any picture Qt can read.
    QTest::newRow("png named jpg") << "a.jpg" << png << true;
    QTest::newRow("corrupt png") << "a.png" << garbage << false;
    QTest::newRow("corrupt bmp") << "a.bmp" << garbage << false;
}

void TestImport::unreadableJpeg()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, unreadable);
    writeBytes(source(name), bytes);
    QCOMPARE(PhotoImporter::isUnreadableJpeg(source(name)), unreadable);
}

void TestImport::countTips()
{
    // These strings are compared byte for byte, spacing included, such as the missing space in
    // "12photos"; the panel tests compare countTip against the same texts.
    QCOMPARE(PhotoCountTip::designed(),
             QStringLiteral("Tip: Photos in jpg/jpeg/bmp/png format are supported."));
    QCOMPARE(PhotoCountTip::afterImport(12),
             QStringLiteral("Tip: Draw photos support JPEG, BMP, PNG format,  there are 12photos"));
    QCOMPARE(
        PhotoCountTip::afterDelete(11),
        QStringLiteral("Tip: Draw photos support JPEG, BMP, PNG format,  there are 11 photos"));
    QCOMPARE(PhotoCountTip::afterEmpty(),
             QStringLiteral("Tip: Draw photos support JPEG, BMP, PNG format"));
    QCOMPARE(
        PhotoCountTip::onShow(3),
        QStringLiteral("Tip: Draw photos support JPEG, BMP, PNG format  ,now there are :3 photos"));
}

void TestImport::folderTextAndCopyPaths()
{
    // A second object over the same store and program folder, built here only to ask about paths.
    PhotoImporter importer(m_context->store(), m_context->folder());
    const QString program = m_context->folder().path();
    // The program folder path ends in a separator, so plain concatenation gives both the copies
    // folder and resolved relative paths.
    QCOMPARE(importer.tempPhotoFolder(), program + QStringLiteral("TempPhoto/"));
    QCOMPARE(importer.resolveFolderText(QStringLiteral("./photos")), program + "photos");
    QCOMPARE(importer.resolveFolderText(QStringLiteral(".\\photos")), program + "photos");
    QCOMPARE(importer.resolveFolderText(QStringLiteral("/srv/photos")),
             QStringLiteral("/srv/photos"));

    // A copy path is a file directly inside this program folder's TempPhoto: a subfolder, another
    // letter case, the program folder itself or a TempPhoto elsewhere all fail.
    QVERIFY(importer.isCopyPath(program + QStringLiteral("TempPhoto/Ann.jpg")));
    QVERIFY(!importer.isCopyPath(program + QStringLiteral("TempPhoto/sub/Ann.jpg")));
    QVERIFY(!importer.isCopyPath(program + QStringLiteral("tempphoto/Ann.jpg")));
    QVERIFY(!importer.isCopyPath(program + QStringLiteral("Ann.jpg")));
    QVERIFY(!importer.isCopyPath(QStringLiteral("/elsewhere/TempPhoto/Ann.jpg")));
}

// --- runs ------------------------------------------------------------------------------------

void TestImport::missingOrEmptyFolder()
{
    // A folder that is not there ends the run with FolderMissing and its own message.
    PhotoImportRun missing(m_context->store(), m_context->folder(),
                           source(QStringLiteral("no-such-folder")), {});
    const PhotoImportOutcome gone = missing.runToEnd();
    QCOMPARE(gone.status, PhotoImportOutcome::Status::FolderMissing);
    QCOMPARE(gone.message(), QStringLiteral("Photo folder does not exist!"));

    // Only a subfolder (holding a picture that must not be reached).
    writeBytes(source(QStringLiteral("sub/deep.jpg")), jpegBytes(photoImage(100, 80)));
    // The listing does not descend into subfolders: a folder holding only a subfolder counts as
    // nothing to import, gives an empty message and writes no error.txt.
    const PhotoImportOutcome empty = import();
    QCOMPARE(empty.status, PhotoImportOutcome::Status::NothingToImport);
    QCOMPARE(empty.message(), QString());
    QCOMPARE(entries().size(), 0);
    QVERIFY(!QFile::exists(m_folder->filePath(QStringLiteral("error.txt"))));
}

void TestImport::mixedFolderKeepsGoodFilesAndLogsOneError()
{
    // One valid JPEG is reused under several names, so the cases differ only by name, apart from
    // a.jpg, whose bytes are not a JPEG at all.
    const QByteArray good = jpegBytes(photoImage(400, 300));
    writeBytes(source("notes.txt"), "Ann\nBob\n");
    writeBytes(source("x.gif"), "GIF89a not really");
    writeBytes(source("Li Lei.PNG"), pngBytes(photoImage(300, 200)));
    writeBytes(source("Li.Lei.jpg"), good);
    writeBytes(source("a.jpg"), "corrupt: no JPEG markers in here");
    writeBytes(source("b.jpg"), good);
    writeBytes(source(".hidden.jpg"), good); // hidden files are listed; this one has two dots

    // All eight files written above count as listed, whatever then becomes of them.
    writeBytes(source("J. Smith.jpg"), good);

    const PhotoImportOutcome outcome = import();
    QCOMPARE(outcome.status, PhotoImportOutcome::Status::Finished);
    // Only Li Lei.PNG and b.jpg become entries, each named by its file name up to the first dot.
    QCOMPARE(outcome.listed, 8);
    QCOMPARE(sortedNames(entries()), QStringList({"Li Lei", "b"}));
    // The corrupt a.jpg is the only error line; the five files refused by name are skipped files,
    // not errors, though error.txt gets lines for both kinds.
    QCOMPARE(outcome.errors, QStringList(source("a.jpg") + badFormatTail));
    QCOMPARE(outcome.errorFile, m_folder->filePath(QStringLiteral("error.txt")));

    // Every file left out is named with its reason, in the summary and in error.txt.
    const QString dotted = QStringLiteral(
        "a dot in the name before the extension (a photo's name ends at its first dot: rename the "
        "file without it)");
    const QString other = QStringLiteral("not a JPG, JPEG, PNG or BMP picture");
    const QMap<QString, QString> reasons{{"notes.txt", other},
                                         {"x.gif", other},
                                         {"Li.Lei.jpg", dotted},
                                         {"J. Smith.jpg", dotted},
                                         {".hidden.jpg", QStringLiteral("a hidden file")}};
    QStringList summary;
    QStringList expectedLines{source("a.jpg") + badFormatTail};
    // Each skipped file is rendered as file name, colon and reason text, in the outcome's own
    // order, which is the order the message is expected to use.
    for (const PhotoImportOutcome::SkippedFile &file : outcome.skipped)
        summary.append(QFileInfo(file.path).fileName() + ": " +
                       PhotoImporter::skipReasonText(file.reason));
    for (auto it = reasons.cbegin(); it != reasons.cend(); ++it)
        expectedLines.append(source(it.key()) + " was skipped: " + it.value());
    // The lists are sorted before comparing because the folder's listing order is not fixed.
    QCOMPARE(outcome.skipped.size(), reasons.size());
    QStringList sortedSummary = summary;
    sortedSummary.sort();
    QStringList expectedSummary;
    for (auto it = reasons.cbegin(); it != reasons.cend(); ++it)
        expectedSummary.append(it.key() + ": " + it.value());
    expectedSummary.sort();
    QCOMPARE(sortedSummary, expectedSummary);
    // With an error and skips, the message is the error headline, a blank line, the skipped count,
    // then one line per skipped file.
    QCOMPARE(outcome.message(), "Error importing photo file!\n\n5 file(s) skipped:\n" +
                                    summary.join(QLatin1Char('\n')));
    // error.txt lines end in CRLF, so splitting leaves one empty string after the last line, which
    // is taken off and checked before comparing.
    QStringList written =
        QString::fromUtf8(readBytes(outcome.errorFile)).split(QStringLiteral("\r\n"));
    QCOMPARE(written.takeLast(), QString());
    written.sort();
    expectedLines.sort();
    QCOMPARE(written, expectedLines);
}

void TestImport::summaryNamesTheFirstSkippedFiles()
{
    // One good picture and twelve text files: twelve skips and no error, so the headline is the
    // finished message, not the error one.
    writeBytes(source("Ann.jpg"), jpegBytes(photoImage(200, 150)));
    for (int i = 0; i < 12; ++i)
        writeBytes(source(QStringLiteral("note%1.txt").arg(i)), "not a picture");
    const PhotoImportOutcome outcome = import();
    QCOMPARE(outcome.imported, 1);
    QCOMPARE(outcome.errors, QStringList());
    QCOMPARE(outcome.skipped.size(), 12);
    const QStringList lines = outcome.message().split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(0, 3),
             (QStringList{"Import finished!There are 1photos", "", "12 file(s) skipped:"}));
    // The message is three header lines, namedInSummary named files and one closing line for the
    // rest.
    QCOMPARE(lines.size(), 3 + PhotoImportOutcome::namedInSummary + 1);
    // The closing line gives how many were not named, 2 of the 12 here, and points at error.txt,
    // which still holds all twelve skip lines.
    QCOMPARE(lines.constLast(),
             "and 2 more, listed in " + m_folder->filePath(QStringLiteral("error.txt")) + ".");
    QCOMPARE(
        QString::fromUtf8(readBytes(outcome.errorFile)).count(QStringLiteral(" was skipped: ")),
        12);
}

void TestImport::cleanRunMessage()
{
    // An earlier run's error.txt is left alone when this run has no errors.
    writeBytes(m_folder->filePath(QStringLiteral("error.txt")), "old\r\n");
    // Two good files of different formats, so the run has nothing to skip and no error.
    writeBytes(source("Ann.jpg"), jpegBytes(photoImage(200, 150)));
    // BMP is encoded through a QBuffer in a lambda because no BMP helper exists above.
    writeBytes(source("Bob.bmp"), [] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        photoImage(200, 150).save(&buffer, "bmp");
        return bytes;
    }());
    const PhotoImportOutcome outcome = import();
    QCOMPARE(outcome.errors, QStringList());
    QCOMPARE(outcome.imported, 2);
    QCOMPARE(outcome.photoCount, 2);
    QCOMPARE(outcome.message(), QStringLiteral("Import finished!There are 2photos"));
    // A run with no errors and no skips leaves error.txt alone, so the earlier content survives
    // unchanged.
    QCOMPARE(readBytes(m_folder->filePath(QStringLiteral("error.txt"))), QByteArray("old\r\n"));
}

void TestImport::presetPictureIsLeftOut()
{
    writeBytes(source("Ann.jpg"), jpegBytes(photoImage(200, 150, Qt::red)));
    writeBytes(source("Bob.jpg"), jpegBytes(photoImage(200, 150, Qt::blue)));
    // The preset is matched by the MD5 of the file's bytes, so the digest is taken from the file
    // exactly as it will be imported.
    const std::optional<QString> md5 = PhotoImporter::fileMd5Hex(source("Bob.jpg"));
    QVERIFY(md5);
    // Preset from another folder: the picture is known by its content, not its path.
    QVERIFY(m_context->store().presets().insertPresetPhoto(QStringLiteral("/elsewhere/Bob.jpg"),
                                                           QStringLiteral("First"), *md5));
    // The preset picture is reported as skipped with the Preset reason and gets no entry, while
    // the other file imports normally.
    const PhotoImportOutcome outcome = import();
    QCOMPARE(outcome.errors, QStringList());
    QCOMPARE(sortedNames(entries()), QStringList({"Ann"}));
    QCOMPARE(outcome.skipped, (QList<PhotoImportOutcome::SkippedFile>{
                                  {source("Bob.jpg"), PhotoSkipReason::Preset}}));
}

void TestImport::smallStoresSourceLargeStoresCopy()
{
    // 800x600 fits the default box; 3000x2000 does not and gets a copy, which by the height rule
    // is 1152x768.
    writeBytes(source("small.jpg"), jpegBytes(photoImage(800, 600)));
    writeBytes(source("big.jpg"), jpegBytes(photoImage(3000, 2000)));
    const PhotoImportOutcome outcome = import();
    QCOMPARE(outcome.imported, 2);

    // The copy keeps the source's base name with a jpg extension, inside TempPhoto.
    const QString copy = m_folder->filePath(QStringLiteral("TempPhoto/big.jpg"));
    QHash<QString, PhotoStore::PhotoEntry> byName;
    for (const PhotoStore::PhotoEntry &entry : entries())
        byName.insert(entry.name, entry);
    QCOMPARE(byName.value("small").filename, source("small.jpg"));
    QCOMPARE(byName.value("big").filename, copy);
    QCOMPARE(imageSize(copy), QSize(1152, 768));
    QCOMPARE(QImageReader(copy).format(), QByteArray("jpeg"));
    // The MD5 is the source's, never the copy's.
    QCOMPARE(byName.value("big").md5, *PhotoImporter::fileMd5Hex(source("big.jpg")));
    QCOMPARE(byName.value("small").md5, *PhotoImporter::fileMd5Hex(source("small.jpg")));
    // Only pictures that were shrunk leave a file in TempPhoto; the small one adds nothing there.
    QCOMPARE(QDir(m_folder->filePath(QStringLiteral("TempPhoto"))).entryList(QDir::Files),
             QStringList({"big.jpg"}));
}

void TestImport::noCompressionStoresSources()
{
    // Both sources exceed the box, the PNG only in width, so with compression on both would get
    // copies.
    writeBytes(source("big.jpg"), jpegBytes(photoImage(3000, 2000)));
    writeBytes(source("wide.png"), pngBytes(photoImage(2000, 700)));
    PhotoImportOptions options;
    options.compress = false;
    const PhotoImportOutcome outcome = import(options);
    QCOMPARE(outcome.imported, 2);
    QStringList stored;
    for (const PhotoStore::PhotoEntry &entry : entries())
        stored.append(entry.filename);
    stored.sort();
    QCOMPARE(stored, QStringList({source("big.jpg"), source("wide.png")}));
    // With compression off the copies folder is not even created.
    QVERIFY(!QFileInfo::exists(m_folder->filePath(QStringLiteral("TempPhoto"))));
}

void TestImport::copiesFolderUnusableStillChecksJpegs()
{
    // A file where the copies folder belongs: no copy can be written, so the large picture keeps
    // its source path, and a JPEG that does not decode is still reported.
    writeBytes(m_folder->filePath(QStringLiteral("TempPhoto")), "not a folder");
    // 3000x2000 would normally get a copy; with TempPhoto taken by a plain file the entry keeps
    // its source path instead of failing.
    writeBytes(source("big.jpg"), jpegBytes(photoImage(3000, 2000)));
    writeBytes(source("a.jpg"), "corrupt: no JPEG markers in here");
    const PhotoImportOutcome outcome = import();
    QCOMPARE(outcome.imported, 1);
    QCOMPARE(entries().value(0).filename, source("big.jpg"));
    QCOMPARE(outcome.errors, QStringList(source("a.jpg") + badFormatTail));
    // One error and no skipped file: the message is the headline alone, with no skipped section.
    QCOMPARE(outcome.message(), QStringLiteral("Error importing photo file!"));
}

void TestImport::largePngBecomesJpegCopy()
{
    // ARGB32 with a transparent left half and an opaque blue right half, so the copy shows how
    // alpha is flattened.
    QImage image(2000, 1000, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(QRect(1000, 0, 1000, 1000), Qt::blue);
    writeBytes(source("Cat.png"), pngBytes(image));
    QCOMPARE(import().imported, 1);

    // A PNG source larger than the box gets a JPEG copy, named with .jpg.
    const QString copy = m_folder->filePath(QStringLiteral("TempPhoto/Cat.jpg"));
    QCOMPARE(entries().value(0).filename, copy);
    QImageReader reader(copy);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage written = reader.read();
    // 2000x1000 is taller than 768, so the height rule gives 2000 * 768 / 1000 = 1536 by 768.
    QCOMPARE(written.size(), QSize(1536, 768));
    // The transparent half is on white, the opaque half keeps its colour.
    QVERIFY(qGray(written.pixel(100, 384)) > 240);
    // x = 1400 in the 1536-wide copy lies in the right half, which came from the blue area; x =
    // 100 lies in what was transparent.
    QVERIFY(qBlue(written.pixel(1400, 384)) > 200 && qRed(written.pixel(1400, 384)) < 60);
}

void TestImport::palettePngKeepsItsColours_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QColor>("colour");
    // Both palette pictures are 2000x1500, so each copy must come out 1024x768 in the single
    // colour given.
    const QColor green(0, 128, 0);
    // What "convert -size 2000x1500 xc:green" writes: a PNG with a 1-bit colour map.
    QImage mono(2000, 1500, QImage::Format_Mono);
    mono.setColorTable({green.rgb(), qRgb(255, 255, 255)});
    // Filling with index 0 makes every pixel the green entry of the colour table.
    mono.fill(0);
    QTest::newRow("1-bit palette") << mono << green;
    QImage indexed(2000, 1500, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 60, 90)});
    // Index 1 picks the second table entry, so the expected colour is that one, not the first.
    indexed.fill(1);
    QTest::newRow("8-bit palette") << indexed << QColor(200, 60, 90);
}

void TestImport::palettePngKeepsItsColours()
{
    QFETCH(QImage, picture);
    QFETCH(QColor, colour);
    const QString path = source("Flat.png");
    QVERIFY(picture.save(path, "PNG"));
    // Confirms that saving kept the palette format, so the import really meets an indexed source.
    QCOMPARE(QImageReader(path).imageFormat(), picture.format()); // still a palette picture
    QCOMPARE(import().imported, 1);

    const QImage copy(m_folder->filePath(QStringLiteral("TempPhoto/Flat.jpg")));
    QCOMPARE(copy.size(), QSize(1024, 768));
    // Every pixel is the one colour, give or take what JPEG does to a flat area.
    int worst = 0;
    // Every seventh pixel in each direction is sampled, tracking the largest channel difference
    // from the expected colour.
    for (int y = 0; y < copy.height(); y += 7) {
        for (int x = 0; x < copy.width(); x += 7) {
            const QRgb pixel = copy.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(pixel) - colour.red()),
                              std::abs(qGreen(pixel) - colour.green()),
                              std::abs(qBlue(pixel) - colour.blue())});
        }
    }
    // A tolerance of 8 allows for JPEG's rounding on a flat area; a palette read wrongly would be
    // off by far more.
    QVERIFY2(worst <= 8, qPrintable(QStringLiteral("a pixel is off by %1").arg(worst)));
}

void TestImport::sameBaseNameKeepsTwoCopies()
{
    // Both sources are 2000x1500, so both need a copy, and both copies would otherwise be named
    // Ann.jpg.
    writeBytes(source("Ann.jpg"), jpegBytes(photoImage(2000, 1500, Qt::red)));
    writeBytes(source("Ann.png"), pngBytes(photoImage(2000, 1500, Qt::blue)));
    QCOMPARE(import().imported, 2);

    const QList<PhotoStore::PhotoEntry> rows = entries();
    QCOMPARE(rows.size(), 2);
    PhotoImporter importer(m_context->store(), m_context->folder());
    // The two entries share the name Ann but must point at different copy files.
    QVERIFY(rows[0].filename != rows[1].filename);
    for (const PhotoStore::PhotoEntry &row : rows) {
        QCOMPARE(row.name, QStringLiteral("Ann"));
        QVERIFY2(importer.isCopyPath(row.filename), qPrintable(row.filename));
        QCOMPARE(imageSize(row.filename), QSize(1024, 768));
    }
    // Each entry shows its own picture.
    const auto tintOf = [](const PhotoStore::PhotoEntry &row) {
        const QImage image(row.filename);
        // The first ellipse's bounding box starts at the corner, but the pixel at (2,2) lies
        // outside the ellipse itself, so it keeps the fill tint.
        return image.pixelColor(2, 2);
    };
    const QColor first = tintOf(rows[0]);
    const QColor second = tintOf(rows[1]);
    // Entry order is not fixed, so either pairing of red and blue copies is accepted.
    QVERIFY((first.red() > 200 && second.blue() > 200) ||
            (first.blue() > 200 && second.red() > 200));

    // Deleting one entry takes only its own copy.
    QVERIFY(importer.deletePhotoEntry(rows[0].id));
    QVERIFY(!QFile::exists(rows[0].filename));
    QVERIFY(QFile::exists(rows[1].filename));
    QCOMPARE(entries().size(), 1);
    // Deleting an entry never touches the source files.
    QVERIFY(QFile::exists(source("Ann.jpg")) && QFile::exists(source("Ann.png")));
}

void TestImport::orientedPhotoComesOutUpright_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("copy");
    QTest::addColumn<QPoint>("redAt"); // where the stored picture's left half ends up
    QTest::addColumn<QPoint>("blueAt");
    // Stored 2000 x 1000, left half red, right half blue.
    QTest::newRow("upright") << 1 << QSize(1536, 768) << QPoint(300, 384) << QPoint(1200, 384);
    // Orientation 6 turns the picture right, so its red left half ends at the top; upright it is
    // 1000x2000, and the height rule gives 384x768.
    QTest::newRow("turn right") << 6 << QSize(384, 768) << QPoint(192, 150) << QPoint(192, 600);
    // Orientation 8 turns it left, so the red half ends at the bottom.
    QTest::newRow("turn left") << 8 << QSize(384, 768) << QPoint(192, 600) << QPoint(192, 150);
}

void TestImport::orientedPhotoComesOutUpright()
{
    QFETCH(int, orientation);
    QFETCH(QSize, copy);
    QFETCH(QPoint, redAt);
    QFETCH(QPoint, blueAt);
    QImage image(2000, 1000, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(QRect(0, 0, 1000, 1000), Qt::red);
    // The EXIF block is added after encoding, so the pixels are stored unturned and only the tag
    // says how to show them.
    writeBytes(source("Turned.jpg"), withOrientation(jpegBytes(image), quint16(orientation)));
    QCOMPARE(import().imported, 1);

    const QImage written(entries().value(0).filename);
    // Even the upright picture exceeds the box, so every case writes a copy, and its size shows
    // whether the turn happened before scaling.
    QCOMPARE(written.size(), copy);
    QVERIFY(written.pixelColor(redAt).red() > 200 && written.pixelColor(redAt).blue() < 60);
    QVERIFY(written.pixelColor(blueAt).blue() > 200 && written.pixelColor(blueAt).red() < 60);
}

void TestImport::emptyRemovesCopiesNotSources()
{
    // The small picture stays a source while the big one gets a copy.
    writeBytes(source("small.jpg"), jpegBytes(photoImage(640, 480)));
    writeBytes(source("big.jpg"), jpegBytes(photoImage(3000, 2000)));
    QCOMPARE(import().imported, 2);
    // A file of the copies folder that no entry names is not the library's to delete.
    const QString stranger = m_folder->filePath(QStringLiteral("TempPhoto/stranger.jpg"));
    // A file in TempPhoto that no entry names, which emptyPhotos must leave where it is.
    writeBytes(stranger, "x");
    const QString copy = m_folder->filePath(QStringLiteral("TempPhoto/big.jpg"));
    QVERIFY(QFile::exists(copy));

    PhotoImporter importer(m_context->store(), m_context->folder());
    // Emptying removes every entry and the copies they name, but no source file and no unnamed
    // file in TempPhoto.
    QVERIFY(importer.emptyPhotos());
    QCOMPARE(entries().size(), 0);
    QVERIFY(!QFile::exists(copy));
    QVERIFY(QFile::exists(stranger));
    QVERIFY(QFile::exists(source("small.jpg")));
    QVERIFY(QFile::exists(source("big.jpg")));
}

void TestImport::importingTwiceDoublesEntries()
{
    // Importing the same folder again is not deduplicated: each run adds its own entries.
    writeBytes(source("Ann.jpg"), jpegBytes(photoImage(2000, 1500, Qt::red)));
    writeBytes(source("Bob.jpg"), jpegBytes(photoImage(300, 200, Qt::blue)));
    QCOMPARE(import().imported, 2);
    // The count in the message is the library total after this run, 4, while imported counts only
    // this run's 2.
    const PhotoImportOutcome second = import();
    QCOMPARE(second.imported, 2);
    QCOMPARE(second.message(), QStringLiteral("Import finished!There are 4photos"));

    const QList<PhotoStore::PhotoEntry> rows = entries();
    QCOMPARE(sortedNames(rows), QStringList({"Ann", "Ann", "Bob", "Bob"}));
    QMultiHash<QString, PhotoStore::PhotoEntry> byName;
    for (const PhotoStore::PhotoEntry &row : rows)
        byName.insert(row.name, row);
    for (const QString &name : {QStringLiteral("Ann"), QStringLiteral("Bob")}) {
        const QList<PhotoStore::PhotoEntry> pair = byName.values(name);
        QCOMPARE(pair.size(), 2);
        // Both entries of a name carry the same MD5, since the digest comes from the source file,
        // which did not change between runs.
        QCOMPARE(pair[0].md5, pair[1].md5);
    }
    // The large picture got a copy per run, the small one points at its source both times.
    const QList<PhotoStore::PhotoEntry> ann = byName.values("Ann");
    // Each run writes its own copy of the large picture under a distinct name, so neither
    // overwrites the other.
    QVERIFY(ann[0].filename != ann[1].filename);
    QVERIFY(QFile::exists(ann[0].filename) && QFile::exists(ann[1].filename));
    const QList<PhotoStore::PhotoEntry> bob = byName.values("Bob");
    // A picture that fits is stored by its source path, the same in both runs.
    QCOMPARE(bob[0].filename, source("Bob.jpg"));
    QCOMPARE(bob[1].filename, source("Bob.jpg"));
}

void TestImport::unreadableFileBecomesErrorLine()
{
    // A file the system lists but refuses to read: reading this one fails with an I/O error.
    const QString blocked = QStringLiteral("/proc/self/mem");
    {
        // The probe decides whether this system offers such a file: it must open but fail on its
        // first read; otherwise the test is skipped rather than failed.
        QFile probe(blocked);
        char byte = 0;
        // read returns -1 on failure, so a result of zero or more means the file is readable and
        // of no use here.
        if (!probe.open(QIODevice::ReadOnly) || probe.read(&byte, 1) >= 0)
            QSKIP("no file here that opens but cannot be read");
    }
    // A symbolic link with a picture name makes the importer meet the unreadable file as
    // Locked.png.
    QVERIFY(QFile::link(blocked, source("Locked.png")));
    writeBytes(source("Ann.jpg"), jpegBytes(photoImage(300, 200)));
    writeBytes(source("Zed.jpg"), jpegBytes(photoImage(300, 200, Qt::green)));

    const PhotoImportOutcome outcome = import();
    // The run goes on past the file, and says so in error.txt.
    QCOMPARE(sortedNames(entries()), QStringList({"Ann", "Zed"}));
    // Exactly one error line, for the blocked file; it goes on with the system's own message, so
    // only its start is compared.
    QCOMPARE(outcome.errors.size(), 1);
    QVERIFY2(outcome.errors[0].startsWith(QStringLiteral("When import Photo File ") +
                                          source("Locked.png") +
                                          QStringLiteral(",Error occurred, error message")),
             qPrintable(outcome.errors[0]));
    QCOMPARE(outcome.message(), QStringLiteral("Error importing photo file!"));
    // error.txt holds just that one line, ended with CRLF.
    QCOMPARE(readBytes(outcome.errorFile), outcome.errors[0].toUtf8() + "\r\n");
}

void TestImport::cancelKeepsWhatWasImported()
{
    // 24 pictures larger than the box, so each one gets a copy and the run lasts long enough to be
    // cancelled partway.
    for (int i = 0; i < 24; ++i)
        writeBytes(source(QStringLiteral("P%1.jpg").arg(i)), jpegBytes(photoImage(1600, 1200)));
    PhotoImportRun run(m_context->store(), m_context->folder(), m_sources->path(), {});
    int progressReports = 0;
    // The handler cancels on the first progress report and checks the report's numbers against the
    // store at that moment.
    connect(&run, &PhotoImportRun::progress, &run, [&](int done, int total, qint64 count) {
        ++progressReports;
        QVERIFY(done <= total);
        QCOMPARE(total, 24);
        // The count sent with a report equals the library's count at that moment, so it includes
        // the entries already written.
        QCOMPARE(count, qint64(m_context->store().photos().countPhotos().valueOr(-1)));
        run.cancel();
    });
    const PhotoImportOutcome outcome = run.runToEnd();
    QCOMPARE(outcome.status, PhotoImportOutcome::Status::Cancelled);
    // Exactly one report arrives, so the cancel takes effect before a second report is sent.
    QCOMPARE(progressReports, 1);
    // At least one picture was imported before the cancel, and not all 24.
    QVERIFY(outcome.imported >= 1 && outcome.imported < 24);
    QCOMPARE(outcome.message(), QString());

    // Every copy left in the folder belongs to a kept entry: none half-named, none orphaned.
    const QList<PhotoStore::PhotoEntry> rows = entries();
    // The kept entries are exactly the ones counted as imported.
    QCOMPARE(rows.size(), outcome.imported);
    QStringList stored;
    for (const PhotoStore::PhotoEntry &row : rows)
        stored.append(QFileInfo(row.filename).fileName());
    stored.sort();
    // QDir::Hidden is included so that hidden temporary files would show up too; the folder's
    // files must match the kept entries' file names exactly.
    QStringList files =
        QDir(m_folder->filePath(QStringLiteral("TempPhoto"))).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    QCOMPARE(files, stored);
}

void TestImport::killedRunLeavesNoTemporaryCopies()
{
    // The driver is a separate executable named by the environment; the test fails rather than
    // skips when it is missing.
    const QString driver = qEnvironmentVariable("IMPORT_DRIVER");
    QVERIFY2(QFileInfo(driver).isExecutable(), "IMPORT_DRIVER must name the import driver");
    for (int i = 0; i < 24; ++i)
        writeBytes(source(QStringLiteral("P%1.png").arg(i)), pngBytes(photoImage(2000, 1500)));
    const QDir copies(m_folder->filePath(QStringLiteral("TempPhoto")));
    // Lists the files in TempPhoto that match one wildcard, hidden ones included.
    const auto temporaryFiles = [&copies](const QString &pattern) {
        return copies.entryList({pattern}, QDir::Files | QDir::Hidden);
    };

    // Killed while it writes a copy under its temporary name.
    QProcess run;
    // The driver gets this test's program folder and source folder, so it imports into the same
    // folder as the later import here.
    run.start(driver, {m_folder->path(), m_sources->path()});
    QVERIFY(run.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    // Polls every millisecond until a ~import-*.part file shows up, the driver exits, or a minute
    // has passed.
    while (temporaryFiles(QStringLiteral("~import-*.part")).isEmpty() &&
           run.state() == QProcess::Running && waited.elapsed() < 60000)
        QThread::msleep(1);
    run.kill(); // SIGKILL: nothing of the run's own clean-up happens
    QVERIFY(run.waitForFinished());
    QCOMPARE(run.exitStatus(), QProcess::CrashExit);
    // The dead run's lock file stays behind, and its name carries the run's id.
    const QStringList locks = temporaryFiles(QStringLiteral("~import-*.lock"));
    QCOMPARE(locks.size(), 1);
    // The copy being written at the kill may have been named for good a moment before; the run
    // leaves one of this name whenever it dies a little earlier.
    if (temporaryFiles(QStringLiteral("~import-*.part")).isEmpty()) {
        // chopped(5) drops ".lock", leaving ~import-<id>, so the file made here carries the dead
        // run's id like a real part file.
        const QString stem = locks.first().chopped(5) + QLatin1Char('-');
        writeBytes(copies.filePath(stem + QStringLiteral("cut-short.part")), "half a JPEG");
    }

    // The next import clears what the killed one left, and nothing else.
    const QStringList kept = temporaryFiles(QStringLiteral("P*.jpg"));
    // The next import must remove the stale lock and every part file of the dead run, whose lock
    // no longer has an owner.
    QCOMPARE(import().status, PhotoImportOutcome::Status::Finished);
    QCOMPARE(temporaryFiles(QStringLiteral("~import-*")), QStringList());
    // Finished copies, listed before this import, survive the clearing.
    for (const QString &name : kept)
        QVERIFY2(QFile::exists(copies.filePath(name)), qPrintable(name));
}

void TestImport::runningImportKeepsItsTemporaryCopies()
{
    // Another run, in this process or another, still holds its lock while it writes.
    const QString copies = m_folder->filePath(QStringLiteral("TempPhoto/"));
    // The copies folder is made here because the lock file lives inside it.
    QVERIFY(QDir().mkpath(copies));
    // Any id works; what matters is that the lock name and the part file name carry the same one.
    const QString runId = QStringLiteral("0123456789abcdef0123456789abcdef");
    QLockFile lock(PhotoImportRun::lockFilePath(copies, runId));
    // tryLock(0) takes the lock at once or fails, so the test never waits.
    QVERIFY(lock.tryLock(0));
    // A part file of the locked run, named ~import-<id>-x.part.
    const QString part = copies + QStringLiteral("~import-") + runId + QStringLiteral("-x.part");
    writeBytes(part, "being written");
    writeBytes(source("Ann.jpg"), jpegBytes(photoImage(2000, 1500)));

    // While the lock is held, an import leaves that run's part file alone.
    QCOMPARE(import().imported, 1);
    QVERIFY(QFile::exists(part));
    // Once unlocked, the run counts as gone, so the next import deletes its leftover part file.
    lock.unlock();
    QCOMPARE(import().imported, 1);
    QVERIFY(!QFile::exists(part));
}

// --- command line ----------------------------------------------------------------------------

void TestImport::commandLineImports()
{
    writeBytes(source("Ann.jpg"), jpegBytes(photoImage(1000, 700)));
    writeBytes(source("Bob.jpg"), jpegBytes(photoImage(640, 480)));
    // The command line is built over every photo command; the same object checks, runs and prints
    // help.
    const CommandLine commandLine(PhotoCommands::all());
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    // --size sets the box and --quality the copies' JPEG quality; Ann at 1000x700 exceeds 800x600,
    // Bob at 640x480 fits.
    const QStringList arguments = {"import-photos", m_sources->path(), "--size",
                                   "800x600",       "--quality",       "50"};
    QVERIFY(commandLine.wantsCommand(arguments));
    // Exit code 0; the summary goes to out and nothing to err.
    QCOMPARE(commandLine.run(arguments, *m_context, out, err), 0);
    out.flush();
    err.flush();
    QCOMPARE(outText, QStringLiteral("Imported 2 of 2 files; there are 2 photos\n"));
    QCOMPARE(errText, QString());
    // Height rule in the 800x600 box: 1000 * 600 / 700 = 857.1, so 857x600.
    QCOMPARE(imageSize(m_folder->filePath(QStringLiteral("TempPhoto/Ann.jpg"))), QSize(857, 600));

    // Without compression the same folder adds its sources again; a skipped file is named, and
    // skipping alone is no failure.
    writeBytes(source("J. Smith.jpg"), jpegBytes(photoImage(640, 480)));
    // --no-compress stores the sources as they are; J. Smith.jpg is skipped for its dotted name
    // and named on err, while the exit code stays 0.
    QCOMPARE(commandLine.run({"import-photos", m_sources->path(), "--no-compress"}, *m_context, out,
                             err),
             0);
    err.flush();
    QCOMPARE(errText, source("J. Smith.jpg") +
                          " was skipped: a dot in the name before the extension (a photo's name "
                          "ends at its first dot: rename the file without it)\n");
    // Counts entries stored by source path: Bob from the first run, then Ann and Bob from the
    // second.
    int sources = 0;
    for (const PhotoStore::PhotoEntry &entry : entries())
        sources += entry.filename.startsWith(m_sources->path()) ? 1 : 0;
    QCOMPARE(sources, 3); // Bob twice (fits the box), Ann once
    // The help text documents the command with its FOLDER argument.
    QVERIFY(commandLine.helpText().contains(QStringLiteral("import-photos FOLDER")));
}

void TestImport::commandLineRefuses_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Every row runs on the same folder with a corrupt a.jpg and a good b.jpg; with no extra
    // options the run goes through but exits 1 for the corrupt file.
    QTest::newRow("corrupt file") << QStringList() << 1 << "Error importing photo file!";
    QTest::newRow("missing folder")
        << QStringList{"--missing"} << 1 << "Photo folder does not exist!";
    // Option errors exit 2 and name the option at fault; 95 is refused while commandLineImports
    // had 50 accepted.
    QTest::newRow("quality too high") << QStringList{"--quality", "95"} << 2 << "--quality";
    QTest::newRow("quality not a number") << QStringList{"--quality", "x"} << 2 << "--quality";
    QTest::newRow("bad size") << QStringList{"--size", "big"} << 2 << "--size";
    QTest::newRow("unknown option") << QStringList{"--fast"} << 2 << "unexpected argument";
}

void TestImport::commandLineRefuses()
{
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    writeBytes(source("a.jpg"), "corrupt");
    writeBytes(source("b.jpg"), jpegBytes(photoImage(300, 200)));
    // --missing is handled only by this test: it swaps the folder for one that does not exist and
    // is never passed to the command line.
    QStringList arguments = {"import-photos", m_sources->path()};
    if (options.value(0) == QLatin1String("--missing"))
        arguments[1] = source("nowhere");
    else
        arguments += options;
    const CommandLine commandLine(PhotoCommands::all());
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    // Exit code 1 when the run fails or reports an error, 2 when the arguments are refused before
    // any import.
    QCOMPARE(commandLine.run(arguments, *m_context, out, err), exitCode);
    err.flush();
    // Only a substring is required, so the exact wording of the errors can change.
    QVERIFY2(errText.contains(message), qPrintable(errText));
    // A refused command line imports nothing; a run with an error keeps its good file.
    QCOMPARE(entries().size(), message.startsWith(QLatin1String("Error")) ? 1 : 0);
}

// --- the photo library panel -----------------------------------------------------------------

void TestImport::panelImportsAndReports_data()
{
    QTest::addColumn<QString>("extra"); // a file beside the two good ones
    QTest::newRow("clean") << QString();
    QTest::newRow("one corrupt file") << "a.jpg";
    QTest::newRow("one dotted name") << "J. Smith.jpg";
}

void TestImport::panelImportsAndReports()
{
    QFETCH(QString, extra);
    // Only a.jpg is written corrupt; any other extra file is a valid picture refused by its name.
    const bool withError = extra == QLatin1String("a.jpg");
    writeBytes(source("Ann.jpg"), jpegBytes(photoImage(2000, 1500)));
    writeBytes(source("Bob.png"), pngBytes(photoImage(300, 200)));
    if (withError)
        writeBytes(source("a.jpg"), "corrupt");
    else if (!extra.isEmpty())
        writeBytes(source(extra), jpegBytes(photoImage(300, 200)));
    // ScriptedPrompter records the texts shown, questions asked and URLs opened, and answers from
    // queues the test fills, so no dialog blocks the test.
    ScriptedPrompter prompter;
    PhotoLibraryPanel panel(*m_context, prompter);
    panel.resize(900, 600);
    panel.show();
    // Before any import the tip uses the on-show wording, with a count of 0.
    QCOMPARE(
        panel.countTip(),
        QStringLiteral("Tip: Draw photos support JPEG, BMP, PNG format  ,now there are :0 photos"));
    panel.setPhotoFolder(m_sources->path());

    // The spy is attached before the click, so the finish signal cannot be missed.
    QSignalSpy finished(&panel, &PhotoLibraryPanel::importFinished);
    auto *importButton = panel.findChild<QPushButton *>(QStringLiteral("importPhotos"));
    QVERIFY(importButton);
    // A click rather than a direct call, so the button's own connection starts the run.
    QTest::mouseClick(importButton, Qt::LeftButton);
    // The run goes on while the window's event loop turns.
    QVERIFY(panel.isImporting());
    // The import button is disabled while a run is going and enabled again when it ends.
    QVERIFY(!importButton->isEnabled());
    // wait turns the event loop for up to 20 seconds, and the panel's run goes on only while that
    // loop turns.
    QVERIFY(finished.wait(20000));
    QVERIFY(!panel.isImporting());
    QVERIFY(importButton->isEnabled());

    const QString errorFile = m_folder->filePath(QStringLiteral("error.txt"));
    // With an error the headline is shown and error.txt is opened for the operator, holding the
    // one error line.
    if (withError) {
        QCOMPARE(prompter.shownTexts(), QStringList("Error importing photo file!"));
        QCOMPARE(prompter.openedUrls, QList<QUrl>({QUrl::fromLocalFile(errorFile)}));
        QCOMPARE(readBytes(errorFile), (source("a.jpg") + badFormatTail).toUtf8() + "\r\n");
    } else if (!extra.isEmpty()) {
        // Named in the closing message and in error.txt, which needs no opening for it.
        const QString reason = QStringLiteral(
            "a dot in the name before the extension (a photo's name ends at its first dot: "
            "rename the file without it)");
        // Skips alone give the finished message plus the skipped list; error.txt gets the skip
        // line but is not opened.
        QCOMPARE(prompter.shownTexts(),
                 QStringList("Import finished!There are 2photos\n\n1 file(s) skipped:\n" + extra +
                             ": " + reason));
        QVERIFY(prompter.openedUrls.isEmpty());
        QCOMPARE(readBytes(errorFile),
                 (source(extra) + " was skipped: " + reason).toUtf8() + "\r\n");
    } else {
        QCOMPARE(prompter.shownTexts(), QStringList("Import finished!There are 2photos"));
        QVERIFY(prompter.openedUrls.isEmpty());
        QVERIFY(!QFile::exists(errorFile));
    }
    // After an import the tip switches to the after-import wording with the new total.
    QCOMPARE(panel.countTip(),
             QStringLiteral("Tip: Draw photos support JPEG, BMP, PNG format,  there are 2photos"));
    auto *grid = panel.findChild<QTableView *>(QStringLiteral("photoGrid"));
    QVERIFY(grid);
    QStringList shown;
    // Column 1 of the grid's model holds the entry names.
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        shown.append(grid->model()->index(row, 1).data().toString());
    shown.sort();
    QCOMPARE(shown, QStringList({"Ann", "Bob"}));
}

void TestImport::panelCancelKeepsImported()
{
    // The same 24 large pictures as cancelKeepsWhatWasImported, giving the run time to be
    // cancelled from the panel.
    for (int i = 0; i < 24; ++i)
        writeBytes(source(QStringLiteral("P%1.jpg").arg(i)), jpegBytes(photoImage(1600, 1200)));
    ScriptedPrompter prompter;
    PhotoLibraryPanel panel(*m_context, prompter);
    panel.setPhotoFolder(m_sources->path());
    panel.show();
    auto *cancel = panel.findChild<QPushButton *>(QStringLiteral("cancelImport"));
    QVERIFY(cancel);
    QSignalSpy finished(&panel, &PhotoLibraryPanel::importFinished);
    // Called directly; the cancel button is visible only while a run is going.
    panel.importPhotos();
    QVERIFY(cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(finished.wait(20000));
    QVERIFY(!cancel->isVisible());
    // No "finished" message for a run the operator stopped; the tip counts what was kept.
    QCOMPARE(prompter.shownTexts(), QStringList());
    // The library keeps what was imported before the cancel, and the tip shows that count in the
    // after-import wording.
    const qint64 kept = m_context->store().photos().countPhotos().valueOr(-1);
    QVERIFY(kept >= 0 && kept < 24);
    QCOMPARE(panel.countTip(), PhotoCountTip::afterImport(kept));
}

void TestImport::panelEmptyAsksFirst()
{
    // The big picture gets a copy, so emptying has a file to remove.
    writeBytes(source("big.jpg"), jpegBytes(photoImage(3000, 2000)));
    QCOMPARE(import().imported, 1);
    // A winner whose source file is never written; it is the second entry the question counts.
    STORE_OK(m_context->store().winners().insertWinnerPhoto(
        QStringLiteral("Won"), QStringLiteral("First Prize"), QStringLiteral("00"),
        source("won.jpg")));
    const QString copy = m_folder->filePath(QStringLiteral("TempPhoto/big.jpg"));
    ScriptedPrompter prompter;
    PhotoLibraryPanel panel(*m_context, prompter);
    panel.show();

    // The first confirmation is answered no, so nothing may change.
    prompter.confirmAnswers.enqueue(false);
    QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("emptyPhotos")),
                      Qt::LeftButton);
    // The question says what goes: every entry, the winners among them too.
    QCOMPARE(prompter.questions, QStringList("Are you sure you want to empty the lottery photos?\n"
                                             "Entries to delete: 2, winners among them: 1."));
    QCOMPARE(entries().size(), 2);
    QVERIFY(QFile::exists(copy));

    // Queued before calling emptyPhotos directly, which asks again and this time gets yes.
    prompter.confirmAnswers.enqueue(true);
    panel.emptyPhotos();
    QCOMPARE(entries().size(), 0);
    QVERIFY(!QFile::exists(copy));
    QVERIFY(QFile::exists(source("big.jpg")));
    // After emptying, the tip uses the after-empty wording, with no count.
    QCOMPARE(panel.countTip(), QStringLiteral("Tip: Draw photos support JPEG, BMP, PNG format"));
    QCOMPARE(panel.findChild<QTableView *>(QStringLiteral("photoGrid"))->model()->rowCount(), 0);
}

void TestImport::panelDeletesOneEntry()
{
    // Both are 3000x2000, so each entry points at its own copy.
    writeBytes(source("Ann.jpg"), jpegBytes(photoImage(3000, 2000)));
    writeBytes(source("Bob.jpg"), jpegBytes(photoImage(3000, 2000, Qt::blue)));
    QCOMPARE(import().imported, 2);
    ScriptedPrompter prompter;
    PhotoLibraryPanel panel(*m_context, prompter);
    panel.show();
    auto *grid = panel.findChild<QTableView *>(QStringLiteral("photoGrid"));
    // A freshly shown panel already has a current index, on the first row.
    QVERIFY(grid && grid->currentIndex().isValid());
    const QList<PhotoStore::PhotoEntry> before = entries();
    // The first row is current; rename it in the grid and post, then delete it.
    grid->model()->setData(grid->model()->index(0, 1), QStringLiteral("Renamed"));
    // Changing the model alone does not reach the store; postPendingEdit writes the pending name.
    panel.postPendingEdit();
    QCOMPARE(entries().value(0).name, QStringLiteral("Renamed"));

    panel.deleteCurrentEntry();
    const QList<PhotoStore::PhotoEntry> after = entries();
    QCOMPARE(after.size(), 1);
    // The remaining entry is the second one, and only the deleted entry's copy is gone.
    QCOMPARE(after.value(0).id, before.value(1).id);
    QVERIFY(!QFile::exists(before.value(0).filename));
    QVERIFY(QFile::exists(before.value(1).filename));
    QCOMPARE(panel.countTip(),
             QStringLiteral("Tip: Draw photos support JPEG, BMP, PNG format,  there are 1 photos"));
    QCOMPARE(prompter.shownTexts(), QStringList());
}

void TestImport::panelRenameIsPostedFromTheOpenEditor_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("check sign") << "check sign";
    QTest::newRow("moving to another row") << "other row";
    QTest::newRow("apply") << "apply";
}

void TestImport::panelRenameIsPostedFromTheOpenEditor()
{
    QFETCH(QString, how);
    writeBytes(source("Ann.png"), pngBytes(photoImage(300, 200)));
    writeBytes(source("Bob.png"), pngBytes(photoImage(300, 200, Qt::blue)));
    QCOMPARE(import().imported, 2);
    ScriptedPrompter prompter;
    PhotoLibraryPanel panel(*m_context, prompter);
    panel.resize(900, 600);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *grid = panel.findChild<QTableView *>(QStringLiteral("photoGrid"));
    QVERIFY(grid);
    // Grid rows are taken to follow the order entries() returns, so Bob's row is found from the
    // store.
    const int bobRow = entries().value(0).name == QLatin1String("Bob") ? 0 : 1;
    grid->setCurrentIndex(grid->model()->index(bobRow, 1));

    // The pencil opens the editor; the name is typed and the editor is still open.
    panel.findChild<QAction *>(QStringLiteral("editPhoto"))->trigger();
    // The editor is an index widget on the current cell, so it is fetched from there.
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Robert"));
    // Three ways to post the open editor: the check-sign action, moving to the other row, or
    // postPendingEdit.
    if (how == QLatin1String("check sign"))
        panel.findChild<QAction *>(QStringLiteral("postPhoto"))->trigger();
    else if (how == QLatin1String("other row"))
        grid->setCurrentIndex(grid->model()->index(1 - bobRow, 1));
    else
        panel.postPendingEdit();

    QStringList stored = sortedNames(entries());
    QCOMPARE(stored, QStringList({"Ann", "Robert"}));
    // The grid shows what the library holds, on the row the operator is on.
    QStringList shown;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        shown.append(grid->model()->index(row, 1).data().toString());
    shown.sort();
    QCOMPARE(shown, stored);
    // Moving to the other row leaves that row current; the other two ways stay on Bob's row.
    QCOMPARE(grid->currentIndex().row(), how == QLatin1String("other row") ? 1 - bobRow : bobRow);
    QCOMPARE(prompter.shownTexts(), QStringList());
}

void TestImport::panelPreview()
{
    writeBytes(source("Wide.jpg"), jpegBytes(photoImage(2000, 1000)));
    QCOMPARE(import().imported, 1);
    const QString copy = entries().value(0).filename;
    {
        ScriptedPrompter prompter;
        PhotoLibraryPanel panel(*m_context, prompter);
        panel.resize(900, 600);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto *preview = panel.findChild<QLabel *>(QStringLiteral("photoPreview"));
        QVERIFY(preview);
        // The preview is already filled once the panel is shown with its entries.
        const QPixmap shown = preview->pixmap();
        QVERIFY(!shown.isNull());
        // In proportion (2:1) and as large as the preview allows in one direction.
        QVERIFY(qAbs(shown.width() - 2 * shown.height()) <= 2);
        const QSize room = preview->contentsRect().size();
        // Scaled to fit the label: one side fills the room exactly.
        QVERIFY(shown.width() == room.width() || shown.height() == room.height());
        QCOMPARE(prompter.shownTexts(), QStringList());
    }
    // An entry whose file is gone: the failure is shown, the entry stays.
    QVERIFY(QFile::remove(copy));
    // This second panel is never shown; building it is enough to try loading the missing file.
    ScriptedPrompter prompter;
    PhotoLibraryPanel panel(*m_context, prompter);
    QCOMPARE(prompter.shownTexts().size(), 1);
    // The failure message starts with the missing file's path, and the entry stays in the library.
    QVERIFY2(prompter.shownTexts().value(0).startsWith(copy),
             qPrintable(prompter.shownTexts().value(0)));
    QCOMPARE(entries().size(), 1);
}

void TestImport::panelFolderChooser_data()
{
    QTest::addColumn<QString>("answer"); // what the folder dialog gives; "<cancel>" for nothing
    QTest::addColumn<QString>("typed");  // the box's text before
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<QStringList>("messages");
    // Shown when no folder is chosen and the box's text does not lead to an existing folder.
    const QStringList missing{QStringLiteral("The file folder does not exist!")};
    // "<sources>" is replaced by the real source folder, both in the dialog's answer and in the
    // expected box text.
    QTest::newRow("chosen folder") << "<sources>"
                                   << ""
                                   << "<sources>" << QStringList();
    // "./" resolves to the program folder, which exists, so a cancel there shows nothing.
    QTest::newRow("cancelled, relative to program") << "<cancel>"
                                                    << "./"
                                                    << "./" << QStringList();
    QTest::newRow("cancelled, missing relative") << "<cancel>"
                                                 << "./nowhere"
                                                 << "./nowhere" << missing;
    // An empty box counts as a missing folder.
    QTest::newRow("cancelled, empty box") << "<cancel>"
                                          << ""
                                          << "" << missing;
}

void TestImport::panelFolderChooser()
{
    QFETCH(QString, answer);
    QFETCH(QString, typed);
    QFETCH(QString, boxAfter);
    QFETCH(QStringList, messages);
    const auto expand = [this](QString text) {
        return text.replace(QStringLiteral("<sources>"), m_sources->path());
    };
    ScriptedPrompter prompter;
    PhotoLibraryPanel panel(*m_context, prompter);
    panel.setPhotoFolder(typed);
    // The dialog's answer queue takes nullopt for a cancelled choice.
    prompter.fileAnswers.enqueue(
        answer == QLatin1String("<cancel>") ? std::nullopt : std::optional(expand(answer)));
    panel.chooseFolder();
    // A cancelled choice leaves the typed text as it was and only checks it; a chosen folder
    // replaces it.
    QCOMPARE(panel.photoFolder(), expand(boxAfter));
    QCOMPARE(prompter.shownTexts(), messages);
}

// QTEST_MAIN creates the application object the panel tests need and runs every test slot; the moc
// include supplies the meta-object for those slots.
QTEST_MAIN(TestImport)
#include "tst_import.moc"
