/*
 * Checks the settings object that reads and writes the program's prize.ini, and the folder helper
 * that turns configured paths into file paths. Read tests write an ini text into a temporary
 * program folder, build a Settings on it and render one field as text through stageField or
 * dialogField, so each table row names a field and its expected text; addDefaultRows runs every
 * default both with no file and with a file that has the sections but not the keys. Write tests
 * compare the file's bytes or non-blank lines after the writers run, check the changed signal for
 * what each write announces, and check that a failed write leaves the old file alone. The last
 * tables cover the ini's colour number, the skin table and path resolution.
 */
#include "base/ProgramFolder.h"
#include "base/Settings.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <map>

namespace {
// Text standing for an unset optional, so a row can expect absence with a plain string.
const QString noValue = QStringLiteral("<none>");

// Booleans render as 1 or 0 in the expected values, whatever spelling the file uses.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Colours compare by their #rrggbb name, so a row can give the expected colour as text; this form
// drops alpha.
QString colorText(const QColor &color)
{
    return color.name();
}

// Maps the prefix before the dot to a title; an unknown prefix makes at() throw, which ends the
// test instead of reading some other title.
const std::map<QString, TitleId> titlesByName = {{QStringLiteral("main"), TitleId::Main},
                                                 {QStringLiteral("vice1"), TitleId::Vice1},
                                                 {QStringLiteral("vice2"), TitleId::Vice2}};

// One setting as the stage reads it, rendered as text, so that a table row can name the setting
// and the expected value. Names with a title prefix ("main.x") pick that title.
QString stageField(const Settings &settings, const QString &field)
{
    // The whole stage snapshot is read fresh for each field asked, and then one field is picked
    // from it.
    const StageSettings s = settings.readStageSettings();
    // dot > 0 needs a non-empty prefix; a name with no dot, or one starting with a dot, goes to
    // the plain fields below.
    const int dot = field.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        const TitleId id = titlesByName.at(field.left(dot));
        // The title's id is its index into the array; later tests rely on 0 for main, 1 for vice1
        // and 2 for vice2.
        const StageTitleSettings &t = s.titles[size_t(id)];
        const QString key = field.mid(dot + 1);
        if (key == QLatin1String("visible"))
            return flag(t.visible);
        if (key == QLatin1String("pos"))
            return QStringLiteral("%1,%2").arg(t.x).arg(t.y);
        if (key == QLatin1String("fontName"))
            return t.fontName;
        if (key == QLatin1String("fontSize"))
            return QString::number(t.fontSize);
        if (key == QLatin1String("fontColor"))
            return colorText(t.fontColor);
        if (key == QLatin1String("content"))
            return t.content.value_or(noValue);
        // Read through its own Settings method, not the snapshot's visible flag, and the rows show
        // they differ: with no key, visible reads 1 but restore reads 0.
        if (key == QLatin1String("visibleOnRestore"))
            return flag(settings.titleVisibleOnRestore(id));
    }
    // Title keys not matched above, such as main.x, fall through to this table and fail the at()
    // lookup; the lambdas capture the snapshot by reference, so only the field asked for is turned
    // into text.
    const std::map<QString, std::function<QString()>> fields = {
        {QStringLiteral("background"), [&] { return s.background; }},
        {QStringLiteral("scrollSound"), [&] { return s.scrollSound; }},
        {QStringLiteral("resultSound"), [&] { return s.resultSound; }},
        {QStringLiteral("fontColor"),
         [&] { return s.fontColor ? colorText(*s.fontColor) : noValue; }},
        {QStringLiteral("fontName"), [&] { return s.fontName; }},
        {QStringLiteral("fontSize"), [&] { return QString::number(s.fontSize); }},
        {QStringLiteral("skin"), [&] { return QString::number(s.skin); }},
        {QStringLiteral("mode"), [&] { return QString::number(int(s.mode)); }},
        {QStringLiteral("photoFullScreen"), [&] { return flag(s.photoFullScreen); }},
        {QStringLiteral("showWinner"), [&] { return flag(s.showWinner); }},
        {QStringLiteral("showWinnerName"), [&] { return flag(s.showWinnerName); }},
        {QStringLiteral("showWinnerClass"), [&] { return flag(s.showWinnerClass); }},
        {QStringLiteral("photoNumber"), [&] { return QString::number(s.photoNumber); }},
        {QStringLiteral("udpPort"), [&] { return QString::number(s.udpPort); }},
        {QStringLiteral("congratulationPre"), [&] { return settings.congratulationPre(); }},
        {QStringLiteral("congratulationMiddle"), [&] { return settings.congratulationMiddle(); }},
        {QStringLiteral("pairingPortText"), [&] { return settings.pairingPortText(); }},
        {QStringLiteral("allowedSenders"), [&] { return settings.allowedSenders(); }},
        {QStringLiteral("udpEnabled"), [&] { return flag(settings.udpEnabled()); }},
        {QStringLiteral("remotePort"), [&] { return QString::number(settings.remotePort()); }},
        {QStringLiteral("remoteEnabled"), [&] { return flag(settings.remoteEnabled()); }},
        {QStringLiteral("voidedReturnToPool"), [&] { return flag(settings.voidedReturnToPool()); }},
        {QStringLiteral("stageScreen"), [&] { return settings.stageScreen(); }},
        {QStringLiteral("maskNames"), [&] { return flag(settings.maskNames()); }},
        {QStringLiteral("stageMaskNames"), [&] { return flag(s.maskNames); }},
        {QStringLiteral("language"), [&] { return Language::iniText(settings.language()); }},
        {QStringLiteral("startSkin"), [&] {
             const auto skin = settings.startSkin();
             return skin ? QString::number(*skin) : noValue;
         }}};
    // at() throws on a misspelt field, so a typo in a row ends the test instead of matching some
    // default.
    return fields.at(field)();
}

QString dialogField(const Settings &settings, const QString &field)
{
    // Same scheme for the dialog's snapshot, with fewer fields per title.
    const DialogSettings s = settings.readDialogSettings();
    const int dot = field.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        const DialogTitleSettings &t = s.titles[size_t(titlesByName.at(field.left(dot)))];
        // Any title key other than visible returns the content.
        return field.mid(dot + 1) == QLatin1String("visible") ? flag(t.visible) : t.content;
    }
    // The dialog keeps its choice numbers optional; an unset one renders as the none marker.
    const auto optional = [](const std::optional<int> &v) {
        return v ? QString::number(*v) : noValue;
    };
    const std::map<QString, std::function<QString()>> fields = {
        {QStringLiteral("mode"), [&] { return QString::number(int(s.mode)); }},
        {QStringLiteral("skin"), [&] { return QString::number(s.skin); }},
        {QStringLiteral("background"), [&] { return s.background; }},
        {QStringLiteral("scrollSound"), [&] { return s.scrollSound; }},
        {QStringLiteral("resultSound"), [&] { return s.resultSound; }},
        {QStringLiteral("bg"), [&] { return optional(s.backgroundChoice); }},
        {QStringLiteral("bgs1"), [&] { return optional(s.scrollSoundChoice); }},
        {QStringLiteral("bgs2"), [&] { return optional(s.resultSoundChoice); }},
        {QStringLiteral("bgText"), [&] { return s.backgroundChoiceText; }},
        {QStringLiteral("bgs1Text"), [&] { return s.scrollSoundChoiceText; }},
        {QStringLiteral("bgs2Text"), [&] { return s.resultSoundChoiceText; }},
        {QStringLiteral("photoPath"), [&] { return s.photoPath; }},
        {QStringLiteral("photoFullScreen"), [&] { return flag(s.photoFullScreen); }},
        {QStringLiteral("photoNumber"), [&] { return QString::number(s.photoNumber); }},
        {QStringLiteral("showWinner"), [&] { return flag(s.showWinner); }},
        {QStringLiteral("congratulationPre"), [&] { return s.congratulationPre; }},
        {QStringLiteral("showWinnerName"), [&] { return flag(s.showWinnerName); }},
        {QStringLiteral("congratulationMiddle"), [&] { return s.congratulationMiddle; }},
        {QStringLiteral("showWinnerClass"), [&] { return flag(s.showWinnerClass); }},
        {QStringLiteral("fontName"), [&] { return s.fontName; }},
        {QStringLiteral("fontSize"), [&] { return QString::number(s.fontSize); }},
        {QStringLiteral("fontColor"), [&] { return colorText(s.fontColor); }},
        {QStringLiteral("udpPort"), [&] { return QString::number(s.udpPort); }}};
    return fields.at(field)();
}

// The file's lines without the blank ones, which the writer may add between sections.
QStringList nonBlankLines(const QByteArray &bytes)
{
    // Splitting on \n alone would leave a \r on every line of a CRLF file, so the write tests that
    // use this also check that no \r remains.
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    // QString() compares equal to an empty string, so this drops every empty line, including the
    // piece after the final newline.
    lines.removeAll(QString());
    return lines;
}

// A file that has every section the readers look in, but none of their keys.
const QByteArray keylessFile = "[prize]\nunrelated=1\n[MainTitle]\n[ViceTitle1]\nother=x\n"
                               "[ViceTitle2]\n[UDP]\nhost=1\n";

// Adds each default twice, tagged "no file: field" and "no key: field", so every default is shown
// both for a missing file and for sections that lack the key.
void addDefaultRows(const std::vector<std::pair<const char *, QString>> &defaults)
{
    // QByteArray() is null, not just empty, and the test functions use isNull to decide whether to
    // write prize.ini at all.
    const std::pair<const char *, QByteArray> fixtures[] = {{"no file", QByteArray()},
                                                            {"no key", keylessFile}};
    for (const auto &[fixtureName, ini] : fixtures) {
        for (const auto &[field, expected] : defaults)
            QTest::addRow("%s: %s", fixtureName, field)
                << ini << QString::fromLatin1(field) << expected;
    }
}

// Choices that differ from the defaults in most fields, including an empty scroll sound, an empty
// third title and an unset result sound choice, so the write tests see empty values and an unset
// optional written out.
DialogSettings sampleDialogSettings()
{
    DialogSettings s;
    s.mode = DrawMode::Text;
    s.skin = 2;
    s.titles = {
        {{true, QStringLiteral("主标题")}, {false, QStringLiteral("Sub 1")}, {true, QString()}}};
    s.background = QStringLiteral("/pics/stage.jpg");
    s.scrollSound = QString();
    s.resultSound = QStringLiteral("/snd/b.mp3");
    s.backgroundChoice = 40;
    s.scrollSoundChoice = 12;
    // Written as bgs2=0 and read back as 0, so a round trip does not give back nullopt.
    s.resultSoundChoice = std::nullopt;
    s.photoPath = QStringLiteral("/photos");
    s.photoFullScreen = true;
    s.photoNumber = 6;
    s.showWinner = false;
    s.congratulationPre = QStringLiteral("恭喜");
    s.showWinnerName = true;
    s.congratulationMiddle = QStringLiteral("获得");
    s.showWinnerClass = false;
    s.fontName = QStringLiteral("Arial");
    s.fontSize = 48;
    // Yellow, stored in the ini as 65535 in the colour format checked by colourConversion.
    s.fontColor = QColor(255, 255, 0);
    s.udpPort = 50000;
    return s;
}
} // namespace

// Lets applyWritesExactBytes carry a whole set of dialog choices in one data column.
Q_DECLARE_METATYPE(DialogSettings)

class TestSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stageReading_data();
    void stageReading();
    void dialogReading_data();
    void dialogReading();
    void writeReplacesKeyWhateverItsCase();
    void writeKeepsOtherLines();
    void stageWritesRoundTrip();
    void changedNamesEachNewValue();
    void applyOnMissingFileWritesEveryKeyInOrder();
    void applyWritesExactBytes_data();
    void applyWritesExactBytes();
    void oneKeyWritesExactBytes();
    void writeFailureLeavesOldFile_data();
    void writeFailureLeavesOldFile();
    void colourConversion_data();
    void colourConversion();
    void skinTable_data();
    void skinTable();
    void programFolderPaths_data();
    void programFolderPaths();
    void configuredPaths_data();
    void configuredPaths();
};

void TestSettings::stageReading_data()
{
    // Each row is the ini text to write (null for no file), a field name understood by stageField,
    // and the expected text.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    // The complete default set: the file missing, and the keys missing from an existing file.
    addDefaultRows({
        {"background", QStringLiteral("None")},
        {"scrollSound", QStringLiteral("None")},
        {"resultSound", QStringLiteral("None")},
        {"fontColor", QStringLiteral("#ffd700")},
        {"fontName", QStringLiteral("Arial")},
        {"fontSize", QStringLiteral("60")},
        {"skin", QStringLiteral("0")},
        {"mode", QStringLiteral("0")},
        {"photoFullScreen", QStringLiteral("0")},
        {"showWinner", QStringLiteral("1")},
        {"showWinnerName", QStringLiteral("1")},
        {"showWinnerClass", QStringLiteral("1")},
        {"photoNumber", QStringLiteral("1")},
        {"udpPort", QStringLiteral("65135")},
        {"main.visible", QStringLiteral("1")},
        {"main.pos", QStringLiteral("0,0")},
        {"main.fontName", QStringLiteral("宋体")},
        {"main.fontSize", QStringLiteral("72")},
        {"main.fontColor", QStringLiteral("#ffd700")},
        {"main.content", noValue},
        {"vice1.visible", QStringLiteral("1")},
        {"vice1.pos", QStringLiteral("0,0")},
        {"vice1.fontName", QStringLiteral("宋体")},
        {"vice1.fontSize", QStringLiteral("20")},
        {"vice1.fontColor", QStringLiteral("#ffd700")},
        {"vice1.content", noValue},
        {"vice2.visible", QStringLiteral("1")},
        {"vice2.fontSize", QStringLiteral("20")},
        {"vice2.content", noValue},
        {"congratulationPre", QStringLiteral("Congratulations to")},
        {"congratulationMiddle", QStringLiteral("on winning the")},
        {"main.visibleOnRestore", QStringLiteral("0")},
        {"vice1.visibleOnRestore", QStringLiteral("0")},
        {"vice2.visibleOnRestore", QStringLiteral("0")},
        {"pairingPortText", QStringLiteral("65135")},
        {"allowedSenders", QString()},
        {"udpEnabled", QStringLiteral("1")},
        {"remotePort", QStringLiteral("65136")},
        {"remoteEnabled", QStringLiteral("1")},
        {"voidedReturnToPool", QStringLiteral("0")},
        {"stageScreen", QString()},
        {"maskNames", QStringLiteral("0")},
        {"stageMaskNames", QStringLiteral("0")},
        {"language", QStringLiteral("System")},
    });

    // Helper for rows with their own tags; a plain literal for expected converts to QString.
    const auto row = [](const char *name, const QByteArray &ini, const char *field,
                        const QString &expected) {
        QTest::newRow(name) << ini << QString::fromLatin1(field) << expected;
    };
    row("startSkin: no file", QByteArray(), "startSkin", noValue);
    // startSkin tells a missing file (unset) from a file without the key (0); the other fields
    // give the same default for both.
    row("startSkin: no key", keylessFile, "startSkin", "0");
    row("startSkin: abc", "[prize]\nSkin=abc\n", "startSkin", "0");
    // 7 is past the last skin, index 5, so it falls back to 0 just as unreadable text does.
    row("startSkin: 7", "[prize]\nSkin=7\n", "startSkin", "0");
    row("startSkin: 3", "[prize]\nSkin=3\n", "startSkin", "3");

    // mode takes only a whole number naming a mode: +1 parses as 1, while abc, yes, 1.0 and 7 all
    // fall back to 0.
    row("mode abc", "[prize]\nmode=abc\n", "mode", "0");
    row("mode 7", "[prize]\nmode=7\n", "mode", "0");
    row("mode yes", "[prize]\nmode=yes\n", "mode", "0");
    row("mode 1", "[prize]\nmode=1\n", "mode", "1");
    row("mode +1", "[prize]\nmode=+1\n", "mode", "1");
    row("mode 1.0", "[prize]\nmode=1.0\n", "mode", "0");
    row("Skin abc", "[prize]\nSkin=abc\n", "skin", "0");
    row("Skin 7", "[prize]\nSkin=7\n", "skin", "0");
    row("Skin -1", "[prize]\nSkin=-1\n", "skin", "0");
    row("Skin 5", "[prize]\nSkin=5\n", "skin", "5");
    // PhotoNumber is clamped to 1..24: 25 reads as 24 and 0 as 1, and unreadable text gives the
    // default 1.
    row("PhotoNumber abc", "[prize]\nPhotoNumber=abc\n", "photoNumber", "1");
    row("PhotoNumber 24", "[prize]\nPhotoNumber=24\n", "photoNumber", "24");
    row("PhotoNumber 25", "[prize]\nPhotoNumber=25\n", "photoNumber", "24");
    row("PhotoNumber 0", "[prize]\nPhotoNumber=0\n", "photoNumber", "1");
    row("PhotoNumber 3", "[prize]\nPhotoNumber=3\n", "photoNumber", "3");
    row("FontSize abc", "[prize]\nFontSize=abc\n", "fontSize", "60");
    // A number beyond int range counts as unreadable and gives the default 60, not a wrapped
    // value.
    row("FontSize beyond int", "[prize]\nFontSize=99999999999\n", "fontSize", "60");
    row("FontSize 12", "[prize]\nFontSize=12\n", "fontSize", "12");
    // On the stage an unreadable colour leaves fontColor unset instead of falling back to a
    // default, so the stage's own fallback applies; 255 reads as red because red is the low byte.
    row("FontColor abc", "[prize]\nFontColor=abc\n", "fontColor", noValue);
    row("FontColor true", "[prize]\nFontColor=true\n", "fontColor", noValue);
    row("FontColor 255", "[prize]\nFontColor=255\n", "fontColor", "#ff0000");
    row("FontName", "[prize]\nFontName=Verdana\n", "fontName", "Verdana");
    row("background", "[prize]\nbackground=/a b/c.jpg\n", "background", "/a b/c.jpg");
    row("sound 1 empty", "[prize]\nBackGroundSound1=\n", "scrollSound", "");
    // These flags are on unless the value is exactly 0: yes, an empty value, true, no and 7 all
    // read as 1.
    row("PhotoFullScreen yes", "[prize]\nPhotoFullScreen=yes\n", "photoFullScreen", "1");
    row("PhotoFullScreen empty", "[prize]\nPhotoFullScreen=\n", "photoFullScreen", "1");
    row("PhotoFullScreen 0", "[prize]\nPhotoFullScreen=0\n", "photoFullScreen", "0");
    row("ShowWinner no", "[prize]\nShowWinner=no\n", "showWinner", "1");
    row("ShowWinner 0", "[prize]\nShowWinner=0\n", "showWinner", "0");
    row("ShowWinnerName true", "[prize]\nShowWinnerName=true\n", "showWinnerName", "1");
    row("ShowWinnerName 0", "[prize]\nShowWinnerName=0\n", "showWinnerName", "0");
    row("ShowWinnerClass 7", "[prize]\nShowWinnerClass=7\n", "showWinnerClass", "1");
    row("ShowWinnerClass 0", "[prize]\nShowWinnerClass=0\n", "showWinnerClass", "0");

    // Title Visible is true only for the exact text True, so true and False both read as 0.
    row("Visible true", "[MainTitle]\nVisible=true\n", "main.visible", "0");
    row("Visible False", "[MainTitle]\nVisible=False\n", "main.visible", "0");
    row("Visible True", "[ViceTitle2]\nVisible=True\n", "vice2.visible", "1");
    // X and Y are read as a pair: if either is unreadable both fall back to 0, while a missing Y
    // alone reads as 0 and keeps X.
    row("X and Y", "[MainTitle]\nX=10\nY=20\n", "main.pos", "10,20");
    row("X and Y negative", "[ViceTitle1]\nX=-5\nY=7\n", "vice1.pos", "-5,7");
    row("X only", "[MainTitle]\nX=7\n", "main.pos", "7,0");
    row("Y abc", "[MainTitle]\nX=10\nY=abc\n", "main.pos", "0,0");
    row("X yes", "[ViceTitle2]\nX=yes\nY=20\n", "vice2.pos", "0,0");
    row("title FontSize abc", "[MainTitle]\nFontSize=abc\n", "main.fontSize", "72");
    row("subtitle FontSize no", "[ViceTitle1]\nFontSize=no\n", "vice1.fontSize", "20");
    row("subtitle FontSize 30", "[ViceTitle2]\nFontSize=30\n", "vice2.fontSize", "30");
    // Gold with the titles' outline reads on the dark backgrounds and the light ones; a value
    // that is not a number falls back to it too.
    row("title FontColor abc", "[MainTitle]\nFontColor=abc\n", "main.fontColor", "#ffd700");
    // 65535 fills the two low bytes, red and green, which gives yellow.
    row("title FontColor 65535", "[MainTitle]\nFontColor=65535\n", "main.fontColor", "#ffff00");
    row("title FontName", "[ViceTitle1]\nFontName=华文行楷\n", "vice1.fontName",
        QStringLiteral("华文行楷"));
    // An empty Content= reads as an empty string, unlike the unset content of a missing key.
    row("Content empty", "[ViceTitle1]\nContent=\n", "vice1.content", "");
    row("Content Chinese", "[MainTitle]\nContent=抽奖晚会\n", "main.content",
        QStringLiteral("抽奖晚会"));

    // The phone port must fit 0..65535: 70000, 65536, -1 and unreadable text give 65135, while 0
    // is kept as read.
    row("port abc", "[UDP]\nport=abc\n", "udpPort", "65135");
    row("port 70000", "[UDP]\nport=70000\n", "udpPort", "65135");
    row("port -1", "[UDP]\nport=-1\n", "udpPort", "65135");
    row("port 7", "[UDP]\nport=7\n", "udpPort", "7");
    row("port 50000", "[UDP]\nport=50000\n", "udpPort", "50000");
    // pairingPortText returns the raw text, so abc is shown as written even though udpPort fell
    // back.
    row("pairing port raw", "[UDP]\nport=abc\n", "pairingPortText", "abc");
    // The raw senders text comes back with the outer blank trimmed and the list inside left as
    // written.
    row("allowed senders raw", "[udp]\nallowedsenders= 10.1.0.0/16, 192.0.2.7\n", "allowedSenders",
        "10.1.0.0/16, 192.0.2.7");
    // The browser remote's port allows blanks around it; 0 is no port to listen on.
    row("remote port 8080", "[Remote]\nport=8080\n", "remotePort", "8080");
    row("remote port blanks", "[Remote]\nport=\t8080\t\n", "remotePort", "8080");
    // Unlike the phone port, a remote port of 0 falls back to 65136.
    row("remote port 0", "[Remote]\nport=0\n", "remotePort", "65136");
    row("remote port 70000", "[Remote]\nport=70000\n", "remotePort", "65136");
    row("remote port abc", "[Remote]\nport=abc\n", "remotePort", "65136");
    row("remote enabled 0", "[Remote]\nenabled=0\n", "remoteEnabled", "0");
    row("remote enabled no", "[Remote]\nenabled=no\n", "remoteEnabled", "1");
    // This flag and MaskNames are on only for exactly 1, so yes reads as 0, the reverse of the
    // on-unless-0 flags above.
    row("voided return 1", "[prize]\nVoidedReturnToPool=1\n", "voidedReturnToPool", "1");
    row("voided return yes", "[prize]\nVoidedReturnToPool=yes\n", "voidedReturnToPool", "0");
    row("stage screen", "[prize]\nStageScreen=HDMI-1\n", "stageScreen", "HDMI-1");
    row("mask names 1", "[prize]\nMaskNames=1\n", "maskNames", "1");
    // The stage snapshot reads MaskNames too, here spelled in lower case.
    row("mask names on the stage", "[prize]\nmasknames=1\n", "stageMaskNames", "1");
    row("mask names yes", "[prize]\nMaskNames=yes\n", "stageMaskNames", "0");
    row("language Chinese", "[prize]\nLanguage=zh_CN\n", "language", "zh_CN");
    // A language the reader does not know falls back to System.
    row("language unknown", "[prize]\nLanguage=fr\n", "language", "System");

    row("congratulation pre", "[prize]\nCongratulationPre=恭喜你\n", "congratulationPre",
        QStringLiteral("恭喜你"));
    row("congratulation middle", "[prize]\nCongratulationMiddle=won\n", "congratulationMiddle",
        "won");
    // visibleOnRestore uses the same exact-True test as Visible.
    row("restore true", "[MainTitle]\nVisible=true\n", "main.visibleOnRestore", "0");
    row("restore True", "[ViceTitle1]\nVisible=True\n", "vice1.visibleOnRestore", "1");
    // The stage keeps a font size of 0 or below as read and trims a leading blank; hex is not
    // parsed and gives 60.
    row("FontSize 0", "[prize]\nFontSize=0\n", "fontSize", "0");
    row("FontSize -4", "[prize]\nFontSize=-4\n", "fontSize", "-4");
    row("FontSize blank", "[prize]\nFontSize= 12\n", "fontSize", "12");
    row("FontSize hex", "[prize]\nFontSize=0x10\n", "fontSize", "60");
    row("port 65536", "[UDP]\nport=65536\n", "udpPort", "65135");
    row("port 0", "[UDP]\nport=0\n", "udpPort", "0");

    // The browser remote: its own port, on unless "0".
    row("remote port 50001", "[Remote]\nport=50001\n", "remotePort", "50001");
    row("remote port padded", "[remote]\nPort= 50001 \n", "remotePort", "50001");
    row("remote port 0", "[Remote]\nport=0\n", "remotePort", "65136");
    row("remote port 70000", "[Remote]\nport=70000\n", "remotePort", "65136");
    row("remote port abc", "[Remote]\nport=abc\n", "remotePort", "65136");
    // An empty port and a port given only under [UDP] both give the remote default, so the remote
    // port is read from its own section only.
    row("remote port empty", "[Remote]\nport=\n", "remotePort", "65136");
    row("remote port ignores UDP", "[UDP]\nport=50000\n", "remotePort", "65136");
    row("remote enabled 0", "[Remote]\nenabled=0\n", "remoteEnabled", "0");
    // The enabled flags trim blanks before testing for 0, and any other text, including an empty
    // value, reads as on.
    row("remote enabled padded 0", "[Remote]\nenabled= 0\n", "remoteEnabled", "0");
    row("remote enabled no", "[Remote]\nenabled=no\n", "remoteEnabled", "1");
    row("remote enabled empty", "[Remote]\nenabled=\n", "remoteEnabled", "1");
    // The phone app's channel: on unless "0", apart from the browser remote's switch.
    row("udp enabled 0", "[UDP]\nenabled=0\n", "udpEnabled", "0");
    row("udp enabled padded 0", "[udp]\nEnabled= 0\n", "udpEnabled", "0");
    row("udp enabled no", "[UDP]\nenabled=no\n", "udpEnabled", "1");
    row("udp enabled ignores remote", "[Remote]\nenabled=0\n", "udpEnabled", "1");

    // Names match whatever their case; the dialog spells some of them differently.
    row("section and key case", "[PRIZE]\nMODE=1\n", "mode", "1");
    row("dialog title spelling", "[Maintitle]\ncontent=Hi\n", "main.content", "Hi");
    row("key case in title", "[vicetitle2]\nvisible=True\n", "vice2.visible", "1");
    row("port key case", "[udp]\nPORT=50000\n", "udpPort", "50000");
    // A UTF-8 byte order mark and CRLF line ends are accepted on read.
    row("byte order mark", "\xEF\xBB\xBF[prize]\r\nmode=1\r\n", "mode", "1");
}

void TestSettings::stageReading()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    // A fresh folder and a fresh Settings per row, so no value from an earlier row can leak in.
    TempProgramFolder folder;
    if (!ini.isNull())
        folder.writeFile(QStringLiteral("prize.ini"), ini);
    const Settings settings(folder.folder().iniFile());
    QCOMPARE(stageField(settings, field), expected);
}

void TestSettings::dialogReading_data()
{
    // Same row layout as stageReading_data, with field names understood by dialogField.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    // The dialog's defaults differ from the stage's for the same keys: titles hidden, fixed title
    // texts, and None for the photo path.
    addDefaultRows({
        {"mode", QStringLiteral("0")},
        {"skin", QStringLiteral("0")},
        {"main.visible", QStringLiteral("0")},
        {"main.content", QStringLiteral("Drawing Ceremony of Party")},
        {"vice1.visible", QStringLiteral("0")},
        {"vice1.content", QStringLiteral("Promotion Department of Quendry Software Company")},
        {"vice2.visible", QStringLiteral("0")},
        {"vice2.content", QStringLiteral("Promotion Department of Quendry Software Company")},
        {"background", QStringLiteral("None")},
        {"scrollSound", QStringLiteral("None")},
        {"resultSound", QStringLiteral("None")},
        {"bg", noValue},
        {"bgs1", noValue},
        {"bgs2", noValue},
        {"photoPath", QStringLiteral("None")},
        {"photoFullScreen", QStringLiteral("0")},
        {"photoNumber", QStringLiteral("1")},
        {"showWinner", QStringLiteral("1")},
        {"congratulationPre", QStringLiteral("Congratulations to")},
        {"showWinnerName", QStringLiteral("1")},
        {"congratulationMiddle", QStringLiteral("on winning the")},
        {"showWinnerClass", QStringLiteral("1")},
        {"fontName", QStringLiteral("Arial")},
        {"fontSize", QStringLiteral("60")},
        {"fontColor", QStringLiteral("#ffd700")},
        {"udpPort", QStringLiteral("65135")},
    });

    const auto row = [](const char *name, const QByteArray &ini, const char *field,
                        const QString &expected) {
        QTest::newRow(name) << ini << QString::fromLatin1(field) << expected;
    };
    row("mode abc", "[prize]\nmode=abc\n", "mode", "0");
    row("mode 7", "[prize]\nmode=7\n", "mode", "0");
    row("Mode 1", "[prize]\nMode=1\n", "mode", "1");
    row("Skin abc", "[prize]\nSkin=abc\n", "skin", "0");
    // Skin 6 is one past the last index 5 and reads as 0.
    row("Skin 6", "[prize]\nSkin=6\n", "skin", "0");
    row("Skin 2", "[prize]\nSkin=2\n", "skin", "2");
    row("Visible true", "[MainTitle]\nVisible=true\n", "main.visible", "0");
    // Section names match in any case here too, so [Vicetitle1] is the ViceTitle1 section.
    row("Visible True", "[Vicetitle1]\nVisible=True\n", "vice1.visible", "1");
    row("content", "[ViceTitle2]\nContent=Sales\n", "vice2.content", "Sales");
    // A choice number that is not an integer reads as unset; true gives unset, not 1.
    row("bg abc", "[prize]\nbg=abc\n", "bg", noValue);
    row("bg true", "[prize]\nbg=true\n", "bg", noValue);
    row("bg 40", "[prize]\nbg=40\n", "bg", "40");
    row("bgs1 7", "[prize]\nbgs1=7\n", "bgs1", "7");
    row("bgs2 no", "[prize]\nbgs2=no\n", "bgs2", noValue);
    row("PhotoNumber abc", "[prize]\nPhotoNumber=abc\n", "photoNumber", "1");
    row("PhotoNumber 4", "[prize]\nPhotoNumber=4\n", "photoNumber", "4");
    row("PhotoNumber 9", "[prize]\nPhotoNumber=9\n", "photoNumber", "9");
    // The same 1..24 clamp as on the stage: 99 gives 24 and -2 gives 1.
    row("PhotoNumber 99", "[prize]\nPhotoNumber=99\n", "photoNumber", "24");
    row("PhotoNumber -2", "[prize]\nPhotoNumber=-2\n", "photoNumber", "1");
    row("PhotoFullScreen yes", "[prize]\nPhotoFullScreen=yes\n", "photoFullScreen", "1");
    row("PhotoFullScreen 0", "[prize]\nPhotoFullScreen=0\n", "photoFullScreen", "0");
    row("ShowWinner no", "[prize]\nShowWinner=no\n", "showWinner", "1");
    row("ShowWinnerName 0", "[prize]\nShowWinnerName=0\n", "showWinnerName", "0");
    row("ShowWinnerClass true", "[prize]\nShowWinnerClass=true\n", "showWinnerClass", "1");
    row("FontSize abc", "[prize]\nFontSize=abc\n", "fontSize", "60");
    row("FontSize 24", "[prize]\nFontSize=24\n", "fontSize", "24");
    // Unlike the stage, the dialog replaces a font size of 0 or below with 60.
    row("FontSize 0", "[prize]\nFontSize=0\n", "fontSize", "60");
    row("FontSize -4", "[prize]\nFontSize=-4\n", "fontSize", "60");
    // The dialog's font fields come from [prize] only; a title's FontSize does not leak in.
    row("title section not read", "[MainTitle]\nFontSize=30\n", "fontSize", "60");
    // The choice's text keeps the raw value, sign included, and shows None when the key is
    // missing.
    row("bgs1 +11 text kept", "[prize]\nbgs1=+11\n", "bgs1Text", "+11");
    row("bg missing text", "[prize]\n", "bgText", "None");
    row("bgs2 23 text", "[prize]\nbgs2=23\n", "bgs2Text", "23");
    row("PhotoPath", "[prize]\nPhotoPath=/p q\n", "photoPath", "/p q");
    row("port 65536", "[UDP]\nport=65536\n", "udpPort", "65135");
    // In the dialog an unreadable colour becomes black, where the stage leaves it unset.
    row("FontColor abc", "[prize]\nFontColor=abc\n", "fontColor", "#000000");
    row("FontColor 255", "[prize]\nFontColor=255\n", "fontColor", "#ff0000");
    row("port abc", "[UDP]\nport=abc\n", "udpPort", "65135");
    row("port 50000", "[UDP]\nPORT=50000\n", "udpPort", "50000");
}

// Mirrors stageReading, rendering the field through the dialog's snapshot.
void TestSettings::dialogReading()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    TempProgramFolder folder;
    if (!ini.isNull())
        folder.writeFile(QStringLiteral("prize.ini"), ini);
    const Settings settings(folder.folder().iniFile());
    QCOMPARE(dialogField(settings, field), expected);
}

void TestSettings::writeReplacesKeyWhateverItsCase()
{
    TempProgramFolder folder;
    // The file spells the section [PRIZE] and the key mode; writes must reuse both spellings
    // rather than add a second section or key.
    folder.writeFile(QStringLiteral("prize.ini"), "[PRIZE]\nmode=0\nSkin=1\n");
    Settings settings(folder.folder().iniFile());

    // The dialog writes `Mode` into the stage's `mode`, and its `Maintitle` section is the
    // section the stage's title edits write to afterwards.
    QVERIFY(settings.applyDialogSettings(sampleDialogSettings()));
    QVERIFY(settings.saveTitleVisible(TitleId::Main, false));
    QVERIFY(settings.saveTitlePosition(TitleId::Main, 5, 6));
    // The first three lines show the existing section and keys updated in place, keeping their old
    // spelling.
    const QStringList lines = nonBlankLines(folder.readFile(QStringLiteral("prize.ini")));
    QCOMPARE(lines.mid(0, 3), QStringList({"[PRIZE]", "mode=1", "Skin=2"}));
    // Apply created [Maintitle], and the later visibility and position writes landed in that
    // section, after its own key.
    QCOMPARE(lines.mid(lines.indexOf(QStringLiteral("[Maintitle]")), 5),
             QStringList({"[Maintitle]", "content=主标题", "Visible=False", "X=5", "Y=6"}));
    // No line may be a second mode key, or the section under a spelling other than the one already
    // present.
    for (const QString &line : lines) {
        QVERIFY2(!line.startsWith(QLatin1String("Mode=")), qPrintable(line));
        QVERIFY2(line != QLatin1String("[MainTitle]") && line != QLatin1String("[prize]"),
                 qPrintable(line));
    }

    // Reading back through the stage shows the dialog's Mode and Skin and the later title edits
    // all took effect.
    const StageSettings stage = settings.readStageSettings();
    QCOMPARE(stage.mode, DrawMode::Text);
    QCOMPARE(stage.skin, 2);
    QCOMPARE(stage.titles[0].content, std::optional<QString>(QStringLiteral("主标题")));
    QVERIFY(!stage.titles[0].visible);
    QCOMPARE(stage.titles[0].x, 5);
}

void TestSettings::writeKeepsOtherLines()
{
    TempProgramFolder folder;
    // The starting file has a byte order mark, CRLF line ends, comments, an unknown key with
    // blanks around the equals sign, and an unknown section.
    folder.writeFile(QStringLiteral("prize.ini"), "\xEF\xBB\xBF; hand-made settings\r\n"
                                                  "\r\n"
                                                  "[prize]\r\n"
                                                  "; the operator's note\r\n"
                                                  "mode=0\r\n"
                                                  "Unknown = keep me\r\n"
                                                  "[MainTitle]\r\n"
                                                  "Content=Old\r\n"
                                                  "[Extra]\r\n"
                                                  "foo=bar\r\n"
                                                  "; closing note\r\n");
    Settings settings(folder.folder().iniFile());

    QVERIFY(settings.saveTitleContent(TitleId::Main, QStringLiteral("New")));
    QVERIFY(settings.saveTitleVisible(TitleId::Main, false));
    QVERIFY(settings.saveUdpPort(50000));

    const QByteArray bytes = folder.readFile(QStringLiteral("prize.ini"));
    // The rewrite drops the byte order mark and writes bare newlines; the unknown key loses the
    // blanks around its equals sign but keeps its value.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.contains('\r'));
    // A new key goes after its section's last key, the new [UDP] section goes after the last
    // section's keys, and the trailing comment stays at the end of the file.
    QCOMPARE(nonBlankLines(bytes),
             QStringList({"; hand-made settings", "[prize]", "; the operator's note", "mode=0",
                          "Unknown=keep me", "[MainTitle]", "Content=New", "Visible=False",
                          "[Extra]", "foo=bar", "[UDP]", "port=50000", "; closing note"}));

    // Writing again over its own output changes nothing else.
    QVERIFY(settings.saveUdpPort(50000));
    QCOMPARE(folder.readFile(QStringLiteral("prize.ini")), bytes);
}

void TestSettings::stageWritesRoundTrip()
{
    TempProgramFolder folder;
    // There is no file yet: each writer creates its section on first use, so sections appear in
    // the order first written.
    Settings settings(folder.folder().iniFile());
    QString error;

    QVERIFY(settings.saveTitlePosition(TitleId::Vice2, 120, -3, &error));
    QVERIFY(settings.saveTitleVisible(TitleId::Vice1, false, &error));
    QVERIFY(settings.saveTitleFont(TitleId::Main, QStringLiteral("华文行楷"), 96,
                                   QColor(255, 255, 0), &error));
    QVERIFY(settings.saveTitleContent(TitleId::Main, QStringLiteral("抽奖晚会\n第二行"), &error));
    QVERIFY(settings.saveUdpPort(50000, &error));
    // The error text must stay empty after five successful writes.
    QVERIFY(error.isEmpty());

    const QByteArray bytes = folder.readFile(QStringLiteral("prize.ini"));
    // The font name is also checked as raw UTF-8 bytes in the file, not only after decoding.
    QVERIFY(bytes.contains(QStringLiteral("FontName=华文行楷\n").toUtf8()));
    // A line break in a value would start a new line of the file; it becomes a blank.
    QCOMPARE(nonBlankLines(bytes),
             QStringList({"[ViceTitle2]", "X=120", "Y=-3", "[ViceTitle1]", "Visible=False",
                          "[MainTitle]", "FontName=华文行楷", "FontSize=96", "FontColor=65535",
                          "Content=抽奖晚会 第二行", "[UDP]", "port=50000"}));

    const StageSettings stage = settings.readStageSettings();
    // Vice2 is index 2, and its negative Y reads back as -3.
    QCOMPARE(stage.titles[2].x, 120);
    QCOMPARE(stage.titles[2].y, -3);
    QVERIFY(!stage.titles[1].visible);
    QCOMPARE(stage.titles[0].fontName, QStringLiteral("华文行楷"));
    QCOMPARE(stage.titles[0].fontSize, 96);
    QCOMPARE(stage.titles[0].fontColor, QColor(255, 255, 0));
    QCOMPARE(stage.titles[0].content, std::optional<QString>(QStringLiteral("抽奖晚会 第二行")));
    QCOMPARE(stage.udpPort, quint16(50000));
    // pairingPortText now reads the written port back as text.
    QCOMPARE(settings.pairingPortText(), QStringLiteral("50000"));
}

// Every writer announces what it changed, in one naming whichever spelling it writes, and only
// what it changed: listeners need no dialog to tell them, and redo nothing for an unchanged key.
void TestSettings::changedNamesEachNewValue()
{
    TempProgramFolder folder;
    // The file already holds port 50000, so the first write below changes nothing and must
    // announce nothing.
    folder.writeFile(QStringLiteral("prize.ini"), "[prize]\nmode=0\n[UDP]\nport=50000\n");
    Settings settings(folder.folder().iniFile());
    // Each emission carries the changed key's name as its first argument.
    QSignalSpy spy(&settings, &Settings::changed);
    // Returns and clears the names announced since the last call, so each check sees only the
    // writes just before it.
    const auto announced = [&spy] {
        QStringList keys;
        for (const QList<QVariant> &arguments : std::as_const(spy))
            keys.append(arguments.at(0).toString());
        spy.clear();
        return keys;
    };

    QVERIFY(settings.saveUdpPort(50000));
    QCOMPARE(announced(), QStringList());
    QVERIFY(settings.saveTitlePosition(TitleId::Vice1, 5, 6));
    // A new section with two new keys announces both; moving only Y then announces Y alone.
    QCOMPARE(announced(), QStringList({"[ViceTitle1] X", "[ViceTitle1] Y"}));
    QVERIFY(settings.saveTitlePosition(TitleId::Vice1, 5, 7));
    QCOMPARE(announced(), QStringList({"[ViceTitle1] Y"}));

    // Apply writes every key, in the dialog's spelling; the phone port stays as it was.
    QVERIFY(settings.applyDialogSettings(sampleDialogSettings()));
    const QStringList applied = announced();
    for (const char *key :
         {"[MainTitle] Content", "[ViceTitle1] Visible", "[prize] Mode", "[prize] PhotoNumber"})
        QVERIFY2(applied.contains(QLatin1String(key)), key);
    // The skin key's announced name comes from Settings::skinName() rather than a literal.
    QVERIFY(applied.contains(Settings::skinName()));
    QVERIFY(!applied.contains(QStringLiteral("[UDP] port")));
    // No name appears twice in the announcements of one apply.
    QCOMPARE(applied.size(), QSet<QString>(applied.begin(), applied.end()).size());
    // A second apply with the same choices changes no value, so it announces nothing.
    QVERIFY(settings.applyDialogSettings(sampleDialogSettings()));
    QCOMPARE(announced(), QStringList());

    QVERIFY(settings.saveRemoteEnabled(false));
    // A padded screen name and a repeated UDP switch: the repeat announces once, and the order of
    // names follows the calls.
    QVERIFY(settings.saveStageScreen(QStringLiteral(" HDMI-1 ")));
    QVERIFY(settings.saveMaskNames(true));
    QVERIFY(settings.saveUdpEnabled(false));
    QVERIFY(settings.saveUdpEnabled(false));
    QCOMPARE(announced(), QStringList({"[Remote] enabled", "[prize] StageScreen",
                                       "[prize] MaskNames", Settings::udpEnabledName()}));
    QCOMPARE(Settings::udpEnabledName(), QStringLiteral("[UDP] enabled"));

    // A write that fails announces nothing.
    QVERIFY(QFile::remove(folder.folder().iniFile()));
    QVERIFY(QDir().mkpath(folder.folder().iniFile()));
    // 40000 differs from the stored 50000, so the silence here comes from the failure, not from an
    // unchanged value.
    QVERIFY(!settings.saveUdpPort(40000));
    QCOMPARE(announced(), QStringList());
}

void TestSettings::applyOnMissingFileWritesEveryKeyInOrder()
{
    TempProgramFolder folder;
    Settings settings(folder.folder().iniFile());
    // exists() reports whether prize.ini is on disk; Apply must create it.
    QVERIFY(!settings.exists());

    const DialogSettings applied = sampleDialogSettings();
    QString error;
    QVERIFY2(settings.applyDialogSettings(applied, &error), qPrintable(error));
    QVERIFY(settings.exists());

    // On a missing file Apply writes [Maintitle], [Vicetitle1], [Vicetitle2], [prize] and [UDP] in
    // that order, in the dialog's key spellings.
    QCOMPARE(nonBlankLines(folder.readFile(QStringLiteral("prize.ini"))),
             QStringList({"[Maintitle]",
                          "content=主标题",
                          "Visible=True",
                          "[Vicetitle1]",
                          "content=Sub 1",
                          "Visible=False",
                          "[Vicetitle2]",
                          "content=",
                          "Visible=True",
                          "[prize]",
                          "background=/pics/stage.jpg",
                          "PhotoPath=/photos",
                          "Skin=2",
                          "Mode=1",
                          "BackGroundSound1=",
                          "BackGroundSound2=/snd/b.mp3",
                          "bgs1=12",
                          "bgs2=0",
                          "bg=40",
                          "FontColor=65535",
                          "FontSize=48",
                          "FontName=Arial",
                          "PhotoFullScreen=1",
                          "ShowWinner=0",
                          "ShowWinnerName=1",
                          "ShowWinnerClass=0",
                          "CongratulationPre=恭喜",
                          "CongratulationMiddle=获得",
                          "PhotoNumber=6",
                          "[UDP]",
                          "port=50000"}));

    // What the dialog wrote is what it reads next time (a missing sound choice comes back as 0).
    const DialogSettings read = settings.readDialogSettings();
    QCOMPARE(read.mode, applied.mode);
    QCOMPARE(read.skin, applied.skin);
    for (size_t i = 0; i < 3; ++i) {
        QCOMPARE(read.titles[i].visible, applied.titles[i].visible);
        QCOMPARE(read.titles[i].content, applied.titles[i].content);
    }
    // The scroll sound was written as an empty value, so it reads back empty, not as the None of a
    // missing key.
    QCOMPARE(read.scrollSound, QString());
    QCOMPARE(read.resultSoundChoice, std::optional<int>(0));
    QCOMPARE(read.fontColor, applied.fontColor);
    QCOMPARE(read.congratulationPre, applied.congratulationPre);
    QCOMPARE(read.udpPort, applied.udpPort);
}

// What Apply writes, byte for byte, for a few sets of choices: on a missing file the dialog's own
// spellings appear; over a hand-made file the file's spellings, comments and other keys stay.
void TestSettings::applyWritesExactBytes_data()
{
    // These byte comparisons also pin down the two blank lines between sections, which
    // nonBlankLines hides elsewhere.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<DialogSettings>("choices");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("sample choices, no file") << QByteArray() << sampleDialogSettings()
                                             << QByteArray("[Maintitle]\n"
                                                           "content=主标题\n"
                                                           "Visible=True\n\n\n"
                                                           "[Vicetitle1]\n"
                                                           "content=Sub 1\n"
                                                           "Visible=False\n\n\n"
                                                           "[Vicetitle2]\n"
                                                           "content=\n"
                                                           "Visible=True\n\n\n"
                                                           "[prize]\n"
                                                           "background=/pics/stage.jpg\n"
                                                           "PhotoPath=/photos\n"
                                                           "Skin=2\n"
                                                           "Mode=1\n"
                                                           "BackGroundSound1=\n"
                                                           "BackGroundSound2=/snd/b.mp3\n"
                                                           "bgs1=12\n"
                                                           "bgs2=0\n"
                                                           "bg=40\n"
                                                           "FontColor=65535\n"
                                                           "FontSize=48\n"
                                                           "FontName=Arial\n"
                                                           "PhotoFullScreen=1\n"
                                                           "ShowWinner=0\n"
                                                           "ShowWinnerName=1\n"
                                                           "ShowWinnerClass=0\n"
                                                           "CongratulationPre=恭喜\n"
                                                           "CongratulationMiddle=获得\n"
                                                           "PhotoNumber=6\n\n\n"
                                                           "[UDP]\n"
                                                           "port=50000\n");

    // Default-constructed choices show what an untouched dialog writes: empty texts, FontColor=0,
    // FontSize=60 and port 65135 among them.
    QTest::newRow("untouched choices, no file") << QByteArray() << DialogSettings()
                                                << QByteArray("[Maintitle]\n"
                                                              "content=\n"
                                                              "Visible=False\n\n\n"
                                                              "[Vicetitle1]\n"
                                                              "content=\n"
                                                              "Visible=False\n\n\n"
                                                              "[Vicetitle2]\n"
                                                              "content=\n"
                                                              "Visible=False\n\n\n"
                                                              "[prize]\n"
                                                              "background=\n"
                                                              "PhotoPath=\n"
                                                              "Skin=0\n"
                                                              "Mode=0\n"
                                                              "BackGroundSound1=\n"
                                                              "BackGroundSound2=\n"
                                                              "bgs1=0\n"
                                                              "bgs2=0\n"
                                                              "bg=0\n"
                                                              "FontColor=0\n"
                                                              "FontSize=60\n"
                                                              "FontName=\n"
                                                              "PhotoFullScreen=0\n"
                                                              "ShowWinner=1\n"
                                                              "ShowWinnerName=1\n"
                                                              "ShowWinnerClass=1\n"
                                                              "CongratulationPre=\n"
                                                              "CongratulationMiddle=\n"
                                                              "PhotoNumber=1\n\n\n"
                                                              "[UDP]\n"
                                                              "port=65135\n");

    DialogSettings other;
    // Photo mode is written as mode=0 below; Text in the sample choices gives Mode=1.
    other.mode = DrawMode::Photo;
    other.skin = 5;
    // A content with a line break, written with a blank in its place, and one with leading and
    // trailing blanks, written exactly as is.
    other.titles = {{{false, QStringLiteral("Line 1\nLine 2")},
                     {true, QStringLiteral("Sales")},
                     {false, QStringLiteral(" padded ")}}};
    other.background = QString();
    other.scrollSound = QStringLiteral(".\\sound\\drum1.wav");
    other.resultSound = QStringLiteral("None");
    other.backgroundChoice = std::nullopt;
    other.scrollSoundChoice = 0;
    other.resultSoundChoice = 24;
    other.photoPath = QStringLiteral("/srv/photos/员工");
    other.photoFullScreen = false;
    other.photoNumber = 1;
    other.showWinner = true;
    other.congratulationPre = QString();
    other.showWinnerName = false;
    // An equals sign inside a value is written unchanged after the key's own.
    other.congratulationMiddle = QStringLiteral("wins=");
    other.showWinnerClass = true;
    other.fontName = QStringLiteral("宋体");
    other.fontSize = 1;
    // 1 + 2*256 + 3*65536 = 197121, the FontColor expected below.
    other.fontColor = QColor(1, 2, 3);
    // The highest port, which replaces PORT=1 in the file's [udp] section.
    other.udpPort = 65535;
    // The hand-made file's keys keep their spellings (mode, BGS1, PORT), so no second key is
    // added; title sections the file lacks go at the end in the dialog's spellings, and the
    // closing comment stays last.
    QTest::newRow("other choices, hand-made file")
        << QByteArray("; hand-made\r\n"
                      "[prize]\r\n"
                      "mode=1\r\n"
                      "Unknown=keep\r\n"
                      "BGS1=7\r\n"
                      "[MainTitle]\r\n"
                      "Content=Old\r\n"
                      "X=10\r\n"
                      "Y=20\r\n"
                      "[Remote]\r\n"
                      "enabled=0\r\n"
                      "[udp]\r\n"
                      "PORT=1\r\n"
                      "AllowedSenders=10.0.0.0/8\r\n"
                      "; closing\r\n")
        << other
        << QByteArray("; hand-made\n\n\n"
                      "[prize]\n"
                      "mode=0\n"
                      "Unknown=keep\n"
                      "BGS1=0\n"
                      "background=\n"
                      "PhotoPath=/srv/photos/员工\n"
                      "Skin=5\n"
                      "BackGroundSound1=.\\sound\\drum1.wav\n"
                      "BackGroundSound2=None\n"
                      "bgs2=24\n"
                      "bg=0\n"
                      "FontColor=197121\n"
                      "FontSize=1\n"
                      "FontName=宋体\n"
                      "PhotoFullScreen=0\n"
                      "ShowWinner=1\n"
                      "ShowWinnerName=0\n"
                      "ShowWinnerClass=1\n"
                      "CongratulationPre=\n"
                      "CongratulationMiddle=wins=\n"
                      "PhotoNumber=1\n\n\n"
                      "[MainTitle]\n"
                      "Content=Line 1 Line 2\n"
                      "X=10\n"
                      "Y=20\n"
                      "Visible=False\n\n\n"
                      "[Remote]\n"
                      "enabled=0\n\n\n"
                      "[udp]\n"
                      "PORT=65535\n"
                      "AllowedSenders=10.0.0.0/8\n\n\n"
                      "[Vicetitle1]\n"
                      "content=Sales\n"
                      "Visible=True\n\n\n"
                      "[Vicetitle2]\n"
                      "content= padded \n"
                      "Visible=False\n"
                      "; closing\n");
}

void TestSettings::applyWritesExactBytes()
{
    QFETCH(QByteArray, before);
    QFETCH(DialogSettings, choices);
    QFETCH(QByteArray, after);

    TempProgramFolder folder;
    // A null before means no prize.ini at the start.
    if (!before.isNull())
        folder.writeFile(QStringLiteral("prize.ini"), before);
    // The error text from Apply is shown if it fails, so a failing row says why.
    Settings settings(folder.folder().iniFile());
    QString error;
    QVERIFY2(settings.applyDialogSettings(choices, &error), qPrintable(error));
    QCOMPARE(folder.readFile(QStringLiteral("prize.ini")), after);
    // Applying the same choices again changes nothing.
    QVERIFY2(settings.applyDialogSettings(choices, &error), qPrintable(error));
    QCOMPARE(folder.readFile(QStringLiteral("prize.ini")), after);
}

// Every one-key writer of the stage and the phone tab, byte for byte, on a missing file.
void TestSettings::oneKeyWritesExactBytes()
{
    // Each writer runs once on an empty folder; later writes to an existing section either append
    // after its keys or replace in place.
    TempProgramFolder folder;
    Settings settings(folder.folder().iniFile());
    QString error;
    QVERIFY(settings.saveTitleContent(TitleId::Vice1, QStringLiteral("Sub"), &error));
    QVERIFY(settings.saveTitlePosition(TitleId::Main, -1, 2, &error));
    QVERIFY(settings.saveTitleVisible(TitleId::Vice2, true, &error));
    QVERIFY(settings.saveTitleFont(TitleId::Vice2, QStringLiteral("Serif"), 9, QColor(0, 0, 255),
                                   &error));
    QVERIFY(settings.saveRemoteEnabled(false, &error));
    // The senders text is trimmed of the blanks and line break around it before it is written.
    QVERIFY(settings.saveAllowedSenders(QStringLiteral("  192.0.2.0/24 \n"), &error));
    QVERIFY(settings.saveUdpPort(49152, &error));
    QVERIFY(settings.saveTitleVisible(TitleId::Main, false, &error));
    // Turns the earlier enabled=0 into enabled=1 in place.
    QVERIFY(settings.saveRemoteEnabled(true, &error));
    QVERIFY(settings.saveUdpEnabled(false, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!settings.udpEnabled());
    // FontColor 16711680 is 0xFF0000, which is blue in the ini's byte order; the [Remote] section
    // keeps its place from the first remote write.
    QCOMPARE(folder.readFile(QStringLiteral("prize.ini")),
             QByteArray("[ViceTitle1]\n"
                        "Content=Sub\n\n\n"
                        "[MainTitle]\n"
                        "X=-1\n"
                        "Y=2\n"
                        "Visible=False\n\n\n"
                        "[ViceTitle2]\n"
                        "Visible=True\n"
                        "FontName=Serif\n"
                        "FontSize=9\n"
                        "FontColor=16711680\n\n\n"
                        "[Remote]\n"
                        "enabled=1\n\n\n"
                        "[UDP]\n"
                        "AllowedSenders=192.0.2.0/24\n"
                        "port=49152\n"
                        "enabled=0\n"));
}

void TestSettings::writeFailureLeavesOldFile_data()
{
    // Three ways the file cannot be written: a folder sits at its path, the program folder is
    // read-only, or the file's folder does not exist.
    QTest::addColumn<QString>("kind");
    QTest::newRow("settings path is a folder") << QStringLiteral("folder");
    QTest::newRow("program folder read-only") << QStringLiteral("read-only");
    QTest::newRow("program folder missing") << QStringLiteral("missing");
}

void TestSettings::writeFailureLeavesOldFile()
{
    QFETCH(QString, kind);

    TempProgramFolder folder;
    const QByteArray old = "[prize]\nmode=0\n";
    QString iniFile = folder.folder().iniFile();
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(iniFile));
    } else if (kind == QLatin1String("missing")) {
        // Points the settings at a file inside a folder that is never created.
        iniFile = folder.filePath(QStringLiteral("gone/prize.ini"));
    } else {
        folder.writeFile(QStringLiteral("prize.ini"), old);
        // Owner read and search only, so no file can be created in the folder while prize.ini
        // stays readable.
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    }
    // Gives write permission back however the test ends, including a QSKIP or a failed check, so
    // the temporary folder can be removed.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    if (kind == QLatin1String("read-only")) {
        // If this probe can be created, the permissions do not stop this user, and no failure
        // could be shown.
        QFile probe(folder.filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly))
            QSKIP("this user may write into a read-only folder");
    }

    Settings settings(iniFile);
    QString error;
    // Both the full Apply and a single-key write must fail and give a reason; Apply's error names
    // the file.
    QVERIFY(!settings.applyDialogSettings(sampleDialogSettings(), &error));
    QVERIFY2(error.contains(QLatin1String("prize.ini")), qPrintable(error));
    error.clear();
    QVERIFY(!settings.saveUdpPort(50000, &error));
    QVERIFY(!error.isEmpty());

    if (kind == QLatin1String("read-only")) {
        QCOMPARE(folder.readFile(QStringLiteral("prize.ini")), old);
        // The old bytes are intact and no other file remains in the folder after the failed
        // writes.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"prize.ini"});
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QFileInfo(iniFile).isDir());
    } else {
        QVERIFY(!QFileInfo::exists(iniFile));
    }
}

void TestSettings::colourConversion_data()
{
    // The ini stores a colour as one number with red in the low byte, green next and blue above:
    // 0x123456 is red 0x56, green 0x34, blue 0x12.
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QColor>("color");
    QTest::newRow("black") << qint64(0) << QColor(0, 0, 0);
    QTest::newRow("red") << qint64(0x0000FF) << QColor(255, 0, 0);
    QTest::newRow("green") << qint64(0x00FF00) << QColor(0, 255, 0);
    QTest::newRow("blue") << qint64(0xFF0000) << QColor(0, 0, 255);
    QTest::newRow("yellow") << qint64(65535) << QColor(255, 255, 0);
    QTest::newRow("mixed") << qint64(0x123456) << QColor(0x56, 0x34, 0x12);
}

void TestSettings::colourConversion()
{
    QFETCH(qint64, value);
    QFETCH(QColor, color);
    QCOMPARE(Settings::colorFromIni(value), color);
    // The conversion must hold both ways for every row.
    QCOMPARE(Settings::colorToIni(color), value);
}

void TestSettings::skinTable_data()
{
    // Six skins, indexes 0..5; any other index has no name and falls back to the first skin's
    // file.
    QTest::addColumn<int>("skin");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    const auto row = [](const char *tag, int skin, const char *name, const char *file) {
        QTest::newRow(tag) << skin << QString::fromLatin1(name) << QString::fromLatin1(file);
    };
    row("0", 0, "Orange", "skins/Orange/skin.ini");
    row("1", 1, "Autumn", "skins/Autumn/skin.ini");
    row("2", 2, "Blue Sky", "skins/Clouds/skin.ini");
    row("3", 3, "Apple", "skins/ExOS2/skin.ini");
    row("4", 4, "Steel", "skins/WinXPSteel/skin.ini");
    row("5", 5, "Lucky Day", "skins/ecliptic/skin.ini");
    row("6 means 0", 6, "", "skins/Orange/skin.ini");
    row("-1 means 0", -1, "", "skins/Orange/skin.ini");
}

void TestSettings::skinTable()
{
    QFETCH(int, skin);
    QFETCH(QString, name);
    QFETCH(QString, file);
    // The name list and skinCount must agree in length.
    QCOMPARE(Settings::skinNames().size(), Settings::skinCount());
    QCOMPARE(Settings::skinNames().value(skin), name);
    QCOMPARE(Settings::skinFile(skin), file);
}

void TestSettings::programFolderPaths_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *tag, const char *folder, const char *relative,
                        const char *expected) {
        QTest::newRow(tag) << QString::fromLatin1(folder) << QString::fromLatin1(relative)
                           << QString::fromLatin1(expected);
    };
    row("no trailing separator", "/opt/draw", "db.sqlite", "/opt/draw/db.sqlite");
    row("one trailing separator", "/opt/draw/", "db.sqlite", "/opt/draw/db.sqlite");
    row("several trailing separators", "/opt/draw//", "prize.ini", "/opt/draw/prize.ini");
    row("root folder", "/", "prize.ini", "/prize.ini");
    row("dot slash", "/opt/draw", "./background/1.jpg", "/opt/draw/background/1.jpg");
    row("dot backslash", "/opt/draw", ".\\background\\1.jpg", "/opt/draw/background/1.jpg");
    row("backslashes inside", "/opt/draw", "skins\\Orange\\skin.ini",
        "/opt/draw/skins/Orange/skin.ini");
    // A leading separator is taken as relative to the program folder, not as the filesystem root.
    row("leading separator", "/opt/draw", "/sound/a.wav", "/opt/draw/sound/a.wav");
}

void TestSettings::programFolderPaths()
{
    QFETCH(QString, folder);
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    const ProgramFolder programFolder(folder);
    // Exactly one trailing slash, whatever the input had: /opt/draw// gives /opt/draw/.
    QVERIFY(programFolder.path().endsWith(QLatin1Char('/')));
    QVERIFY(!programFolder.path().endsWith(QLatin1String("//")));
    QCOMPARE(programFolder.filePath(relative), expected);
}

void TestSettings::configuredPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("configured"); // as the settings write it
    QTest::addColumn<QString>("resolved");   // as the program reads that back
    const auto row = [](const char *tag, const char *path, const char *configured,
                        const char *resolved) {
        QTest::newRow(tag) << QString::fromLatin1(path) << QString::fromLatin1(configured)
                           << QString::fromLatin1(resolved);
    };
    row("inside", "/opt/draw/background/green.jpg", ".\\background\\green.jpg",
        "/opt/draw/background/green.jpg");
    row("directly inside", "/opt/draw/bg.jpg", ".\\bg.jpg", "/opt/draw/bg.jpg");
    // A path already in the relative form is kept and resolved under the folder.
    row("already relative", ".\\sound\\drum1.wav", ".\\sound\\drum1.wav",
        "/opt/draw/sound/drum1.wav");
    // The path is cleaned first, so sound/.. is removed before the inside test.
    row("not clean", "/opt/draw/sound/../background/a.jpg", ".\\background\\a.jpg",
        "/opt/draw/background/a.jpg");
    // A path outside the folder stays absolute both ways.
    row("outside", "/home/ann/music/a.wav", "/home/ann/music/a.wav", "/home/ann/music/a.wav");
    // /opt/draw2 shares the text prefix /opt/draw but is not inside it, so it stays absolute.
    row("a sibling sharing the prefix", "/opt/draw2/a.jpg", "/opt/draw2/a.jpg", "/opt/draw2/a.jpg");
    // The folder itself has no relative part and stays as given.
    row("the folder itself", "/opt/draw", "/opt/draw", "/opt/draw");
    // The None text of a missing key and an empty path pass through both ways unchanged.
    row("the missing-key text", "None", "None", "None");
    row("empty", "", "", "");
}

void TestSettings::configuredPaths()
{
    QFETCH(QString, path);
    QFETCH(QString, configured);
    QFETCH(QString, resolved);
    // Every row is checked against this one folder.
    const ProgramFolder folder(QStringLiteral("/opt/draw"));
    QCOMPARE(folder.toConfigured(path), configured);
    QCOMPARE(folder.resolve(configured), resolved);
    // Moved elsewhere, a relative path follows the folder.
    if (configured.startsWith(QLatin1Char('.')))
        QVERIFY(ProgramFolder(QStringLiteral("/srv/copy"))
                    .resolve(configured)
                    .startsWith("/srv/copy/"));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
