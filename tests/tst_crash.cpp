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
    // longer), so the pool never runs dry; a void reads
    // the whole pool for its row, and a smaller pool lets the kills fall among the voids as well
    // as the stops.
    static int poolSize(int perStop, bool voids)
    {
        const int stopsPerCycle = voids ? 4 : perStop >= 24 ? 8 : 16;
        return cycles() * perStop * stopsPerCycle;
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

    // Every stop-N level: all its winners, the preset marked done and one journal row naming
    // the same winners, or nothing at all. A winner voided back to the pool still counts. A stop
    // draws its full batch unless the pool it picked from (the row's pool size, beside the
    // preset) was smaller.
    static int checkStops(const QString &databaseFile, bool text, int perStop)
    {
        DrawStore store;
        const StoreStatus opened = store.open(databaseFile);
        if (!opened.ok()) {
            qWarning("%s", qPrintable(opened.error().engineText));
            return -1;
        }
        QSqlQuery integrity(store.database());
        if (!integrity.exec(QStringLiteral("pragma integrity_check")) || !integrity.next() ||
            integrity.value(0).toString() != QLatin1String("ok"))
            return -1;
        QSqlQuery stops(store.database());
        const QString level = text ? QStringLiteral("zb1.prize") : QStringLiteral("zb.class");
        const QString returned =
            QStringLiteral("(select count(*) from voids where voids.level = %1 and returned = 1)")
                .arg(level);
        const QString journal =
            QStringLiteral("from journal where kind='stop' and level=%1").arg(level);
        const QString rowFacts =
            QStringLiteral("(select count(*) %1), (select max(json_array_length(winners)) %1), "
                           "(select max(pool_size) %1)")
                .arg(journal);
        stops.exec(
            text
                ? QStringLiteral(
                      "select zb1.prize, zb1.done, zb1.wz, "
                      "(select count(*) from wz where wz.prize = zb1.prize) + %2, "
                      "(select count(*) from wz where wz.wz = zb1.wz and wz.prize = zb1.prize), %1 "
                      "from zb1")
                      .arg(rowFacts, returned)
                : QStringLiteral(
                      "select zb.class, zb.done, zb.filename, "
                      "(select count(*) from photo where photo.class = zb.class) + %2, "
                      "(select count(*) from photo where photo.filename = zb.filename and "
                      " photo.class = zb.class), %1 from zb")
                      .arg(rowFacts, returned));
        int recorded = 0;
        while (stops.next()) {
            const bool done = stops.value(1).toBool();
            const int winners = stops.value(3).toInt();
            const int presetRows = stops.value(4).toInt();
            const int rows = stops.value(5).toInt();
            const int rowWinners = stops.value(6).toInt();
            const int batch = std::min(perStop, stops.value(7).toInt() + 1);
            const bool complete =
                done && winners == batch && rowWinners == batch && presetRows == 1 && rows == 1;
            const bool untouched = !done && winners == 0 && presetRows == 0 && rows == 0;
            if (!complete && !untouched) {
                qWarning("half-written stop %s: done %d, winners %d of %d, preset rows %d, "
                         "journal rows %d naming %d",
                         qPrintable(stops.value(0).toString()), done, winners, batch, presetRows,
                         rows, rowWinners);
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
            // A void reads the whole pool for its row: a smaller pool lets the kills fall among
            // the voids as well as the stops.
            fillPool(store, voids ? 2000 : 20000);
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
