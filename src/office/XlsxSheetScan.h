#pragma once

#include "office/XlsxNumberFormat.h"
#include "office/XmlScan.h"

#include <QList>
#include <QStringList>
#include <optional>
#include <string>

// A worksheet part's cells as they show, from the events of an XmlScan: each cell's value
// through its style's format, shared texts by their index. It stops at the first cell only the
// office can show (an unknown format, a formula saved without its value, a yes/no or an error).
class XlsxSheetScan : public XmlScan::Handler {
public:
    XlsxSheetScan(const QStringList &sharedTexts, const QList<XlsxNumberFormat> &styleFormats);

    void start(std::string_view name, const char **attributes) override;
    void end(std::string_view name) override;
    void text(std::string_view piece) override;

    // After the scan: the rows from A1 to the last cell that shows something, every one as
    // long as the longest; none when the office must read the sheet.
    std::optional<QList<QStringList>> rows();

private:
    enum class Type { Number, Shared, Inline, Formula, Other };
    struct Cell {
        int row = 0;    // from 1
        int column = 0; // from 1
        QString shown;
    };

    void startRow(const char **attributes);
    void startCell(const char **attributes);
    void endCell();
    const XlsxNumberFormat &styleFormat() const;
    std::optional<QString> shownText() const;
    std::optional<QString> shownNumber() const;
    void refuse();

    const QStringList &m_sharedTexts;
    const QList<XlsxNumberFormat> &m_styleFormats;
    const XlsxNumberFormat m_general; // for a cell without a style
    bool m_refused = false;
    int m_row = 0;
    int m_column = 0;
    int m_height = 0;
    int m_width = 0;
    QList<Cell> m_cells;

    // the cell being read
    Type m_type = Type::Number;
    int m_style = 0;
    bool m_hasValue = false;
    bool m_hasFormula = false;
    std::string m_value;
    std::string m_inline;
    int m_guideDepth = 0; // inside a phonetic guide, whose text is not shown
    enum class Into { Nothing, Value, Inline } m_into = Into::Nothing;
};
