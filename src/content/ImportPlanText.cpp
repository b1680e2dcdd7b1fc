/*
 * Turns an ImportPlan into lines for the operator. checkLines gives one line per category that
 * occurs, with its row numbers, plus one line per shared name. summaryLines gives counts only, and
 * lists the skipped reasons in one line. rowList compresses row numbers into single numbers and
 * ranges. Every text goes through tr, using %n plurals.
 */
#include "content/ImportPlanText.h"

#include "base/ShownText.h"

namespace {

// A run of at least three rows reads as a range.
constexpr int shortestRange = 3;

} // namespace

QStringList ImportPlanText::checkLines(const ImportPlan &plan)
{
    QStringList lines;
    // A category with a count of zero adds no line, so the check lists only what occurs.
    const auto line = [&lines](qsizetype count, const QString &text) {
        if (count > 0)
            lines.append(text);
    };
    line(plan.toAdd.size(), tr("%n to add", nullptr, int(plan.toAdd.size())));
    // Updates and kept winners carry whole rows, so rowNumbers extracts their numbers for rowList.
    const QList<int> updated = rowNumbers(plan.toUpdate);
    line(updated.size(),
         tr("%n to update (row(s) %1)", nullptr, int(updated.size())).arg(rowList(updated)));
    const QList<int> kept = rowNumbers(plan.keptWinners);
    line(kept.size(), tr("%n winner(s) kept as recorded (row(s) %1)", nullptr, int(kept.size()))
                          .arg(rowList(kept)));
    line(plan.unchanged.size(), tr("%n unchanged", nullptr, int(plan.unchanged.size())));
    line(plan.repeatedIds.size(),
         tr("%n repeated id(s) (row(s) %1)", nullptr, int(plan.repeatedIds.size()))
             .arg(rowList(plan.repeatedIds)));
    line(plan.blankRows.size(),
         tr("%n blank row(s) (row(s) %1)", nullptr, int(plan.blankRows.size()))
             .arg(rowList(plan.blankRows)));
    line(plan.withoutName.size(),
         tr("%n row(s) without a name (row(s) %1)", nullptr, int(plan.withoutName.size()))
             .arg(rowList(plan.withoutName)));
    // QString::arg fills the lowest-numbered marker first. The row list therefore goes into %1 and
    // the length limit into %2, although %2 comes first in the text.
    line(plan.longCells.size(), tr("%n row(s) with cells over %2 characters, shown cut (row(s) %1)",
                                   nullptr, int(plan.longCells.size()))
                                    .arg(rowList(plan.longCells))
                                    .arg(ShownText::maxLength));
    // Shared names follow the counts, one line each, in the plan's order.
    for (const ImportPlan::SharedName &shared : plan.sharedNames)
        lines.append(sharedNameLine(shared));
    return lines;
}

QStringList ImportPlanText::summaryLines(const ImportPlan &plan)
{
    // Added and updated are always listed, even at zero. The other counts appear only when they
    // are not zero.
    QStringList lines{tr("%n added", nullptr, int(plan.toAdd.size())),
                      tr("%n updated", nullptr, int(plan.toUpdate.size()))};
    if (!plan.keptWinners.isEmpty())
        lines.append(tr("%n winner(s) kept as recorded", nullptr, int(plan.keptWinners.size())));
    if (!plan.unchanged.isEmpty())
        lines.append(tr("%n unchanged", nullptr, int(plan.unchanged.size())));
    if (plan.skippedCount() > 0)
        lines.append(tr("%n skipped: %1", nullptr, plan.skippedCount()).arg(skippedReasons(plan)));
    return lines;
}

// Runs are found only between neighbours that rise by one in the given order. For example, rows 2,
// 3, 4, 7, 9, 10 give "2–4, 7, 9, 10", because 9 and 10 make a run of two, below shortestRange.
QString ImportPlanText::rowList(const QList<int> &rows, int named)
{
    QStringList parts;
    qsizetype i = 0;
    while (i < rows.size()) {
        // The check runs only while rows remain. After `named` parts, any rest becomes an
        // ellipsis, so named 2 on the rows above gives "2–4, 7, …".
        if (parts.size() == named)
            return parts.join(tr(", ")) + tr(", …");
        qsizetype end = i;
        while (end + 1 < rows.size() && rows.at(end + 1) == rows.at(end) + 1)
            ++end;
        // A run of one or two rows is written number by number.
        if (end - i + 1 >= shortestRange) {
            //: A run of row numbers, first to last.
            parts.append(tr("%1–%2").arg(rows.at(i)).arg(rows.at(end)));
            i = end + 1;
        } else {
            parts.append(QString::number(rows.at(i)));
            ++i;
        }
    }
    return parts.join(tr(", "));
}

QString ImportPlanText::sharedNameLine(const ImportPlan::SharedName &shared)
{
    //: %1 a name, %2 the ids that carry it; all of them are imported.
    return tr("%1 is the name of %n people, all kept (ids %2)", nullptr, int(shared.ids.size()))
        .arg(shared.name, shared.ids.join(tr(", ")));
}

QString ImportPlanText::skippedReasons(const ImportPlan &plan)
{
    // The same three categories that skippedCount adds up, each named only when it is not empty.
    QStringList reasons;
    if (!plan.repeatedIds.isEmpty())
        reasons.append(tr("%n repeated id(s)", nullptr, int(plan.repeatedIds.size())));
    if (!plan.blankRows.isEmpty())
        reasons.append(tr("%n blank row(s)", nullptr, int(plan.blankRows.size())));
    if (!plan.withoutName.isEmpty())
        reasons.append(tr("%n without a name", nullptr, int(plan.withoutName.size())));
    return reasons.join(tr(", "));
}

QList<int> ImportPlanText::rowNumbers(const QList<ImportPlan::Update> &updates)
{
    QList<int> rows;
    rows.reserve(updates.size());
    // The numbers keep the order of the updates.
    for (const ImportPlan::Update &update : updates)
        rows.append(update.row.number);
    return rows;
}
