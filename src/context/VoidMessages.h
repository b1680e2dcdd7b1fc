#pragma once

#include "base/Message.h"
#include "store/WinnerVoids.h"

#include <QCoreApplication>

// What the windows say when a void or its undo does not go through: why it was refused, or
// the database's error.
class VoidMessages {
    Q_DECLARE_TR_FUNCTIONS(VoidMessages)

public:
    // Empty when the change went through.
    static Messages of(const WinnerVoids::Result &result);
    static QString refusal(WinnerVoids::Refusal refusal);
};
