#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/JournalAudit.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <algorithm>

// Kills a process that runs draws (kill -9) at random moments and checks that the database is
// intact and that every stop, and every void, is either fully recorded or not at all.
class TestCrash : public QObject {
    Q_OBJECT

private:
    static int cycles()
    {
        const int fromEnvironment = qEnvironmentVariableIntValue("CRASH_CYCLES");
        return fromEnvironment > 0 ? fromEnvironment : 50;
    }

    // Enough entries for every stop the cycles can make: a cycle makes a few stops at most (the
    // kill falls within 150 ms of the driver's start or of its first stop; a batch of 24 takes
    // longer), so the pool never runs dry. A void reads the whole pool for its row: a smaller
    // pool lets the kills fall among the voids as well as the stops.
    static int poolSize(int perStop, bool voids)
    {
        const int stopsPerCycle = voids ? 4 : perStop >= 24 ? 8 : 16;
        return std::max(voids ? 2000 : 20000, cycles() * perStop * stopsPerCycle);
    }

    // The entries as an import adds them: with their journal row, so that the audit's pool
    // check agrees.
    static void fillPool(DrawStore &store, int count)
    {
        DrawStore::Transaction transaction(store);
        for (int i = 0; i < count; ++i) {
            QVERIFY(store.photos()
                        .insertPhoto(QStringLiteral("P%1").arg(i),
                                     QStringLiteral("/nowhere/p%1.jpg").arg(i), {})
                        .ok());
            STORE_OK(store.texts().insertText(QStringLiteral("T%1").arg(i)));
        }
        for (const PoolKind pool : {PoolKind::Photos, PoolKind::Texts})
            STORE_OK(DrawJournal(store).appendPoolChange(DrawJournal::import, pool));
        STORE_OK(transaction.commit());
    }

    // Counts grouped by the first column (and the second, when there is one more), from one pass
    // over a table: the checks after every kill stay linear in the database's size.
    struct Counts {
        QHash<QString, qint64> byKey;
        QHash<QString, QList<qint64>> rowsByKey;
    };
    static bool countBy(DrawStore &store, const QString &statement, Counts &counts)
    {
        QSqlQuery query(store.database());
        if (!query.exec(statement))
            return false;
        while (query.next()) {
            QList<qint64> values;
            for (int i = 1; i < query.record().count(); ++i)
                values.append(query.value(i).toLongLong());
            const QString key = query.value(0).toString();
            counts.byKey[key] = values.value(0);
            counts.rowsByKey[key] = values;
        }
        return true;
    }

    // Every stop-N level: all its winners, the preset marked done and one journal row naming
    // the same winners, or nothing at all. A winner voided back to the pool still counts. A stop
    // draws its full batch unless the pool it picked from (the row's pool size, beside the
    // preset) was smaller.
    static int checkStops(const QString &databaseFile, bool text, int perStop)
    {
        DrawStore store;
        const StoreStatus opened = store.open(databaseFile);
        if (!opened.ok()) {
            qWarning("%s", qPrintable(opened.error().reason));
            return -1;
        }
        QSqlQuery integrity(store.database());
        if (!integrity.exec(QStringLiteral("pragma integrity_check")) || !integrity.next() ||
            integrity.value(0).toString() != QLatin1String("ok"))
            return -1;
        // The entry table's level and name (text, or photo file) columns, and the presets'.
        const QString entries = text ? QStringLiteral("wz") : QStringLiteral("photo");
        const QString entryLevel = text ? QStringLiteral("prize") : QStringLiteral("class");
        const QString entryName = text ? QStringLiteral("wz") : QStringLiteral("filename");
        const QString presets = text ? QStringLiteral("zb1") : QStringLiteral("zb");
        Counts winners, presetEntries, returned, rows;
        const bool read =
            countBy(store,
                    QStringLiteral("select %2, count(*) from %1 where %2 is not null group by %2")
                        .arg(entries, entryLevel),
                    winners) &&
            countBy(store,
                    QStringLiteral("select %2 || char(10) || %3, count(*) from %1 where %2 is not "
                                   "null group by %2, %3")
                        .arg(entries, entryLevel, entryName),
                    presetEntries) &&
            countBy(store,
                    QStringLiteral("select level, count(*) from voids where returned = 1 "
                                   "group by level"),
                    returned) &&
            countBy(store,
                    QStringLiteral("select level, count(*), max(json_array_length(winners)), "
                                   "max(pool_size) from journal where kind = 'stop' "
                                   "group by level"),
                    rows);
        QSqlQuery stops(store.database());
        if (!read ||
            !stops.exec(
                QStringLiteral("select %2, done, %3 from %1").arg(presets, entryLevel, entryName)))
            return -1;
        int recorded = 0;
        while (stops.next()) {
            const QString level = stops.value(0).toString();
            const bool done = stops.value(1).toBool();
            const qint64 won = winners.byKey.value(level) + returned.byKey.value(level);
            const qint64 presetRows =
                presetEntries.byKey.value(level + QLatin1Char('\n') + stops.value(2).toString());
            const QList<qint64> row = rows.rowsByKey.value(level, {0, 0, 0});
            const qint64 batch = std::min<qint64>(perStop, row.at(2) + 1);
            const bool complete =
                done && won == batch && row.at(1) == batch && presetRows == 1 && row.at(0) == 1;
            const bool untouched = !done && won == 0 && presetRows == 0 && row.at(0) == 0;
            if (!complete && !untouched) {
                qWarning("half-written stop %s: done %d, winners %lld of %lld, preset rows %lld, "
                         "journal rows %lld naming %lld",
                         qPrintable(level), done, won, batch, presetRows, row.at(0), row.at(1));
                return -1;
            }
            recorded += complete ? 1 : 0;
        }
        return recorded;
    }

    // The journal replayed against the tables: a void without its row, a row without its void,
    // or a winner moved to the pool without its row breaks it.
    static bool journalAgrees(const QString &databaseFile)
    {
        DrawStore store;
        if (!store.open(databaseFile).ok())
            return false;
        const StoreResult<JournalAudit::Verdict> verdict = JournalAudit(store).verify();
        if (verdict.ok() && !verdict.value().intact)
            qWarning("%s", qPrintable(verdict.value().problem));
        return verdict.ok() && verdict.value().intact;
    }

    // How many journal rows of each kind of void the runs wrote.
    static QMap<QString, int> voidRows(const QString &databaseFile)
    {
        DrawStore store;
        QMap<QString, int> kinds;
        if (!store.open(databaseFile).ok())
            return kinds;
        QSqlQuery rows(store.database());
        rows.exec(QStringLiteral("select kind, count(*) from journal where kind like 'void%' "
                                 "group by kind"));
        while (rows.next())
            kinds.insert(rows.value(0).toString(), rows.value(1).toInt());
        return kinds;
    }

private Q_SLOTS:
    void killedDrawsLeaveWholeStops_data()
    {
        QTest::addColumn<bool>("text");
        QTest::addColumn<int>("photosPerStop"); // texts draw three at a time
        QTest::addColumn<bool>("voids");        // each stop followed by a void
        QTest::newRow("3 photos") << false << 3 << false;
        QTest::newRow("3 texts") << true << 3 << false;
        QTest::newRow("a batch of 24 photos") << false << 24 << false;
        QTest::newRow("3 texts with voids") << true << 3 << true;
        QTest::newRow("3 photos with voids") << false << 3 << true;
    }
    void killedDrawsLeaveWholeStops()
    {
        QFETCH(bool, text);
        QFETCH(int, photosPerStop);
        QFETCH(bool, voids);
        const QString driver = qEnvironmentVariable("CRASH_DRIVER");
        QVERIFY2(QFileInfo::exists(driver), "CRASH_DRIVER must name the crashdriver program");
        TempProgramFolder folder;
        const QString databaseFile = folder.folder().databaseFile();
        {
            DrawStore store;
            STORE_OK(store.open(databaseFile));
            fillPool(store, poolSize(photosPerStop, voids));
        }

        QRandomGenerator random(4242);
        int nextStop = 1;
        int recordedBefore = 0;
        for (int cycle = 0; cycle < cycles(); ++cycle) {
            QProcess process;
            QStringList arguments{databaseFile, QString::number(nextStop)};
            arguments.append(text ? QStringLiteral("text") : QString::number(photosPerStop));
            if (voids)
                arguments.append(QStringLiteral("voids"));
            process.start(driver, arguments);
            QVERIFY(process.waitForStarted());
            QVERIFY(process.waitForReadyRead(10000)); // "ready"
            // Every other cycle the kill falls after the driver's first stop, among the later
            // ones: on a busy machine a driver's first stop can outlast the whole window.
            if (!voids && cycle % 2 == 1) {
                process.readAll();
                QVERIFY(process.waitForReadyRead(30000));
            }
            QTest::qSleep(int(random.bounded(1, 150)));
            process.kill(); // SIGKILL
            QVERIFY(process.waitForFinished(10000));
            QCOMPARE(process.exitStatus(), QProcess::CrashExit);

            const int recorded = checkStops(databaseFile, text, photosPerStop);
            QVERIFY2(recorded >= recordedBefore, "the database lost or half-wrote a stop");
            recordedBefore = recorded;
            if (voids)
                QVERIFY2(journalAgrees(databaseFile), "a void and its journal row came apart");
            // Later drivers use fresh levels, past everything this one may have started.
            nextStop += 100000;
        }
        qInfo("%d cycles on a pool of %d, %d stops recorded whole, none half-written", cycles(),
              poolSize(photosPerStop, voids), recordedBefore);
        QVERIFY(recordedBefore > 0);
        // Whatever the kills interrupted, the journal's chain and the winners agree.
        DrawStore store;
        STORE_OK(store.open(databaseFile));
        const StoreResult<JournalAudit::Verdict> verdict = JournalAudit(store).verify();
        STORE_OK(verdict);
        QVERIFY2(verdict.value().intact, qPrintable(verdict.value().problem));
        if (voids) {
            // The kills fell among all three kinds of void: undone, kept, back to the pool.
            const QMap<QString, int> kinds = voidRows(databaseFile);
            qInfo() << "void rows:" << kinds;
            for (const QString &kind :
                 {QStringLiteral("void: absent"), QStringLiteral("void undone"),
                  QStringLiteral("void, back to the pool: absent")})
                QVERIFY2(kinds.value(kind) > 0, qPrintable(kind));
        }
    }
};

// A run at scale (CRASH_CYCLES=1000) outlasts QtTest's watchdog of five minutes a row: there it
// grows with the cycles, as ctest's limit does (tests/crash-limits.cmake); the normal run keeps it.
int main(int argc, char *argv[])
{
    const int cycles = qEnvironmentVariableIntValue("CRASH_CYCLES");
    if (cycles > 50 && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(qint64(cycles) * 15 * 1000));
    QCoreApplication app(argc, argv);
    TestCrash test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_crash.moc"
