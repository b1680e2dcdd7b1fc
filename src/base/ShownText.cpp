#include "base/ShownText.h"

#include "base/PrivacyMask.h"

#include <utility>

namespace {

const QString idField = QStringLiteral("{id}");
const QString nameField = QStringLiteral("{name}");
const QString groupField = QStringLiteral("{group}");
const QString phoneField = QStringLiteral("{phone}");

// At most maxLength characters, never half of a character outside the basic plane.
QString cut(const QString &text, int maxLength)
{
    if (text.size() <= maxLength)
        return text;
    qsizetype units = 0;
    for (int counted = 0; counted < maxLength && units < text.size(); ++counted)
        units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
    return text.left(units).trimmed();
}

} // namespace

ShownText::ShownText(QString pattern) : m_pattern(std::move(pattern))
{
}

QString ShownText::text(const CandidateFields &fields) const
{
    return fill(fields);
}

QString ShownText::maskedText(const CandidateFields &fields) const
{
    CandidateFields masked = fields;
    masked.name = PrivacyMask::name(fields.name);
    masked.phone = PrivacyMask::phone(fields.phone);
    return fill(masked);
}

bool ShownText::namesAField() const
{
    for (const QString &field : {idField, nameField, groupField, phoneField}) {
        if (m_pattern.contains(field))
            return true;
    }
    return false;
}

QStringList ShownText::presets()
{
    return {nameField, nameField + QLatin1Char(' ') + groupField,
            idField + QLatin1Char(' ') + nameField};
}

QString ShownText::fill(const CandidateFields &fields) const
{
    // One pass from left to right, so that a field's value that looks like a field ("{id}" typed
    // as a name) stays as it is.
    QString filled;
    filled.reserve(m_pattern.size() + fields.name.size() + fields.group.size());
    qsizetype at = 0;
    while (at < m_pattern.size()) {
        const qsizetype open = m_pattern.indexOf(QLatin1Char('{'), at);
        if (open < 0) {
            filled += QStringView(m_pattern).mid(at);
            break;
        }
        filled += QStringView(m_pattern).mid(at, open - at);
        const QStringView rest = QStringView(m_pattern).mid(open);
        const std::pair<const QString &, const QString &> known[] = {{idField, fields.id},
                                                                     {nameField, fields.name},
                                                                     {groupField, fields.group},
                                                                     {phoneField, fields.phone}};
        bool matched = false;
        for (const auto &[field, value] : known) {
            if (rest.startsWith(field)) {
                filled += value;
                at = open + field.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            filled += QLatin1Char('{');
            at = open + 1;
        }
    }
    return cut(filled.simplified(), maxLength);
}
