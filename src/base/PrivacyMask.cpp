/*
 * Works on code points from toUcs4(), so a character outside the basic plane becomes a single
 * star, and rebuilds text with fromCodePoints(). phone() counts the digits first, then stars the
 * middle ones by their digit index. name() trims, then masks by words when any Latin-script code
 * point appears and by characters otherwise.
 */
#include "base/PrivacyMask.h"

#include <QList>
#include <algorithm>

namespace {

const uint maskChar = U'*';

bool isLatin(uint c)
{
    return QChar::script(c) == QChar::Script_Latin;
}

bool isPart(uint c)
{
    return QChar::isLetterOrNumber(c);
}

// Each blank-separated word keeps its first letter or digit; the rest of its letters and digits
// become stars.
QList<uint> maskWords(QList<uint> chars)
{
    bool wordStarted = false;
    // Marks that are neither blanks nor letters or digits do not start a new word: "Anne-Marie"
    // gives "A***-*****".
    for (uint &c : chars) {
        if (QChar::isSpace(c)) {
            wordStarted = false;
        } else if (isPart(c)) {
            if (wordStarted)
                c = maskChar;
            wordStarted = true;
        }
    }
    return chars;
}

// The first character stays; from three characters on, the last one too.
QList<uint> maskCharacters(QList<uint> chars)
{
    QList<qsizetype> parts;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        if (isPart(chars.at(i)))
            parts.append(i);
    }
    const qsizetype count = parts.size();
    for (qsizetype k = 0; k < count; ++k) {
        // A single part is starred too: "张" gives "*"; two keep the first, "张*"; three or more
        // keep first and last.
        const bool kept = count > 1 && (k == 0 || (count > 2 && k == count - 1));
        if (!kept)
            chars[parts.at(k)] = maskChar;
    }
    return chars;
}

// Code points, as QString::toUcs4() gives them, back into text.
QString fromCodePoints(const QList<uint> &chars)
{
    QString text;
    text.reserve(chars.size());
    for (const uint c : chars)
        text += QChar::fromUcs4(char32_t(c));
    return text;
}

} // namespace

QString PrivacyMask::phone(const QString &phone)
{
    QList<uint> chars = phone.toUcs4();
    qsizetype digits = 0;
    for (const uint c : chars)
        digits += QChar::isDigit(c) ? 1 : 0;
    // With 11 digits, indices 3 to 6 are starred: 138****5678. With 6 digits, indices 0 and 1;
    // with 4, all four, since neither end is kept.
    const qsizetype keptAtStart = digits >= 8 ? 3 : 0;
    const qsizetype keptAtEnd = digits > 4 ? 4 : 0;
    qsizetype index = 0;
    for (uint &c : chars) {
        if (!QChar::isDigit(c))
            continue;
        if (index >= keptAtStart && index < digits - keptAtEnd)
            c = maskChar;
        ++index;
    }
    return fromCodePoints(chars);
}

QString PrivacyMask::name(const QString &name)
{
    const QList<uint> chars = name.trimmed().toUcs4();
    const bool inLetters = std::any_of(chars.cbegin(), chars.cend(), isLatin);
    const QList<uint> masked = inLetters ? maskWords(chars) : maskCharacters(chars);
    return fromCodePoints(masked);
}
