/*
 * Checks operator requests from the console or a phone: each is refused while the controller is
 * scrolling, and otherwise passed to the controller's OperatorChoices.
 */
#include "stage/OperatorRequests.h"

#include "stage/DrawController.h"

Refusal OperatorRequests::chooseLevel(const QString &name)
{
    if (m_controller.isScrolling())
        return Refusal::because(tr("The award level cannot be changed while the draw runs."));
    // The refusal quotes the unknown name.
    if (!m_controller.choices().chooseLevel(name))
        return Refusal::because(tr("There is no award level named %1.").arg(name));
    return {};
}

Refusal OperatorRequests::choosePerDraw(int count)
{
    if (m_controller.isScrolling())
        return Refusal::because(tr("The winners per draw cannot be changed while the draw runs."));
    // An out-of-range count is clamped rather than refused.
    m_controller.choices().setPerDraw(count);
    return {};
}
