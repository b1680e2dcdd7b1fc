/*
 * Qt Test suite for the built program folder named by TEST_PROGRAM_DIR: pictures, default
 * prize.ini keys, both manuals, folders, shipped skins, fonts and the icon. It also exercises
 * Skin::load and SkinApplier on skins written into temporary folders. initTestCase must succeed
 * first, because every asset test reads through m_program. Around skin rendering, a message
 * handler is swapped in that gathers style sheet warnings into a file-level list. Helpers in the
 * anonymous namespace parse INI text, average image lightness, and pull urls, ids and headings out
 * of text with regular expressions.
 */
#include "base/ProgramFolder.h"
#include "base/Settings.h"
#include "base/Skin.h"
#include "base/widgets/AppIcon.h"
#include "base/widgets/FontFallback.h"
#include "base/widgets/SkinApplier.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Filled only while collectStyleWarnings is installed as the message handler in shippedSkins,
// which clears the list first.
QStringList g_styleWarnings;

void collectStyleWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Keeps warnings and worse whose text mentions stylesheet or parse, ignoring case. Nothing is
    // passed on to the previous handler, so collected messages do not reach the test log.
    if (type != QtDebugMsg && type != QtInfoMsg &&
        (message.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive) ||
         message.contains(QLatin1String("parse"), Qt::CaseInsensitive)))
        g_styleWarnings << message;
}

// A window with one of every kind of control the skins style.
class SampleWindow : public QWidget {
public:
    // Every widget is owned through the layouts or a parent, so all of them go with the window.
    // The disabled button makes a skin's disabled look render as well.
    SampleWindow()
    {
        auto *layout = new QVBoxLayout(this);
        auto *menuBar = new QMenuBar;
        menuBar->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
        layout->setMenuBar(menuBar);
        auto *toolBar = new QToolBar;
        toolBar->addAction(QStringLiteral("Winners"));
        layout->addWidget(toolBar);
        auto *tabs = new QTabWidget;
        auto *group = new QGroupBox(QStringLiteral("Lucky Draw Mode"));
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->addWidget(new QCheckBox(QStringLiteral("Title")));
        groupLayout->addWidget(new QLineEdit(QStringLiteral("Drawing Ceremony of Party")));
        tabs->addTab(group, QStringLiteral("General options"));
        layout->addWidget(tabs);
        auto *combo = new QComboBox;
        combo->addItem(QStringLiteral("First Prize"));
        layout->addWidget(combo);
        layout->addWidget(new QSpinBox);
        layout->addWidget(new QSlider(Qt::Horizontal));
        layout->addWidget(new QProgressBar);
        auto *table = new QTableWidget(2, 2);
        layout->addWidget(table);
        auto *disabled = new QPushButton(QStringLiteral("&Clear Screen"));
        disabled->setEnabled(false);
        layout->addWidget(new QPushButton(QStringLiteral("&Start")));
        layout->addWidget(disabled);
    }
};

// key=value lines under [section] headers; anything else is an error.
bool parseIni(const QByteArray &bytes, QHash<QString, QString> *values, QString *error)
{
    // Stateless decoding plus hasError rejects input with any invalid UTF-8 sequence.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        *error = QStringLiteral("not UTF-8");
        return false;
    }
    QString section;
    // Splitting on LF alone is enough, because trimmed strips the CR left on CRLF lines.
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Comment lines are not recognised: a line such as "; note" fails as not key=value.
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // An equals sign at 0 (empty key) or -1 (none) is an error, and so is a key before any
        // header. Reported line numbers are 1-based.
        if (equals <= 0 || section.isEmpty()) {
            *error =
                QStringLiteral("line %1 is not a section or key=value: %2").arg(i + 1).arg(line);
            return false;
        }
        // Under [prize], FontSize=60 gives key prize/FontSize with value 60. Spaces around = stay
        // part of the key and value, and a repeated key keeps its last value.
        values->insert(section + u'/' + line.left(equals), line.mid(equals + 1));
    }
    return true;
}

// Samples every fourth pixel both ways from the top-left corner: a 40×200 area gives 10×50 = 500
// samples. Lightness runs 0..255, and so does the result. The area must not be empty, because
// samples would then be 0.
int averageLightness(const QImage &image, const QRect &area)
{
    qint64 sum = 0;
    int samples = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4) {
        for (int x = area.left(); x <= area.right(); x += 4) {
            sum += image.pixelColor(x, y).lightness();
            ++samples;
        }
    }
    return int(sum / samples);
}

QStringList styleSheetUrls(const QString &sheet)
{
    // Only double-quoted url("...") forms match; unquoted or single-quoted urls are not returned.
    static const QRegularExpression url(QStringLiteral("url\\(\\s*\"([^\"]+)\"\\s*\\)"));
    QStringList targets;
    for (auto it = url.globalMatch(sheet); it.hasNext();)
        targets << it.next().captured(1);
    return targets;
}

// Mixes a leading byte-order mark, ; and # comment lines, spaces around = in Name, an unknown key
// Author and an unknown section [Later]. skinFileFormat expects Skin::load to accept all of them.
const QByteArray validSkinIni = "\xEF\xBB\xBF; a test skin\n"
                                "[Skin]\n"
                                "Name = Test Skin\n"
                                "StyleSheet=sheet/style.qss\n"
                                "Author=ignored\n"
                                "\n"
                                "[Palette]\n"
                                "# comment\n"
                                "Window=#102030\n"
                                "WindowText=#f0f0f0\n"
                                "Base=#ffffff\n"
                                "Text=#000000\n"
                                "Button=#a0b0c0\n"
                                "ButtonText=#010203\n"
                                "Highlight=#ff0000\n"
                                "HighlightedText=#00ff00\n"
                                "Link=#123456\n"
                                "\n"
                                "[Later]\n"
                                "Anything=goes\n";

// Has one unquoted relative url and one quoted resource url, so skinFileFormat can check that only
// the relative one is rewritten.
const QByteArray validSheet = "QPushButton { image: url(arrow.xpm); }\n"
                              "QComboBox::down-arrow { image: url(':/kept.png'); }\n";

// A manual's section ids, in order.
QStringList manualIds(const QString &html)
{
    // Every attribute named id that follows whitespace counts, in document order.
    static const QRegularExpression id(QStringLiteral("\\sid=\"([^\"]+)\""));
    QStringList ids;
    for (auto it = id.globalMatch(html); it.hasNext();)
        ids << it.next().captured(1);
    return ids;
}

// A manual's <h1> to <h3> headings as plain text.
QStringList manualHeadings(const QString &html)
{
    // The non-greedy match with DotMatchesEverything captures a heading that spans lines up to its
    // own closing tag. The backreference requires the closing level to match the opening one.
    static const QRegularExpression heading(QStringLiteral("<h([1-3])[^>]*>(.*?)</h\\1>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QStringList headings;
    for (auto it = heading.globalMatch(html); it.hasNext();)
        headings << it.next().captured(2).remove(tag).simplified();
    return headings;
}

} // namespace

// Checks the program folder the build lays out, and the skin mechanism itself.
class TestAssets : public QObject {
    Q_OBJECT

private:
    // Set once in initTestCase; every asset test resolves file names against it.
    QDir m_program;

    QString readManual(const QString &name) const
    {
        QFile file(m_program.filePath(name));
        // A missing file reads as an empty string, which then fails the callers' content checks.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString path = qEnvironmentVariable("TEST_PROGRAM_DIR");
        // A failure here stops the whole suite, since Qt Test skips every test function when
        // initTestCase fails.
        QVERIFY2(!path.isEmpty(), "TEST_PROGRAM_DIR must name the built program folder");
        m_program = QDir(path);
        QVERIFY2(m_program.exists(), qPrintable(path));
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("stage background") << "bg.jpg" << QSize(1920, 1080);
        QTest::newRow("start picture") << "start.jpg" << QSize(1268, 672);
    }

    void pictures()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QImageReader reader(m_program.filePath(file));
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), size);
        // A painting, not a flat fill: the corners differ from the centre.
        const QColor centre = image.pixelColor(size.width() / 2, size.height() / 2);
        QVERIFY(image.pixelColor(2, 2) != centre);
    }

    void stageBackgroundHasCalmLightCentre()
    {
        const QImage image(m_program.filePath(QStringLiteral("bg.jpg")));
        QVERIFY(!image.isNull());
        // Black titles and photos sit in the middle: it must stay light there, while the
        // festive colour keeps to the edges.
        const int middle = averageLightness(image, QRect(760, 390, 400, 300));
        const int edge = averageLightness(image, QRect(0, 440, 40, 200));
        QVERIFY2(middle > 200, qPrintable(QString::number(middle)));
        // A middle of 230, for example, requires the edge to be below 170.
        QVERIFY2(edge < middle - 60, qPrintable(QString::number(edge)));
    }

    void defaultSettings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // A null QString marks a key that prize.ini must not contain. defaultSettings treats null,
        // not merely empty, as absence.
        const QList<std::pair<const char *, QString>> prize{
            {"mode", "0"},
            {"PhotoNumber", "1"},
            {"PhotoFullScreen", "0"},
            {"ShowWinner", "1"},
            {"ShowWinnerName", "1"},
            {"ShowWinnerClass", "1"},
            // Absent: a fresh file congratulates in the program's language.
            {"CongratulationPre", QString()},
            {"CongratulationMiddle", QString()},
            {"FontName", "Arial"},
            {"FontSize", "60"},
            {"FontColor", "55295"}, // gold, as the titles
            // A first draw with picture and sound: catalogue items, inside the program folder.
            {"background", QStringLiteral(".\\background\\holiday.jpg")},
            {"BackGroundSound1", QStringLiteral(".\\sound\\drum1.wav")},
            {"BackGroundSound2", QStringLiteral(".\\sound\\Applause.wav")},
            {"bg", "0"},
            {"bgs1", "0"},
            {"bgs2", "3"},
            {"Skin", "0"},
            {"PhotoPath", "None"},
        };
        for (const auto &[key, value] : prize) {
            // Each row name is the full key, such as prize/FontSize, in the form parseIni gives
            // keys.
            const QString name = QStringLiteral("prize/") + QLatin1String(key);
            QTest::newRow(qPrintable(name)) << name << value;
        }
        for (const char *section : {"MainTitle", "ViceTitle1", "ViceTitle2"}) {
            const QString prefix = QLatin1String(section) + u'/';
            const QString size =
                prefix == QLatin1String("MainTitle/") ? QStringLiteral("72") : QStringLiteral("20");
            // Absent: a fresh file shows the design titles in the program's language.
            QTest::newRow(qPrintable(prefix + "Content")) << prefix + "Content" << QString();
            QTest::newRow(qPrintable(prefix + "Visible")) << prefix + "Visible"
                                                          << "True";
            QTest::newRow(qPrintable(prefix + "X")) << prefix + "X"
                                                    << "0";
            QTest::newRow(qPrintable(prefix + "Y")) << prefix + "Y"
                                                    << "0";
            QTest::newRow(qPrintable(prefix + "FontName"))
                << prefix + "FontName" << QStringLiteral("宋体");
            QTest::newRow(qPrintable(prefix + "FontSize")) << prefix + "FontSize" << size;
            // Gold: it reads, with the titles' outline, on dark backgrounds as on light ones.
            QTest::newRow(qPrintable(prefix + "FontColor")) << prefix + "FontColor"
                                                            << "55295";
        }
        QTest::newRow("UDP/port") << "UDP/port"
                                  << "65135";
    }

    void defaultSettings()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFile file(m_program.filePath(QStringLiteral("prize.ini")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Checked on the raw bytes, before any decoding.
        QVERIFY2(!bytes.startsWith("\xEF\xBB\xBF"), "prize.ini must not start with a BOM");
        QHash<QString, QString> values;
        QString error;
        QVERIFY2(parseIni(bytes, &values, &error), qPrintable(error));
        // With a null expected value the key must be absent, not present with an empty value.
        if (value.isNull()) {
            QVERIFY2(!values.contains(key), qPrintable(key));
            return;
        }
        QVERIFY2(values.contains(key), qPrintable(key));
        QCOMPARE(values.value(key), value);
    }

    // The shipped settings' picture and sounds are files the program carries, found however
    // the program folder is named.
    void shippedSettingsNameShippedFiles()
    {
        const ProgramFolder folder(m_program.path());
        // Goes through Settings, so the values checked are those Settings reads, not the raw INI
        // text.
        const StageSettings stage = Settings(folder.iniFile()).readStageSettings();
        for (const QString &configured : {stage.background, stage.scrollSound, stage.resultSound})
            QVERIFY2(QFileInfo(folder.resolve(configured)).isFile(), qPrintable(configured));
    }

    // The stage's look must not depend on what a machine happens to have: the faces the shipped
    // settings name resolve to the metric-compatible faces the install script puts on every
    // machine, and the Chinese titles to a face that has Chinese.
    void shippedFacesAreInstalled()
    {
        const QHash<QString, QString> metricCompatible{
            {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
            {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
            {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}};
        FontFallback::install();
        const StageSettings stage =
            Settings(ProgramFolder(m_program.path()).iniFile()).readStageSettings();
        QStringList faces{stage.fontName};
        for (const StageTitleSettings &title : stage.titles)
            faces.append(title.fontName);
        for (const QString &face : faces) {
            // QFontInfo reports the family actually matched, which differs from the face asked for
            // when the system substitutes another.
            const QString shown = QFontInfo(QFont(face)).family();
            // A face listed in metricCompatible must resolve to exactly its counterpart. Any other
            // face, including the titles' Chinese one, only needs a match whose writing systems
            // include Simplified Chinese.
            if (metricCompatible.contains(face)) {
                QVERIFY2(shown == metricCompatible.value(face),
                         qPrintable(QStringLiteral("%1 is shown as %2, not %3: install "
                                                   "fonts-liberation2 (scripts/install-deps.sh)")
                                        .arg(face, shown, metricCompatible.value(face))));
                continue;
            }
            QVERIFY2(
                QFontDatabase::writingSystems(shown).contains(QFontDatabase::SimplifiedChinese),
                qPrintable(QStringLiteral("%1 is shown as %2, which has no Chinese: install "
                                          "fonts-wqy-microhei (scripts/install-deps.sh)")
                               .arg(face, shown)));
        }
    }

    void manual()
    {
        QFile file(m_program.filePath(QStringLiteral("help.html")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        // Counted in decoded characters, not bytes.
        QVERIFY2(html.size() > 8000, "the manual is too short to be of use");
        QVERIFY(html.contains(QLatin1String("</html>")));
        // The operator's questions the manual must answer.
        for (const char *topic :
             {"Customize your lucky draw", "Start a new lucky draw", "Continue the last lucky draw",
              "F2", "Clear Screen", "Connect to an Android Phone", "65135", "db.sqlite",
              "prize.ini", "TempPhoto", "error.txt"})
            QVERIFY2(html.contains(QLatin1String(topic)), topic);
    }

    // The Chinese manual follows the English one section by section: links into either reach
    // the same place, and no heading was left in English.
    void chineseManualMatchesEnglish()
    {
        const QString english = readManual(QStringLiteral("help.html"));
        const QString chinese = readManual(QStringLiteral("help.zh_CN.html"));
        QVERIFY(english.contains(QLatin1String("<html lang=\"en\">")));
        QVERIFY(chinese.contains(QLatin1String("<html lang=\"zh-CN\">")));
        QVERIFY2(chinese.size() > 8000, "the Chinese manual is too short to be of use");
        // The same ids in the same order, so an anchor works in both languages.
        QCOMPARE(manualIds(chinese), manualIds(english));

        const QStringList englishHeadings = manualHeadings(english);
        const QStringList chineseHeadings = manualHeadings(chinese);
        // Headings are paired only by count, not by content.
        QCOMPARE(chineseHeadings.size(), englishHeadings.size());
        static const QRegularExpression han(QStringLiteral("\\p{Han}"));
        for (const QString &heading : chineseHeadings) {
            // The program's name is the one heading both manuals share.
            if (heading == QLatin1String("Morvestalinque"))
                continue;
            QVERIFY2(!englishHeadings.contains(heading), qPrintable(heading));
            QVERIFY2(heading.contains(han), qPrintable(heading));
        }
    }

    // Both manuals open on a computer without a network and find their pictures beside them.
    void manualsAreSelfContained_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("english") << "help.html";
        QTest::newRow("chinese") << "help.zh_CN.html";
    }
    void manualsAreSelfContained()
    {
        QFETCH(QString, file);
        const QString html = readManual(file);
        // Rejects http or https and protocol-relative src or href values, any @import and any url(
        // at all, ignoring case. Relative links pass.
        static const QRegularExpression external(
            QStringLiteral("(src|href)\\s*=\\s*[\"']?\\s*(https?:|//)|@import|url\\("),
            QRegularExpression::CaseInsensitiveOption);
        QVERIFY(!external.match(html).hasMatch());
        static const QRegularExpression picture(QStringLiteral("<img[^>]*\\ssrc=\"([^\"]+)\""));
        int pictures = 0;
        // pictures counts each matched img, and at least one must exist. Each src is looked up
        // relative to the program folder.
        for (auto it = picture.globalMatch(html); it.hasNext(); ++pictures) {
            const QString source = it.next().captured(1);
            QVERIFY2(!QImage(m_program.filePath(source)).isNull(), qPrintable(source));
        }
        QVERIFY(pictures > 0);
        static const QRegularExpression styleSheet(
            QStringLiteral("<link rel=\"stylesheet\" href=\"([^\"]+)\">"));
        const QRegularExpressionMatch linked = styleSheet.match(html);
        QVERIFY(linked.hasMatch());
        // A missing file has size 0, so this also checks that the file exists.
        QVERIFY(QFileInfo(m_program.filePath(linked.captured(1))).size() > 0);
    }

    void folders()
    {
        for (const char *name : {"background", "sound", "TempPhoto", "skins"})
            QVERIFY2(QFileInfo(m_program.filePath(QLatin1String(name))).isDir(), name);
    }

    void shippedSkins_data()
    {
        QTest::addColumn<int>("choice");
        const QStringList names = Settings::skinNames();
        // Row names come from skinNames by index. value gives an empty name when the list is
        // shorter than skinCount.
        for (int choice = 0; choice < Settings::skinCount(); ++choice)
            QTest::newRow(qPrintable(names.value(choice))) << choice;
    }

    void shippedSkins()
    {
        QFETCH(int, choice);
        const Skin skin = Skin::load(m_program.filePath(Settings::skinFile(choice)));
        QVERIFY2(skin.isLoaded(), qPrintable(skin.errorText()));
        QCOMPARE(skin.name(), Settings::skinNames().value(choice));
        QVERIFY(!skin.styleSheet().trimmed().isEmpty());

        // Text must stay readable on the skin's own backgrounds.
        const QPalette palette = skin.palette();
        const auto apart = [](const QColor &a, const QColor &b) {
            return qAbs(a.lightness() - b.lightness());
        };
        // Lightness runs 0..255: text at 30 on a window at 200 is 170 apart and passes.
        QVERIFY(apart(palette.color(QPalette::WindowText), palette.color(QPalette::Window)) > 120);
        QVERIFY(apart(palette.color(QPalette::Text), palette.color(QPalette::Base)) > 120);

        // Fonts belong to the windows, label backgrounds to nobody.
        static const QRegularExpression font(
            QStringLiteral("(^|[;{\\s])font(-family|-size)?\\s*:"));
        QVERIFY(!font.match(skin.styleSheet()).hasMatch());
        QVERIFY(!skin.styleSheet().contains(QLatin1String("QLabel")));

        // Each url is opened directly as an image path, so a loaded sheet's urls must already be
        // resolved.
        for (const QString &picture : styleSheetUrls(skin.styleSheet()))
            QVERIFY2(!QImage(picture).isNull(), qPrintable(picture));

        g_styleWarnings.clear();
        // The handler is in place only while the skin is applied and rendered. It is restored
        // before any check, so a failing check cannot leave it installed.
        const QtMessageHandler previous = qInstallMessageHandler(collectStyleWarnings);
        SampleWindow window;
        SkinApplier::apply(&window, skin);
        window.resize(400, 600);
        // grab renders the window, which polishes every child under the sheet and so brings out
        // parse warnings.
        const QImage rendered = window.grab().toImage();
        qInstallMessageHandler(previous);
        QVERIFY2(g_styleWarnings.isEmpty(), qPrintable(g_styleWarnings.join(u'\n')));
        QVERIFY(!rendered.isNull());
        QCOMPARE(window.palette().color(QPalette::Window), palette.color(QPalette::Window));
    }

    void shippedSkinsDiffer()
    {
        QSet<QString> sheets;
        QSet<QRgb> windows;
        QSet<QRgb> highlights;
        for (int choice = 0; choice < Settings::skinCount(); ++choice) {
            const Skin skin = Skin::load(m_program.filePath(Settings::skinFile(choice)));
            QVERIFY2(skin.isLoaded(), qPrintable(skin.errorText()));
            sheets << skin.styleSheet();
            windows << skin.palette().color(QPalette::Window).rgb();
            highlights << skin.palette().color(QPalette::Highlight).rgb();
        }
        // A duplicate shrinks a set, so each size equals skinCount only when every skin differs in
        // sheet, window colour and highlight colour.
        QCOMPARE(sheets.size(), Settings::skinCount());
        QCOMPARE(windows.size(), Settings::skinCount());
        QCOMPARE(highlights.size(), Settings::skinCount());
    }

    void skinFileFormat()
    {
        TempProgramFolder folder;
        folder.writeFile(QStringLiteral("skins/Test/skin.ini"), validSkinIni);
        folder.writeFile(QStringLiteral("skins/Test/sheet/style.qss"), validSheet);
        const Skin skin = Skin::load(folder.filePath(QStringLiteral("skins/Test/skin.ini")));
        QVERIFY2(skin.isLoaded(), qPrintable(skin.errorText()));
        // No error text at all, even though the ini has an unknown key and an unknown section.
        QVERIFY(skin.errorText().isEmpty());
        QCOMPARE(skin.name(), QStringLiteral("Test Skin"));

        const QPalette palette = skin.palette();
        QCOMPARE(palette.color(QPalette::Active, QPalette::Window), QColor(0x10, 0x20, 0x30));
        // Both the Active and the Inactive group are checked, so the colour must be set in more
        // than one group.
        QCOMPARE(palette.color(QPalette::Inactive, QPalette::WindowText), QColor(0xf0, 0xf0, 0xf0));
        QCOMPARE(palette.color(QPalette::Button), QColor(0xa0, 0xb0, 0xc0));
        QCOMPARE(palette.color(QPalette::HighlightedText), QColor(0x00, 0xff, 0x00));
        QCOMPARE(palette.color(QPalette::Link), QColor(0x12, 0x34, 0x56));
        // Disabled text fades but stays distinct from the enabled colour.
        QVERIFY(palette.color(QPalette::Disabled, QPalette::ButtonText) !=
                palette.color(QPalette::Active, QPalette::ButtonText));

        // Pictures are found beside the sheet; resource paths stay as they are.
        const QString sheetFolder =
            QDir(folder.filePath(QStringLiteral("skins/Test/sheet"))).absolutePath();
        // Skin::load must turn url(arrow.xpm) into a quoted absolute path beside the sheet, since
        // styleSheetUrls finds only quoted urls. The :/ resource url keeps its path.
        QCOMPARE(styleSheetUrls(skin.styleSheet()),
                 QStringList(
                     {sheetFolder + QStringLiteral("/arrow.xpm"), QStringLiteral(":/kept.png")}));
    }

    void brokenSkins_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("writeSheet");
        QTest::addColumn<QString>("errorMentions");

        // The rows below add or remove lines from this palette and the head to break one thing at
        // a time.
        const QByteArray palette = "[Palette]\nWindow=#ffffff\nWindowText=#000000\n"
                                   "Base=#ffffff\nText=#000000\nButton=#dddddd\n"
                                   "ButtonText=#000000\nHighlight=#3366cc\n"
                                   "HighlightedText=#ffffff\n";
        const QByteArray head = "[Skin]\nName=Broken\nStyleSheet=style.qss\n";
        // A null ini means skin.ini is never written, while the sheet still is.
        QTest::newRow("missing skin.ini") << QByteArray() << true << "skin.ini";
        QTest::newRow("missing style sheet") << head + palette << false << "style.qss";
        QTest::newRow("stray line") << head + "this is not ini\n" + palette << true << "line 4";
        QTest::newRow("unclosed section") << "[Skin\nName=Broken\n" + palette << true << "line 1";
        QTest::newRow("key before any section")
            << "Name=Broken\n" + head + palette << true << "line 1";
        QTest::newRow("no name") << "[Skin]\nStyleSheet=style.qss\n" + palette << true << "Name";
        QTest::newRow("no style sheet named")
            << "[Skin]\nName=Broken\n" + palette << true << "StyleSheet";
        QTest::newRow("misspelt role") << head + palette + "Hilight=#ff0000\n" << true << "Hilight";
        QTest::newRow("colour by name") << head + palette + "Link=blue\n" << true << "blue";
        QTest::newRow("short colour") << head + palette + "Link=#fff\n" << true << "#fff";
        QTest::newRow("required role missing")
            << head + QByteArray(palette).replace("Highlight=#3366cc\n", "") << true << "Highlight";
    }

    void brokenSkins()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, writeSheet);
        QFETCH(QString, errorMentions);
        TempProgramFolder folder;
        // isNull rather than isEmpty tells the missing-file row apart from an empty file.
        if (!ini.isNull())
            folder.writeFile(QStringLiteral("skins/Broken/skin.ini"), ini);
        if (writeSheet)
            folder.writeFile(QStringLiteral("skins/Broken/style.qss"), "QWidget {}\n");

        const Skin skin = Skin::load(folder.filePath(QStringLiteral("skins/Broken/skin.ini")));
        QVERIFY(!skin.isLoaded());
        QVERIFY2(skin.errorText().contains(errorMentions), qPrintable(skin.errorText()));
        // A failed load keeps no name or sheet, whatever was read before the error.
        QVERIFY(skin.name().isEmpty());
        QVERIFY(skin.styleSheet().isEmpty());
    }

    void switchingSkins()
    {
        TempProgramFolder folder;
        folder.writeFile(QStringLiteral("a/skin.ini"), validSkinIni);
        folder.writeFile(QStringLiteral("a/sheet/style.qss"), validSheet);
        folder.writeFile(QStringLiteral("b/skin.ini"),
                         QByteArray(validSkinIni).replace("Window=#102030", "Window=#405060"));
        folder.writeFile(QStringLiteral("b/sheet/style.qss"), "QPushButton { padding: 3px; }\n");
        const Skin first = Skin::load(folder.filePath(QStringLiteral("a/skin.ini")));
        const Skin second = Skin::load(folder.filePath(QStringLiteral("b/skin.ini")));
        QVERIFY2(first.isLoaded(), qPrintable(first.errorText()));
        QVERIFY2(second.isLoaded(), qPrintable(second.errorText()));

        QWidget window;
        new QPushButton(QStringLiteral("&Start"), &window);
        auto *label = new QLabel(QStringLiteral("title"), &window);
        // The label gets its own red WindowText, which every apply below must leave alone.
        QPalette red = label->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(red);
        // Qt's own window colour before any skin. Applying an unloaded skin must bring it back.
        const QColor qtWindow = window.palette().color(QPalette::Window);
        QVERIFY(qtWindow != QColor(0x10, 0x20, 0x30));

        // The start screen re-applies the skin after every dialog; each choice must win.
        const QList<std::pair<const Skin *, QColor>> steps{
            {&first, QColor(0x10, 0x20, 0x30)},
            {&second, QColor(0x40, 0x50, 0x60)},
            {nullptr, qtWindow},
            {&first, QColor(0x10, 0x20, 0x30)},
        };
        // A path with no file behind it gives an unloaded skin. Its apply must clear the sheet and
        // restore Qt's palette.
        const Skin unloaded = Skin::load(folder.filePath(QStringLiteral("missing.ini")));
        for (const auto &[skin, windowColour] : steps) {
            SkinApplier::apply(&window, skin ? *skin : unloaded);
            window.grab(); // polishes the children under the new sheet
            QCOMPARE(window.styleSheet(), skin ? skin->styleSheet() : QString());
            QCOMPARE(window.palette().color(QPalette::Window), windowColour);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
        }
    }

    void programIcon()
    {
        const QIcon icon = AppIcon::icon();
        for (int size : {16, 32, 48, 64, 128, 256}) {
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                     qPrintable(QString::number(size)));
            const QImage image = icon.pixmap(size, size).toImage();
            // Painted to the edges at the middle, transparent nowhere inside the tile.
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 8)), 255);
        }
    }
};

// QTEST_MAIN creates the QApplication that the widget tests need.
QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
