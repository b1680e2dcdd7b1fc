/*
 * Exercises the pool sampler and the store reads it relies on, each against a fresh temporary
 * database file: fetching rows by id, the change stamp that tells a sampler its cached pool may be
 * stale, picks that see later writes from the same or another connection, explicit invalidation
 * after a rollback, errors passed back from failed reads, and the cap on how many text lines one
 * pick draws. Each test builds its own TempProgramFolder and DrawStore, so no state carries over
 * between tests. The stamp test runs every kind of change through one function type, so a new case
 * is just a data row with the expected outcome.
 */
#include "stage/PoolSampler.h"
#include "stage/SeededRandom.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QSet>
#include <QSqlQuery>
#include <QtTest>
#include <functional>

// Something done to the database between two stamps: on the sampler's store, or on another
// connection to the same file.
using StampChange = std::function<void(DrawStore &store, DrawStore &other)>;
// Registered so the QTest data column can hold these functions; addColumn and QFETCH need the type
// known to the meta-type system.
Q_DECLARE_METATYPE(StampChange)

namespace {

// The prize level used by every winner write in this file.
const QString level = QStringLiteral("First Prize");

// Aborts the whole run with the store's reason when setup fails, so a broken fixture never shows
// up as a failed expectation about the code under test.
void require(const StoreStatus &status)
{
    if (!status)
        qFatal("fixture: %s", qPrintable(status.error().reason));
}

// Pool and pick results are compared as sets because the checks do not rely on their order;
// duplicates would collapse here, and these tests do not look for them.
QSet<qint64> setOf(const QList<qint64> &ids)
{
    return QSet<qint64>(ids.cbegin(), ids.cend());
}

} // namespace

class TestSampler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsComeBackInTheOrderAsked();
    void stampMovesOnlyWhenThePoolMayHaveChanged_data();
    void stampMovesOnlyWhenThePoolMayHaveChanged();
    void changesReachTheNextPick_data();
    void changesReachTheNextPick();
    void rolledBackReadIsDroppedByInvalidate();
    void storeErrorsComeBack();
    void textPickSize_data();
    void textPickSize();
};

// Photo 2 becomes a winner by id and text 2 by its line, so both pools lose id 2, while the by-id
// reads must still return it.
void TestSampler::rowsComeBackInTheOrderAsked()
{
    TempProgramFolder tmp;
    DrawStore store;
    require(store.open(tmp.folder().databaseFile()));
    for (const char *name : {"Ann", "Bo", "Cy", "Di"}) {
        require(store.photos().insertPhoto(QLatin1String(name),
                                           QStringLiteral("/p/%1.jpg").arg(name), {}));
        require(store.texts().insertText(QStringLiteral("line %1").arg(name)));
    }
    require(store.winners().recordPhotoWinners(level, {2}));
    require(store.winners().setTextLevel(level, QStringLiteral("line Bo")));

    // Ids are 1..4 in both tables; winners leave the pools but can still be fetched by id.
    QCOMPARE(setOf(VALUE(store.photos().photoPoolIds())), QSet<qint64>({1, 3, 4}));
    QCOMPARE(setOf(VALUE(store.texts().textPoolIds())), QSet<qint64>({1, 3, 4}));

    // 99 matches no row and is dropped without error; the rest come back in the order of this
    // list, not sorted by id, so the expected rows are 4, 1, 2.
    const QList<qint64> asked{4, 99, 1, 2};
    QCOMPARE(VALUE(store.photos().photosByIds(asked)),
             QList<PhotoRow>(
                 {{4, "/p/Di.jpg", "Di"}, {1, "/p/Ann.jpg", "Ann"}, {2, "/p/Bo.jpg", "Bo"}}));
    QCOMPARE(VALUE(store.texts().textsByIds(asked)),
             QStringList({"line Di", "line Ann", "line Bo"}));
    // An empty id list and a list of only unknown ids both give an empty result, not an error.
    QVERIFY(VALUE(store.photos().photosByIds({})).isEmpty());
    QVERIFY(VALUE(store.texts().textsByIds({99})).isEmpty());
}

// Each row pairs a change with whether the stamp must differ afterwards: reads and a rolled-back
// delete must leave it alone, committed writes and reopens must move it.
void TestSampler::stampMovesOnlyWhenThePoolMayHaveChanged_data()
{
    QTest::addColumn<StampChange>("change");
    QTest::addColumn<bool>("moves");
    QTest::newRow("reads only") << StampChange([](DrawStore &s, DrawStore &o) {
        s.photos().photoPoolIds();
        s.texts().countTextPool();
        o.texts().textPoolIds();
    }) << false;
    QTest::newRow("own write") << StampChange([](DrawStore &s, DrawStore &) {
        require(s.winners().setTextLevel(level, QStringLiteral("a")));
    }) << true;
    // No text has this line, so the write succeeds but changes no row, and the stamp must not
    // move.
    QTest::newRow("own write matching no row") << StampChange([](DrawStore &s, DrawStore &) {
        require(s.winners().setTextLevel(level, QStringLiteral("no such line")));
    }) << false;
    // A raw update that bypasses the store's own writers; the stamp must still notice it.
    QTest::newRow("table model on the same connection")
        << StampChange([](DrawStore &s, DrawStore &) {
               QSqlQuery query(s.database());
               query.prepare(QStringLiteral("update photo set class=? where id=?"));
               query.addBindValue(level);
               query.addBindValue(1);
               if (!query.exec())
                   qFatal("fixture: the model's update failed");
           })
        << true;
    QTest::newRow("other connection commits") << StampChange([](DrawStore &, DrawStore &o) {
        require(o.texts().insertText(QStringLiteral("new")));
    }) << true;
    // The transaction is destroyed without a commit at the end of the lambda, so the delete is
    // undone and the other connection sees the file as before.
    QTest::newRow("other connection rolls back") << StampChange([](DrawStore &, DrawStore &o) {
        DrawStore::Transaction transaction(o);
        require(o.texts().deleteAllTexts());
    }) << false;
    QTest::newRow("reopened after own write") << StampChange([](DrawStore &s, DrawStore &) {
        require(s.winners().recordPhotoWinners(level, {1}));
        require(s.reopen());
    }) << true;
    // A reopen moves the stamp even when nothing was written, so a sampler rereads its pool after
    // reconnecting.
    QTest::newRow("reopened") << StampChange([](DrawStore &s, DrawStore &) { require(s.reopen()); })
                              << true;
}

void TestSampler::stampMovesOnlyWhenThePoolMayHaveChanged()
{
    QFETCH(StampChange, change);
    QFETCH(bool, moves);
    TempProgramFolder tmp;
    const QString file = tmp.folder().databaseFile();
    {
        // The rows go in through a separate connection that closes at the end of this block, so
        // both connections below start from the same committed file.
        DrawStore filler;
        require(filler.open(file));
        require(filler.texts().insertText(QStringLiteral("a")));
        require(filler.photos().insertPhoto(QStringLiteral("p"), QStringLiteral("/p.jpg"), {}));
    }
    DrawStore store;
    require(store.open(file));
    DrawStore other;
    require(other.open(file));

    // Two reads with no change in between must agree; otherwise every pick would reread the pool.
    const PoolStamp before = VALUE(store.changeStamp());
    QCOMPARE(VALUE(store.changeStamp()), before);
    change(store, other);
    const PoolStamp after = VALUE(store.changeStamp());
    QCOMPARE(after != before, moves);
}

void TestSampler::changesReachTheNextPick_data()
{
    QTest::addColumn<bool>("otherConnection");
    QTest::newRow("same connection") << false;
    QTest::newRow("other connection") << true;
}

void TestSampler::changesReachTheNextPick()
{
    QFETCH(bool, otherConnection);
    TempProgramFolder tmp;
    const QString file = tmp.folder().databaseFile();
    DrawStore store;
    require(store.open(file));
    DrawStore other;
    require(other.open(file));
    // The writer is either the sampler's own store or the second connection, so both data rows run
    // the same steps through a different path.
    DrawStore &writer = otherConnection ? other : store;
    for (const char *text : {"a", "b", "c"})
        require(writer.texts().insertText(QLatin1String(text)));

    // A fixed seed keeps the draw repeatable; asking for ten from a pool of three returns all
    // three, so the check is on the set.
    SeededRandom random(1);
    PoolSampler sampler(store, PoolSampler::Pool::Texts, random);
    QCOMPARE(setOf(VALUE(sampler.pick(10))), QSet<qint64>({1, 2, 3}));

    // Text 4 joins the pool and text 1 leaves it as a winner, so the next pick must reread: {1, 2,
    // 3} minus 1 plus 4 gives {2, 3, 4}, size 3.
    require(writer.texts().insertText(QStringLiteral("d")));
    require(writer.winners().setTextLevel(level, QStringLiteral("a")));
    QCOMPARE(setOf(VALUE(sampler.pick(10))), QSet<qint64>({2, 3, 4}));
    QCOMPARE(sampler.poolSize(), qint64(3));

    // Emptying the table gives an empty pick with no error and a pool size of 0.
    require(writer.texts().deleteAllTexts());
    QVERIFY(VALUE(sampler.pick(10)).isEmpty());
    QCOMPARE(sampler.poolSize(), qint64(0));
}

void TestSampler::rolledBackReadIsDroppedByInvalidate()
{
    TempProgramFolder tmp;
    DrawStore store;
    require(store.open(tmp.folder().databaseFile()));
    for (const char *name : {"a", "b", "c"})
        require(store.photos().insertPhoto(QLatin1String(name), QLatin1String(name), {}));
    SeededRandom random(2);
    PoolSampler sampler(store, PoolSampler::Pool::Photos, random);
    {
        // Inside the open transaction this connection already sees photos 1 and 2 as winners, so
        // only photo 3 is left to pick.
        DrawStore::Transaction transaction(store);
        require(store.winners().recordPhotoWinners(level, {1, 2}));
        QCOMPARE(VALUE(sampler.pick(10)), QList<qint64>({3}));
    } // rolled back: both are in the pool again, and the counters cannot tell
    // Without this call the sampler would keep the one-row pool it read inside the undone
    // transaction.
    sampler.invalidate();
    QCOMPARE(setOf(VALUE(sampler.pick(10))), QSet<qint64>({1, 2, 3}));
}

void TestSampler::storeErrorsComeBack()
{
    TempProgramFolder tmp;
    DrawStore store;
    require(store.open(tmp.folder().databaseFile()));
    require(store.texts().insertText(QStringLiteral("a")));
    SeededRandom random(3);
    PoolSampler sampler(store, PoolSampler::Pool::Texts, random);
    QCOMPARE(VALUE(sampler.pick(1)), QList<qint64>({1}));

    // With the connection closed, the pick and every store read must fail with a reason rather
    // than return an empty list.
    store.close();
    const auto picked = sampler.pick(1);
    QVERIFY(!picked.ok());
    QVERIFY(!picked.error().reason.isEmpty());
    QVERIFY(!store.photos().photosByIds({1}).ok());
    QVERIFY(!store.texts().textPoolIds().ok());
    QVERIFY(!store.changeStamp().ok());

    // A dropped table fails the pool's read, not only the stamp.
    require(store.reopen());
    QSqlQuery(store.database()).exec(QStringLiteral("drop table wz"));
    const auto afterDrop = sampler.pick(1);
    QVERIFY(!afterDrop.ok());
    // The error carries the failing SQL, and after a failed read the sampler reports a pool size
    // of 0.
    QVERIFY(afterDrop.error().statement.contains(QLatin1String("from wz")));
    QCOMPARE(sampler.poolSize(), qint64(0));
}

// Counts from 1 to 100 come back unchanged, 101 is capped at 100, and 0 or a negative count falls
// back to 10.
void TestSampler::textPickSize_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("lines");
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("5") << 5 << 5;
    QTest::newRow("9") << 9 << 9;
    QTest::newRow("10") << 10 << 10;
    QTest::newRow("11") << 11 << 11;
    QTest::newRow("100") << 100 << 100;
    QTest::newRow("101") << 101 << 100;
    QTest::newRow("0") << 0 << 10;
    QTest::newRow("negative") << -1 << 10;
}

void TestSampler::textPickSize()
{
    QFETCH(int, n);
    QFETCH(int, lines);
    QCOMPARE(PoolSampler::textPickSize(n), lines);
}

QTEST_GUILESS_MAIN(TestSampler)
#include "tst_sampler.moc"
