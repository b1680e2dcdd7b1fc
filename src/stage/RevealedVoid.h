#pragma once

#include "base/DrawMode.h"
#include "base/Message.h"
#include "stage/CandidateDraw.h"

#include <QList>
#include <QString>
#include <QStringList>

class DrawStore;

// Voiding one of the winners a stop has just revealed, from the stage or the console: which of
// them are void already, the void itself, and the redraw it leads to: the voided places of that
// level that no draw has filled yet.
class RevealedVoid {
public:
    struct Outcome {
        Messages messages;
        bool voided = false;
        QString level;         // the voided winner's level
        qint64 openPlaces = 0; // places of that level waiting for a redraw
    };

    explicit RevealedVoid(DrawStore &store);

    // For each revealed winner (won at `level`), whether a void of it is in force. A winner whose
    // void cannot be read counts as valid: voiding it again is refused by the store.
    QList<bool> voidedAmong(DrawMode mode, const QList<CandidateDraw::Winner> &revealed,
                            const QString &level);
    // The places of the revealed winners that can still be voided.
    static QList<int> openChoices(const QList<bool> &voided);
    // Their names as the operator picks among them, in screen order.
    static QStringList choiceNames(const QList<CandidateDraw::Winner> &revealed,
                                   const QList<int> &places);

    Outcome voidWinner(DrawMode mode, const CandidateDraw::Winner &winner, const QString &level,
                       const QString &reason, bool returnToPool);

private:
    qint64 presetTextVoidedId(const QString &text, const QString &level);

    DrawStore &m_store;
};
