/*
 * Groups one column's rows from firstRow to footerRow into runs of equal text.
 */
#include "reports/MergePlan.h"

QList<MergePlan::Run> MergePlan::runs(const QStringList &texts, int firstRow, int footerRow)
{
    const auto text = [&](int row) {
        const int index = row - firstRow;
        return index >= 0 && index < texts.size() ? texts[index] : QString();
    };
    QList<Run> result;
    int row = firstRow;
    while (row <= footerRow) {
        int last = row;
        // For example, with texts a,a,b, firstRow 5 and footerRow 6, the result is the run 5–6.
        while (last + 1 <= footerRow + 1 && text(last + 1) == text(row))
            ++last;
        if (last > row)
            result.append({row, last});
        row = last + 1;
    }
    return result;
}
