#pragma once

#include "store/AwardLevelStore.h"

#include <QString>

// A level's rule as one line: the journal keeps it in a stop's row and in a level's change, and
// the audit sheet and the command line print it. The words are English and never change, since
// rows are hashed with them; empty when the level has no rule.
class LevelRuleText {
public:
    static QString describe(const AwardLevelStore::LevelSettings &settings);
};
