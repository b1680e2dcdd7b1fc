#pragma once

#include "context/CliCommand.h"
#include "remote/LocalAddresses.h"

#include <QCoreApplication>
#include <QList>

// Commands for check-in at the door, run without a window: the page's address, and checking
// people in and out by hand from a script.
class CheckinCommands {
    Q_DECLARE_TR_FUNCTIONS(CheckinCommands)

public:
    // addresses replaces the machine's address list (tests); left empty, the real one is used.
    static QList<CliCommand> all(const AddressSource &addresses = {});
};
