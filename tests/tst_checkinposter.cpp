#define ZX_USE_UTF8

#include "remote/CheckinPoster.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <ZXing/ReadBarcode.h>
#include <optional>

namespace {

const QString englishHeading = QStringLiteral("Check in here");
const QString englishInstruction = QStringLiteral(
    "Scan the code with your phone's camera, type your employee id and tap Check in.");
const QString chineseHeading = QStringLiteral("在此签到");
const QString chineseInstruction = QStringLiteral("用手机相机扫描二维码，输入工号，点“签到”。");
const QString writeFailure = QStringLiteral("The poster cannot be written to %1: %2");

// A4 in PDF points.
constexpr qreal a4Width = 595.276;
constexpr qreal a4Height = 841.89;
// What pdftoppm renders at, in dots per inch.
constexpr int renderDpi = 100;

QString addressWithKey(const QString &hostPort, const QString &key)
{
    return QStringLiteral("http://%1/checkin#k=%2").arg(hostPort, key);
}

// Everything but the whitespace: text extraction may break a line anywhere between words or
// Chinese characters, and pdftotext separates some characters with spaces.
QString squeezed(QString text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.remove(space);
}

// The standard output of a poppler tool; nothing when it failed.
std::optional<QByteArray> runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

struct Word {
    QString text;
    QRectF box; // in points from the page's top left
};

// The words pdftotext finds with their boxes, in reading order.
QList<Word> wordsOf(const QString &pdf)
{
    const std::optional<QByteArray> html =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!html)
        return {};
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    for (const QRegularExpressionMatch &m : word.globalMatch(QString::fromUtf8(*html))) {
        QString text = m.captured(5);
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

struct Decoded {
    QString text;
    QRectF box; // in points from the page's top left
};

// The page as a phone's camera would see it, read by an independent decoder.
Decoded decodePage(const QString &pdf, const QString &folder)
{
    const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
    if (!runTool(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(renderDpi), QStringLiteral("-gray"),
                  QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix}))
        return {};
    const QImage gray =
        QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    if (gray.isNull())
        return {};
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return {};
    QRectF box;
    for (const ZXing::PointI &corner : result.position())
        box |= QRectF(corner.x, corner.y, 1, 1);
    const qreal points = 72.0 / renderDpi;
    return {QString::fromStdString(result.text()),
            QRectF(box.topLeft() * points, box.size() * points)};
}

} // namespace

class TestCheckinPoster : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsItsTextsOnOneA4Page_data() { addPosters(); }
    void showsItsTextsOnOneA4Page();
    void codeReadsAsTheAddress_data() { addPosters(); }
    void codeReadsAsTheAddress();
    void titleAddressAndInstructionsKeepTheirPlaces_data() { addPosters(); }
    void titleAddressAndInstructionsKeepTheirPlaces();
    void failedWriteLeavesNoNewFile_data();
    void failedWriteLeavesNoNewFile();

private:
    static void addPosters();
    // Writes the poster of the current row into m_folder; its path, empty when it failed.
    QString writeRow();

    std::optional<QTemporaryDir> m_folder;
};

void TestCheckinPoster::initTestCase()
{
    for (const QString &tool : {QStringLiteral("pdftotext"), QStringLiteral("pdftoppm"),
                                QStringLiteral("pdfinfo"), QStringLiteral("pdffonts")}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(tool + QStringLiteral(" (poppler-utils) is not installed")));
    }
}

void TestCheckinPoster::addPosters()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("address");
    QTest::newRow("english") << QStringLiteral("Annual Gala 2026")
                             << addressWithKey(QStringLiteral("192.168.1.20:8765"),
                                               QStringLiteral("0123456789abcdef0123456789abcdef"));
    QTest::newRow("chinese") << QStringLiteral("2026 年度盛典暨幸运抽奖")
                             << addressWithKey(QStringLiteral("10.0.0.7:49200"),
                                               QStringLiteral("fedcba9876543210fedcba9876543210"));
    QTest::newRow("long english")
        << QStringLiteral("Northwind Trading Company Limited: Silver Jubilee Dinner, "
                          "Spring Festival Gala and Grand Lucky Draw for All Staff, Partners, "
                          "Families and Friends of the Company")
        << addressWithKey(QStringLiteral("172.16.254.1:65535"),
                          QStringLiteral("00000000000000000000000000000001"));
    // No spaces: the lines break between characters.
    QTest::newRow("long chinese")
        << QStringLiteral("北风贸易有限公司成立二十五周年庆典暨新春联欢晚会及全体员工、合作伙伴与"
                          "家属幸运大抽奖活动现场签到")
        << addressWithKey(QStringLiteral("192.168.100.200:8765"),
                          QStringLiteral("a1b2c3d4e5f60718293a4b5c6d7e8f90"));
    QTest::newRow("no title") << QString()
                              << addressWithKey(QStringLiteral("192.168.1.20:8765"),
                                                QStringLiteral("ffffffffffffffffffffffffffffffff"));
}

QString TestCheckinPoster::writeRow()
{
    QFETCH(QString, title);
    QFETCH(QString, address);
    m_folder.emplace();
    const QString file = m_folder->filePath(QStringLiteral("poster.pdf"));
    const Failure failure = CheckinPoster({title, address, address}).writePdf(file);
    if (failure) {
        qWarning("%s", qPrintable(failure.text()));
        return {};
    }
    return file;
}

void TestCheckinPoster::showsItsTextsOnOneA4Page()
{
    QFETCH(QString, title);
    QFETCH(QString, address);
    const QString pdf = writeRow();
    QVERIFY(!pdf.isEmpty());
    // Renamed into place: the temporary file is gone.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files),
             QStringList{QStringLiteral("poster.pdf")});

    const std::optional<QByteArray> info = runTool(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info);
    const QString infoText = QString::fromUtf8(*info);
    QVERIFY2(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
             qPrintable(infoText));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
            .match(infoText);
    QVERIFY2(size.hasMatch(), qPrintable(infoText));
    QVERIFY2(qAbs(size.captured(1).toDouble() - a4Width) < 0.5, qPrintable(infoText));
    QVERIFY2(qAbs(size.captured(2).toDouble() - a4Height) < 0.5, qPrintable(infoText));

    const std::optional<QByteArray> extracted =
        runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(extracted);
    const QString text = QString::fromUtf8(*extracted);
    // The address in one piece, as a guest would search for or copy it.
    QVERIFY2(text.contains(address), qPrintable(text));
    QVERIFY2(squeezed(text).contains(squeezed(title)), qPrintable(text));
    QVERIFY2(text.simplified().contains(englishHeading), qPrintable(text));
    QVERIFY2(text.simplified().contains(englishInstruction), qPrintable(text));
    QVERIFY2(squeezed(text).contains(chineseHeading), qPrintable(text));
    QVERIFY2(squeezed(text).contains(chineseInstruction), qPrintable(text));

    // The Chinese is written in a face that has it, kept in the file.
    const std::optional<QByteArray> fonts = runTool(QStringLiteral("pdffonts"), {pdf});
    QVERIFY(fonts);
    QVERIFY2(QString::fromUtf8(*fonts).contains(
                 QRegularExpression(QStringLiteral("(WenQuanYi|CJK)\\S*\\s+[^\\n]*\\byes\\b"))),
             fonts->constData());
}

void TestCheckinPoster::codeReadsAsTheAddress()
{
    QFETCH(QString, address);
    const QString pdf = writeRow();
    QVERIFY(!pdf.isEmpty());
    const Decoded decoded = decodePage(pdf, m_folder->path());
    QCOMPARE(decoded.text, address);
    // About 12 cm across, in the middle of the sheet.
    const qreal sideMm = decoded.box.width() * 25.4 / 72;
    QVERIFY2(sideMm > 100 && sideMm < 130, qPrintable(QString::number(sideMm)));
    QVERIFY2(qAbs(decoded.box.center().x() - a4Width / 2) < 10,
             qPrintable(QString::number(decoded.box.center().x())));
}

void TestCheckinPoster::titleAddressAndInstructionsKeepTheirPlaces()
{
    QFETCH(QString, title);
    QFETCH(QString, address);
    const QString pdf = writeRow();
    QVERIFY(!pdf.isEmpty());
    const QRectF code = decodePage(pdf, m_folder->path()).box;
    QVERIFY(!code.isEmpty());
    const QList<Word> words = wordsOf(pdf);
    QVERIFY(!words.isEmpty());

    // However long, the title is whole, on the page and above the code; nothing else is there.
    const QRectF page(0, 0, a4Width, a4Height);
    QString above;
    QString below;
    std::optional<QRectF> addressBox;
    for (const Word &w : words) {
        QVERIFY2(page.contains(w.box), qPrintable(w.text));
        QVERIFY2(!w.box.intersects(code), qPrintable(w.text));
        if (w.box.bottom() < code.top())
            above += w.text;
        else
            below += w.text + QLatin1Char(' ');
        if (w.text == address)
            addressBox = w.box;
    }
    QCOMPARE(above, squeezed(title));
    // The address as one word right under the code, the instructions after it.
    QVERIFY(addressBox);
    QVERIFY2(addressBox->top() > code.bottom() && addressBox->top() < code.bottom() + 72,
             qPrintable(QString::number(addressBox->top())));
    // The words are joined by single spaces, so the wrapped English reads as one sentence.
    QVERIFY2(below.indexOf(englishInstruction) > below.indexOf(address), qPrintable(below));
    QVERIFY2(squeezed(below).indexOf(chineseInstruction) >
                 squeezed(below).indexOf(squeezed(englishInstruction)),
             qPrintable(below));
}

void TestCheckinPoster::failedWriteLeavesNoNewFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("targetIsFolder");
    QTest::addColumn<QByteArray>("oldPoster"); // already at the target; null for none
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("reason"); // empty: the system's words

    const QString address = addressWithKey(QStringLiteral("192.168.1.20:8765"),
                                           QStringLiteral("0123456789abcdef0123456789abcdef"));
    QTest::newRow("missing folder")
        << QStringLiteral("missing/poster.pdf") << false << QByteArray() << address << QString();
    QTest::newRow("target is a folder")
        << QStringLiteral("poster.pdf") << true << QByteArray() << address << QString();
    QTest::newRow("address too long for a code")
        << QStringLiteral("poster.pdf") << false << QByteArray("%PDF-1.4 the poster before")
        << address + QString(3000, QLatin1Char('0'))
        << QStringLiteral("the address is too long for a QR code");
}

void TestCheckinPoster::failedWriteLeavesNoNewFile()
{
    QFETCH(QString, target);
    QFETCH(bool, targetIsFolder);
    QFETCH(QByteArray, oldPoster);
    QFETCH(QString, address);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const QString file = dir.filePath(target);
    if (targetIsFolder)
        QVERIFY(dir.mkdir(target));
    if (!oldPoster.isNull()) {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write(oldPoster), oldPoster.size());
    }
    const QStringList before = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const Failure failure =
        CheckinPoster({QStringLiteral("Annual Gala"), address, address}).writePdf(file);

    QVERIFY(failure);
    const QString start = writeFailure.arg(QDir::toNativeSeparators(file), QString());
    QVERIFY2(failure.text().startsWith(start), qPrintable(failure.text()));
    if (reason.isEmpty())
        QVERIFY2(failure.text().size() > start.size(), qPrintable(failure.text()));
    else
        QCOMPARE(failure.text(), start + reason);
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(QFileInfo(file).isDir(), targetIsFolder);
    if (!oldPoster.isNull()) {
        QFile old(file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), oldPoster);
    }
}

QTEST_MAIN(TestCheckinPoster)
#include "tst_checkinposter.moc"
