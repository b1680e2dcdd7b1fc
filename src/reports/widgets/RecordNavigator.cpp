/*
 * Adds the four move steps to a GridToolbar bound to the grid, then disables the moves that lead
 * nowhere.
 */
#include "reports/widgets/RecordNavigator.h"

RecordNavigator::RecordNavigator(QAbstractItemView *grid, QWidget *parent)
    : GridToolbar(grid, Look::Icons, parent)
{
    setObjectName(QStringLiteral("navigator"));
    addStep(Step::First, QStringLiteral("firstButton"), tr("First record"));
    addStep(Step::Prior, QStringLiteral("priorButton"), tr("Prior record"));
    addStep(Step::Next, QStringLiteral("nextButton"), tr("Next record"));
    addStep(Step::Last, QStringLiteral("lastButton"), tr("Last record"));
    // This runs after all four steps are added, so every button starts in the correct state.
    disableDeadMoves();
}
