#pragma once

#include "store/QueryTable.h"
#include "store/StoreResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSqlDatabase;
class QSqlQuery;
class UnitOfWork;

// Row shapes the draw statements yield.
struct PhotoRow {
    qint64 id = 0;
    QString filename;
    QString name; // column xm
    bool operator==(const PhotoRow &) const = default;
};

struct PhotoIdName {
    qint64 id = 0;
    QString name;
    bool operator==(const PhotoIdName &) const = default;
};

struct PresetPhoto {
    QString filename;
    QString md5;
    bool operator==(const PresetPhoto &) const = default;
};

struct PhotoWinner {
    QString name;  // column xm
    QString level; // column class
    QString filename;
    qint64 id = 0;
    bool voided = false;
    QString voidReason;
    bool operator==(const PhotoWinner &) const = default;
};

struct TextWinner {
    qint64 id = 0;
    QString text;  // column wz
    QString level; // column prize
    bool voided = false;
    QString voidReason;
    bool operator==(const TextWinner &) const = default;
};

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

struct TextRow {
    qint64 id = 0;
    QString text; // column wz
    bool operator==(const TextRow &) const = default;
};

// The two pools a draw picks from: the photo or text entries that have not won.
enum class PoolKind { Photos, Texts };

struct LevelCount {
    QString level;
    qint64 winners = 0;
    bool operator==(const LevelCount &) const = default;
};

// The draw database: the only class that holds SQL. One method per statement the program
// issues, every value bound as a parameter. Open it once; all methods run on the caller's
// thread on one connection.
class DrawStore {
public:
    static constexpr int schemaVersion = 4;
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

    // --- photo -------------------------------------------------------------------------
    StoreResult<qint64> countPhotoPool();                     // class is null
    StoreResult<QList<PhotoRow>> randomPoolPhotos(int count); // up to count, random order
    StoreStatus recordPhotoWinners(const QString &level, const QList<qint64> &ids);
    StoreResult<QList<PhotoIdName>> photosByFilename(const QString &path);
    StoreStatus insertWinnerPhoto(const QString &name, const QString &level, const QString &md5,
                                  const QString &path);
    StoreResult<QList<qint64>> photoIdsByFilename(const QString &path);
    StoreStatus setPhotoLevelByFilename(const QString &level, const QString &path);
    StoreResult<qint64> countPhotoWinners(const QString &level);
    StoreStatus resetPhotoWinners();
    StoreStatus deletePhotosByFilename(const QString &path);
    StoreStatus insertPhoto(const QString &name, const QString &filename, const QString &md5);
    StoreResult<QStringList> photoFilenames();
    StoreStatus deleteAllPhotos();
    // Ordered by level; voided winners too (marked), also those that went back to the pool.
    StoreResult<QList<PhotoWinner>> photoWinners();
    StoreResult<QList<LevelCount>> photoWinnersPerLevel(); // ordered by level
    // The pool's ids (class is null), in no particular order.
    StoreResult<QList<qint64>> photoPoolIds();
    // The rows of these ids in the order given; ids without a row are left out. Meant for the
    // handful of ids of one pick: one statement with a placeholder per id.
    StoreResult<QList<PhotoRow>> photosByIds(const QList<qint64> &ids);
    StoreResult<qint64> countPhotos(); // every entry

    // --- wz (text entries) ----------------------------------------------------------------
    StoreResult<qint64> countTextPool();                 // prize is null
    StoreResult<QStringList> randomPoolTexts(int count); // through view wz1..wz10
    StoreResult<qint64> countTexts(const QString &text); // rows with exactly this text
    StoreStatus setTextLevel(const QString &level, const QString &text);
    StoreStatus insertWinnerText(const QString &text, const QString &level);
    StoreResult<qint64> countTextWinners(const QString &level);
    StoreStatus resetTextWinners();
    StoreStatus deleteTexts(const QString &text);
    StoreStatus insertText(const QString &text);
    StoreStatus deleteAllTexts();
    // Ordered by level; voided winners too (marked), also those that went back to the pool.
    StoreResult<QList<TextWinner>> textWinners();
    StoreResult<QList<LevelCount>> textWinnersPerLevel(); // ordered by level
    // The pool's ids (prize is null), in no particular order.
    StoreResult<QList<qint64>> textPoolIds();
    // The texts of these ids in the order given; ids without a row are left out.
    StoreResult<QStringList> textsByIds(const QList<qint64> &ids);

    // The rows of these ids in the order given, with their ids; ids without a row are left out.
    StoreResult<QList<TextRow>> textRowsByIds(const QList<qint64> &ids);

    // --- recording a stop ------------------------------------------------------------------
    // Makes these entries winners of the level, but only those still in the pool; the number
    // of entries it changed, so that a caller can tell when one had left the pool meanwhile.
    StoreResult<qint64> recordPoolPhotos(const QString &level, const QList<qint64> &ids);
    StoreResult<qint64> recordPoolTexts(const QString &level, const QList<qint64> &ids);

    // --- change tracking ---------------------------------------------------------------------
    // Whether the photo or text pool may have changed since an earlier stamp (see PoolStamp).
    StoreResult<PoolStamp> changeStamp();
    // A pool's ids read on a connection of the calling thread's own, opened and closed here:
    // a worker thread reads a large pool this way while the window thread goes on.
    static StoreResult<QList<qint64>> readPoolIds(const QString &databaseFile, PoolKind pool);

    // --- jxmc (award levels) ---------------------------------------------------------------
    StoreResult<QStringList> awardLevelsDescending();
    // The level's quota; nullopt when it is NULL or the level has no row.
    StoreResult<std::optional<qint64>> awardQuota(const QString &level);
    StoreResult<QStringList> awardLevels();

    // --- zb (preset photo winners) ---------------------------------------------------------
    StoreResult<QList<PresetPhoto>> pendingPresetPhotos(const QString &level);
    StoreStatus markPresetPhotoDone(const QString &path);
    StoreStatus resetPresetPhotos();
    StoreResult<QStringList> presetPhotoFilenames();
    StoreStatus insertPresetPhoto(const QString &path, const QString &level, const QString &md5);
    StoreResult<qint64> countPresetPhotosByMd5(const QString &md5);
    StoreResult<QStringList> presetPhotoMd5s();

    // --- zb1 (preset text winners) ---------------------------------------------------------
    StoreResult<std::optional<QString>> nextPendingPresetText(const QString &level);
    StoreStatus markPresetTextDone(const QString &text);
    StoreResult<QStringList> presetTexts();
    StoreStatus resetPresetTexts();
    StoreStatus insertPresetText(const QString &text, const QString &level);

    // --- the browser remote's pairing key ----------------------------------------------------
    // 32 hexadecimal digits of a 128-bit value from the system's secure source, made when the
    // file is opened without one.
    StoreResult<QString> remoteKey();
    // Replaces the key with a new one and returns it.
    StoreResult<QString> renewRemoteKey();

    // --- statements the grid viewer shows (print lists) -----------------------------------
    static QString photoPrintListStatement();
    static QString textPrintListStatement();
    // Voided winners are left out unless asked for.
    static QString photoExportStatement(bool withVoided = false);

    // The connection, for table models of the grids and for the report engine.
    QSqlDatabase database() const;

    // --- award levels as the options dialog edits them --------------------------------------
    // One row of jxmc; a NULL amount reads as nullopt.
    struct AwardLevelRow {
        qint64 id = 0;
        QString name;
        std::optional<qint64> amount;
        bool operator==(const AwardLevelRow &) const = default;
    };
    StoreResult<QList<AwardLevelRow>> awardLevelRows(); // in the order they were added
    // The new row's id.
    StoreResult<qint64> addAwardLevel(const QString &name, std::optional<qint64> amount);
    StoreStatus renameAwardLevel(qint64 id, const QString &name);
    StoreStatus setAwardLevelQuota(qint64 id, std::optional<qint64> amount);
    StoreStatus deleteAwardLevel(qint64 id);
    // Levels other than `exceptId` with this name (names compare without regard to case).
    StoreResult<qint64> countAwardLevelsNamed(const QString &name, qint64 exceptId);

    // --- result tables of the grid viewer ----------------------------------------------------
    // Runs one of the fixed statements above (photoPrintListStatement() and the like; never
    // text from outside the program) and reads every row.
    StoreResult<QueryTable> queryTable(const QString &statement);

    // --- the photo library as the photo tab edits it ----------------------------------------
    // One row of photo as the library shows it.
    struct PhotoEntry {
        qint64 id = 0;
        QString name; // column xm
        QString filename;
        QString md5;
        bool operator==(const PhotoEntry &) const = default;
    };
    StoreResult<QList<PhotoEntry>> photoEntries(); // in the order they were added
    // The entry's filename; nullopt when there is no such entry.
    StoreResult<std::optional<QString>> photoFilenameById(qint64 id);
    StoreStatus deletePhotoById(qint64 id);

    // --- winners a preset must leave alone ---------------------------------------------------
    // The level an entry of this picture (by MD5) or with exactly this text has won; nullopt
    // when none has won.
    StoreResult<std::optional<QString>> photoWonLevelByMd5(const QString &md5);
    StoreResult<std::optional<QString>> textWonLevel(const QString &text);
    // Remove only the entries that have not won: a recorded winner stays.
    StoreStatus deletePoolPhotosByMd5(const QString &md5);
    StoreStatus deletePoolTexts(const QString &text);
    StoreResult<qint64> countAllTexts(); // every text entry, winners included

    // --- one preset, by its row, for its removal ----------------------------------------------
    struct StoredPreset {
        QString name; // the picture's path, or the text
        QString md5;  // photos only
        QString level;
        bool operator==(const StoredPreset &) const = default;
    };
    StoreResult<std::optional<StoredPreset>> presetById(PoolKind pool, qint64 id);
    StoreStatus deletePresetById(PoolKind pool, qint64 id);

private:
    QString m_file;
    QString m_connectionName;
    quint64 m_opening = 0;
};
