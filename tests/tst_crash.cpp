#include "store/DrawStore.h"
#include "store/JournalAudit.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"
#include "support/TempProgramFolder.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

// Kills a process that runs draws (kill -9) at random moments and checks that the database is
// intact and that every stop is either fully recorded or not at all.
class TestCrash : public QObject {
    Q_OBJECT

private:
    static int cycles()
    {
        const int fromEnvironment = qEnvironmentVariableIntValue("CRASH_CYCLES");
        return fromEnvironment > 0 ? fromEnvironment : 50;
    }

    static void fillPool(DrawStore &store, int count)
    {
        DrawStore::Transaction transaction(store);
        for (int i = 0; i < count; ++i) {
            QVERIFY(store.photos()
                        .insertPhoto(QStringLiteral("P%1").arg(i),
                                     QStringLiteral("/nowhere/p%1.jpg").arg(i), {})
                        .ok());
            QVERIFY(store.texts().insertText(QStringLiteral("T%1").arg(i)).ok());
        }
        QVERIFY(transaction.commit().ok());
    }

    // Every stop-N level: all its winners, the preset marked done and one journal row naming
    // the same winners, or nothing at all.
    static int checkStops(const QString &databaseFile, bool text, int photosPerStop)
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
        const QString journalRows =
            QStringLiteral("(select count(*) from journal where kind='stop' and level=%1 and "
                           "json_array_length(winners)=%2)")
                .arg(text ? QStringLiteral("zb1.prize") : QStringLiteral("zb.class"))
                .arg(photosPerStop);
        stops.exec(
            text
                ? QStringLiteral(
                      "select zb1.prize, zb1.done, zb1.wz, "
                      "(select count(*) from wz where wz.prize = zb1.prize), "
                      "(select count(*) from wz where wz.wz = zb1.wz and wz.prize = zb1.prize), %1 "
                      "from zb1")
                      .arg(journalRows)
                : QStringLiteral(
                      "select zb.class, zb.done, zb.filename, "
                      "(select count(*) from photo where photo.class = zb.class), "
                      "(select count(*) from photo where photo.filename = zb.filename and "
                      " photo.class = zb.class), %1 from zb")
                      .arg(journalRows));
        int recorded = 0;
        while (stops.next()) {
            const bool done = stops.value(1).toBool();
            const int winners = stops.value(3).toInt();
            const int presetRows = stops.value(4).toInt();
            const int rows = stops.value(5).toInt();
            const bool complete = done && winners == photosPerStop && presetRows == 1 && rows == 1;
            const bool untouched = !done && winners == 0 && presetRows == 0 && rows == 0;
            if (!complete && !untouched) {
                qWarning("half-written stop %s: done %d, winners %d, preset rows %d, journal "
                         "rows %d",
                         qPrintable(stops.value(0).toString()), done, winners, presetRows, rows);
                return -1;
            }
            recorded += complete ? 1 : 0;
        }
        return recorded;
    }

private Q_SLOTS:
    void killedDrawsLeaveWholeStops_data()
    {
        QTest::addColumn<bool>("text");
        QTest::addColumn<int>("photosPerStop"); // texts draw three at a time
        QTest::newRow("3 photos") << false << 3;
        QTest::newRow("3 texts") << true << 3;
        QTest::newRow("a batch of 24 photos") << false << 24;
    }
    void killedDrawsLeaveWholeStops()
    {
        QFETCH(bool, text);
        QFETCH(int, photosPerStop);
        const QString driver = qEnvironmentVariable("CRASH_DRIVER");
        QVERIFY2(QFileInfo::exists(driver), "CRASH_DRIVER must name the crashdriver program");
        TempProgramFolder folder;
        const QString databaseFile = folder.folder().databaseFile();
        {
            DrawStore store;
            QVERIFY(store.open(databaseFile).ok());
            fillPool(store, 20000);
        }

        QRandomGenerator random(4242);
        int nextStop = 1;
        int recordedBefore = 0;
        for (int cycle = 0; cycle < cycles(); ++cycle) {
            QProcess process;
            QStringList arguments{databaseFile, QString::number(nextStop)};
            arguments.append(text ? QStringLiteral("text") : QString::number(photosPerStop));
            process.start(driver, arguments);
            QVERIFY(process.waitForStarted());
            QVERIFY(process.waitForReadyRead(10000));
            QTest::qSleep(int(random.bounded(1, 60)));
            process.kill(); // SIGKILL
            QVERIFY(process.waitForFinished(10000));
            QCOMPARE(process.exitStatus(), QProcess::CrashExit);

            const int recorded = checkStops(databaseFile, text, photosPerStop);
            QVERIFY2(recorded >= recordedBefore, "the database lost or half-wrote a stop");
            recordedBefore = recorded;
            // Later drivers use fresh levels, past everything this one may have started.
            nextStop += 100000;
        }
        qInfo("%d cycles, %d stops recorded whole", cycles(), recordedBefore);
        QVERIFY(recordedBefore > 0);
        // Whatever the kills interrupted, the journal's chain and the winners agree.
        DrawStore store;
        QVERIFY(store.open(databaseFile).ok());
        const StoreResult<JournalAudit::Verdict> verdict = JournalAudit(store).verify();
        QVERIFY(verdict.ok());
        QVERIFY2(verdict.value().intact, qPrintable(verdict.value().problem));
    }
};

QTEST_GUILESS_MAIN(TestCrash)
#include "tst_crash.moc"
