#pragma once

#include "Track.h"

// The loops played while the candidates scroll. Each is a whole number of bars and comes back
// already folded: its last sample runs on into its first.
class ScrollSounds {
public:
    static Track snareRoll();      // "Drum 1"
    static Track tomRoll();        // "Drum 2"
    static Track gallopingRoll();  // "Drum 3"
    static Track ratchet();        // "Scroll"
    static Track danceLoop();      // "Music 1"
    static Track marimbaLoop();    // "Music 2"
    static Track pulsingSynth();   // "Sound 1"
    static Track risingArpeggio(); // "Sound 2"
    static Track heartbeat();      // "Sound 3"
    static Track shakerGroove();   // "Sound 4"
    static Track timpaniRoll();    // "Sound 5"
};
