#pragma once

#include <QString>

// Hides most of a name or a phone number where a room full of people can read it (the stage, the
// phone pages), while leaving enough for the winner to recognise themselves. Ids and groups are
// never masked: they are what the organisers call out.
class PrivacyMask {
public:
    // 13812345678 -> 138****5678: the first three and the last four digits stay; separators such
    // as blanks, "+" and "-" stay where they are. Five to seven digits keep only the last four,
    // four or fewer none.
    static QString phone(const QString &phone);
    // A name in letters keeps the first letter of each word (John Smith -> J*** S****); any other
    // keeps its first character and, from three characters on, its last (张伟 -> 张*, 张三丰 ->
    // 张*丰). Blanks and marks between the parts of a name (·, -) stay.
    static QString name(const QString &name);
};
