#pragma once

#include "base/DrawMode.h"
#include "base/Message.h"
#include "stage/CandidateDraw.h"

#include <QList>
#include <QString>

class DrawStore;

// Voiding one of the winners a stop has just revealed, from the stage: which one (by its place
// on screen), the void itself, and the redraw it leads to: the voided places of that level that
// no draw has filled yet.
class RevealedVoid {
public:
    struct Outcome {
        Messages messages;
        bool voided = false;
        QString level;         // the voided winner's level
        qint64 openPlaces = 0; // places of that level waiting for a redraw
    };

    explicit RevealedVoid(DrawStore &store);

    // The revealed winners as the operator picks among them: "1 Ann", "2 Bob", ...
    static QString choices(const QList<CandidateDraw::Winner> &revealed);
    // The place the operator typed (1-based) as an index into `revealed`; -1 when it is none.
    static int placeFromText(const QString &text, qsizetype revealedCount);

    Outcome voidWinner(DrawMode mode, const CandidateDraw::Winner &winner, const QString &level,
                       const QString &reason, bool returnToPool);

private:
    DrawStore &m_store;
};
