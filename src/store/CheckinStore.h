#pragma once

#include "store/DrawStore.h"
#include "store/StoreResult.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// One row of the check-in log.
struct CheckinRow {
    qint64 seq = 0;
    QString utc; // ISO 8601 with milliseconds, "Z"
    QString mode;
    qint64 entryId = 0;
    QString action; // CheckinStore::arrived, left or undone
    QString via;    // CheckinStore::byPage, byOperator or byCommandLine
    QString device; // the digest of the page's device token; empty unless by a page
    QString prevHash;
    QString hash;
    bool operator==(const CheckinRow &) const = default;
};

// One candidate as the check-in lists show them.
struct CheckinPerson {
    qint64 entryId = 0;
    QString shown;   // the text or the photo's name
    QString staffId; // empty without fields
    QString name;    // the list's name, or what the entry shows
    bool present = false;
    QString since; // when present: the arrival's UTC time
    QString via;   // when present: how the arrival came
    bool operator==(const CheckinPerson &) const = default;
};

// Who the log says is in the room at one row of it, as a present-only stop's journal row names
// it: the count and digest of the present entries, and the log's length and last hash then.
struct PresentSet {
    qint64 count = 0;
    QString sha256;
    qint64 logSeq = 0;
    QString logHash;
    bool operator==(const PresentSet &) const = default;
};

// Check-in at the door: who of each mode's candidates is present, and the log that says how
// they came and went. A person is a candidate's own entry (never a repeat win's copy). Every
// change is one log row and its effect on the present table, in one transaction; a change that
// changes nothing (an arrival of someone present) writes no row.
//
// A row's hash is SHA-256 (lowercase hex) over its fields seq, utc, mode, entry id, action, via,
// device and the previous row's hash, each written as the journal writes a field (UTF-8 byte
// count, a colon, the bytes). The present set's digest is SHA-256 over the present entries' ids
// in ascending order, each written as such a field.
class CheckinStore {
public:
    static const QString arrived;
    static const QString left;
    static const QString undone;
    static const QString byPage;
    static const QString byOperator;
    static const QString byCommandLine;

    explicit CheckinStore(DrawStore &store) : m_store(store) {}

    // Whom a guest names by what they type: the candidate whose employee id it is, else the one
    // candidate with that name (or text); letter case and outer spaces do not matter.
    struct Found {
        enum class Outcome { One, None, Several };
        Outcome outcome = Outcome::None;
        CheckinPerson person; // when One
    };
    StoreResult<Found> find(PoolKind pool, const QString &typed);
    StoreResult<std::optional<CheckinPerson>> person(PoolKind pool, qint64 entryId);

    // Each returns whether it changed anything: an arrival of someone present, a departure or
    // an undo of someone absent writes nothing. An undo takes back a mistaken arrival: the
    // person is absent again and the page that checked them in may check in someone else.
    StoreResult<bool> checkIn(PoolKind pool, qint64 entryId, const QString &via,
                              const QString &device = {});
    StoreResult<bool> checkOut(PoolKind pool, qint64 entryId, const QString &via);
    StoreResult<bool> undo(PoolKind pool, qint64 entryId, const QString &via);

    // The person a device checked in who is still present.
    StoreResult<std::optional<CheckinPerson>> deviceGuest(PoolKind pool, const QString &device);

    StoreResult<qint64> presentCount(PoolKind pool);
    // Whether anyone of the mode was ever checked in (or out): the log has a row of it.
    StoreResult<bool> used(PoolKind pool);
    // Every candidate of the mode with whether they are present, in the order they were added.
    StoreResult<QList<CheckinPerson>> roster(PoolKind pool);
    // The people present, the latest arrival first; at most `limit` (all when negative).
    StoreResult<QList<CheckinPerson>> arrivals(PoolKind pool, int limit = -1);

    StoreResult<QList<CheckinRow>> log();
    // The present set now, on a connection (inside a transaction it sees that transaction's
    // changes): what a present-only stop records.
    static StoreResult<PresentSet> presentSet(const QSqlDatabase &database, PoolKind pool);
    // The present set the log's rows up to `upToSeq` make, without the tables: the audit's
    // replay. The rows must be in log order.
    static PresentSet replay(const QList<CheckinRow> &rows, const QString &mode, qint64 upToSeq);
    // The digest of a set of present ids (any order).
    static QString digestOf(QList<qint64> ids);
    // The words a present-only stop adds to its row's note, and the set read back from a note;
    // nullopt when the note has none.
    static QString noteOf(const PresentSet &set);
    static std::optional<PresentSet> fromNote(const QString &note);
    static QByteArray canonical(const CheckinRow &row);
    static QString hashOf(const CheckinRow &row);

private:
    StoreResult<bool> change(PoolKind pool, qint64 entryId, const QString &action,
                             const QString &via, const QString &device);
    StoreStatus append(CheckinRow &row);

    DrawStore &m_store;
};
