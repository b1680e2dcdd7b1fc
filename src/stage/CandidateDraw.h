#pragma once

#include "app/Message.h"

#include <QString>

// What the draw cycle asks of the photo or the text draw. Each call returns the messages the
// operator has to see; the call itself always completes.
class CandidateDraw {
public:
    // The result of writing the winners: on failure the stop's writes are rolled back.
    struct RecordOutcome {
        Messages messages;
        bool written = true;
    };

    virtual ~CandidateDraw() = default;

    // A scroll tick: show a fresh random pick of `count` candidates.
    virtual Messages showNewPick(int count) = 0;
    // The stop: put one pending preset winner of the level in first place.
    virtual Messages injectPreset(const QString &level) = 0;
    // The stop: the candidates on screen become winners of the level.
    virtual RecordOutcome recordWinners(const QString &level) = 0;
    // After a recorded stop, when the congratulation is on.
    virtual void congratulate(const QString &level) {}
    // The clear step: forget what was shown (and end a congratulation).
    virtual void clearShown() = 0;
};
