#pragma once

#include "store/DrawStore.h"
#include "store/StoreResult.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

struct JournalEntry;

// One voided winner as the voids table holds it.
struct VoidedWinner {
    qint64 id = 0; // the void's own row
    qint64 entryId = 0;
    QString level;
    QString name;
    QString reason;
    bool returned = false; // went back to the pool when voided
    bool refilled = false; // a later stop of the level has taken its place
    bool operator==(const VoidedWinner &) const = default;
};

// Voiding a winner: it stays in the tables and the journal, but no longer holds its place in
// the level's quota, so that the next draw of the level can fill it. Each void and each undo
// is one transaction together with its journal row.
class WinnerVoids {
public:
    // The reasons the program offers; any other text is taken as it is.
    static const QString absent;
    static const QString ineligible;
    static const QString declined;

    // Why a void or an undo was refused; the windows say it in words.
    enum class Refusal { NotAWinner, AlreadyVoided, NotVoided, PlaceRefilled };

    // A void or an undo: done, refused for the entry's state, or stopped by the database.
    class Result {
    public:
        Result() = default;
        Result(Refusal refusal) : m_refusal(refusal) {}
        Result(SqlError error) : m_error(std::move(error)) {}
        Result(const StoreStatus &status);

        bool ok() const { return !m_refusal && !m_error; }
        std::optional<Refusal> refusal() const { return m_refusal; }
        const std::optional<SqlError> &error() const { return m_error; }

    private:
        std::optional<Refusal> m_refusal;
        std::optional<SqlError> m_error;
    };

    explicit WinnerVoids(DrawStore &store);

    // Voids the winner with this id; with `returnToPool` its row goes back to the pool (it can
    // be drawn again; a repeat win's copy goes, and the candidate may win its level again).
    // Refused when the entry is not a winner or is already voided.
    Result voidWinner(PoolKind pool, qint64 entryId, const QString &reason, bool returnToPool);
    // Undoes the entry's void while its place has not been refilled (and, when it went back to
    // the pool, while it has not been drawn again).
    Result undoVoid(PoolKind pool, qint64 entryId);

    // The entry's void that is still in force (its row still holds the level or it is back in
    // the pool); nullopt when it has none.
    StoreResult<std::optional<VoidedWinner>> activeVoid(PoolKind pool, qint64 entryId);
    // Voided places of the level that no stop has refilled yet.
    StoreResult<qint64> openPlaces(PoolKind pool, const QString &level);
    StoreResult<QList<VoidedWinner>> all(PoolKind pool); // in the order they were voided

    // Keeps the voids in step with a journal row just appended in the same transaction: a stop
    // refills the level's oldest open places, one per winner; a reset or an empty clears them.
    StoreStatus follow(const JournalEntry &entry);

private:
    StoreStatus toPool(PoolKind pool, qint64 entryId);

    DrawStore &m_store;
};
