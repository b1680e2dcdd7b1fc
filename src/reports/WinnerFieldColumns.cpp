/*
 * Decides from a list of winners whether the id and group columns appear, and gives each row's
 * cells and the column headings in that same order.
 */
#include "reports/WinnerFieldColumns.h"

WinnerFieldColumns WinnerFieldColumns::of(const QList<CandidateFields> &winners)
{
    WinnerFieldColumns columns;
    for (const CandidateFields &fields : winners) {
        columns.id = columns.id || !fields.id.isEmpty();
        columns.group = columns.group || !fields.group.isEmpty();
    }
    return columns;
}

QStringList WinnerFieldColumns::cells(const CandidateFields &fields) const
{
    QStringList cells;
    if (id)
        cells.append(fields.id);
    if (group)
        cells.append(fields.group);
    return cells;
}

QStringList WinnerFieldColumns::headings() const
{
    // Reuses cells() by passing the heading texts in the id and group places, so headings follow
    // the same inclusion rules.
    return cells({idHeading(), {}, groupHeading(), {}});
}

QStringList WinnerFieldColumns::captions() const
{
    return cells({QString::fromLatin1(idCaption), {}, QString::fromLatin1(groupCaption), {}});
}
