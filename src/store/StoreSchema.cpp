#include "store/StoreSchema.h"

#include "base/Language.h"
#include "store/BoundStatement.h"

#include <QSqlQuery>

namespace {

namespace sql {
const QString triggerText =
    QStringLiteral("select sql from sqlite_master where type='trigger' and name=?");
} // namespace sql

// The three levels' names are bound: they are in the program's language.
QString defaultLevelsStep()
{
    return QStringLiteral("INSERT INTO jxmc(name, amount) VALUES (?, NULL), (?, NULL), (?, NULL)");
}

QVariantList valuesOf(const QString &step)
{
    QVariantList values;
    if (step == defaultLevelsStep()) {
        for (const QString &name : StoreSchema::defaultLevelNames())
            values.append(name);
    }
    return values;
}

struct Migration {
    int version;
    QStringList steps;
};

// The journal's append-only guard, as migration 3 made it and as the program puts it back.
const QString guardUpdate =
    QStringLiteral("CREATE TRIGGER journal_append_only_update BEFORE UPDATE ON journal "
                   "BEGIN SELECT RAISE(ABORT, 'journal rows cannot be changed'); END");
const QString guardDelete =
    QStringLiteral("CREATE TRIGGER journal_append_only_delete BEFORE DELETE ON journal "
                   "BEGIN SELECT RAISE(ABORT, 'journal rows cannot be deleted'); END");

// Append a new entry for each schema change; never edit one that has shipped.
const QList<Migration> &migrations()
{
    static const QList<Migration> all = {
        {1,
         {
             QStringLiteral("CREATE TABLE photo(id INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "xm TEXT COLLATE NOCASE, class VARCHAR(50) COLLATE NOCASE, "
                            "photo BLOB, filename VARCHAR(255), md5 VARCHAR(255))"),
             QStringLiteral("CREATE TABLE wz(id INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "wz VARCHAR(50) COLLATE NOCASE, prize VARCHAR(50) COLLATE NOCASE)"),
             QStringLiteral("CREATE TABLE jxmc(id INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "name VARCHAR(50) COLLATE NOCASE, amount INTEGER)"),
             QStringLiteral("CREATE TABLE zb(id INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "filename VARCHAR(255), class VARCHAR(50) COLLATE NOCASE, md5 TEXT, "
                            "rq DATETIME DEFAULT (datetime('now','localtime')), "
                            "done INTEGER NOT NULL DEFAULT 0)"),
             QStringLiteral("CREATE TABLE zb1(id INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "wz VARCHAR(50) COLLATE NOCASE, prize VARCHAR(50) COLLATE NOCASE, "
                            "done INTEGER NOT NULL DEFAULT 0)"),
             // The pool lookups, the per-level counts and the preset clean-ups.
             QStringLiteral("CREATE INDEX photo_class ON photo(class)"),
             QStringLiteral("CREATE INDEX photo_filename ON photo(filename)"),
             QStringLiteral("CREATE INDEX photo_md5 ON photo(md5)"),
             QStringLiteral("CREATE INDEX wz_prize ON wz(prize)"),
             QStringLiteral("CREATE INDEX wz_wz ON wz(wz)"),
             // The text draw picks its lines through these, one view per lines-per-draw.
             QStringLiteral("CREATE VIEW wz1 AS SELECT wz FROM wz WHERE prize IS NULL "
                            "ORDER BY random() LIMIT 1"),
             QStringLiteral("CREATE VIEW wz2 AS SELECT wz FROM wz WHERE prize IS NULL "
                            "ORDER BY random() LIMIT 2"),
             QStringLiteral("CREATE VIEW wz3 AS SELECT wz FROM wz WHERE prize IS NULL "
                            "ORDER BY random() LIMIT 3"),
             QStringLiteral("CREATE VIEW wz4 AS SELECT wz FROM wz WHERE prize IS NULL "
                            "ORDER BY random() LIMIT 4"),
             QStringLiteral("CREATE VIEW wz5 AS SELECT wz FROM wz WHERE prize IS NULL "
                            "ORDER BY random() LIMIT 5"),
             QStringLiteral("CREATE VIEW wz6 AS SELECT wz FROM wz WHERE prize IS NULL "
                            "ORDER BY random() LIMIT 6"),
             QStringLiteral("CREATE VIEW wz7 AS SELECT wz FROM wz WHERE prize IS NULL "
                            "ORDER BY random() LIMIT 7"),
             QStringLiteral("CREATE VIEW wz8 AS SELECT wz FROM wz WHERE prize IS NULL "
                            "ORDER BY random() LIMIT 8"),
             QStringLiteral("CREATE VIEW wz9 AS SELECT wz FROM wz WHERE prize IS NULL "
                            "ORDER BY random() LIMIT 9"),
             QStringLiteral("CREATE VIEW wz10 AS SELECT wz FROM wz WHERE prize IS NULL "
                            "ORDER BY random() LIMIT 10"),
             // A fresh database comes with the usual three levels and no quotas.
             defaultLevelsStep(),
             QStringLiteral("PRAGMA user_version = 1"),
         }},
        {2,
         {
             // The browser remote's pairing key: one row, made when the file is opened.
             QStringLiteral("CREATE TABLE remote_key(key TEXT NOT NULL)"),
             QStringLiteral("PRAGMA user_version = 2"),
         }},
        {3,
         {
             // The draw journal: one hash-chained row per change to who can win or who has
             // won. The program only ever appends; the triggers refuse anything else.
             QStringLiteral("CREATE TABLE journal(seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "utc TEXT NOT NULL, local TEXT NOT NULL, kind TEXT NOT NULL, "
                            "mode TEXT NOT NULL, level TEXT NOT NULL, winners TEXT NOT NULL, "
                            "pool_size INTEGER NOT NULL, pool_digest TEXT NOT NULL, "
                            "random_source TEXT NOT NULL, prev_hash TEXT NOT NULL, "
                            "hash TEXT NOT NULL)"),
             guardUpdate,
             guardDelete,
             QStringLiteral("PRAGMA user_version = 3"),
         }},
        {4,
         {
             // Voided winners: the winner's row keeps its level (unless it went back to the
             // pool), and this row says it no longer holds the place. A stop of the level marks
             // the oldest open places refilled; only a void whose place is open can be undone.
             QStringLiteral("CREATE TABLE voids(id INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "mode TEXT NOT NULL, entry_id INTEGER NOT NULL, "
                            "level TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL, "
                            "reason TEXT NOT NULL DEFAULT '', "
                            "returned INTEGER NOT NULL DEFAULT 0, "
                            "refilled INTEGER NOT NULL DEFAULT 0)"),
             QStringLiteral("CREATE INDEX voids_entry ON voids(mode, entry_id)"),
             QStringLiteral("PRAGMA user_version = 4"),
         }},
        {5,
         {
             // Each pool as the journal's last row of its mode left it. It decides nothing: when
             // a pool no longer hashes to that row's digest and this copy still does, the audit
             // compares the two to name the entries that were added, removed or renamed.
             QStringLiteral("CREATE TABLE pool_seen(mode TEXT NOT NULL, id INTEGER NOT NULL, "
                            "name TEXT NOT NULL, PRIMARY KEY(mode, id)) WITHOUT ROWID"),
             QStringLiteral("PRAGMA user_version = 5"),
         }},
        {6,
         {
             // What a candidate from a staff list carries beside the text the stage shows, and
             // that text with names and phone numbers partly hidden. A table of its own, so the
             // entries' tables keep their columns; an entry without a row here has no fields.
             // Deleting an entry, by any statement, takes its row along.
             QStringLiteral("CREATE TABLE candidate_fields(mode TEXT NOT NULL, "
                            "entry_id INTEGER NOT NULL, staff_id TEXT NOT NULL DEFAULT '', "
                            "name TEXT NOT NULL DEFAULT '', grp TEXT NOT NULL DEFAULT '', "
                            "phone TEXT NOT NULL DEFAULT '', photo TEXT NOT NULL DEFAULT '', "
                            "masked TEXT NOT NULL DEFAULT '', "
                            "PRIMARY KEY(mode, entry_id)) WITHOUT ROWID"),
             QStringLiteral(
                 "CREATE INDEX candidate_fields_staff ON candidate_fields(mode, staff_id)"),
             QStringLiteral("CREATE TRIGGER candidate_fields_text_gone AFTER DELETE ON wz BEGIN "
                            "DELETE FROM candidate_fields WHERE mode='text' AND entry_id=old.id; "
                            "END"),
             QStringLiteral("CREATE TRIGGER candidate_fields_photo_gone AFTER DELETE ON photo "
                            "BEGIN DELETE FROM candidate_fields WHERE mode='photo' AND "
                            "entry_id=old.id; END"),
             QStringLiteral("PRAGMA user_version = 6"),
         }},
        {7,
         {
             // What a level carries beside its name and quota: its place in the operator's
             // order (none: after the placed ones, in the order levels had before there was
             // one), its prize, and the rules for who may win it. A table of its own, so jxmc
             // keeps its columns; a level without a row here has none of it. Deleting a level,
             // by any statement, takes its row along.
             QStringLiteral("CREATE TABLE level_settings(level_id INTEGER PRIMARY KEY, "
                            "position INTEGER, picture TEXT NOT NULL DEFAULT '', "
                            "description TEXT NOT NULL DEFAULT '', "
                            "only_groups TEXT NOT NULL DEFAULT '', "
                            "not_groups TEXT NOT NULL DEFAULT '', "
                            "excluded TEXT NOT NULL DEFAULT '', "
                            "repeat_winners INTEGER NOT NULL DEFAULT 0, "
                            "present_only INTEGER NOT NULL DEFAULT 0)"),
             QStringLiteral("CREATE TRIGGER level_settings_gone AFTER DELETE ON jxmc BEGIN "
                            "DELETE FROM level_settings WHERE level_id=old.id; END"),
             QStringLiteral("PRAGMA user_version = 7"),
         }},
        {8,
         {
             // A repeat win: a candidate who already holds another level wins one more. The win
             // is an entry of its own (a copy of the candidate's, with its fields), so that every
             // list and count of winners holds it as it holds any other; this row ties it to the
             // candidate's own entry, which the pools go on using. The copy is never in a pool:
             // a reset or a void that returns it takes it away. Deleting the copy, by any
             // statement, takes its row along.
             QStringLiteral("CREATE TABLE repeat_wins(mode TEXT NOT NULL, "
                            "entry_id INTEGER NOT NULL, of_entry INTEGER NOT NULL, "
                            "PRIMARY KEY(mode, entry_id)) WITHOUT ROWID"),
             QStringLiteral("CREATE INDEX repeat_wins_of ON repeat_wins(mode, of_entry)"),
             QStringLiteral("CREATE TRIGGER repeat_wins_text_gone AFTER DELETE ON wz BEGIN "
                            "DELETE FROM repeat_wins WHERE mode='text' AND entry_id=old.id; END"),
             QStringLiteral("CREATE TRIGGER repeat_wins_photo_gone AFTER DELETE ON photo BEGIN "
                            "DELETE FROM repeat_wins WHERE mode='photo' AND entry_id=old.id; "
                            "END"),
             QStringLiteral("PRAGMA user_version = 8"),
         }},
        {9,
         {
             // Check-in at the door. Every arrival, departure and undone arrival is a row of
             // an append-only, hash-chained log (the triggers refuse anything else); who is in
             // the room now is kept beside it, written with each row in one transaction, so a
             // level of people present reads one small table. A stop of such a level names the
             // log's length and last hash in its journal row, which ties the log to the journal.
             // The device is a digest of the random token a guest's page keeps, never the token.
             QStringLiteral("CREATE TABLE checkins(seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "utc TEXT NOT NULL, mode TEXT NOT NULL, entry_id INTEGER NOT NULL, "
                            "action TEXT NOT NULL, via TEXT NOT NULL, "
                            "device TEXT NOT NULL DEFAULT '', prev_hash TEXT NOT NULL, "
                            "hash TEXT NOT NULL)"),
             QStringLiteral("CREATE TRIGGER checkins_append_only_update BEFORE UPDATE ON "
                            "checkins BEGIN SELECT RAISE(ABORT, 'check-in rows cannot be "
                            "changed'); END"),
             QStringLiteral("CREATE TRIGGER checkins_append_only_delete BEFORE DELETE ON "
                            "checkins BEGIN SELECT RAISE(ABORT, 'check-in rows cannot be "
                            "deleted'); END"),
             QStringLiteral("CREATE TABLE present(mode TEXT NOT NULL, entry_id INTEGER NOT NULL, "
                            "since_seq INTEGER NOT NULL, device TEXT NOT NULL DEFAULT '', "
                            "PRIMARY KEY(mode, entry_id)) WITHOUT ROWID"),
             QStringLiteral("CREATE INDEX present_device ON present(mode, device)"),
             QStringLiteral("CREATE TABLE checkin_key(key TEXT NOT NULL)"),
             QStringLiteral("PRAGMA user_version = 9"),
         }},
    };
    return all;
}

} // namespace

QStringList StoreSchema::defaultLevelNames()
{
    if (Language::currentIsChinese())
        return {QStringLiteral("一等奖"), QStringLiteral("二等奖"), QStringLiteral("三等奖")};
    return {QStringLiteral("First Prize"), QStringLiteral("Second Prize"),
            QStringLiteral("Third Prize")};
}

QList<StoreSchema::Guard> StoreSchema::journalGuards()
{
    return {{QStringLiteral("journal_append_only_update"), guardUpdate},
            {QStringLiteral("journal_append_only_delete"), guardDelete}};
}

StoreResult<QStringList> StoreSchema::missingJournalGuards(const QSqlDatabase &database)
{
    QStringList missing;
    for (const Guard &guard : journalGuards()) {
        BoundStatement stored(database, sql::triggerText, {guard.name});
        if (StoreStatus ran = stored.exec(); !ran)
            return ran.error();
        // A trigger of the same name that says something else guards nothing.
        if (!stored.query().next() || stored.query().value(0).toString() != guard.statement)
            missing.append(guard.name);
    }
    return missing;
}

StoreStatus StoreSchema::restoreJournalGuards(const QSqlDatabase &database,
                                              const QStringList &names)
{
    for (const Guard &guard : journalGuards()) {
        if (!names.contains(guard.name))
            continue;
        // Names are ours, never the file's: they cannot be bound, so they are spelled here.
        if (StoreStatus dropped =
                BoundStatement(database, QStringLiteral("DROP TRIGGER IF EXISTS ") + guard.name)
                    .exec();
            !dropped)
            return dropped;
        if (StoreStatus created = BoundStatement(database, guard.statement).exec(); !created)
            return created;
    }
    return storeSuccess();
}

int StoreSchema::currentVersion()
{
    return migrations().constLast().version;
}

QStringList StoreSchema::migrationSteps(int version)
{
    for (const Migration &migration : migrations()) {
        if (migration.version == version)
            return migration.steps;
    }
    return {};
}

StoreStatus StoreSchema::migrate(const QSqlDatabase &database, int fromVersion)
{
    for (int version = fromVersion + 1; version <= currentVersion(); ++version) {
        if (StoreStatus begun = BoundStatement(database, QStringLiteral("BEGIN IMMEDIATE")).exec();
            !begun)
            return begun;
        const QStringList steps = migrationSteps(version);
        for (const QString &step : steps) {
            if (StoreStatus done = BoundStatement(database, step, valuesOf(step)).exec(); !done) {
                BoundStatement(database, QStringLiteral("ROLLBACK")).exec();
                return done;
            }
        }
        if (StoreStatus committed = BoundStatement(database, QStringLiteral("COMMIT")).exec();
            !committed) {
            BoundStatement(database, QStringLiteral("ROLLBACK")).exec();
            return committed;
        }
    }
    return storeSuccess();
}
