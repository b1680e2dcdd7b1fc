#pragma once

#include "store/StoreResult.h"

#include <QStringList>

class DrawStore;

// The winners as lines of tab-separated fields, in the order the winners lists show them
// (by award level, in the operator's order): level, name and file for photos; level and text for
// texts; then, for both, the employee id and the group a staff list gave the winner (empty when
// none), after the older fields so that scripts reading those by position keep working.
// Tabs and line breaks inside a field become blanks so that every winner is one line.
// Voided winners are left out unless `withVoided`; then theirs end in a field "voided" (with
// the reason after ": ").
class WinnersListing {
public:
    static StoreResult<QStringList> photoLines(DrawStore &store, bool withVoided = false);
    static StoreResult<QStringList> textLines(DrawStore &store, bool withVoided = false);
    static QString voidedField(const QString &reason);

    static QString field(const QString &value);
};
