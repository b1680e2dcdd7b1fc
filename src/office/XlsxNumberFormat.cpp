#include "office/XlsxNumberFormat.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace {
// Integers up to this many digits show whole in every format here; past it the office may
// switch to an exponent.
constexpr double largestWhole = 1e15;
// The 1900 date system's day 0 as both offices count it from day 61 (1 March 1900) on.
constexpr int firstSafeSerial = 61;
constexpr int lastSerial = 2958465; // 9999-12-31

bool isGeneral(const QString &code)
{
    return code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ||
           code == QLatin1String("@");
}

// A locale tag such as [$-804] or [$-409] before a date changes nothing in its digits.
QString withoutLocaleTag(const QString &code)
{
    static const QRegularExpression tag(QStringLiteral("^\\[\\$-[0-9A-Fa-f]+\\]"));
    QString result = code;
    return result.remove(tag);
}
} // namespace

QString XlsxNumberFormat::builtinCode(int id)
{
    switch (id) {
    case 0:
        return QStringLiteral("General");
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 49:
        return QStringLiteral("@");
    default:
        return {};
    }
}

XlsxNumberFormat::XlsxNumberFormat(const QString &code)
    : m_textAsIs(code == QLatin1String("@") ||
                 (!code.contains(QLatin1Char('@')) && !code.contains(QLatin1Char(';'))))
{
    if (isGeneral(code))
        return;
    static const QRegularExpression zeros(QStringLiteral("^(0+)(?:\\.(0+))?$"));
    const QRegularExpressionMatch match = zeros.match(code);
    if (match.hasMatch()) {
        m_kind = Kind::Fixed;
        m_integerDigits = static_cast<int>(match.capturedLength(1));
        m_decimals = static_cast<int>(match.capturedLength(2));
        return;
    }
    m_kind = Kind::Date;
    m_dateCode = withoutLocaleTag(code);
    // A day every date format can show: a code that cannot is none of the known kinds.
    if (!date(firstSafeSerial))
        m_kind = Kind::Unknown;
}

std::optional<QString> XlsxNumberFormat::show(double value) const
{
    if (!std::isfinite(value))
        return std::nullopt;
    switch (m_kind) {
    case Kind::General:
        return general(value);
    case Kind::Fixed:
        return fixed(value);
    case Kind::Date:
        return date(value);
    case Kind::Unknown:
        break;
    }
    return std::nullopt;
}

std::optional<QString> XlsxNumberFormat::general(double value)
{
    if (std::abs(value) >= largestWhole)
        return std::nullopt;
    if (value == std::floor(value))
        return QString::number(static_cast<qint64>(value));
    // Fifteen significant digits, the office's own precision; a number that needs more, or an
    // exponent, might show otherwise there.
    const QString shown = QString::number(value, 'g', 15);
    if (shown.contains(QLatin1Char('e')) || shown.toDouble() != value)
        return std::nullopt;
    return shown;
}

std::optional<QString> XlsxNumberFormat::fixed(double value) const
{
    const int decimals = m_decimals;
    if (decimals > 6)
        return std::nullopt;
    const double scaled = value * std::pow(10.0, decimals);
    if (std::abs(scaled) >= largestWhole)
        return std::nullopt;
    // A value on the half (or within rounding noise of it) may round either way in the office.
    const double fraction = std::abs(scaled - std::trunc(scaled));
    if (std::abs(fraction - 0.5) < 1e-6)
        return std::nullopt;
    const auto rounded = static_cast<qint64>(std::llround(scaled));
    QString digits = QString::number(rounded < 0 ? -rounded : rounded)
                         .rightJustified(m_integerDigits + decimals, QLatin1Char('0'));
    if (decimals > 0)
        digits.insert(digits.size() - decimals, QLatin1Char('.'));
    return rounded < 0 ? QLatin1Char('-') + digits : digits;
}

// A date format of year, month and day with separators between them (yyyy-mm-dd, d/m/yy,
// yyyy"年"m"月"d"日"); month or weekday names, times and colours are not.
std::optional<QString> XlsxNumberFormat::date(double value) const
{
    const QString &code = m_dateCode;
    if (value != std::floor(value) || value < firstSafeSerial || value > lastSerial)
        return std::nullopt;
    const QDate day = QDate(1899, 12, 30).addDays(static_cast<qint64>(value));
    QString shown;
    bool anyPart = false;
    for (qsizetype at = 0; at < code.size();) {
        const QChar c = code[at];
        const QChar lower = c.toLower();
        if (lower == QLatin1Char('y') || lower == QLatin1Char('m') || lower == QLatin1Char('d')) {
            qsizetype run = 1;
            while (at + run < code.size() && code[at + run].toLower() == lower)
                ++run;
            at += run;
            anyPart = true;
            if (lower == QLatin1Char('y')) {
                shown += run <= 2 ? QString::number(day.year() % 100).rightJustified(2, u'0')
                                  : QString::number(day.year());
            } else {
                if (run > 2)
                    return std::nullopt; // a month's or a weekday's name
                const int part = lower == QLatin1Char('m') ? day.month() : day.day();
                shown += QString::number(part).rightJustified(static_cast<int>(run), u'0');
            }
        } else if (c == QLatin1Char('\\') && at + 1 < code.size()) {
            shown += code[at + 1];
            at += 2;
        } else if (c == QLatin1Char('"')) {
            const qsizetype end = code.indexOf(QLatin1Char('"'), at + 1);
            if (end < 0)
                return std::nullopt;
            shown += code.mid(at + 1, end - at - 1);
            at = end + 1;
        } else if (QStringLiteral("-/. ,").contains(c)) {
            shown += c;
            ++at;
        } else {
            return std::nullopt;
        }
    }
    if (!anyPart)
        return std::nullopt;
    return shown;
}
