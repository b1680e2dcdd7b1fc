#include "store/DrawStore.h"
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
        for (int i = 0; i < count; ++i)
            QVERIFY(store.insertPhoto(QStringLiteral("P%1").arg(i),
                                      QStringLiteral("/nowhere/p%1.jpg").arg(i), {})
                        .ok());
        QVERIFY(transaction.commit().ok());
    }

    // Every stop-N level: all its winners and the preset marked done, or nothing at all.
    static int checkStops(const QString &databaseFile, int photosPerStop)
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
        stops.exec(QStringLiteral(
            "select zb.class, zb.done, zb.filename, "
            "(select count(*) from photo where photo.class = zb.class), "
            "(select count(*) from photo where photo.filename = zb.filename and "
            " photo.class = zb.class) from zb"));
        int recorded = 0;
        while (stops.next()) {
            const bool done = stops.value(1).toBool();
            const int winners = stops.value(3).toInt();
            const int presetRows = stops.value(4).toInt();
            const bool complete = done && winners == photosPerStop && presetRows == 1;
            const bool untouched = !done && winners == 0 && presetRows == 0;
            if (!complete && !untouched) {
                qWarning("half-written stop %s: done %d, winners %d, preset rows %d",
                         qPrintable(stops.value(0).toString()), done, winners, presetRows);
                return -1;
            }
            recorded += complete ? 1 : 0;
        }
        return recorded;
    }

private Q_SLOTS:
    void killedDrawsLeaveWholeStops_data()
    {
        QTest::addColumn<int>("photosPerStop");
        QTest::newRow("3 photos") << 3;
        QTest::newRow("a batch of 24") << 24;
    }
    void killedDrawsLeaveWholeStops()
    {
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
            process.start(driver, {databaseFile, QString::number(nextStop),
                                   QString::number(photosPerStop)});
            QVERIFY(process.waitForStarted());
            QVERIFY(process.waitForReadyRead(10000));
            QTest::qSleep(int(random.bounded(1, 60)));
            process.kill(); // SIGKILL
            QVERIFY(process.waitForFinished(10000));
            QCOMPARE(process.exitStatus(), QProcess::CrashExit);

            const int recorded = checkStops(databaseFile, photosPerStop);
            QVERIFY2(recorded >= recordedBefore, "the database lost or half-wrote a stop");
            recordedBefore = recorded;
            // Later drivers use fresh levels, past everything this one may have started.
            nextStop += 100000;
        }
        qInfo("%d cycles, %d stops recorded whole", cycles(), recordedBefore);
        QVERIFY(recordedBefore > 0);
    }
};

QTEST_GUILESS_MAIN(TestCrash)
#include "tst_crash.moc"
