#pragma once

#include "app/Message.h"

#include <QString>

// What the draw cycle asks of the photo or the text draw. Each call returns the messages the
// operator has to see; the call itself always completes.
class CandidateDraw {
public:
    virtual ~CandidateDraw() = default;

    // A scroll tick: show a fresh random pick of `count` candidates.
    virtual Messages showNewPick(int count) = 0;
    // The stop: put one pending preset winner of the level in first place.
    virtual Messages injectPreset(const QString &level) = 0;
    // The stop: the candidates on screen become winners of the level.
    virtual Messages recordWinners(const QString &level) = 0;
    // The clear step: forget what was shown.
    virtual void clearShown() = 0;
};
