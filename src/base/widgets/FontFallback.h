#pragma once

#include <QString>

// The stage's design fonts are Chinese faces that most systems lack: map the missing ones to an
// installed face that can show Chinese. Calling it again changes nothing.
class FontFallback {
public:
    static void install();
    // The installed face used in place of a missing Chinese one.
    static QString chineseFace();
};
