#pragma once

#include "base/DrawMode.h"
#include "context/CliCommand.h"
#include "store/AwardLevelStore.h"

#include <QCoreApplication>
#include <functional>
#include <optional>

class DrawStore;

// The level command: lists the award levels in the operator's order, and adds, changes and
// removes them through the award level editor, so that each change has its journal row.
class LevelCommands {
    Q_DECLARE_TR_FUNCTIONS(LevelCommands)

public:
    // How many candidates of the mode's pool the level's rules leave; nullopt when they cannot
    // be counted. The rules live above this layer, so the program hands the count in.
    using EligibleCount = std::function<std::optional<qint64>(DrawStore &store, DrawMode mode,
                                                              const AwardLevelStore::Level &level)>;

    // With `eligible`, `level list` prints each level's eligible count after its winners.
    static QList<CliCommand> all(EligibleCount eligible = {});
};
