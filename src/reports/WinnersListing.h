#pragma once

#include "store/StoreResult.h"

#include <QStringList>

class DrawStore;

// The winners as lines of tab-separated fields, in the order the winners lists show them
// (by award level, compared as text): level, name and file for photos; level and text for
// texts. Tabs and line breaks inside a field become blanks so that every winner is one line.
class WinnersListing {
public:
    static StoreResult<QStringList> photoLines(DrawStore &store);
    static StoreResult<QStringList> textLines(DrawStore &store);

    static QString field(const QString &value);
};
