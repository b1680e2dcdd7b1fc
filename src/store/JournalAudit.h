#pragma once

#include "store/CheckinStore.h"
#include "store/DrawJournal.h"
#include "store/JournalReplay.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <optional>

// Reads the draw journal back: one line or one JSON object per row, and the verification that
// the chain is whole and that the winners tables agree with it.
class JournalAudit {
    Q_DECLARE_TR_FUNCTIONS(JournalAudit)

public:
    struct Verdict {
        bool intact = false;
        qint64 events = 0;
        QString problem;   // the first break, when not intact
        QString finalHash; // the last row's hash, whole; empty without rows
    };

    explicit JournalAudit(DrawStore &store);

    // One line per row: number, local time, kind, mode, level, winners ("*" marks a preset),
    // pool size and digest, random source, hash.
    static QString line(const JournalEntry &entry);
    // The row with every field the hash covers, under the column names of the table.
    static QJsonObject json(const JournalEntry &entry);

    // Recomputes the chain row by row and replays what the rows record, then compares the
    // result with the tables. The first break wins, in this order: an edited or deleted row, a
    // row saying the append-only guard had been removed, a stop's preset that no preset row
    // set; then for each mode the winners (id, name, MD5, level), the voids with their reasons,
    // the presets, and the pool against the digest of the mode's last row (naming the entries
    // that differ when that can be told); last, the guard missing now. Between the two: the
    // check-in log's chain, the people present each present-only stop names (replayed from the
    // log up to the row it names), and the people present now.
    StoreResult<Verdict> verify();

private:
    using Problem = std::optional<QString>;
    StoreResult<Problem> checkCheckins(const QList<JournalEntry> &journal);
    static Problem checkinChainBreak(const QList<CheckinRow> &log);
    StoreResult<Problem> checkWinners(PoolKind pool, const JournalReplay::Mode &journaled);
    StoreResult<Problem> checkVoids(PoolKind pool, const JournalReplay::Mode &journaled);
    StoreResult<Problem> checkPresets(PoolKind pool, const JournalReplay::Mode &journaled);
    StoreResult<Problem> checkPool(PoolKind pool, const JournalReplay::Mode &journaled);

    DrawStore &m_store;
};
