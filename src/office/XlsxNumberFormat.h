#pragma once

#include <QString>
#include <optional>

// How a cell shows under its format code, for the formats staff lists use: General, text,
// zero-padded and fixed decimals (00123, 0.00) and dates spelled with year, month and day. For
// any other format, and for numbers whose shown form could differ from the office's by a digit,
// there is no answer: the office reads that workbook. Made once per cell style.
class XlsxNumberFormat {
public:
    XlsxNumberFormat() = default; // General
    explicit XlsxNumberFormat(const QString &code);

    // The code of a built-in format id (a file need not spell those out); empty for the ones
    // whose look depends on the reader's locale.
    static QString builtinCode(int id);

    // The text a number shows as; none when this reader does not know for certain.
    std::optional<QString> show(double value) const;
    // Whether a text shows unchanged (a text section such as "No. "@ would decorate it).
    bool showsTextAsIs() const { return m_textAsIs; }

private:
    enum class Kind { General, Fixed, Date, Unknown };

    static std::optional<QString> general(double value);
    std::optional<QString> fixed(double value) const;
    std::optional<QString> date(double value) const;

    Kind m_kind = Kind::General;
    int m_integerDigits = 0;
    int m_decimals = 0;
    QString m_dateCode;
    bool m_textAsIs = true;
};
