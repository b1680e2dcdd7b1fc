#include "base/VisibleText.h"

namespace {

constexpr char16_t firstStrongIsolate = 0x2068;
constexpr char16_t popDirectionalIsolate = 0x2069;

// Letters that run right to left, and the Arabic digits that follow them: a name holding them
// takes part in the ordering of the line around it unless it is isolated.
bool runsRightToLeft(char32_t character)
{
    switch (QChar::direction(character)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
        return true;
    default:
        return false;
    }
}

} // namespace

QString VisibleText::of(const QString &text)
{
    QString shown;
    bool isolate = false;
    for (qsizetype at = 0; at < text.size();) {
        const bool pair = text.at(at).isHighSurrogate() && at + 1 < text.size() &&
                          text.at(at + 1).isLowSurrogate();
        const char32_t character =
            pair ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1)) : text.at(at).unicode();
        const qsizetype units = pair ? 2 : 1;
        if (isInvisible(character)) {
            shown += mark(character);
            isolate = true;
        } else {
            shown += QStringView(text).mid(at, units);
            isolate = isolate || runsRightToLeft(character);
        }
        at += units;
    }
    if (!isolate)
        return text;
    return QChar(firstStrongIsolate) + shown + QChar(popDirectionalIsolate);
}

bool VisibleText::isInvisible(char32_t character)
{
    switch (QChar::category(character)) {
    case QChar::Other_Format:
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        // Letters by category, yet blank: they make a name look empty or like another.
        return character == 0x115F || character == 0x1160 || character == 0x3164 ||
               character == 0xFFA0;
    }
}

QString VisibleText::mark(char32_t character)
{
    return QStringLiteral("⟨U+%1⟩").arg(QString::number(uint(character), 16).toUpper(), 4,
                                        QLatin1Char('0'));
}
