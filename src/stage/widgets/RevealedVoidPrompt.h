#pragma once

#include "stage/RevealedVoid.h"

#include <QCoreApplication>
#include <optional>

class DrawController;
class Prompter;
class QWidget;

// The void of a winner just revealed, as the V key and the console's button ask for it: which
// winner (the place given, the only one still open, or the operator's pick by name) and why,
// then the void in the store; the draw is told, so that it marks them and sets up the redraw.
class RevealedVoidPrompt {
    Q_DECLARE_TR_FUNCTIONS(RevealedVoidPrompt)

public:
    RevealedVoidPrompt(DrawController &controller, DrawStore &store, Prompter &prompter);

    // Asks over `parent`. Nullopt when nothing was voided before the store was asked: no winner
    // is on screen or open (or `place` is not one), or the operator cancelled.
    std::optional<RevealedVoid::Outcome> run(QWidget *parent, std::optional<int> place,
                                             bool returnToPool);

private:
    std::optional<int> choosePlace(QWidget *parent, std::optional<int> place,
                                   const QList<CandidateDraw::Winner> &revealed);

    DrawController &m_controller;
    DrawStore &m_store;
    Prompter &m_prompter;
};
