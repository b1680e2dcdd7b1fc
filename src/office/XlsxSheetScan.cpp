/*
 * Turns the element events of one worksheet part into a grid of the texts its cells show. XmlScan
 * calls start, text and end: row and cell elements fix the current position, v, f, t and rPh set
 * the current cell's flags and buffers, and endCell decides the cell's text through its style's
 * XlsxNumberFormat or the shared texts. endCell keeps non-empty texts and grows the grid's height
 * and width to fit them. A cell that cannot be shown for certain calls refuse, which stops the
 * scan and makes rows give none. rows must be called after the scan; it moves the texts out, so
 * only its first call returns them.
 */
#include "office/XlsxSheetScan.h"

#include "office/XlsxText.h"

#include <charconv>
#include <tuple>

namespace {
constexpr int lastRow = 1'048'576;
constexpr int lastColumn = 16'384;
// Cells in the rectangle from A1 to the last filled cell; a sheet spread wider is left to the
// office.
constexpr qint64 cellLimit = 20'000'000;

// The whole view must be digits: "12a", an empty view or a value beyond int gives otherwise.
int toInt(std::string_view digits, int otherwise)
{
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? value : otherwise;
}

// A cell reference such as "AB12" as row and column from 1; none when it is not one.
std::optional<std::pair<int, int>> cellPosition(std::string_view reference)
{
    // Reads up to three capital letters in base 26 without a zero digit: "AB12" gives column 1 ×
    // 26 + 2 = 28 and row 12. Lower case, a "$" or a fourth letter leaves no valid row and yields
    // none; "ZZZ" is 18278 columns, past the last column, and is refused.
    int column = 0;
    size_t at = 0;
    for (; at < reference.size() && at < 3 && reference[at] >= 'A' && reference[at] <= 'Z'; ++at)
        column = column * 26 + (reference[at] - 'A' + 1);
    const int row = toInt(reference.substr(at), 0);
    if (at == 0 || row < 1 || row > lastRow || column > lastColumn)
        return std::nullopt;
    return std::pair(row, column);
}
} // namespace

XlsxSheetScan::XlsxSheetScan(const QStringList &sharedTexts,
                             const QList<XlsxNumberFormat> &styleFormats)
    : m_sharedTexts(sharedTexts), m_styleFormats(styleFormats)
{
}

void XlsxSheetScan::start(std::string_view name, const char **attributes)
{
    if (name == "row") {
        startRow(attributes);
    } else if (name == "c") {
        startCell(attributes);
    } else if (name == "v") {
        // An empty v element still counts as a value.
        m_into = Into::Value;
        m_hasValue = true;
    } else if (name == "f") {
        m_hasFormula = true;
    } else if (name == "rPh") {
        ++m_guideDepth;
    } else if (name == "t" && m_type == Type::Inline && m_guideDepth == 0) {
        m_into = Into::Inline;
    }
}

void XlsxSheetScan::end(std::string_view name)
{
    if (name == "c") {
        endCell();
    } else if (name == "v" || name == "t") {
        m_into = Into::Nothing;
    } else if (name == "rPh") {
        --m_guideDepth;
    } else if (name == "sheetData") {
        stopHere(); // the rest is the sheet's settings
    }
}

void XlsxSheetScan::text(std::string_view piece)
{
    if (m_into == Into::Value)
        m_value += piece;
    else if (m_into == Into::Inline)
        m_inline += piece;
}

void XlsxSheetScan::startRow(const char **attributes)
{
    // A row without r follows the previous one; the column resets so that cells without r count
    // from column 1.
    m_row = toInt(XmlScan::attribute(attributes, "r"), m_row + 1);
    m_column = 0;
    if (m_row < 1 || m_row > lastRow)
        refuse();
}

void XlsxSheetScan::startCell(const char **attributes)
{
    const std::string_view reference = XmlScan::attribute(attributes, "r");
    if (reference.empty()) {
        ++m_column;
    } else if (const auto position = cellPosition(reference)) {
        std::tie(m_row, m_column) = *position;
    } else {
        refuse();
    }
    if (m_column > lastColumn)
        refuse();
    const std::string_view type = XmlScan::attribute(attributes, "t");
    // Types such as b, e and d become Other, which endCell refuses.
    m_type = type.empty() || type == "n" ? Type::Number
             : type == "s"               ? Type::Shared
             : type == "inlineStr"       ? Type::Inline
             : type == "str"             ? Type::Formula
                                         : Type::Other;
    m_style = toInt(XmlScan::attribute(attributes, "s"), 0);
    m_hasValue = false;
    m_hasFormula = false;
    m_value.clear();
    m_inline.clear();
    m_guideDepth = 0;
    m_into = Into::Nothing;
}

void XlsxSheetScan::endCell()
{
    m_into = Into::Nothing;
    // A formula saved without its value is computed by the office; yes/no, errors and dates in
    // words show in the office's own wording.
    if ((m_hasFormula && !m_hasValue) || m_type == Type::Other) {
        refuse();
        return;
    }
    std::optional<QString> shown = m_type == Type::Number ? shownNumber() : shownText();
    if (!shown) {
        refuse();
        return;
    }
    // An empty shown text is dropped and does not widen the grid; a number cell without v ends up
    // here.
    if (shown->isEmpty())
        return;
    m_height = std::max(m_height, m_row);
    m_width = std::max(m_width, m_column);
    m_cells.append({m_row, m_column, std::move(*shown)});
}

const XlsxNumberFormat &XlsxSheetScan::styleFormat() const
{
    // A missing or out-of-range style index falls back to General.
    return m_style >= 0 && m_style < m_styleFormats.size() ? m_styleFormats.at(m_style) : m_general;
}

std::optional<QString> XlsxSheetScan::shownText() const
{
    if (!styleFormat().showsTextAsIs())
        return std::nullopt;
    if (m_type == Type::Inline)
        return XlsxText::unescaped(QString::fromUtf8(m_inline));
    if (m_type == Type::Formula)
        return XlsxText::unescaped(QString::fromUtf8(m_value));
    // A shared cell's value is an index into the shared texts; a bad or out-of-range index refuses
    // the cell.
    const int index = toInt(m_value, -1);
    if (index < 0 || index >= m_sharedTexts.size())
        return std::nullopt;
    return m_sharedTexts.at(index);
}

std::optional<QString> XlsxSheetScan::shownNumber() const
{
    if (!m_hasValue)
        return QString();
    double value = 0;
    const char *begin = m_value.data();
    const char *end = begin + m_value.size();
    // from_chars reads the number without regard to locale and must consume all of it.
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return styleFormat().show(value);
}

void XlsxSheetScan::refuse()
{
    m_refused = true;
    stopHere();
}

std::optional<QList<QStringList>> XlsxSheetScan::rows()
{
    if (m_refused || qint64(m_height) * m_width > cellLimit)
        return std::nullopt;
    // Cells never filled stay empty strings: a single cell at row 2, column 3 gives two rows of
    // three texts, with its text at rows[1][2].
    QList<QStringList> rows(m_height, QStringList(m_width));
    for (Cell &cell : m_cells)
        rows[cell.row - 1][cell.column - 1] = std::move(cell.shown);
    m_cells.clear();
    return rows;
}
