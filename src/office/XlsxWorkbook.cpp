/*
 * Reads a workbook package directly and gives no answer when it cannot be sure, leaving that
 * workbook to the office. open follows the root relationships to the workbook part and records
 * sheet names with their parts, the active tab and the date system; it then reads each cell
 * style's number format and the shared texts. read scans one sheet's part with XlsxSheetScan and
 * caches a successful result by sheet name. A missing, oversized or malformed part makes open fail
 * or read give none. open clears all earlier state, and it must succeed before read is used.
 */
#include "office/XlsxWorkbook.h"

#include "office/XlsxNumberFormat.h"
#include "office/XlsxSheetScan.h"
#include "office/XlsxText.h"
#include "office/XmlScan.h"

#include <QDir>
#include <QXmlStreamReader>
#include <string>

namespace {
// The largest part read into memory, unpacked; a larger one is left to the office.
constexpr qint64 partLimit = 400LL * 1024 * 1024;

QString attribute(const QXmlStreamReader &xml, QLatin1String name)
{
    return xml.attributes().value(name).toString();
}

// The relationship id of a sheet: the attribute "id" in the relationships' namespace.
QString relationId(const QXmlStreamReader &xml)
{
    // Any namespaced attribute named id counts and an unqualified id is skipped; a sheet without
    // one gets an empty id.
    for (const QXmlStreamAttribute &attribute : xml.attributes()) {
        if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    }
    return {};
}

// A target named from within `part`'s folder, as a path inside the package.
QString resolve(const QString &part, const QString &target)
{
    // A leading slash means the path starts at the package root; otherwise the target is joined to
    // the part's folder and cleaned, so part "xl/workbook.xml" with target "worksheets/sheet1.xml"
    // gives "xl/worksheets/sheet1.xml". An owner without a folder keeps the target as it is.
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return QDir::cleanPath(slash < 0 ? target : part.left(slash + 1) + target);
}

QString relationsPartOf(const QString &part)
{
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a part without a slash gives
    // "_rels/<part>.rels".
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) +
           QStringLiteral(".rels");
}

// The texts of the shared-texts part, each item's runs joined, without reading guides.
class SharedTextScan : public XmlScan::Handler {
public:
    explicit SharedTextScan(QStringList &texts) : m_texts(texts) {}

    void start(std::string_view name, const char ** /*attributes*/) override
    {
        if (name == "si")
            m_item.clear();
        else if (name == "rPh")
            ++m_guideDepth;
        else if (name == "t" && m_guideDepth == 0)
            m_inText = true;
    }
    void end(std::string_view name) override
    {
        // Appending at each si's end keeps each text's position equal to the index that cells use
        // to refer to it.
        if (name == "si")
            m_texts.append(XlsxText::unescaped(QString::fromUtf8(m_item)));
        else if (name == "rPh")
            --m_guideDepth;
        else if (name == "t")
            m_inText = false;
    }
    void text(std::string_view piece) override
    {
        if (m_inText)
            m_item += piece;
    }

private:
    QStringList &m_texts;
    std::string m_item;
    int m_guideDepth = 0;
    bool m_inText = false;
};
} // namespace

bool XlsxWorkbook::open(const QString &path)
{
    // Everything is cleared first so that a failed open leaves nothing of an earlier workbook.
    m_sheets.clear();
    m_sheetParts.clear();
    m_active = 0;
    m_dates1904 = false;
    m_styleFormats.clear();
    m_sharedTexts.clear();
    m_read.clear();
    if (!m_package.open(path))
        return false;
    QHash<QString, QString> rootTargets;
    QHash<QString, QString> rootByType;
    if (!readRelations(QStringLiteral("_rels/.rels"), rootTargets, &rootByType))
        return false;
    const QString workbook = rootByType.value(QStringLiteral("officeDocument"));
    if (workbook.isEmpty() || !readWorkbookPart(workbook))
        return false;
    // XlsxNumberFormat counts date serials in the 1900 system, so a workbook using the 1904 system
    // is refused, as is one without sheets.
    return !m_sheets.isEmpty() && !m_dates1904;
}

// The relationships of a part: targets by id, and by the type's last word when asked.
bool XlsxWorkbook::readRelations(const QString &part, QHash<QString, QString> &targets,
                                 QHash<QString, QString> *byType) const
{
    const std::optional<QByteArray> bytes = m_package.read(part, partLimit);
    if (!bytes)
        return false;
    // The relations of `_rels/X.rels` belong to the part X beside the `_rels` folder.
    const QString owner = QString(part).remove(QStringLiteral("_rels/")).chopped(5);
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        // Only internal Relationship elements count; a later duplicate id or type replaces the
        // earlier target.
        if (xml.readNext() != QXmlStreamReader::StartElement ||
            xml.name() != QLatin1String("Relationship") ||
            attribute(xml, QLatin1String("TargetMode")) == QLatin1String("External"))
            continue;
        const QString target = resolve(owner, attribute(xml, QLatin1String("Target")));
        targets.insert(attribute(xml, QLatin1String("Id")), target);
        // The key is the last path word of the type, such as officeDocument or styles.
        if (byType)
            byType->insert(attribute(xml, QLatin1String("Type")).section(QLatin1Char('/'), -1),
                           target);
    }
    return !xml.hasError();
}

bool XlsxWorkbook::readWorkbookPart(const QString &part)
{
    QHash<QString, QString> targets;
    QHash<QString, QString> byType;
    const std::optional<QByteArray> bytes = m_package.read(part, partLimit);
    if (!bytes || !readRelations(relationsPartOf(part), targets, &byType))
        return false;
    QXmlStreamReader xml(*bytes);
    bool firstView = true;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("sheet")) {
            // An id with no relationship gives an empty target.
            const QString target = targets.value(relationId(xml));
            if (!m_package.has(target))
                return false; // a chart sheet, or a part missing: the office knows
            m_sheets.append(attribute(xml, QLatin1String("name")));
            m_sheetParts.append(target);
        } else if (xml.name() == QLatin1String("workbookView") && firstView) {
            // Only the first view's activeTab counts; a missing or non-numeric value gives 0.
            m_active = attribute(xml, QLatin1String("activeTab")).toInt();
            firstView = false;
        } else if (xml.name() == QLatin1String("workbookPr")) {
            const QString system = attribute(xml, QLatin1String("date1904"));
            m_dates1904 = system == QLatin1String("1") || system == QLatin1String("true");
        }
    }
    // An active tab out of range falls back to the first sheet.
    if (xml.hasError() || m_active < 0 || m_active >= m_sheets.size())
        m_active = 0;
    if (xml.hasError())
        return false;
    const QString styles = byType.value(QStringLiteral("styles"));
    const QString texts = byType.value(QStringLiteral("sharedStrings"));
    // Styles and shared texts are optional, but when they are listed they must read.
    return (styles.isEmpty() || readStyles(styles)) && (texts.isEmpty() || readSharedTexts(texts));
}

bool XlsxWorkbook::readStyles(const QString &part)
{
    const std::optional<QByteArray> bytes = m_package.read(part, partLimit);
    if (!bytes)
        return false;
    QXmlStreamReader xml(*bytes);
    QHash<int, QString> codes; // the file's own, by id
    QList<int> formatIds;      // each cell style's
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs"))
            inCellFormats = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // Custom codes may come before or after cellXfs, because the formats are built only after
        // the whole part has been read.
        if (xml.name() == QLatin1String("numFmt")) {
            codes.insert(attribute(xml, QLatin1String("numFmtId")).toInt(),
                         attribute(xml, QLatin1String("formatCode")));
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellFormats = true;
        } else if (inCellFormats && xml.name() == QLatin1String("xf")) {
            // An xf's position within cellXfs is the style index that cells give in s, and its
            // children are skipped; xf elements outside cellXfs are ignored.
            formatIds.append(attribute(xml, QLatin1String("numFmtId")).toInt());
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        return false;
    for (const int id : formatIds)
        m_styleFormats.append(XlsxNumberFormat(codes.value(id, XlsxNumberFormat::builtinCode(id))));
    return true;
}

bool XlsxWorkbook::readSharedTexts(const QString &part)
{
    const std::optional<QByteArray> bytes = m_package.read(part, partLimit);
    if (!bytes)
        return false;
    SharedTextScan scan(m_sharedTexts);
    return XmlScan::run(*bytes, scan);
}

std::optional<QList<QStringList>> XlsxWorkbook::read(const QString &sheet)
{
    // A cached sheet is returned without being read again; failures are not cached, so they are
    // read again on each call.
    const auto known = m_read.constFind(sheet);
    if (known != m_read.constEnd())
        return *known;
    // When sheet names repeat, the first match is used.
    const qsizetype index = m_sheets.indexOf(sheet);
    if (index < 0)
        return std::nullopt;
    std::optional<QList<QStringList>> rows = readSheet(m_sheetParts.at(index));
    if (rows)
        m_read.insert(sheet, *rows);
    return rows;
}

std::optional<QList<QStringList>> XlsxWorkbook::readSheet(const QString &part) const
{
    const std::optional<QByteArray> bytes = m_package.read(part, partLimit);
    if (!bytes)
        return std::nullopt;
    XlsxSheetScan scan(m_sharedTexts, m_styleFormats);
    // A failed run gives none; otherwise rows decides, and it gives none if the scan refused a
    // cell.
    if (!XmlScan::run(*bytes, scan))
        return std::nullopt;
    return scan.rows();
}
