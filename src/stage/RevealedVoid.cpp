#include "stage/RevealedVoid.h"

#include "context/VoidMessages.h"
#include "store/DrawJournal.h"
#include "store/WinnerVoids.h"

#include <QStringList>

RevealedVoid::RevealedVoid(DrawStore &store) : m_store(store)
{
}

QString RevealedVoid::choices(const QList<CandidateDraw::Winner> &revealed)
{
    QStringList lines;
    for (qsizetype i = 0; i < revealed.size(); ++i)
        lines.append(QStringLiteral("%1 %2").arg(i + 1).arg(revealed.at(i).name));
    return lines.join(QLatin1Char('\n'));
}

int RevealedVoid::placeFromText(const QString &text, qsizetype revealedCount)
{
    bool ok = false;
    const int place = text.trimmed().toInt(&ok);
    return ok && place >= 1 && place <= revealedCount ? place - 1 : -1;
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
            outcome.messages.append(Message::plain(ids.error().engineText));
            return outcome;
        }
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
    outcome.level = voided && voided.value() ? voided.value()->level : level;
    outcome.openPlaces = voids.openPlaces(pool, outcome.level).valueOr(0);
    return outcome;
}
