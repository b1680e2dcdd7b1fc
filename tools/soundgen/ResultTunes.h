#pragma once

#include "Track.h"

// Result sounds that are tunes: jingles, fanfares and short melodies, every phrase our own.
class ResultTunes {
public:
    static Track marimbaJingle();   // "Music2"
    static Track synthJingle();     // "Music3"
    static Track arenaFanfare();    // "NBA"
    static Track accordionWaltz();  // "Paris Lovers"
    static Track raceFanfare();     // "F1 equation"
    static Track chiptune();        // "Konami"
    static Track stadiumAnthem();   // "Life Cup"
    static Track violinMelody();    // "Violin"
    static Track musicBox();        // "Sweet"
    static Track butterflies();     // "Butterflies"
    static Track bugleCall();       // "Bugle call"
    static Track bugleMarch();      // "Bugle"
    static Track congratulations(); // "Congratulations"
    static Track happyGirl();       // "Happy Girl"
};
