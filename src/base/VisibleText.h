#pragma once

#include <QString>

// A name as people read it where it is shown (the stage, the console, the lists, the phone
// pages), so that it reads as itself and cannot pass for another. Bidi controls, zero-width and
// other invisible characters could turn "abc", U+202E, "evil", U+202C, ".txt" into what looks
// like "abclive.txt"; shown, each such character becomes a visible mark naming it, "⟨U+202E⟩",
// and a name that held one or that runs right to left is isolated (FSI ... PDI), so that it
// cannot move the text around it. The stored text stays as it is: the journal, the exports and
// the reports keep it.
class VisibleText {
public:
    // The text as shown. A text of left-to-right letters, digits and punctuation alone comes back
    // as it is: it can neither hide a character nor move its neighbours.
    static QString of(const QString &text);

    // Whether a character draws nothing by itself: a format character (bidi controls, zero-width
    // spaces and joiners, the byte order mark, soft hyphens, tags), a control character, a line
    // or paragraph separator, or a blank Hangul filler.
    static bool isInvisible(char32_t character);

    // "⟨U+202E⟩": the code as the Unicode charts write it, between brackets nobody types.
    static QString mark(char32_t character);
};
