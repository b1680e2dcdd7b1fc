/*
 * Maps a void's result to what the windows show. A refusal is checked before a database error,
 * each becomes one plain message, and a result with neither gives no messages.
 */
#include "context/VoidMessages.h"

Messages VoidMessages::of(const WinnerVoids::Result &result)
{
    if (const std::optional<WinnerVoids::Refusal> refused = result.refusal())
        return {Message::plain(refusal(*refused))};
    if (result.error())
        return {Message::plain(result.error()->reason)};
    return {};
}

QString VoidMessages::refusal(WinnerVoids::Refusal refusal)
{
    switch (refusal) {
    case WinnerVoids::Refusal::NotAWinner:
        return tr("This entry is not a winner: there is nothing to void.");
    case WinnerVoids::Refusal::AlreadyVoided:
        return tr("This winner is already voided.");
    case WinnerVoids::Refusal::NotVoided:
        return tr("This winner is not voided: there is nothing to undo.");
    case WinnerVoids::Refusal::PlaceRefilled:
        return tr("A later draw has filled this winner's place: the void can no longer be "
                  "undone.");
    }
    // Reached only for a value outside the four named refusals, which yields an empty text.
    return {};
}
