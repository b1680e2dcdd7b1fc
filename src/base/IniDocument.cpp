// Debian's SimpleIni keeps its template bodies behind this switch; instantiating them here spares
// linking its shared library. This must come before any other include of the header.
#define SI_IMPLEMENTATION
#include "base/IniDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <SimpleIni.h>

struct IniDocument::Parser {
    CSimpleIniA ini;
};

namespace {
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool isCommentOrBlank(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#');
}

// The comment lines after the last section or key line. A file of comments only is kept by the
// parser itself as the file's heading comment, so it has no trailer.
QByteArray trailingComments(const QByteArray &bytes)
{
    // Chopping a trailing '\r' makes CRLF and LF files give the same lines; a final newline leaves
    // one empty piece at the end.
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    // Example: the lines "[a]", "k=1", "", ";note", "" give last = 1, first = 3 after the blank,
    // end = 4 after the empty piece, so the trailer is ";note" and a newline.
    qsizetype last = lines.size() - 1;
    while (last >= 0 && isCommentOrBlank(lines.at(last)))
        --last;
    if (last < 0)
        return {};
    qsizetype first = last + 1;
    while (first < lines.size() && lines.at(first).trimmed().isEmpty())
        ++first;
    qsizetype end = lines.size();
    while (end > first && lines.at(end - 1).trimmed().isEmpty())
        --end;
    // Each kept line gets its own newline, so a trailer always ends in one and blank lines inside
    // it survive.
    QByteArray trailer;
    for (qsizetype i = first; i < end; ++i)
        trailer += lines.at(i) + '\n';
    return trailer;
}
// The first offending line, numbered from 1; trimmed() removes a '\r', so no chop is needed. The
// checks run in order, so a bare word before any section is NotKeyValue, not KeyBeforeSection.
std::optional<IniDocument::StrayLine> findStrayLine(QByteArray bytes)
{
    using Kind = IniDocument::StrayLine::Kind;
    // A fixed three-byte prefix is dropped so that a first "[section]" line still starts with '[';
    // numbering is unchanged.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    bool inSection = false;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int number = int(i + 1);
        if (isCommentOrBlank(line))
            continue;
        if (line.startsWith('[')) {
            if (!line.endsWith(']'))
                return IniDocument::StrayLine{number, Kind::UnclosedSection};
            inSection = true;
        } else if (line.indexOf('=') <= 0) {
            return IniDocument::StrayLine{number, Kind::NotKeyValue};
        } else if (!inSection) {
            return IniDocument::StrayLine{number, Kind::KeyBeforeSection};
        }
    }
    return std::nullopt;
}
} // namespace

IniDocument::IniDocument() : m_parser(std::make_unique<Parser>())
{
    m_parser->ini.SetUnicode(true);
    // With multi-key off a key holds one value; with spaces off entries are written as key=value
    // with no blanks around '='.
    m_parser->ini.SetMultiKey(false);
    m_parser->ini.SetSpaces(false);
}

IniDocument::~IniDocument() = default;

bool IniDocument::load(const QString &path, QString *error)
{
    // A missing file is not an error: parsing empty data clears what an earlier load held, trailer
    // and stray line included.
    if (!QFileInfo::exists(path)) {
        parse({});
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error,
                 QCoreApplication::translate("IniDocument", "Cannot read the settings file %1: %2")
                     .arg(path, file.errorString()));
        return false;
    }
    parse(file.readAll());
    return true;
}

void IniDocument::parse(const QByteArray &bytes)
{
    // Without the reset a second parse would merge into the entries of the first.
    m_parser->ini.Reset();
    // With conversion switched off the parser accepts any bytes, so loading cannot fail.
    m_parser->ini.LoadData(bytes.constData(), size_t(bytes.size()));
    m_trailer = trailingComments(bytes);
    m_strayLine = findStrayLine(bytes);
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    // The nullptr default tells a missing key apart from one whose value is empty.
    const char *found =
        m_parser->ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    if (!found)
        return std::nullopt;
    return QString::fromUtf8(found);
}

QStringList IniDocument::keys(const QString &section) const
{
    CSimpleIniA::TNamesDepend names;
    m_parser->ini.GetAllKeys(section.toUtf8().constData(), names);
    // Sorting by load order gives the order the parser recorded the keys in, which for loaded keys
    // is the file's.
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList keys;
    for (const CSimpleIniA::Entry &name : names)
        keys.append(QString::fromUtf8(name.pItem));
    return keys;
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    QString oneLine = value;
    // The CRLF pair goes first so it becomes one blank, not two: "a", CRLF, "b" gives "a b".
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '));
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_parser->ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(),
                           oneLine.toUtf8().constData());
}

QByteArray IniDocument::toBytes() const
{
    std::string text;
    m_parser->ini.Save(text, false);
    QByteArray bytes = QByteArray::fromStdString(text);
    if (!m_trailer.isEmpty()) {
        // A newline is added only when saved text lacks one before the trailer; an empty document
        // saves as the trailer alone.
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes += '\n';
        bytes += m_trailer;
    }
    return bytes;
}

bool IniDocument::save(const QString &path, QString *error) const
{
    QSaveFile file(path);
    const QByteArray bytes = toBytes();
    // Evaluation stops at the first failure, so commit() runs only after a full write.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        setError(error,
                 QCoreApplication::translate("IniDocument", "Cannot write the settings file %1: %2")
                     .arg(path, file.errorString()));
        return false;
    }
    return true;
}
