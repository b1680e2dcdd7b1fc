#pragma once

#include "base/Message.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"

#include <QCoreApplication>
#include <QVariant>
#include <optional>

// Changes to one entry at a time, as the option grids make them: a text added, an entry renamed
// or deleted. Each is one transaction with its journal row. A recorded winner is neither renamed
// nor deleted (the winners lists and the journal name it as it won); the operator voids it
// instead.
class EntryEdits {
    Q_DECLARE_TR_FUNCTIONS(EntryEdits)

public:
    // Whether the change was made (or had nothing to do) and, when not, why: refused for a
    // winner, or stopped by the database.
    struct Outcome {
        bool done = false;
        Messages messages;
        bool refused = false;
        explicit operator bool() const { return done; }
    };

    explicit EntryEdits(DrawStore &store);

    // A text entry as typed (a row posted without a text stays without one).
    Outcome addText(const QVariant &text);
    Outcome rename(PoolKind pool, qint64 id, const QVariant &name);
    Outcome remove(PoolKind pool, qint64 id);

    // Why a winner cannot be changed in a grid, and what the operator does instead.
    static QString winnerRefusal(const QString &name, const QString &level);

private:
    // Reads the entry about to change into `entry`; an outcome to return at once when it cannot
    // be read, is gone meanwhile (nothing to do) or has won (refused).
    std::optional<Outcome> editable(DrawJournal &journal, PoolKind pool, qint64 id,
                                    JournalWinner &entry);

    DrawStore &m_store;
};
