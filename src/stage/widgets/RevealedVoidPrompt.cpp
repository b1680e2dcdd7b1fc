#include "stage/widgets/RevealedVoidPrompt.h"

#include "base/VisibleText.h"
#include "base/widgets/Prompter.h"
#include "stage/DrawController.h"

RevealedVoidPrompt::RevealedVoidPrompt(DrawController &controller, DrawStore &store,
                                       Prompter &prompter)
    : m_controller(controller), m_store(store), m_prompter(prompter)
{
}

std::optional<int> RevealedVoidPrompt::choosePlace(QWidget *parent, std::optional<int> place,
                                                   const QList<CandidateDraw::Winner> &revealed)
{
    if (m_controller.state() != DrawController::State::Revealed || revealed.isEmpty())
        return std::nullopt;
    // A winner voided already is offered no more.
    const QList<int> open = RevealedVoid::openChoices(RevealedVoid(m_store).voidedAmong(
        m_controller.mode(), revealed, m_controller.revealedLevel()));
    if (place)
        return open.contains(*place) ? place : std::nullopt;
    if (open.size() <= 1)
        return open.isEmpty() ? std::nullopt : std::optional<int>(open.constFirst());
    const std::optional<int> chosen = m_prompter.chooseItem(
        parent, tr("Void"), tr("Which winner is void?"), RevealedVoid::choiceNames(revealed, open));
    if (!chosen || *chosen < 0 || *chosen >= open.size())
        return std::nullopt;
    return open.at(*chosen);
}

std::optional<RevealedVoid::Outcome>
RevealedVoidPrompt::run(QWidget *parent, std::optional<int> place, bool returnToPool)
{
    // As they were when asked: the questions wait for the operator.
    const QList<CandidateDraw::Winner> revealed = m_controller.revealedWinners();
    place = choosePlace(parent, place, revealed);
    if (!place)
        return std::nullopt;
    const CandidateDraw::Winner &winner = revealed.at(*place);
    const std::optional<QString> reason = m_prompter.inputText(
        parent, tr("Void"),
        tr("Why is %1 void? (absent, ineligible, declined or your own words; may be left empty)")
            .arg(VisibleText::of(winner.name)),
        QString());
    if (!reason)
        return std::nullopt;
    const RevealedVoid::Outcome outcome = RevealedVoid(m_store).voidWinner(
        m_controller.mode(), winner, m_controller.revealedLevel(), *reason, returnToPool);
    if (outcome.voided) {
        m_controller.choices().recount();
        // The stage marks the voided winner and keeps everyone else where they are; the next
        // clear sets up the redraw: the voided level with as many winners as it has places
        // open. Enter and Space (or the button) then run it as any draw.
        m_controller.revealedWinnerVoided(*place, outcome.level, outcome.openPlaces);
    }
    return outcome;
}
