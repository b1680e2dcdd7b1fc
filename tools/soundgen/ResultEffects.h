#pragma once

#include "Track.h"

// Result sounds that are effects and percussion rather than tunes. Each is played once when
// the winners appear.
class ResultEffects {
public:
    static Track result();        // "Result": a bright chord with a ding
    static Track applause();      // "Applause"
    static Track gongs();         // "Gongs"
    static Track drumHit();       // "Drum": a roll into a hit with a cymbal
    static Track explosion();     // "Explosion"
    static Track tribalDrums();   // "Apache"
    static Track fire();          // "Fire"
    static Track gongsAndDrums(); // "Gongs and drums"
    static Track djDrop();        // "DJ"
};
