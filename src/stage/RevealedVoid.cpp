/*
 * Decides which revealed winners are void already, which can still be voided, and voids one. Each
 * query opens a short-lived WinnerVoids or DrawJournal on the shared store. A preset text is
 * matched by its name and level, not by the winner's own id: voidedAmong looks through the
 * recorded voids, and voidWinner asks the journal. voidWinner returns messages on any failure. On
 * success it returns the level the void recorded and how many places of it wait for a redraw.
 */
#include "stage/RevealedVoid.h"

#include "base/VisibleText.h"
#include "context/VoidMessages.h"
#include "store/DrawJournal.h"
#include "store/WinnerVoids.h"

RevealedVoid::RevealedVoid(DrawStore &store) : m_store(store)
{
}

QList<bool> RevealedVoid::voidedAmong(DrawMode mode, const QList<CandidateDraw::Winner> &revealed,
                                      const QString &level)
{
    const PoolKind pool = mode == DrawMode::Text ? PoolKind::Texts : PoolKind::Photos;
    WinnerVoids voids(m_store);
    QList<bool> voided;
    for (const CandidateDraw::Winner &winner : revealed) {
        // A preset text's id is found by name and level; any other winner uses its own id.
        const qint64 id = pool == PoolKind::Texts && winner.preset
                              ? presetTextVoidedId(winner.name, level)
                              : winner.id;
        bool inForce = false;
        // Id 0 means no entry was found, so the winner counts as not voided.
        if (id != 0) {
            const StoreResult<std::optional<VoidedWinner>> active = voids.activeVoid(pool, id);
            inForce = active.ok() && active.value().has_value();
        }
        voided.append(inForce);
    }
    return voided;
}

qint64 RevealedVoid::presetTextVoidedId(const QString &text, const QString &level)
{
    // A preset text carries no entry id; its void names the text and the level, also when the
    // entry went back to the pool and holds no level any more.
    const StoreResult<QList<VoidedWinner>> all = WinnerVoids(m_store).all(PoolKind::Texts);
    // A failed read gives 0, which voidedAmong treats as no void in force.
    if (!all.ok())
        return 0;
    // The list is walked from its end, so the last matching void in it is the one taken.
    for (auto it = all.value().crbegin(); it != all.value().crend(); ++it) {
        if (it->name == text && it->level == level)
            return it->entryId;
    }
    return 0;
}

QList<int> RevealedVoid::openChoices(const QList<bool> &voided)
{
    QList<int> places;
    // Example: voided {false, true, false} gives places {0, 2}.
    for (int i = 0; i < voided.size(); ++i) {
        if (!voided.at(i))
            places.append(i);
    }
    return places;
}

QStringList RevealedVoid::choiceNames(const QList<CandidateDraw::Winner> &revealed,
                                      const QList<int> &places)
{
    QStringList names;
    for (const int place : places)
        names.append(VisibleText::of(revealed.value(place).name));
    return names;
}

RevealedVoid::Outcome RevealedVoid::voidWinner(DrawMode mode, const CandidateDraw::Winner &winner,
                                               const QString &level, const QString &reason,
                                               bool returnToPool)
{
    Outcome outcome;
    const PoolKind pool = mode == DrawMode::Text ? PoolKind::Texts : PoolKind::Photos;
    qint64 id = winner.id;
    // A preset text is written by its text: its entry is found by the text and the level.
    if (pool == PoolKind::Texts && winner.preset) {
        const StoreResult<QList<qint64>> ids =
            DrawJournal(m_store).textWinnerIds(winner.name, level);
        if (!ids) {
            outcome.messages.append(Message::plain(ids.error().reason));
            return outcome;
        }
        // The first id the journal returns is used; no id leaves 0.
        id = ids.value().isEmpty() ? 0 : ids.value().constFirst();
    }
    WinnerVoids voids(m_store);
    if (const WinnerVoids::Result done = voids.voidWinner(pool, id, reason, returnToPool);
        !done.ok()) {
        outcome.messages = VoidMessages::of(done);
        return outcome;
    }
    outcome.voided = true;
    const StoreResult<std::optional<VoidedWinner>> voided = voids.activeVoid(pool, id);
    // The level is read back from the void just written, falling back to the caller's level when
    // that read fails or finds nothing.
    outcome.level = voided && voided.value() ? voided.value()->level : level;
    // A count that cannot be read gives 0 open places.
    outcome.openPlaces = voids.openPlaces(pool, outcome.level).valueOr(0);
    return outcome;
}
