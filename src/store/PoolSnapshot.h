#pragma once

#include "store/DrawJournal.h"

#include <QList>
#include <QString>

// One pool entry as the journal's pool digest takes it: its id and its name or text (a missing
// name is the empty text).
struct PoolEntry {
    qint64 id = 0;
    QString name;
    bool operator==(const PoolEntry &) const = default;
};

// A copy of each pool as the journal's last row of its mode left it (table pool_seen). It
// decides nothing: the audit trusts it only while it still hashes to that row's digest, and
// then compares it with the pool to name the entries that were added, removed or renamed
// around the program. Kept in the transaction of each row.
class PoolSnapshot {
public:
    explicit PoolSnapshot(DrawStore &store) : m_store(store) {}

    // Brings the copy up to the pool as it is now (one ordered read of each, side by side;
    // only the differences are written) and yields the pool's size and digest from that read.
    StoreResult<PoolDigest> keep(PoolKind pool);
    // A stop's winners leave the copy as they left the pool.
    StoreStatus follow(const JournalEntry &entry);

    // The pool now, and the copy, each in ascending id order.
    StoreResult<QList<PoolEntry>> pool(PoolKind pool);
    StoreResult<QList<PoolEntry>> copy(PoolKind pool);

    // The SHA-256 (lowercase hex) of entries in ascending id order, each as its id and name.
    static QString digestOf(const QList<PoolEntry> &entries);

private:
    StoreStatus removeFromCopy(const QString &mode, const QList<qint64> &ids);
    StoreStatus writeToCopy(const QString &mode, const QList<PoolEntry> &entries);

    DrawStore &m_store;
};
