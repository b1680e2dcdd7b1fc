#pragma once

#include <QList>
#include <QStringList>

// Which cells of one column are merged: runs of equal texts from the first detail row S down to
// the first footer row F, a run ending at row F + 1 at the latest.
class MergePlan {
public:
    struct Run {
        int first = 0;
        int last = 0;
        bool operator==(const Run &) const = default;
    };

    // `texts` holds rows S to F + 1 of the column, in order.
    static QList<Run> runs(const QStringList &texts, int firstRow, int footerRow);
};
