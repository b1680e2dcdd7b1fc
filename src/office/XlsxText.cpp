/*
 * Replaces each _xHHHH_ escape with the UTF-16 code unit its four hex digits give and copies the
 * text between escapes unchanged; a text without "_x" is returned untouched.
 */
#include "office/XlsxText.h"

#include <QRegularExpression>

QString XlsxText::unescaped(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString result;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &match : escape.globalMatch(text)) {
        result += QStringView(text).mid(from, match.capturedStart() - from);
        result += QChar(static_cast<char16_t>(match.captured(1).toUShort(nullptr, 16)));
        from = match.capturedEnd();
    }
    result += QStringView(text).mid(from);
    return result;
}
