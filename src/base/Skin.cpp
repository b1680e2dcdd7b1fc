#include "base/Skin.h"

#include "base/IniDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <array>

namespace {

struct RoleKey {
    const char *key;
    QPalette::ColorRole role;
    bool required;
};

const std::array<RoleKey, 20> roleKeys{{
    {"Window", QPalette::Window, true},
    {"WindowText", QPalette::WindowText, true},
    {"Base", QPalette::Base, true},
    {"Text", QPalette::Text, true},
    {"Button", QPalette::Button, true},
    {"ButtonText", QPalette::ButtonText, true},
    {"Highlight", QPalette::Highlight, true},
    {"HighlightedText", QPalette::HighlightedText, true},
    {"AlternateBase", QPalette::AlternateBase, false},
    {"ToolTipBase", QPalette::ToolTipBase, false},
    {"ToolTipText", QPalette::ToolTipText, false},
    {"PlaceholderText", QPalette::PlaceholderText, false},
    {"Link", QPalette::Link, false},
    {"LinkVisited", QPalette::LinkVisited, false},
    {"BrightText", QPalette::BrightText, false},
    {"Light", QPalette::Light, false},
    {"Midlight", QPalette::Midlight, false},
    {"Mid", QPalette::Mid, false},
    {"Dark", QPalette::Dark, false},
    {"Shadow", QPalette::Shadow, false},
}};

using Colours = QHash<int, QColor>; // by QPalette::ColorRole

struct SkinIni {
    QString name;
    QString styleSheet; // as written, relative to the ini's folder
    Colours colours;
};

const RoleKey *findRole(const QString &key)
{
    for (const RoleKey &roleKey : roleKeys) {
        if (key.compare(QLatin1String(roleKey.key), Qt::CaseInsensitive) == 0)
            return &roleKey;
    }
    return nullptr;
}

QString strayLineText(const IniDocument::StrayLine &line)
{
    switch (line.kind) {
    case IniDocument::StrayLine::Kind::UnclosedSection:
        return Skin::tr("line %1: a section name must end with \"]\"").arg(line.number);
    case IniDocument::StrayLine::Kind::KeyBeforeSection:
        return Skin::tr("line %1: a key before the first section").arg(line.number);
    case IniDocument::StrayLine::Kind::NotKeyValue:
        break;
    }
    return Skin::tr("line %1: expected a [section] or a key=value line").arg(line.number);
}

// Returns an error text, or an empty text when the ini was understood.
QString readIni(const QByteArray &bytes, SkinIni *ini)
{
    static const QRegularExpression colourPattern(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    const QString skin = QStringLiteral("Skin");
    const QString paletteSection = QStringLiteral("Palette");

    IniDocument document;
    document.parse(bytes);
    if (const std::optional<IniDocument::StrayLine> stray = document.firstStrayLine())
        return strayLineText(*stray);
    ini->name = document.value(skin, QStringLiteral("Name")).value_or(QString());
    ini->styleSheet = document.value(skin, QStringLiteral("StyleSheet")).value_or(QString());
    for (const QString &key : document.keys(paletteSection)) {
        const RoleKey *roleKey = findRole(key);
        if (!roleKey)
            return Skin::tr("unknown palette colour \"%1\"").arg(key);
        const QString value = document.value(paletteSection, key).value_or(QString());
        if (!colourPattern.match(value).hasMatch())
            return Skin::tr("\"%1\" is not a colour of the form #rrggbb").arg(value);
        ini->colours.insert(roleKey->role, QColor(value));
    }
    if (ini->name.isEmpty())
        return Skin::tr("the [Skin] section gives no Name");
    if (ini->styleSheet.isEmpty())
        return Skin::tr("the [Skin] section gives no StyleSheet");
    for (const RoleKey &roleKey : roleKeys) {
        if (roleKey.required && !ini->colours.contains(roleKey.role))
            return Skin::tr("the [Palette] section gives no %1 colour")
                .arg(QLatin1String(roleKey.key));
    }
    return QString();
}

QColor mix(const QColor &from, const QColor &to, qreal share)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

QPalette buildPalette(const Colours &given)
{
    const auto colour = [&given](QPalette::ColorRole role, const QColor &fallback) {
        return given.value(role, fallback);
    };
    const QColor window = given.value(QPalette::Window);
    const QColor button = given.value(QPalette::Button);
    const QColor base = given.value(QPalette::Base);
    const QColor text = given.value(QPalette::Text);
    const QColor windowText = given.value(QPalette::WindowText);
    const QColor buttonText = given.value(QPalette::ButtonText);
    const QColor highlight = given.value(QPalette::Highlight);

    QPalette palette(windowText, button, colour(QPalette::Light, button.lighter(150)),
                     colour(QPalette::Dark, button.darker(200)),
                     colour(QPalette::Mid, button.darker(150)), text,
                     colour(QPalette::BrightText, Qt::white), base, window);
    const std::array<std::pair<QPalette::ColorRole, QColor>, 9> more{{
        {QPalette::Midlight, colour(QPalette::Midlight, button.lighter(125))},
        {QPalette::Shadow, colour(QPalette::Shadow, button.darker(300))},
        {QPalette::Highlight, highlight},
        {QPalette::HighlightedText, given.value(QPalette::HighlightedText)},
        {QPalette::AlternateBase, colour(QPalette::AlternateBase, mix(base, window, 0.5))},
        {QPalette::ToolTipBase, colour(QPalette::ToolTipBase, base)},
        {QPalette::ToolTipText, colour(QPalette::ToolTipText, text)},
        {QPalette::Link, colour(QPalette::Link, highlight)},
        {QPalette::LinkVisited, colour(QPalette::LinkVisited, highlight.darker(130))},
    }};
    for (const auto &[role, value] : more)
        palette.setColor(role, value);
    palette.setColor(QPalette::PlaceholderText,
                     colour(QPalette::PlaceholderText, mix(text, base, 0.5)));

    // Disabled controls fade their text towards the background they sit on.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, mix(windowText, window, 0.55));
    palette.setColor(QPalette::Disabled, QPalette::Text, mix(text, base, 0.55));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, mix(buttonText, button, 0.55));
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, mix(highlight, window, 0.5));
    return palette;
}

// Qt resolves url() in a style sheet against the working folder, but a skin keeps its pictures
// beside its sheet: relative names become full paths into the skin's folder.
QString resolveUrls(const QString &sheet, const QDir &folder)
{
    static const QRegularExpression url(QStringLiteral(R"(url\(\s*(["']?)([^"')]+)\1\s*\))"));
    QString result;
    qsizetype copied = 0;
    for (auto it = url.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString target = match.captured(2).trimmed();
        if (!target.startsWith(u':') && QDir::isRelativePath(target))
            target = folder.absoluteFilePath(target);
        result += sheet.mid(copied, match.capturedStart() - copied);
        result += QStringLiteral("url(\"%1\")").arg(target);
        copied = match.capturedEnd();
    }
    result += sheet.mid(copied);
    return result;
}

} // namespace

Skin Skin::failed(const QString &errorText)
{
    Skin skin;
    skin.m_errorText = errorText;
    return skin;
}

Skin Skin::load(const QString &skinIniPath)
{
    QFile iniFile(skinIniPath);
    if (!iniFile.open(QIODevice::ReadOnly))
        return failed(tr("Cannot read the skin file %1: %2")
                          .arg(QDir::toNativeSeparators(skinIniPath), iniFile.errorString()));
    SkinIni ini;
    const QString problem = readIni(iniFile.readAll(), &ini);
    if (!problem.isEmpty())
        return failed(tr("The skin file %1 is broken: %2")
                          .arg(QDir::toNativeSeparators(skinIniPath), problem));

    const QDir folder = QFileInfo(skinIniPath).absoluteDir();
    const QString sheetPath = folder.filePath(ini.styleSheet);
    QFile sheetFile(sheetPath);
    if (!sheetFile.open(QIODevice::ReadOnly))
        return failed(tr("Cannot read the style sheet %1: %2")
                          .arg(QDir::toNativeSeparators(sheetPath), sheetFile.errorString()));

    Skin skin;
    skin.m_loaded = true;
    skin.m_name = ini.name;
    skin.m_styleSheet =
        resolveUrls(QString::fromUtf8(sheetFile.readAll()), QFileInfo(sheetPath).absoluteDir());
    skin.m_palette = buildPalette(ini.colours);
    return skin;
}
