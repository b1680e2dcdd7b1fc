#pragma once

#include "base/CandidateFields.h"

#include <QString>
#include <QStringList>

// The text a candidate shows, made from its fields by a pattern the operator picks at import:
// "{name}", "{name} {group}", "{id} {name}" or any text with the fields {id}, {name}, {group} and
// {phone}. Masked, names and phone numbers are hidden in part (PrivacyMask); the full fields
// stay with the candidate for exports and reports.
class ShownText {
public:
    // As much as the text entries' column holds.
    static constexpr int maxLength = 50;

    explicit ShownText(QString pattern = QStringLiteral("{name}"));

    const QString &pattern() const { return m_pattern; }

    // The pattern filled in: blanks left by empty fields are dropped, the text is cut to
    // maxLength characters. An unknown field ("{mail}") stays as it is written.
    QString text(const CandidateFields &fields) const;
    QString maskedText(const CandidateFields &fields) const;

    // Whether the pattern names at least one field, so that candidates can tell apart.
    bool namesAField() const;

    // The patterns offered first.
    static QStringList presets();

private:
    QString fill(const CandidateFields &fields) const;

    QString m_pattern;
};
