#pragma once

#include "context/CliCommand.h"
#include "remote/LocalAddresses.h"

#include <QList>

// Commands for the remote controls, run without a window.
class RemoteCommands {
public:
    // addresses replaces the machine's address list (tests); left empty, the real one is used.
    static QList<CliCommand> all(const AddressSource &addresses = {});
};
