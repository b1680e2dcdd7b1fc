#pragma once

#include "context/CliCommand.h"
#include "remote/LocalAddresses.h"

#include <QCoreApplication>
#include <QList>

// Commands for the remote controls, run without a window.
class RemoteCommands {
    Q_DECLARE_TR_FUNCTIONS(RemoteCommands)

public:
    // addresses replaces the machine's address list (tests); left empty, the real one is used.
    static QList<CliCommand> all(const AddressSource &addresses = {});
};
