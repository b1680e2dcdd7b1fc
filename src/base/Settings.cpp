#include "base/Settings.h"

#include "base/IniDocument.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace {
const QString trueText = QStringLiteral("True");
const QString falseText = QStringLiteral("False");
constexpr std::array<TitleId, 3> allTitles = {TitleId::Main, TitleId::Vice1, TitleId::Vice2};

QString textOf(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// An optional sign and decimal digits, within the range of int; nothing else (no blanks, no
// hexadecimal, no fraction).
std::optional<int> wholeNumber(const QString &text)
{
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

// The ways a bad value falls back. Each reader passes its default text along with the value, so a
// fallback to "the default" is the default the table declares for that reader.

int numberOrDefault(const QString &text, const QString &defaultText)
{
    return wholeNumber(text).value_or(wholeNumber(defaultText).value_or(0));
}

// The "1"/"0" flags are on unless the value is exactly "0".
bool flagOn(const QString &text)
{
    return text != QLatin1String("0");
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The title flags show only for the exact text "True".
bool exactlyTrue(const QString &text)
{
    return text == trueText;
}

QString trueFalseText(bool on)
{
    return on ? trueText : falseText;
}

QColor colorOrBlack(const QString &text)
{
    const std::optional<int> value = wholeNumber(text);
    return value ? Settings::colorFromIni(*value) : QColor(Qt::black);
}

QString colorText(const QColor &color)
{
    return QString::number(Settings::colorToIni(color));
}

quint16 portOrDefault(const QString &text, const QString &defaultText)
{
    const std::optional<int> value = wholeNumber(text);
    if (!value || *value < 0 || *value > 65535)
        return quint16(numberOrDefault(defaultText, {}));
    return quint16(*value);
}

int skinFrom(const QString &text)
{
    const int skin = wholeNumber(text).value_or(0);
    return skin >= 0 && skin < Settings::skinCount() ? skin : 0;
}

// A hand-edited mode other than 0 or 1 is photo mode everywhere, never a mix of both.
DrawMode modeFrom(const QString &text)
{
    return wholeNumber(text) == 1 ? DrawMode::Text : DrawMode::Photo;
}

// The spin box holds 1..24, and the stage shares what the dialog read: both see the same number.
int photoNumberFrom(const QString &text, const QString &defaultText)
{
    return std::clamp(numberOrDefault(text, defaultText), 1, 24);
}

// The keys read on their own, one parser per kind of value. Each gets the key's text (or its
// default when the key is missing) and the default itself.
template <typename Value> using Parse = Value (*)(const QString &text, const QString &defaultText);

// Taken as it stands: the pairing text shows the phone port exactly as written.
QString asWritten(const QString &text, const QString &)
{
    return text;
}

QString withoutBlanks(const QString &text, const QString &)
{
    return text.trimmed();
}

// A port a server listens on: blanks around the number are allowed and 0 is not a port (it
// would pick any free one), unlike the phone port the stage reads.
quint16 listeningPort(const QString &text, const QString &defaultText)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok && port > 0 && port <= 65535 ? quint16(port) : quint16(defaultText.toInt());
}

bool onUnlessZero(const QString &text, const QString &)
{
    return flagOn(text.trimmed());
}

// A switch that is off by default: on only for exactly "1".
bool onOnlyForOne(const QString &text, const QString &)
{
    return text.trimmed() == QLatin1String("1");
}

Language::Choice languageFrom(const QString &text, const QString &)
{
    return Language::fromIniText(text);
}

// How one reader takes a key into its struct. It gets the key's text, or its default when the key
// is missing, and the default itself for a bad value to fall back on.
template <typename Target>
using Take = void (*)(Target &, const QString &text, const QString &defaultText);

// A key of a fixed section. A reader without a function does not read the key into its struct;
// a reader without a default leaves its field as it is when the key is missing. Apply writes the
// keys that have `applied`, in the order of the table. A key read on its own takes the stage's
// default.
struct Key {
    const char16_t *section;
    const char16_t *name;
    const char16_t *stageDefault = nullptr;
    Take<StageSettings> toStage = nullptr;
    const char16_t *dialogDefault = nullptr;
    Take<DialogSettings> toDialog = nullptr;
    QString (*applied)(const DialogSettings &) = nullptr;
    // A text the operator reads: in a Chinese interface both readers default to this instead.
    const char16_t *chineseDefault = nullptr;
};

// The stage reads X and Y together: a non-integer in either places the title automatically.
struct StageTitleReading {
    StageTitleSettings title;
    bool positionWhole = true;
};

void takePosition(StageTitleReading &r, int StageTitleSettings::*coordinate, const QString &text)
{
    if (const std::optional<int> value = wholeNumber(text))
        r.title.*coordinate = *value;
    else
        r.positionWhole = false;
}

// A key of each title's section, with a default for each title.
using TitleDefaults = std::array<const char16_t *, 3>;
struct TitleKey {
    const char16_t *name;
    // The dialog has always spelled this key in lower case; the spelling shows only where Apply
    // creates the key.
    bool dialogLowerCase = false;
    TitleDefaults stageDefault = {};
    Take<StageTitleReading> toStage = nullptr;
    // The stage's clear step reads the key again, with its own default.
    const char16_t *clearDefault = nullptr;
    TitleDefaults dialogDefault = {};
    Take<DialogTitleSettings> toDialog = nullptr;
    QString (*applied)(const DialogTitleSettings &) = nullptr;
    // The dialog's defaults in a Chinese interface.
    TitleDefaults chineseDialogDefault = {};
};

TitleDefaults sameForAll(const char16_t *text)
{
    return {text, text, text};
}

// The stage spells the title sections one way and the options dialog another; names match
// without regard to case, so both reach the same section, and each spelling shows only where its
// writer creates the section.
struct TitleSection {
    const char16_t *stageName;
    const char16_t *dialogName;
};
const std::array<TitleSection, 3> titleSections = {
    {{u"MainTitle", u"Maintitle"}, {u"ViceTitle1", u"Vicetitle1"}, {u"ViceTitle2", u"Vicetitle2"}}};

QString stageSection(TitleId title)
{
    return textOf(titleSections[size_t(title)].stageName);
}

QString dialogSection(TitleId title)
{
    return textOf(titleSections[size_t(title)].dialogName);
}

// Every title key. Apply writes them before the keys of `keys`, key by key for all three titles.
const TitleKey contentKey = {
    .name = u"Content",
    .dialogLowerCase = true,
    // No default: a missing text keeps the label's current text, which starts as the design
    // text below. The dialog shows that same text, so that Apply on a fresh file keeps the
    // titles the stage shows.
    .toStage = [](StageTitleReading &r, const QString &text,
                  const QString &) { r.title.content = text; },
    .dialogDefault = {u"Drawing Ceremony of Party",
                      u"Promotion Department of Quendry Software Company",
                      u"Promotion Department of Quendry Software Company"},
    .toDialog = [](DialogTitleSettings &t, const QString &text,
                   const QString &) { t.content = text; },
    .applied = [](const DialogTitleSettings &t) { return t.content; },
    .chineseDialogDefault = {u"晚会抽奖仪式", u"Quendry 软件公司推广部", u"Quendry 软件公司推广部"},
};
const TitleKey visibleKey = {
    .name = u"Visible",
    .stageDefault = sameForAll(u"True"),
    .toStage = [](StageTitleReading &r, const QString &text,
                  const QString &) { r.title.visible = exactlyTrue(text); },
    .clearDefault = u"False",
    .dialogDefault = sameForAll(u"False"),
    .toDialog = [](DialogTitleSettings &t, const QString &text,
                   const QString &) { t.visible = exactlyTrue(text); },
    .applied = [](const DialogTitleSettings &t) { return trueFalseText(t.visible); },
};
const TitleKey xKey = {
    .name = u"X",
    .stageDefault = sameForAll(u"0"),
    .toStage = [](StageTitleReading &r, const QString &text,
                  const QString &) { takePosition(r, &StageTitleSettings::x, text); },
};
const TitleKey yKey = {
    .name = u"Y",
    .stageDefault = sameForAll(u"0"),
    .toStage = [](StageTitleReading &r, const QString &text,
                  const QString &) { takePosition(r, &StageTitleSettings::y, text); },
};
const TitleKey titleFontNameKey = {
    .name = u"FontName",
    .stageDefault = sameForAll(u"宋体"),
    .toStage = [](StageTitleReading &r, const QString &text,
                  const QString &) { r.title.fontName = text; },
};
const TitleKey titleFontSizeKey = {
    .name = u"FontSize",
    .stageDefault = {u"72", u"20", u"20"},
    .toStage =
        [](StageTitleReading &r, const QString &text, const QString &defaultText) {
            r.title.fontSize = numberOrDefault(text, defaultText);
        },
};
// Gold (255, 215, 0; blue in the high byte): with the titles' outline it reads on the dark
// pictures and the light ones alike, where black disappeared on the dark ones.
const TitleKey titleFontColorKey = {
    .name = u"FontColor",
    .stageDefault = sameForAll(u"55295"),
    .toStage =
        [](StageTitleReading &r, const QString &text, const QString &defaultText) {
            r.title.fontColor = colorOrBlack(wholeNumber(text) ? text : defaultText);
        },
};
const std::array titleKeys = {&contentKey,       &visibleKey,       &xKey, &yKey, &titleFontNameKey,
                              &titleFontSizeKey, &titleFontColorKey};

const char16_t *const prize = u"prize";
const char16_t *const udp = u"UDP";
const char16_t *const remote = u"Remote";
const char16_t *const staffList = u"StaffList";

// Every key of the fixed sections, in the order Apply writes them.
const Key backgroundKey = {
    .section = prize,
    .name = u"background",
    .stageDefault = u"None",
    .toStage = [](StageSettings &s, const QString &text, const QString &) { s.background = text; },
    .dialogDefault = u"None",
    .toDialog = [](DialogSettings &s, const QString &text,
                   const QString &) { s.background = text; },
    .applied = [](const DialogSettings &s) { return s.background; },
};
const Key photoPathKey = {
    .section = prize,
    .name = u"PhotoPath",
    .dialogDefault = u"None",
    .toDialog = [](DialogSettings &s, const QString &text, const QString &) { s.photoPath = text; },
    .applied = [](const DialogSettings &s) { return s.photoPath; },
};
const Key skinKey = {
    .section = prize,
    .name = u"Skin",
    .stageDefault = u"None",
    .toStage = [](StageSettings &s, const QString &text,
                  const QString &) { s.skin = skinFrom(text); },
    .dialogDefault = u"None",
    .toDialog = [](DialogSettings &s, const QString &text,
                   const QString &) { s.skin = skinFrom(text); },
    .applied = [](const DialogSettings &s) { return QString::number(s.skin); },
};
// The stage once read this as `mode`; names match without regard to case.
const Key modeKey = {
    .section = prize,
    .name = u"Mode",
    .stageDefault = u"None",
    .toStage = [](StageSettings &s, const QString &text,
                  const QString &) { s.mode = modeFrom(text); },
    .dialogDefault = u"None",
    .toDialog = [](DialogSettings &s, const QString &text,
                   const QString &) { s.mode = modeFrom(text); },
    .applied = [](const DialogSettings &s) { return QString::number(int(s.mode)); },
};
const Key scrollSoundKey = {
    .section = prize,
    .name = u"BackGroundSound1",
    .stageDefault = u"None",
    .toStage = [](StageSettings &s, const QString &text, const QString &) { s.scrollSound = text; },
    .dialogDefault = u"None",
    .toDialog = [](DialogSettings &s, const QString &text,
                   const QString &) { s.scrollSound = text; },
    .applied = [](const DialogSettings &s) { return s.scrollSound; },
};
const Key resultSoundKey = {
    .section = prize,
    .name = u"BackGroundSound2",
    .stageDefault = u"None",
    .toStage = [](StageSettings &s, const QString &text, const QString &) { s.resultSound = text; },
    .dialogDefault = u"None",
    .toDialog = [](DialogSettings &s, const QString &text,
                   const QString &) { s.resultSound = text; },
    .applied = [](const DialogSettings &s) { return s.resultSound; },
};
// The list positions keep their text too: only the exact custom position fills a custom box.
const Key scrollSoundChoiceKey = {
    .section = prize,
    .name = u"bgs1",
    .dialogDefault = u"None",
    .toDialog =
        [](DialogSettings &s, const QString &text, const QString &) {
            s.scrollSoundChoiceText = text;
            s.scrollSoundChoice = wholeNumber(text);
        },
    .applied =
        [](const DialogSettings &s) { return QString::number(s.scrollSoundChoice.value_or(0)); },
};
const Key resultSoundChoiceKey = {
    .section = prize,
    .name = u"bgs2",
    .dialogDefault = u"None",
    .toDialog =
        [](DialogSettings &s, const QString &text, const QString &) {
            s.resultSoundChoiceText = text;
            s.resultSoundChoice = wholeNumber(text);
        },
    .applied =
        [](const DialogSettings &s) { return QString::number(s.resultSoundChoice.value_or(0)); },
};
const Key backgroundChoiceKey = {
    .section = prize,
    .name = u"bg",
    .dialogDefault = u"None",
    .toDialog =
        [](DialogSettings &s, const QString &text, const QString &) {
            s.backgroundChoiceText = text;
            s.backgroundChoice = wholeNumber(text);
        },
    .applied =
        [](const DialogSettings &s) { return QString::number(s.backgroundChoice.value_or(0)); },
};
// Gold, as the titles: with its outline the stage text reads on dark pictures as on light ones.
const Key fontColorKey = {
    .section = prize,
    .name = u"FontColor",
    .stageDefault = u"55295",
    // Not a whole number: the stage keeps the colour it has.
    .toStage =
        [](StageSettings &s, const QString &text, const QString &) {
            const std::optional<int> value = wholeNumber(text);
            s.fontColor = value ? std::optional(Settings::colorFromIni(*value)) : std::nullopt;
        },
    .dialogDefault = u"55295",
    .toDialog = [](DialogSettings &s, const QString &text,
                   const QString &) { s.fontColor = colorOrBlack(text); },
    .applied = [](const DialogSettings &s) { return colorText(s.fontColor); },
};
const Key fontSizeKey = {
    .section = prize,
    .name = u"FontSize",
    .stageDefault = u"60",
    // A bad size falls back instead of stopping the load: the rest of the settings still apply.
    .toStage = [](StageSettings &s, const QString &text,
                  const QString &defaultText) { s.fontSize = numberOrDefault(text, defaultText); },
    .dialogDefault = u"60",
    // A size the sample cannot show is read as the default, so that Apply writes what is shown.
    .toDialog =
        [](DialogSettings &s, const QString &text, const QString &defaultText) {
            s.fontSize = numberOrDefault(text, defaultText);
            if (s.fontSize <= 0)
                s.fontSize = numberOrDefault(defaultText, {});
        },
    .applied = [](const DialogSettings &s) { return QString::number(s.fontSize); },
};
const Key fontNameKey = {
    .section = prize,
    .name = u"FontName",
    .stageDefault = u"Arial",
    .toStage = [](StageSettings &s, const QString &text, const QString &) { s.fontName = text; },
    .dialogDefault = u"Arial",
    .toDialog = [](DialogSettings &s, const QString &text, const QString &) { s.fontName = text; },
    .applied = [](const DialogSettings &s) { return s.fontName; },
};
const Key photoFullScreenKey = {
    .section = prize,
    .name = u"PhotoFullScreen",
    .stageDefault = u"0",
    .toStage = [](StageSettings &s, const QString &text,
                  const QString &) { s.photoFullScreen = flagOn(text); },
    .dialogDefault = u"0",
    .toDialog = [](DialogSettings &s, const QString &text,
                   const QString &) { s.photoFullScreen = flagOn(text); },
    .applied = [](const DialogSettings &s) { return flagText(s.photoFullScreen); },
};
const Key showWinnerKey = {
    .section = prize,
    .name = u"ShowWinner",
    .stageDefault = u"1",
    .toStage = [](StageSettings &s, const QString &text,
                  const QString &) { s.showWinner = flagOn(text); },
    .dialogDefault = u"1",
    .toDialog = [](DialogSettings &s, const QString &text,
                   const QString &) { s.showWinner = flagOn(text); },
    .applied = [](const DialogSettings &s) { return flagText(s.showWinner); },
};
const Key showWinnerNameKey = {
    .section = prize,
    .name = u"ShowWinnerName",
    .stageDefault = u"1",
    .toStage = [](StageSettings &s, const QString &text,
                  const QString &) { s.showWinnerName = flagOn(text); },
    .dialogDefault = u"1",
    .toDialog = [](DialogSettings &s, const QString &text,
                   const QString &) { s.showWinnerName = flagOn(text); },
    .applied = [](const DialogSettings &s) { return flagText(s.showWinnerName); },
};
const Key showWinnerClassKey = {
    .section = prize,
    .name = u"ShowWinnerClass",
    .stageDefault = u"1",
    .toStage = [](StageSettings &s, const QString &text,
                  const QString &) { s.showWinnerClass = flagOn(text); },
    .dialogDefault = u"1",
    .toDialog = [](DialogSettings &s, const QString &text,
                   const QString &) { s.showWinnerClass = flagOn(text); },
    .applied = [](const DialogSettings &s) { return flagText(s.showWinnerClass); },
};
// The stage reads the congratulation texts at the moment it shows them, not into its struct.
const Key congratulationPreKey = {
    .section = prize,
    .name = u"CongratulationPre",
    .stageDefault = u"Congratulations to",
    .dialogDefault = u"Congratulations to",
    .toDialog = [](DialogSettings &s, const QString &text,
                   const QString &) { s.congratulationPre = text; },
    .applied = [](const DialogSettings &s) { return s.congratulationPre; },
    .chineseDefault = u"恭喜",
};
const Key congratulationMiddleKey = {
    .section = prize,
    .name = u"CongratulationMiddle",
    // No blank at the end: prize.ini would not keep one, and the stage puts it before the level.
    .stageDefault = u"on winning the",
    .dialogDefault = u"on winning the",
    .toDialog = [](DialogSettings &s, const QString &text,
                   const QString &) { s.congratulationMiddle = text; },
    .applied = [](const DialogSettings &s) { return s.congratulationMiddle; },
    .chineseDefault = u"获得",
};
const Key photoNumberKey = {
    .section = prize,
    .name = u"PhotoNumber",
    .stageDefault = u"1",
    .toStage =
        [](StageSettings &s, const QString &text, const QString &defaultText) {
            s.photoNumber = photoNumberFrom(text, defaultText);
        },
    .dialogDefault = u"1",
    .toDialog =
        [](DialogSettings &s, const QString &text, const QString &defaultText) {
            s.photoNumber = photoNumberFrom(text, defaultText);
        },
    .applied = [](const DialogSettings &s) { return QString::number(s.photoNumber); },
};
// The phone port. The pairing text and the port edit take its text as it stands.
const Key udpPortKey = {
    .section = udp,
    .name = u"port",
    .stageDefault = u"65135",
    .toStage = [](StageSettings &s, const QString &text,
                  const QString &defaultText) { s.udpPort = portOrDefault(text, defaultText); },
    .dialogDefault = u"65135",
    .toDialog = [](DialogSettings &s, const QString &text,
                   const QString &defaultText) { s.udpPort = portOrDefault(text, defaultText); },
    .applied = [](const DialogSettings &s) { return QString::number(s.udpPort); },
};
// Addresses or CIDR ranges heard besides the machine's own networks; the phone tab writes them.
const Key allowedSendersKey = {.section = udp, .name = u"AllowedSenders", .stageDefault = u""};
// The phone app's channel carries no key: an operator who uses only browsers switches it off.
const Key udpEnabledKey = {.section = udp, .name = u"enabled", .stageDefault = u"1"};
// The browser remote; the phone tab switches it.
const Key remotePortKey = {.section = remote, .name = u"port", .stageDefault = u"65136"};
const Key remoteEnabledKey = {.section = remote, .name = u"enabled", .stageDefault = u"1"};
// Check-in at the door: a guest's page checks in one guest unless a helper at the door needs
// it to check in many; the check-in window switches it.
const Key checkinOneGuestKey = {
    .section = remote, .name = u"CheckinOneGuestPerDevice", .stageDefault = u"1"};
const Key voidedReturnToPoolKey = {
    .section = prize, .name = u"VoidedReturnToPool", .stageDefault = u"0"};
// The screen the stage is shown on, by name; empty for "Automatic". The General options and
// the stage's menu write it.
const Key stageScreenKey = {.section = prize, .name = u"StageScreen", .stageDefault = u""};
// Off by default: a list without masked forms shows as it always did. The General options write
// it, only when it changed.
const Key maskNamesKey = {
    .section = prize,
    .name = u"MaskNames",
    .stageDefault = u"0",
    .toStage = [](StageSettings &s, const QString &text,
                  const QString &defaultText) { s.maskNames = onOnlyForOne(text, defaultText); },
};
// The options dialog shows the language; only saveLanguage writes it, and only when it changed.
const Key languageKey = {
    .section = prize,
    .name = u"Language",
    .stageDefault = u"System",
    .dialogDefault = u"System",
    .toDialog = [](DialogSettings &s, const QString &text,
                   const QString &) { s.language = Language::fromIniText(text); },
};
// The staff list import remembers the columns of the last list it wrote.
const Key staffHeaderRowKey = {.section = staffList, .name = u"HeaderRow", .stageDefault = u""};
const Key staffColumnsKey = {.section = staffList, .name = u"Columns", .stageDefault = u""};
const Key staffHeaderKey = {.section = staffList, .name = u"Header", .stageDefault = u"1"};
const Key staffShownAsKey = {.section = staffList, .name = u"ShowAs", .stageDefault = u"{name}"};

const std::array keys = {&backgroundKey,
                         &photoPathKey,
                         &skinKey,
                         &modeKey,
                         &scrollSoundKey,
                         &resultSoundKey,
                         &scrollSoundChoiceKey,
                         &resultSoundChoiceKey,
                         &backgroundChoiceKey,
                         &fontColorKey,
                         &fontSizeKey,
                         &fontNameKey,
                         &photoFullScreenKey,
                         &showWinnerKey,
                         &showWinnerNameKey,
                         &showWinnerClassKey,
                         &congratulationPreKey,
                         &congratulationMiddleKey,
                         &photoNumberKey,
                         &udpPortKey,
                         &allowedSendersKey,
                         &udpEnabledKey,
                         &remotePortKey,
                         &remoteEnabledKey,
                         &checkinOneGuestKey,
                         &voidedReturnToPoolKey,
                         &stageScreenKey,
                         &maskNamesKey,
                         &languageKey,
                         &staffHeaderRowKey,
                         &staffColumnsKey,
                         &staffHeaderKey,
                         &staffShownAsKey};

// One loaded file, read key by key through the table.
class Reader {
public:
    explicit Reader(const QString &file) { m_document.load(file); }

    // The key's text, or the reader's default when it is missing (empty when there is none).
    QString text(const Key &key, const char16_t *defaultText) const
    {
        return value(textOf(key.section), key).value_or(textOf(defaultText));
    }
    QString text(const TitleKey &key, TitleId title, const char16_t *defaultText) const
    {
        return value(stageSection(title), key).value_or(textOf(defaultText));
    }

    // A key read on its own, through the parser of its kind of value.
    template <typename Value> Value read(const Key &key, Parse<Value> parse) const
    {
        return parse(text(key, key.stageDefault), textOf(key.stageDefault));
    }

    // Hands the key to a reader's function, with that reader's default; nothing when the reader
    // does not read the key, or when the key is missing and the reader has no default.
    template <typename Target>
    void take(const QString &section, const auto &key, const char16_t *defaultText,
              Take<Target> function, Target &target) const
    {
        if (!function)
            return;
        const std::optional<QString> found = value(section, key);
        if (!found && !defaultText)
            return;
        function(target, found.value_or(textOf(defaultText)), textOf(defaultText));
    }

private:
    std::optional<QString> value(const QString &section, const auto &key) const
    {
        return m_document.value(section, textOf(key.name));
    }

    IniDocument m_document;
};

// "[section] key", as a message names the key for an operator who edits the file.
QString shownName(const QString &section, const QString &name)
{
    return QStringLiteral("[%1] %2").arg(section, name);
}

QString shownName(const Key &key)
{
    return shownName(textOf(key.section), textOf(key.name));
}

// Texts an operator reads default to the language the program speaks.
bool chineseDefaults()
{
    return Language::currentIsChinese();
}

const char16_t *stageDefaultOf(const Key &key)
{
    return key.chineseDefault && chineseDefaults() ? key.chineseDefault : key.stageDefault;
}

const char16_t *dialogDefaultOf(const Key &key)
{
    return key.chineseDefault && chineseDefaults() ? key.chineseDefault : key.dialogDefault;
}

const char16_t *dialogDefaultOf(const TitleKey &key, TitleId title)
{
    const char16_t *chinese = key.chineseDialogDefault[size_t(title)];
    return chinese && chineseDefaults() ? chinese : key.dialogDefault[size_t(title)];
}

// A title key as the dialog spells it.
QString dialogKeyName(const TitleKey &key)
{
    const QString name = textOf(key.name);
    return key.dialogLowerCase ? name.toLower() : name;
}
} // namespace

struct SettingsWrite {
    QString section;
    QString key;
    QString value;
    QString shownName; // the same for every spelling of the key, for changed()
};

namespace {
SettingsWrite keyWrite(const Key &key, const QString &value)
{
    return {textOf(key.section), textOf(key.name), value, shownName(key)};
}

SettingsWrite titleWrite(TitleId title, const TitleKey &key, const QString &value)
{
    const QString section = stageSection(title);
    return {section, textOf(key.name), value, shownName(section, textOf(key.name))};
}

// Apply spells the sections and some keys its own way; changed() names them as the stage does.
SettingsWrite dialogTitleWrite(TitleId title, const TitleKey &key, const QString &value)
{
    return {dialogSection(title), dialogKeyName(key), value,
            shownName(stageSection(title), textOf(key.name))};
}
} // namespace

Settings::Settings(const QString &iniFile, QObject *parent) : QObject(parent), m_file(iniFile)
{
}

QString Settings::designTitle(TitleId title)
{
    return textOf(dialogDefaultOf(contentKey, title));
}

bool Settings::exists() const
{
    return QFileInfo(m_file).isFile();
}

std::optional<int> Settings::startSkin() const
{
    if (!exists())
        return std::nullopt;
    StageSettings s;
    const Reader reader(m_file);
    reader.take(textOf(skinKey.section), skinKey, skinKey.stageDefault, skinKey.toStage, s);
    return s.skin;
}

StageSettings Settings::readStageSettings() const
{
    const Reader reader(m_file);
    StageSettings s;
    for (const Key *key : keys)
        reader.take(textOf(key->section), *key, stageDefaultOf(*key), key->toStage, s);
    for (const TitleId id : allTitles) {
        StageTitleReading r;
        for (const TitleKey *key : titleKeys) {
            const char16_t *defaultText = key->stageDefault[size_t(id)];
            reader.take(stageSection(id), *key, defaultText, key->toStage, r);
        }
        if (!r.positionWhole)
            r.title.x = r.title.y = 0;
        s.titles[size_t(id)] = r.title;
    }
    return s;
}

QString Settings::congratulationPre() const
{
    return Reader(m_file).text(congratulationPreKey, stageDefaultOf(congratulationPreKey));
}

QString Settings::congratulationMiddle() const
{
    return Reader(m_file).text(congratulationMiddleKey, stageDefaultOf(congratulationMiddleKey));
}

bool Settings::titleVisibleOnRestore(TitleId title) const
{
    return exactlyTrue(Reader(m_file).text(visibleKey, title, visibleKey.clearDefault));
}

bool Settings::saveTitlePosition(TitleId title, int x, int y, QString *error)
{
    return write(
        {titleWrite(title, xKey, QString::number(x)), titleWrite(title, yKey, QString::number(y))},
        error);
}

bool Settings::saveTitleContent(TitleId title, const QString &content, QString *error)
{
    return write({titleWrite(title, contentKey, content)}, error);
}

bool Settings::saveTitleVisible(TitleId title, bool visible, QString *error)
{
    return write({titleWrite(title, visibleKey, trueFalseText(visible))}, error);
}

bool Settings::saveTitleFont(TitleId title, const QString &family, int pointSize,
                             const QColor &color, QString *error)
{
    return write({titleWrite(title, titleFontNameKey, family),
                  titleWrite(title, titleFontSizeKey, QString::number(pointSize)),
                  titleWrite(title, titleFontColorKey, colorText(color))},
                 error);
}

DialogSettings Settings::readDialogSettings() const
{
    const Reader reader(m_file);
    DialogSettings s;
    for (const Key *key : keys)
        reader.take(textOf(key->section), *key, dialogDefaultOf(*key), key->toDialog, s);
    for (const TitleId id : allTitles) {
        for (const TitleKey *key : titleKeys) {
            const char16_t *defaultText = dialogDefaultOf(*key, id);
            reader.take(stageSection(id), *key, defaultText, key->toDialog, s.titles[size_t(id)]);
        }
    }
    return s;
}

bool Settings::applyDialogSettings(const DialogSettings &s, QString *error)
{
    QList<SettingsWrite> writes;
    for (const TitleKey *key : titleKeys) {
        if (!key->applied)
            continue;
        for (const TitleId id : allTitles)
            writes.append(dialogTitleWrite(id, *key, key->applied(s.titles[size_t(id)])));
    }
    for (const Key *key : keys) {
        if (key->applied)
            writes.append(keyWrite(*key, key->applied(s)));
    }
    return write(writes, error);
}

QString Settings::pairingPortText() const
{
    return Reader(m_file).read(udpPortKey, asWritten);
}

QString Settings::allowedSenders() const
{
    return Reader(m_file).read(allowedSendersKey, asWritten);
}

bool Settings::saveUdpPort(int port, QString *error)
{
    return write({keyWrite(udpPortKey, QString::number(port))}, error);
}

bool Settings::saveAllowedSenders(const QString &text, QString *error)
{
    return write({keyWrite(allowedSendersKey, text.trimmed())}, error);
}

QString Settings::allowedSendersName()
{
    return shownName(allowedSendersKey);
}

bool Settings::udpEnabled() const
{
    return Reader(m_file).read(udpEnabledKey, onUnlessZero);
}

bool Settings::saveUdpEnabled(bool enabled, QString *error)
{
    return write({keyWrite(udpEnabledKey, flagText(enabled))}, error);
}

QString Settings::udpEnabledName()
{
    return shownName(udpEnabledKey);
}

quint16 Settings::remotePort() const
{
    return Reader(m_file).read(remotePortKey, listeningPort);
}

bool Settings::remoteEnabled() const
{
    return Reader(m_file).read(remoteEnabledKey, onUnlessZero);
}

bool Settings::saveRemoteEnabled(bool enabled, QString *error)
{
    return write({keyWrite(remoteEnabledKey, flagText(enabled))}, error);
}

bool Settings::checkinOneGuestPerDevice() const
{
    return Reader(m_file).read(checkinOneGuestKey, onUnlessZero);
}

bool Settings::saveCheckinOneGuestPerDevice(bool oneGuest, QString *error)
{
    return write({keyWrite(checkinOneGuestKey, flagText(oneGuest))}, error);
}

bool Settings::voidedReturnToPool() const
{
    // A voided winner stays out of the pool by default.
    return Reader(m_file).read(voidedReturnToPoolKey, onOnlyForOne);
}

QString Settings::stageScreen() const
{
    return Reader(m_file).read(stageScreenKey, withoutBlanks);
}

bool Settings::saveStageScreen(const QString &name, QString *error)
{
    return write({keyWrite(stageScreenKey, name.trimmed())}, error);
}

StaffListMemory Settings::staffListMemory() const
{
    const Reader reader(m_file);
    return {reader.read(staffHeaderRowKey, asWritten), reader.read(staffColumnsKey, withoutBlanks),
            reader.read(staffHeaderKey, onUnlessZero), reader.read(staffShownAsKey, asWritten)};
}

bool Settings::saveStaffListMemory(const StaffListMemory &memory, QString *error)
{
    return write({keyWrite(staffHeaderRowKey, memory.headerRow),
                  keyWrite(staffColumnsKey, memory.columns),
                  keyWrite(staffHeaderKey, flagText(memory.header)),
                  keyWrite(staffShownAsKey, memory.shownAs)},
                 error);
}

bool Settings::maskNames() const
{
    return Reader(m_file).read(maskNamesKey, onOnlyForOne);
}

bool Settings::saveMaskNames(bool on, QString *error)
{
    return write({keyWrite(maskNamesKey, flagText(on))}, error);
}

QString Settings::skinName()
{
    return shownName(skinKey);
}

Language::Choice Settings::language() const
{
    return Reader(m_file).read(languageKey, languageFrom);
}

bool Settings::saveLanguage(Language::Choice choice, QString *error)
{
    return write({keyWrite(languageKey, Language::iniText(choice))}, error);
}

QString Settings::remotePortName()
{
    return shownName(remotePortKey);
}

QStringList Settings::skinNames()
{
    static const std::array<const char *, 6> names = {
        QT_TRANSLATE_NOOP("Settings", "Orange"),   QT_TRANSLATE_NOOP("Settings", "Autumn"),
        QT_TRANSLATE_NOOP("Settings", "Blue Sky"), QT_TRANSLATE_NOOP("Settings", "Apple"),
        QT_TRANSLATE_NOOP("Settings", "Steel"),    QT_TRANSLATE_NOOP("Settings", "Lucky Day")};
    QStringList captions;
    for (const char *name : names)
        captions.append(QCoreApplication::translate("Settings", name));
    return captions;
}

QString Settings::skinFile(int skin)
{
    static const std::array<QString, 6> files = {
        QStringLiteral("skins/Orange/skin.ini"),     QStringLiteral("skins/Autumn/skin.ini"),
        QStringLiteral("skins/Clouds/skin.ini"),     QStringLiteral("skins/ExOS2/skin.ini"),
        QStringLiteral("skins/WinXPSteel/skin.ini"), QStringLiteral("skins/ecliptic/skin.ini")};
    return skin >= 0 && skin < skinCount() ? files[size_t(skin)] : files[0];
}

// 0x00BBGGRR: red in the low byte. Anything above the three colour bytes is ignored.
QColor Settings::colorFromIni(qint64 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

qint64 Settings::colorToIni(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return qint64(rgb.red()) | (qint64(rgb.green()) << 8) | (qint64(rgb.blue()) << 16);
}

bool Settings::write(const QList<SettingsWrite> &writes, QString *error)
{
    // Load what is there, so that every line this write does not touch stays as it was.
    IniDocument document;
    if (!document.load(m_file, error))
        return false;
    QStringList changedKeys;
    for (const SettingsWrite &w : writes) {
        const std::optional<QString> before = document.value(w.section, w.key);
        document.setValue(w.section, w.key, w.value);
        if (document.value(w.section, w.key) != before && !changedKeys.contains(w.shownName))
            changedKeys.append(w.shownName);
    }
    if (!document.save(m_file, error))
        return false;
    for (const QString &key : std::as_const(changedKeys))
        Q_EMIT changed(key);
    return true;
}
