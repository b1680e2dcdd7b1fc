#pragma once

#include "store/DrawJournal.h"

#include <QCoreApplication>
#include <QJsonObject>

// Reads the draw journal back: one line or one JSON object per row, and the verification that
// the chain is whole and that the winners tables agree with it.
class JournalAudit {
    Q_DECLARE_TR_FUNCTIONS(JournalAudit)

public:
    struct Verdict {
        bool intact = false;
        qint64 events = 0;
        QString problem; // the first break, when not intact
    };

    explicit JournalAudit(DrawStore &store);

    // One line per row: number, local time, kind, mode, level, winners ("*" marks a preset),
    // pool size and digest, random source, hash.
    static QString line(const JournalEntry &entry);
    // The row with every field the hash covers, under the column names of the table.
    static QJsonObject json(const JournalEntry &entry);

    // Recomputes the chain row by row, then replays the winners it records and compares them
    // with the tables. The first break wins: an edited row, a deleted row, a winner recorded
    // outside the journal, a journaled winner missing from the tables.
    StoreResult<Verdict> verify();

private:
    DrawStore &m_store;
};
