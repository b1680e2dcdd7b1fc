#pragma once

#include "store/DrawStore.h"
#include "store/StoreResult.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

// One winner as a journal row records it.
struct JournalWinner {
    qint64 id = 0;
    QString name;  // the photo's name or the text
    QString md5;   // the picture file's MD5 (photos only; empty for texts)
    QString level; // the award level the winner holds
    bool preset = false;
    qint64 repeatOf = 0; // a repeat win: the candidate's own entry, of which `id` is a copy
    bool operator==(const JournalWinner &) const = default;
};

// The eligible pool at one moment: its size and the SHA-256 of its entries.
struct PoolDigest {
    qint64 size = 0;
    QString sha256; // lowercase hex
    bool operator==(const PoolDigest &) const = default;
};

// One row of the journal.
struct JournalEntry {
    qint64 seq = 0;
    QString utc;   // ISO 8601 with milliseconds, "Z"
    QString local; // the same instant in local time, ISO 8601 with its UTC offset
    QString kind;
    QString mode; // "text", "photo", or empty for a row about neither
    QString level;
    QList<JournalWinner> winners;
    qint64 poolSize = 0;
    QString poolDigest;
    QString randomSource;
    QString prevHash; // the hash of the row before; empty for the first row
    QString hash;
    bool operator==(const JournalEntry &) const = default;
};

// The draw journal: an append-only, hash-chained record of every change to who can win or who
// has won. Rows are appended inside the caller's transaction, so a change and its row are saved
// together or not at all; nothing here updates or deletes a row (the table's triggers refuse it).
//
// The hash of a row is SHA-256 (lowercase hex) over the concatenation of these fields, each
// written as its UTF-8 byte length in ASCII decimal, a colon, and the UTF-8 bytes:
//   seq, utc, local, kind, mode, level, poolSize, poolDigest, randomSource, prevHash,
//   the number of winners, then for each winner in order: id, name, md5, level, preset ("1"/"0"),
//   and for a repeat win only, "repeat of " and the id of the candidate's own entry.
// Numbers are written in ASCII decimal. The pool digest is SHA-256 (lowercase hex) over the
// pool's entries in ascending id order, each as the two fields id and name (or text).
class DrawJournal {
public:
    // The kinds of row; these texts are stored and shown as they are.
    static const QString journalStarted;
    static const QString stop;
    static const QString reset;
    static const QString import;
    static const QString generate;
    static const QString empty;
    static const QString presetAdded;
    static const QString presetRemoved;
    // A preset's text, picture or level changed in the preset grid: the row lists it as it was,
    // then as it is.
    static const QString presetChanged;
    // A pool entry added, renamed (listed as it was, then as it is) or deleted in a grid.
    static const QString entryAdded;
    static const QString entryRenamed;
    static const QString entryDeleted;
    // A level was added, removed, renamed, moved in the order, or given another quota, prize or
    // rule; the note says what it is now.
    static const QString levelChanged;
    // The journal's append-only guard was found missing and made again; the note names it.
    static const QString guardRestored;
    // A void and its undo; the "pool" kinds also move the winner out of or back into the pool.
    // A void's reason follows its kind after ": ".
    static const QString voided;
    static const QString voidedToPool;
    static const QString voidUndone;
    static const QString voidUndoneFromPool;

    // The kind with its note (a void's reason) after ": ", and the kind of a stored row
    // without its note.
    static QString kindWithNote(const QString &kind, const QString &note);
    static QString baseKind(const QString &kind);

    static QString modeName(PoolKind pool);

    // A stored kind (with its note) and a stored mode as the operator reads them, in the
    // program's language; the rows keep the English words, and a note stays as it was typed.
    static QString shownKind(const QString &kind);
    static QString shownMode(const QString &mode);
    // A row's event as the console and the audit sheet both name it: its kind, then its mode
    // in brackets ("draw (photo)").
    static QString shownEvent(const JournalEntry &entry);

    explicit DrawJournal(DrawStore &store);

    // Appends one row: seq, times, previous hash and hash are filled in here. Meant to run in
    // the transaction of the change it records.
    StoreResult<JournalEntry> append(JournalEntry entry);
    // Appends a row about a change to a pool, with that pool's size and digest as the change
    // leaves them (read on the store's connection, inside the transaction).
    StoreStatus appendPoolChange(const QString &kind, PoolKind pool, const QString &level = {},
                                 const QList<JournalWinner> &winners = {});
    // When the journal has no row yet: one "journal started" row per mode, with the mode's
    // winners, then its presets, and its pool as they are now. Runs its own transaction.
    StoreStatus startIfEmpty();
    // Makes the append-only guard again when it is missing, with a "guard restored" row, in
    // one transaction; whether it had to.
    StoreResult<bool> restoreGuard();

    StoreResult<QList<JournalEntry>> entries();
    // The highest row number ever given out (it survives the deletion of the last rows).
    StoreResult<qint64> highestSeq();

    // The winners now in the tables, for a comparison with the journal.
    StoreResult<QList<JournalWinner>> currentWinners(PoolKind pool);
    // The presets now in the tables, as a "preset added" row lists them: id 0, the picture's
    // path or the text, its MD5 (photos), its level.
    StoreResult<QList<JournalWinner>> currentPresets(PoolKind pool);
    // One entry as a row names it, and whether it has won (an empty level is a level too);
    // nullopt when there is no such entry.
    struct StoredEntry {
        JournalWinner entry;
        bool won = false;
    };
    StoreResult<std::optional<StoredEntry>> entry(PoolKind pool, qint64 id);
    // The ids of the text entries with this text that have won this level (a preset text is
    // written by its text, so its id is looked up afterwards).
    StoreResult<QList<qint64>> textWinnerIds(const QString &text, const QString &level);
    // The MD5 of each photo of these ids, in the order given ("" for an id without one).
    StoreResult<QStringList> photoMd5s(const QList<qint64> &ids);

    // The bytes the row's hash is taken over, and the hash.
    static QByteArray canonical(const JournalEntry &entry);
    // The winners as a row stores them and the audit's JSON lines carry them.
    static QJsonArray winnersJson(const QList<JournalWinner> &winners);
    static QString hashOf(const JournalEntry &entry);
    // One field of a hash: the UTF-8 byte count in decimal, a colon, the bytes.
    static QByteArray field(const QByteArray &bytes);
    // The statement that reads a pool for its digest: id and name or text, ascending ids.
    static const QString &poolStatement(PoolKind pool);

    // The pool's size and digest on a connection (inside a transaction it sees that
    // transaction's changes).
    static StoreResult<PoolDigest> poolDigest(const QSqlDatabase &database, PoolKind pool);
    // The same on a read-only connection of the calling thread's own: for a worker thread.
    static StoreResult<PoolDigest> readPoolDigest(const QString &databaseFile, PoolKind pool);
    // The size and digest of the entries a statement yields as id and name, in ascending ids.
    static StoreResult<PoolDigest> digestOf(const QSqlDatabase &database, const QString &sql,
                                            const QVariantList &values = {});

private:
    StoreResult<QString> lastHash();
    // A text preset is recorded under each entry's own text: the preset matched it regardless
    // of the case of its letters.
    StoreStatus useEntryTexts(JournalEntry &stop);

    DrawStore &m_store;
};
