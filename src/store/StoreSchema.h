#pragma once

#include "store/StoreResult.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

// The draw database's schema and how to bring an older file up to it. The version lives in
// the file's `PRAGMA user_version`; 0 is a file with no schema yet.
class StoreSchema {
public:
    // The award levels a fresh file starts with, in the language the program speaks;
    // a file that has them keeps them in whatever language it was made.
    static QStringList defaultLevelNames();

    // The version this program writes.
    static int currentVersion();

    // The statements that take a file from `version - 1` to `version`; each list ends by
    // recording `version` as the file's user_version.
    static QStringList migrationSteps(int version);

    // The triggers that keep the journal append-only: each one's name and statement.
    struct Guard {
        QString name;
        QString statement;
    };
    static QList<Guard> journalGuards();
    // The guards that are missing, or whose statement is not ours.
    static StoreResult<QStringList> missingJournalGuards(const QSqlDatabase &database);
    // Makes these guards again as the program writes them.
    static StoreStatus restoreJournalGuards(const QSqlDatabase &database, const QStringList &names);

    // Runs every migration from `fromVersion + 1` up to the current version, each in its own
    // transaction, so a failure leaves the file at the last version it fully reached.
    static StoreStatus migrate(const QSqlDatabase &database, int fromVersion);
};
