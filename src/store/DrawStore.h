#pragma once

#include "store/StoreResult.h"

#include <QList>
#include <QString>
#include <memory>

class AwardLevelStore;
class PairingKeyStore;
class PhotoStore;
class PresetStore;
class QSqlDatabase;
class TextStore;
class UnitOfWork;
class WinnerStore;

// Taken before reading a pool: a different stamp later means "re-read the pool", an equal one
// that the pool has not changed. Only rows changed by committed writes of other connections and
// by this connection (its table models included) move it; a rollback moves nothing, so a pool
// read inside a transaction that is rolled back has to be dropped by its reader.
struct PoolStamp {
    quint64 opening = 0;     // which opening of the connection: both counters restart on reopen
    qint64 dataVersion = 0;  // moves when another connection commits to the file
    qint64 totalChanges = 0; // rows this connection has inserted, updated or deleted
    bool operator==(const PoolStamp &) const = default;
};

// The two pools a draw picks from: the photo or text entries that have not won.
enum class PoolKind { Photos, Texts };

// The draw database's connection: opening and checking the file, transactions, change tracking.
// The statements live in one store per part of the database (photos(), texts(), ...), all on
// this connection, every value bound as a parameter. Open it once; everything runs on the
// caller's thread.
class DrawStore {
public:
    static constexpr int schemaVersion = 9;
    // How long a statement waits for another connection's lock (a script writing from the
    // command line, a worker reading a pool) before it fails as busy.
    static constexpr int busyTimeoutMs = 5000;

    DrawStore();
    ~DrawStore();
    DrawStore(const DrawStore &) = delete;
    DrawStore &operator=(const DrawStore &) = delete;

    // Opens (creating it with the schema and the three default award levels when missing)
    // the database file, in WAL mode with full sync, and checks it. An error names the file and
    // what is wrong with it.
    StoreStatus open(const QString &databaseFile);
    bool isOpen() const;
    QString databaseFile() const { return m_file; }
    // Closes and opens the same file again.
    StoreStatus reopen();
    void close();

    // One transaction over several statements: commit() or the destructor's rollback. The
    // first statement that fails inside it (BEGIN included) ends it: it is rolled back, every
    // later statement of the store is refused, and commit() reports that first failure.
    // Transactions do not nest.
    class Transaction {
    public:
        explicit Transaction(DrawStore &store);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        // Open, and no statement in it has failed.
        bool active() const;
        StoreStatus commit();

    private:
        DrawStore &m_store;
        std::unique_ptr<UnitOfWork> m_unit;
        bool m_committed = false;
    };

    // --- change tracking ---------------------------------------------------------------------
    // Whether the photo or text pool may have changed since an earlier stamp (see PoolStamp).
    StoreResult<PoolStamp> changeStamp();
    // A pool's ids read on a connection of the calling thread's own, opened and closed here:
    // a worker thread reads a large pool this way while the window thread goes on.
    static StoreResult<QList<qint64>> readPoolIds(const QString &databaseFile, PoolKind pool);

    // The connection, for table models of the grids and for the report engine.
    QSqlDatabase database() const;

    // The statements of each part of the database, all on this connection.
    PhotoStore &photos() { return *m_photos; }
    TextStore &texts() { return *m_texts; }
    AwardLevelStore &levels() { return *m_levels; }
    PresetStore &presets() { return *m_presets; }
    WinnerStore &winners() { return *m_winners; }
    PairingKeyStore &pairing() { return *m_pairing; }

private:
    QString m_file;
    QString m_connectionName;
    quint64 m_opening = 0;
    std::unique_ptr<PhotoStore> m_photos;
    std::unique_ptr<TextStore> m_texts;
    std::unique_ptr<AwardLevelStore> m_levels;
    std::unique_ptr<PresetStore> m_presets;
    std::unique_ptr<WinnerStore> m_winners;
    std::unique_ptr<PairingKeyStore> m_pairing;
};
