/*
 * Reads and writes the program's INI file through IniDocument. Every read builds a Reader that
 * loads the file afresh, and every write loads the file, sets the given keys and saves it whole,
 * so lines the write does not touch are kept. Numbers pass through wholeNumber and fall back to a
 * default when unreadable or out of range. The stage's readStageSettings and the options dialog's
 * readDialogSettings and applyDialogSettings share the [prize], title and [UDP] keys but use
 * different defaults for some of them. The [Remote] keys are read and written here too.
 */
#include "app/Settings.h"

#include "app/IniDocument.h"

#include <QFileInfo>
#include <algorithm>

namespace {
const QString prizeSection = QStringLiteral("prize");
const QString udpSection = QStringLiteral("UDP");
const QString portKey = QStringLiteral("port");
const QString noneText = QStringLiteral("None");
const QString trueText = QStringLiteral("True");
const QString falseText = QStringLiteral("False");
// The text and numeric forms of the default port must agree: missing keys read as the text, and
// unreadable values fall back to the number.
const QString defaultPortText = QStringLiteral("65135");
constexpr quint16 defaultPort = 65135;
// The loops index each titles array with size_t(id) in this order.
constexpr std::array<TitleId, 3> allTitles = {TitleId::Main, TitleId::Vice1, TitleId::Vice2};

// The stage spells the title sections one way and the options dialog another; names match
// without regard to case, so both reach the same section.
QString stageSection(TitleId title)
{
    switch (title) {
    case TitleId::Main:
        return QStringLiteral("MainTitle");
    case TitleId::Vice1:
        return QStringLiteral("ViceTitle1");
    case TitleId::Vice2:
        return QStringLiteral("ViceTitle2");
    }
    // Reached only for a value outside the three enumerators; the result is then an empty section
    // name.
    return {};
}

// Used only by applyDialogSettings; every read and every other write uses stageSection.
QString dialogSection(TitleId title)
{
    switch (title) {
    case TitleId::Main:
        return QStringLiteral("Maintitle");
    case TitleId::Vice1:
        return QStringLiteral("Vicetitle1");
    case TitleId::Vice2:
        return QStringLiteral("Vicetitle2");
    }
    return {};
}

// An optional sign and decimal digits, within the range of int; nothing else (no blanks, no
// hexadecimal, no fraction).
std::optional<int> wholeNumber(const QString &text)
{
    // Examples: "+12" gives 12; "-" and "" give nothing, because start equals the size; " 5" fails
    // the digit scan; "99999999999" passes the scan but toInt reports overflow, so it also gives
    // nothing.
    qsizetype start =
        text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (start == text.size())
        return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

// The "1"/"0" flags are on unless the value is exactly "0".
bool flagOn(const QString &text)
{
    // Any other text, even " 0" with a blank or "false", counts as on.
    return text != QLatin1String("0");
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QColor colorOrBlack(const QString &text)
{
    const std::optional<int> value = wholeNumber(text);
    // A missing or unreadable value is black; a readable one is decoded as 0x00BBGGRR.
    return value ? Settings::colorFromIni(*value) : QColor(Qt::black);
}

quint16 portFrom(const QString &text)
{
    const std::optional<int> value = wholeNumber(text);
    // Unreadable text or anything outside 0..65535 gives 65135. Port 0 is accepted here, unlike in
    // remotePort.
    if (!value || *value < 0 || *value > 65535)
        return defaultPort;
    return quint16(*value);
}

int skinFrom(const QString &text)
{
    const int skin = wholeNumber(text).value_or(0);
    // The default "None" is not a number, so it reads as skin 0; an index at or past skinCount()
    // also gives 0.
    return skin >= 0 && skin < Settings::skinCount() ? skin : 0;
}

DrawMode modeFrom(const QString &text)
{
    // Only a value equal to 1 selects text mode: "1", "+1" and "01" all do, while "2", "None" or a
    // missing key give photo mode.
    return wholeNumber(text) == 1 ? DrawMode::Text : DrawMode::Photo;
}

// Reads keys of one loaded file, with a default for each missing key.
class Reader {
public:
    // Each Reader loads the file once, in its constructor. Because every call builds its own
    // Reader, each read sees the file as it is on disk at that moment.
    explicit Reader(const QString &file) { m_document.load(file); }

    QString text(const QString &section, const QString &key, const QString &fallback) const
    {
        return m_document.value(section, key).value_or(fallback);
    }
    QString prize(const QString &key, const QString &fallback) const
    {
        return text(prizeSection, key, fallback);
    }
    // Unlike text(), this keeps a missing key distinct from a key that is present.
    std::optional<QString> optionalText(const QString &section, const QString &key) const
    {
        return m_document.value(section, key);
    }

private:
    IniDocument m_document;
};
} // namespace

Settings::Settings(const QString &iniFile) : m_file(iniFile)
{
}

bool Settings::exists() const
{
    return QFileInfo(m_file).isFile();
}

std::optional<int> Settings::startSkin() const
{
    // With no file the result is nullopt, so a caller can tell "no settings yet" apart from skin
    // 0.
    if (!exists())
        return std::nullopt;
    return skinFrom(Reader(m_file).prize(QStringLiteral("Skin"), noneText));
}

StageSettings Settings::readStageSettings() const
{
    const Reader reader(m_file);
    StageSettings s;
    s.background = reader.prize(QStringLiteral("background"), noneText);
    s.scrollSound = reader.prize(QStringLiteral("BackGroundSound1"), noneText);
    s.resultSound = reader.prize(QStringLiteral("BackGroundSound2"), noneText);
    // A missing FontColor reads as "0", which decodes to black. Only text that is present but not
    // a number leaves fontColor unset.
    if (const auto color =
            wholeNumber(reader.prize(QStringLiteral("FontColor"), QStringLiteral("0"))))
        s.fontColor = colorFromIni(*color);
    else
        s.fontColor = std::nullopt;
    s.fontName = reader.prize(QStringLiteral("FontName"), QStringLiteral("Arial"));
    // A bad size falls back instead of stopping the load: the rest of the settings still apply.
    s.fontSize =
        wholeNumber(reader.prize(QStringLiteral("FontSize"), QStringLiteral("60"))).value_or(60);
    s.skin = skinFrom(reader.prize(QStringLiteral("Skin"), noneText));
    // A hand-edited mode other than 0 or 1 is photo mode everywhere, never a mix of both.
    s.mode = modeFrom(reader.prize(QStringLiteral("mode"), noneText));
    s.photoFullScreen =
        flagOn(reader.prize(QStringLiteral("PhotoFullScreen"), QStringLiteral("0")));
    s.showWinner = flagOn(reader.prize(QStringLiteral("ShowWinner"), QStringLiteral("1")));
    s.showWinnerName = flagOn(reader.prize(QStringLiteral("ShowWinnerName"), QStringLiteral("1")));
    s.showWinnerClass =
        flagOn(reader.prize(QStringLiteral("ShowWinnerClass"), QStringLiteral("1")));
    // "9" becomes 6, "0" becomes 1, and unreadable text becomes 1.
    s.photoNumber = std::clamp(
        wholeNumber(reader.prize(QStringLiteral("PhotoNumber"), QStringLiteral("1"))).value_or(1),
        1, 6);

    for (const TitleId id : allTitles) {
        const QString section = stageSection(id);
        const int defaultSize = id == TitleId::Main ? 72 : 20;
        StageTitleSettings &title = s.titles[size_t(id)];
        // Only the exact text "True" shows a title; "true" hides it. A missing key shows it here,
        // while the dialog and titleVisibleOnRestore treat a missing key as hidden.
        title.visible = reader.text(section, QStringLiteral("Visible"), trueText) == trueText;
        const auto x = wholeNumber(reader.text(section, QStringLiteral("X"), QStringLiteral("0")));
        const auto y = wholeNumber(reader.text(section, QStringLiteral("Y"), QStringLiteral("0")));
        // X and Y are taken only as a pair: X=100 with Y="abc" places the title at 0,0.
        title.x = x && y ? *x : 0;
        title.y = x && y ? *y : 0;
        title.fontName = reader.text(section, QStringLiteral("FontName"), QStringLiteral("宋体"));
        title.fontSize = wholeNumber(reader.text(section, QStringLiteral("FontSize"),
                                                 QString::number(defaultSize)))
                             .value_or(defaultSize);
        title.fontColor =
            colorOrBlack(reader.text(section, QStringLiteral("FontColor"), QStringLiteral("0")));
        // Stays nullopt when the section has no Content key.
        title.content = reader.optionalText(section, QStringLiteral("Content"));
    }

    s.udpPort = portFrom(reader.text(udpSection, portKey, defaultPortText));
    return s;
}

QString Settings::congratulationPre() const
{
    // The default here differs from the one readDialogSettings uses for the same key.
    return value(prizeSection, QStringLiteral("CongratulationPre"), QStringLiteral("恭喜"));
}

QString Settings::congratulationMiddle() const
{
    return value(prizeSection, QStringLiteral("CongratulationMiddle"), QStringLiteral("获得"));
}

bool Settings::titleVisibleOnRestore(TitleId title) const
{
    // A missing Visible key counts as hidden here.
    return value(stageSection(title), QStringLiteral("Visible"), falseText) == trueText;
}

bool Settings::saveTitlePosition(TitleId title, int x, int y, QString *error)
{
    const QString section = stageSection(title);
    // Both coordinates go in one load-and-save, so the file never holds a new X with an old Y.
    return write({{section, QStringLiteral("X"), QString::number(x)},
                  {section, QStringLiteral("Y"), QString::number(y)}},
                 error);
}

bool Settings::saveTitleContent(TitleId title, const QString &content, QString *error)
{
    return write({{stageSection(title), QStringLiteral("Content"), content}}, error);
}

bool Settings::saveTitleVisible(TitleId title, bool visible, QString *error)
{
    return write({{stageSection(title), QStringLiteral("Visible"), visible ? trueText : falseText}},
                 error);
}

bool Settings::saveTitleFont(TitleId title, const QString &family, int pointSize,
                             const QColor &color, QString *error)
{
    const QString section = stageSection(title);
    // The colour is stored as a BGR number from colorToIni.
    return write({{section, QStringLiteral("FontName"), family},
                  {section, QStringLiteral("FontSize"), QString::number(pointSize)},
                  {section, QStringLiteral("FontColor"), QString::number(colorToIni(color))}},
                 error);
}

DialogSettings Settings::readDialogSettings() const
{
    // Indexed by size_t(id), in the same order as allTitles.
    static const std::array<QString, 3> defaultContents = {
        QStringLiteral("Title"), QStringLiteral("Subtitle1"), QStringLiteral("Subtitle2")};

    const Reader reader(m_file);
    DialogSettings s;
    s.mode = modeFrom(reader.prize(QStringLiteral("mode"), noneText));
    s.skin = skinFrom(reader.prize(QStringLiteral("Skin"), noneText));
    for (const TitleId id : allTitles) {
        const QString section = stageSection(id);
        DialogTitleSettings &title = s.titles[size_t(id)];
        title.visible = reader.text(section, QStringLiteral("Visible"), falseText) == trueText;
        title.content =
            reader.text(section, QStringLiteral("content"), defaultContents[size_t(id)]);
    }
    s.background = reader.prize(QStringLiteral("background"), noneText);
    s.scrollSound = reader.prize(QStringLiteral("BackGroundSound1"), noneText);
    s.resultSound = reader.prize(QStringLiteral("BackGroundSound2"), noneText);
    s.bgText = reader.prize(QStringLiteral("bg"), noneText);
    s.bgs1Text = reader.prize(QStringLiteral("bgs1"), noneText);
    s.bgs2Text = reader.prize(QStringLiteral("bgs2"), noneText);
    // The raw texts are kept next to the parsed numbers; text that is not a number parses to
    // nullopt.
    s.bg = wholeNumber(s.bgText);
    s.bgs1 = wholeNumber(s.bgs1Text);
    s.bgs2 = wholeNumber(s.bgs2Text);
    s.photoPath = reader.prize(QStringLiteral("PhotoPath"), noneText);
    s.photoFullScreen =
        flagOn(reader.prize(QStringLiteral("PhotoFullScreen"), QStringLiteral("0")));
    // The spin box holds 1..6, and the stage shares what the dialog read: both see the same
    // number.
    s.photoNumber = std::clamp(
        wholeNumber(reader.prize(QStringLiteral("PhotoNumber"), QStringLiteral("1"))).value_or(1),
        1, 6);
    s.showWinner = flagOn(reader.prize(QStringLiteral("ShowWinner"), QStringLiteral("1")));
    s.congratulationPre =
        reader.prize(QStringLiteral("CongratulationPre"), QStringLiteral("Congratulations to"));
    s.showWinnerName = flagOn(reader.prize(QStringLiteral("ShowWinnerName"), QStringLiteral("1")));
    s.congratulationMiddle =
        reader.prize(QStringLiteral("CongratulationMiddle"), QStringLiteral("on winning the"));
    s.showWinnerClass =
        flagOn(reader.prize(QStringLiteral("ShowWinnerClass"), QStringLiteral("1")));
    s.fontName = reader.prize(QStringLiteral("FontName"), QStringLiteral("Arial"));
    // A size the sample cannot show is read as the default, so that Apply writes what is shown.
    s.fontSize =
        wholeNumber(reader.prize(QStringLiteral("FontSize"), QStringLiteral("60"))).value_or(60);
    // Zero and negative sizes are replaced as well: "-5" and "0" both become 60.
    if (s.fontSize <= 0)
        s.fontSize = 60;
    // Unlike the stage, the dialog never leaves the colour unset: unreadable text gives black.
    s.fontColor = colorOrBlack(reader.prize(QStringLiteral("FontColor"), QStringLiteral("0")));
    s.udpPort = portFrom(reader.text(udpSection, portKey, defaultPortText));
    return s;
}

bool Settings::applyDialogSettings(const DialogSettings &s, QString *error)
{
    // Every key is collected first and written in a single load-and-save, so the file is saved
    // once with all dialog values.
    QList<Write> writes;
    for (const TitleId id : allTitles)
        writes.append({dialogSection(id), QStringLiteral("content"), s.titles[size_t(id)].content});
    for (const TitleId id : allTitles)
        writes.append({dialogSection(id), QStringLiteral("Visible"),
                       s.titles[size_t(id)].visible ? trueText : falseText});
    const auto prize = [&writes](const QString &key, const QString &value) {
        writes.append({prizeSection, key, value});
    };
    prize(QStringLiteral("background"), s.background);
    prize(QStringLiteral("PhotoPath"), s.photoPath);
    prize(QStringLiteral("Skin"), QString::number(s.skin));
    prize(QStringLiteral("Mode"), QString::number(int(s.mode)));
    prize(QStringLiteral("BackGroundSound1"), s.scrollSound);
    prize(QStringLiteral("BackGroundSound2"), s.resultSound);
    // A background value that was unreadable when read is written back as 0.
    prize(QStringLiteral("bgs1"), QString::number(s.bgs1.value_or(0)));
    prize(QStringLiteral("bgs2"), QString::number(s.bgs2.value_or(0)));
    prize(QStringLiteral("bg"), QString::number(s.bg.value_or(0)));
    prize(QStringLiteral("FontColor"), QString::number(colorToIni(s.fontColor)));
    prize(QStringLiteral("FontSize"), QString::number(s.fontSize));
    prize(QStringLiteral("FontName"), s.fontName);
    prize(QStringLiteral("PhotoFullScreen"), flagText(s.photoFullScreen));
    prize(QStringLiteral("ShowWinner"), flagText(s.showWinner));
    prize(QStringLiteral("ShowWinnerName"), flagText(s.showWinnerName));
    prize(QStringLiteral("ShowWinnerClass"), flagText(s.showWinnerClass));
    prize(QStringLiteral("CongratulationPre"), s.congratulationPre);
    prize(QStringLiteral("CongratulationMiddle"), s.congratulationMiddle);
    prize(QStringLiteral("PhotoNumber"), QString::number(s.photoNumber));
    writes.append({udpSection, portKey, QString::number(s.udpPort)});
    return write(writes, error);
}

QString Settings::pairingPortText() const
{
    // The raw text is returned unchecked, unlike the port parsed by portFrom.
    return value(udpSection, portKey, defaultPortText);
}

QString Settings::allowedSenders() const
{
    return value(udpSection, QStringLiteral("AllowedSenders"), QString());
}

bool Settings::saveUdpPort(int port, QString *error)
{
    return write({{udpSection, portKey, QString::number(port)}}, error);
}

bool Settings::saveAllowedSenders(const QString &text, QString *error)
{
    // Blanks around the list are dropped before saving.
    return write({{udpSection, QStringLiteral("AllowedSenders"), text.trimmed()}}, error);
}

namespace {
const QString remoteSection = QStringLiteral("Remote");
const QString enabledKey = QStringLiteral("enabled");
} // namespace

quint16 Settings::remotePort() const
{
    bool ok = false;
    // Blanks are trimmed and the text goes through toInt, not wholeNumber. " 8080 " gives 8080,
    // while "0", "70000" or a missing key give defaultRemotePort.
    const int port = value(remoteSection, portKey, QString()).trimmed().toInt(&ok);
    return ok && port > 0 && port <= 65535 ? quint16(port) : defaultRemotePort;
}

bool Settings::remoteEnabled() const
{
    // On unless the trimmed value is exactly "0"; a missing key counts as on.
    return value(remoteSection, enabledKey, QStringLiteral("1")).trimmed() != QLatin1String("0");
}

bool Settings::saveRemoteEnabled(bool enabled, QString *error)
{
    return write({{remoteSection, enabledKey, enabled ? QStringLiteral("1") : QStringLiteral("0")}},
                 error);
}

bool Settings::voidedReturnToPool() const
{
    // The reverse of flagOn: off unless the trimmed value is exactly "1".
    return value(prizeSection, QStringLiteral("VoidedReturnToPool"), QStringLiteral("0")).trimmed() ==
           QLatin1String("1");
}

QStringList Settings::skinNames()
{
    return {QStringLiteral("Orange"), QStringLiteral("Autumn"), QStringLiteral("Blue Sky"),
            QStringLiteral("Apple"),  QStringLiteral("Steel"),  QStringLiteral("Lucky Day")};
}

QString Settings::skinFile(int skin)
{
    static const std::array<QString, 6> files = {
        QStringLiteral("skins/Orange/skin.ini"),     QStringLiteral("skins/Autumn/skin.ini"),
        QStringLiteral("skins/Clouds/skin.ini"),     QStringLiteral("skins/ExOS2/skin.ini"),
        QStringLiteral("skins/WinXPSteel/skin.ini"), QStringLiteral("skins/ecliptic/skin.ini")};
    // An index outside 0..skinCount()-1 gets the first file.
    return skin >= 0 && skin < skinCount() ? files[size_t(skin)] : files[0];
}

// 0x00BBGGRR: red in the low byte. Anything above the three colour bytes is ignored.
QColor Settings::colorFromIni(qint64 value)
{
    // Example: 0x123456 gives red 0x56, green 0x34, blue 0x12; 255 is pure red.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

qint64 Settings::colorToIni(const QColor &color)
{
    const QColor rgb = color.toRgb();
    // Example: red 255, green 128, blue 0 gives 255 + 128*256 = 33023.
    return qint64(rgb.red()) | (qint64(rgb.green()) << 8) | (qint64(rgb.blue()) << 16);
}

QString Settings::value(const QString &section, const QString &key, const QString &fallback) const
{
    // Loads the whole file for this one key.
    return Reader(m_file).text(section, key, fallback);
}

bool Settings::setValue(const QString &section, const QString &key, const QString &value,
                        QString *error)
{
    return write({{section, key, value}}, error);
}

bool Settings::write(const QList<Write> &writes, QString *error) const
{
    // Load what is there, so that every line this write does not touch stays as it was.
    IniDocument document;
    // If the load fails, nothing is changed or saved and false is returned.
    if (!document.load(m_file, error))
        return false;
    for (const Write &w : writes)
        document.setValue(w.section, w.key, w.value);
    return document.save(m_file, error);
}
