#include "context/StoreMessages.h"
#include "store/AwardLevelStore.h"
#include "store/BoundStatement.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"
#include "store/PresetStore.h"
#include "store/StoreSchema.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <functional>

using StoreCall = std::function<std::optional<SqlError>(DrawStore &)>;
// Registering StoreCall lets a QTest column hold a callable, so each row of
// failedStatementShowsItsValues_data can carry its own store call as a lambda.
Q_DECLARE_METATYPE(StoreCall)

namespace {

// Reduces any StoreResult to its error alone, so lambdas returning different result types all fit
// the StoreCall signature; a successful result gives nullopt.
template <typename T> std::optional<SqlError> errorOf(const StoreResult<T> &result)
{
    return result.ok() ? std::nullopt : std::optional<SqlError>(result.error());
}

// Runs a fixed statement on the store's own connection, as a table model would.
QVariant pragma(DrawStore &store, const QString &statement)
{
    QSqlQuery query(store.database());
    if (!query.exec(statement) || !query.next())
        return {};
    return query.value(0);
}

// Maps winners to their level strings so a whole ordering can be checked with one QCOMPARE; the
// photo overload below does the same.
QStringList levelsOf(const QList<TextWinner> &winners)
{
    QStringList levels;
    for (const TextWinner &winner : winners)
        levels.append(winner.level);
    return levels;
}

QStringList levelsOf(const QList<PhotoWinner> &winners)
{
    QStringList levels;
    for (const PhotoWinner &winner : winners)
        levels.append(winner.level);
    return levels;
}

} // namespace

// Qt runs each private slot as a test, in declaration order, and feeds each _data slot's rows to
// the slot of the same name without the suffix.
class TestStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstOpenCreatesSchema_data();
    void firstOpenCreatesSchema();
    void dataSurvivesReopenAndConnectionsAreSeparate();
    void quotedValuesRoundTrip_data();
    void quotedValuesRoundTrip();
    void poolHoldsOnlyUndrawnEntries_data();
    void poolHoldsOnlyUndrawnEntries();
    void poolOrderIsRandom();
    void winnersAndStatisticsOrderedByLevelText();
    void failedStatementShowsItsValues_data();
    void failedStatementShowsItsValues();
    void renderedStatement_data();
    void renderedStatement();
    void openRefusesBadFiles_data();
    void openRefusesBadFiles();
    void transactionRollsBackUnlessCommitted();

private:
    // 13 texts and 13 photos; one of each won "First Prize", one the empty level: 11 in each pool.
    void fillPools(DrawStore &store, QStringList &poolTexts, QSet<qint64> &poolPhotoIds);
};

// A missing file and a zero-byte file must both be treated as a new database and get the full
// schema.
void TestStore::firstOpenCreatesSchema_data()
{
    QTest::addColumn<bool>("emptyFileExists");
    QTest::newRow("missing file") << false;
    QTest::newRow("empty file") << true;
}

void TestStore::firstOpenCreatesSchema()
{
    QFETCH(bool, emptyFileExists);
    TempProgramFolder tmp;
    // db.sqlite is the same file that databaseFile() names, as the Garbage case of
    // openRefusesBadFiles also relies on.
    if (emptyFileExists)
        tmp.writeFile(QStringLiteral("db.sqlite"), {});
    DrawStore store;
    STORE_OK(store.open(tmp.folder().databaseFile()));
    QVERIFY(store.isOpen());

    // The five tables and the views wz1 to wz10 must all exist after the first open;
    // randomPoolTexts reads the pool through these views.
    const QStringList tables = store.database().tables(QSql::Tables);
    for (const char *table : {"photo", "wz", "jxmc", "zb", "zb1"})
        QVERIFY2(tables.contains(QLatin1String(table)), table);
    const QStringList views = store.database().tables(QSql::Views);
    for (int n = 1; n <= 10; ++n)
        QVERIFY(views.contains(QStringLiteral("wz%1").arg(n)));

    // The three default levels are seeded in ascending order, and the descending call returns
    // their exact reverse. No quota is stored for a default level, so awardQuota returns an empty
    // optional, the same as for an unknown name.
    QCOMPARE(VALUE(store.levels().awardLevels()),
             QStringList({"First Prize", "Second Prize", "Third Prize"}));
    QCOMPARE(VALUE(store.levels().awardLevelsDescending()),
             QStringList({"Third Prize", "Second Prize", "First Prize"}));
    QVERIFY(!VALUE(store.levels().awardQuota(QStringLiteral("First Prize"))).has_value());
    QVERIFY(!VALUE(store.levels().awardQuota(QStringLiteral("No Such Prize"))).has_value());

    // The first open writes the schema version into user_version and sets write-ahead logging with
    // synchronous set to 2, which is FULL.
    QCOMPARE(pragma(store, QStringLiteral("PRAGMA user_version")).toInt(),
             DrawStore::schemaVersion);
    QCOMPARE(pragma(store, QStringLiteral("PRAGMA journal_mode")).toString(),
             QStringLiteral("wal"));
    QCOMPARE(pragma(store, QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL

    // Empty tables count 0 and yield nothing.
    QCOMPARE(VALUE(store.photos().countPhotoPool()), 0);
    QCOMPARE(VALUE(store.texts().countTextPool()), 0);
    QVERIFY(VALUE(store.photos().randomPoolPhotos(3)).isEmpty());
    QVERIFY(VALUE(store.texts().randomPoolTexts(3)).isEmpty());
    QVERIFY(VALUE(store.presets().pendingPresetPhotos(QStringLiteral("First Prize"))).isEmpty());
    QVERIFY(
        !VALUE(store.presets().nextPendingPresetText(QStringLiteral("First Prize"))).has_value());
}

// Two DrawStore objects on one file each hold their own connection: each sees the other's
// committed rows, and destroying the second leaves the first usable. Data must then survive
// reopen() and a brand new store, and opening an existing database must not seed the default
// levels again.
void TestStore::dataSurvivesReopenAndConnectionsAreSeparate()
{
    TempProgramFolder tmp;
    const QString file = tmp.folder().databaseFile();
    DrawStore first;
    STORE_OK(first.open(file));
    STORE_OK(first.texts().insertText(QStringLiteral("kept")));
    {
        DrawStore second;
        STORE_OK(second.open(file));
        QCOMPARE(VALUE(second.texts().countTexts(QStringLiteral("kept"))), 1);
        STORE_OK(second.texts().insertText(QStringLiteral("from second")));
    }
    // The second store's closing must not take the first one's connection with it.
    QVERIFY(first.isOpen());
    QCOMPARE(VALUE(first.texts().countTexts(QStringLiteral("from second"))), 1);

    // reopen() closes and reopens the same file, so the row written before it must still be found.
    STORE_OK(first.reopen());
    QCOMPARE(VALUE(first.texts().countTexts(QStringLiteral("kept"))), 1);
    first.close();
    QVERIFY(!first.isOpen());

    DrawStore later;
    STORE_OK(later.open(file));
    QCOMPARE(VALUE(later.texts().countTexts(QStringLiteral("kept"))), 1);
    QCOMPARE(VALUE(later.levels().awardLevels()).size(), 3); // defaults are not added twice
}

// Rows contain single quotes, non-ASCII text, question marks and SQL-like fragments, so a store
// method that spliced values into SQL would fail, match the wrong rows or break the statement.
void TestStore::quotedValuesRoundTrip_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("quotes and Chinese")
        << QStringLiteral("It's 一等奖") << QStringLiteral("O'Brien 张三")
        << QStringLiteral("照片/O'Brien 张三.jpg");
    QTest::newRow("SQL-like text")
        << QStringLiteral("Prize'); drop table wz; --") << QStringLiteral("? or 1=1 '' ?")
        << QStringLiteral("it's ?/a ' b.png");
}

// Every store method that takes one of these strings must store it and hand it back unchanged.
// nearMiss, the level with an extra "x", checks that lookups match the whole name rather than a
// prefix.
void TestStore::quotedValuesRoundTrip()
{
    QFETCH(QString, level);
    QFETCH(QString, text);
    QFETCH(QString, relativePath);
    TempProgramFolder tmp;
    const QString path = tmp.filePath(relativePath);
    const QString otherPath = tmp.filePath(relativePath + QStringLiteral(".2"));
    // Any fixed 32-character hex string works, since the test only compares it back.
    const QString md5 = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    const QString nearMiss = level + QStringLiteral("x");
    DrawStore store;
    STORE_OK(store.open(tmp.folder().databaseFile()));

    // The text entries (table wz).
    STORE_OK(store.texts().insertText(text));
    QCOMPARE(VALUE(store.texts().countTexts(text)), 1);
    // setTextLevel puts the level on the existing row, and insertWinnerText adds a second row that
    // already has it. That makes two rows with this text, both counted as winners.
    STORE_OK(store.winners().setTextLevel(level, text));
    STORE_OK(store.winners().insertWinnerText(text, level));
    QCOMPARE(VALUE(store.texts().countTexts(text)), 2);
    QCOMPARE(VALUE(store.winners().countTextWinners(level)), 2);
    QCOMPARE(VALUE(store.winners().countTextWinners(nearMiss)), 0);
    const QList<TextWinner> textWinners = VALUE(store.winners().textWinners());
    QCOMPARE(textWinners.size(), 2);
    // Both winner rows share the same text and level, so whichever row comes first must match.
    QCOMPARE(textWinners.at(0).text, text);
    QCOMPARE(textWinners.at(0).level, level);
    // deleteTexts removes every row with this text, winner or not, so the count drops from 2 to 0.
    STORE_OK(store.texts().deleteTexts(text));
    QCOMPARE(VALUE(store.texts().countTexts(text)), 0);

    // The photo entries (table photo).
    STORE_OK(store.photos().insertPhoto(text, path, md5));
    const QList<qint64> ids = VALUE(store.photos().photoIdsByFilename(path));
    QCOMPARE(ids.size(), 1);
    // photosByFilename returns (id, name) pairs; here that is the single photo just inserted.
    QCOMPARE(VALUE(store.photos().photosByFilename(path)), QList<PhotoIdName>({{ids.at(0), text}}));
    STORE_OK(store.winners().setPhotoLevelByFilename(level, path));
    QCOMPARE(VALUE(store.winners().countPhotoWinners(level)), 1);
    // A winner set by filename reads back with its photo id and false plus a default value for the
    // last two fields.
    QCOMPARE(VALUE(store.winners().photoWinners()),
             QList<PhotoWinner>({{text, level, path, ids.at(0), false, {}}}));
    STORE_OK(store.winners().insertWinnerPhoto(text, level, md5, otherPath));
    QCOMPARE(VALUE(store.winners().countPhotoWinners(level)), 2);
    QCOMPARE(VALUE(store.winners().countPhotoWinners(nearMiss)), 0);
    // resetPhotoWinners clears every photo's level, including the row added by insertWinnerPhoto.
    // recordPhotoWinners then marks only the listed ids, so the winner count goes from 2 back to
    // 1.
    STORE_OK(store.winners().resetPhotoWinners());
    STORE_OK(store.winners().recordPhotoWinners(level, ids));
    QCOMPARE(VALUE(store.winners().countPhotoWinners(level)), 1);
    // After deleting by filename, the only photo left is the one insertWinnerPhoto stored under
    // otherPath.
    STORE_OK(store.photos().deletePhotosByFilename(path));
    QVERIFY(VALUE(store.photos().photosByFilename(path)).isEmpty());
    QCOMPARE(VALUE(store.photos().photoFilenames()), QStringList{otherPath});

    // jxmc: the quota is found by the level's exact name.
    {
        // The quota row is written with bound values straight on the store's connection, so only
        // awardQuota's lookup is under test.
        QSqlQuery insert(store.database());
        QVERIFY(insert.prepare(QStringLiteral("insert into jxmc(name,amount) values(?,?)")));
        insert.addBindValue(level);
        insert.addBindValue(5);
        QVERIFY(insert.exec());
    }
    QCOMPARE(VALUE(store.levels().awardQuota(level)), std::optional<qint64>(5));
    QVERIFY(!VALUE(store.levels().awardQuota(nearMiss)).has_value());

    // The preset photo winners (table zb).
    STORE_OK(store.presets().insertPresetPhoto(path, level, md5));
    QCOMPARE(VALUE(store.presets().pendingPresetPhotos(level)), QList<PresetPhoto>({{path, md5}}));
    QCOMPARE(VALUE(store.presets().presetPhotoMd5s()).count(md5), 1);
    QCOMPARE(VALUE(store.presets().presetPhotoFilenames()), QStringList{path});
    STORE_OK(store.presets().markPresetPhotoDone(path));
    QVERIFY(VALUE(store.presets().pendingPresetPhotos(level)).isEmpty());
    STORE_OK(store.presets().resetPresetPhotos());
    QCOMPARE(VALUE(store.presets().pendingPresetPhotos(level)).size(), 1);

    // The preset text winners (table zb1).
    STORE_OK(store.presets().insertPresetText(text, level));
    QCOMPARE(VALUE(store.presets().nextPendingPresetText(level)), std::optional<QString>(text));
    QVERIFY(!VALUE(store.presets().nextPendingPresetText(nearMiss)).has_value());
    QCOMPARE(VALUE(store.presets().presetTexts()), QStringList{text});
    STORE_OK(store.presets().markPresetTextDone(text));
    QVERIFY(!VALUE(store.presets().nextPendingPresetText(level)).has_value());
    STORE_OK(store.presets().resetPresetTexts());
    QCOMPARE(VALUE(store.presets().nextPendingPresetText(level)), std::optional<QString>(text));
}

// All inserts run in one Transaction that is committed at the end. A failed check returns from
// this helper only, leaving the transaction uncommitted so that it rolls back, which is why
// callers test QTest::currentTestFailed afterwards.
void TestStore::fillPools(DrawStore &store, QStringList &poolTexts, QSet<qint64> &poolPhotoIds)
{
    DrawStore::Transaction transaction(store);
    QVERIFY(transaction.active());
    for (int i = 1; i <= 13; ++i) {
        const QString text = QStringLiteral("entry %1").arg(i);
        STORE_OK(store.texts().insertText(text));
        STORE_OK(
            store.photos().insertPhoto(text, QStringLiteral("/photos/%1.jpg").arg(i), QString()));
        // Each filename is unique, so the first id found belongs to this photo; value(0) yields 0
        // if none was found.
        const qint64 id =
            VALUE(store.photos().photoIdsByFilename(QStringLiteral("/photos/%1.jpg").arg(i)))
                .value(0);
        // Entry 1 wins "First Prize" and entry 2 the null level. Entries 3 to 13 stay undrawn,
        // which gives 11 per pool and matches what the callers expect.
        if (i == 1) {
            STORE_OK(store.winners().setTextLevel(QStringLiteral("First Prize"), text));
            STORE_OK(store.winners().recordPhotoWinners(QStringLiteral("First Prize"), {id}));
        } else if (i == 2) {
            // An empty award list gives a null level text; it still makes a winner.
            STORE_OK(store.winners().setTextLevel(QString(), text));
            STORE_OK(store.winners().recordPhotoWinners(QString(), {id}));
        } else {
            poolTexts.append(text);
            poolPhotoIds.insert(id);
        }
    }
    STORE_OK(transaction.commit());
}

void TestStore::poolHoldsOnlyUndrawnEntries_data()
{
    // Photos take the count as the row limit up to the pool of 11, and 0 or a negative count
    // yields none. For texts, counts of 0 or less and counts above 9 are served by wz10 and stop
    // at ten rows, so 11 and 20 also give 10.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expectedTexts");
    QTest::addColumn<int>("expectedPhotos");
    // Texts go through the views: 1..9 by their own view, any other count through wz10.
    QTest::newRow("0") << 0 << 10 << 0;
    QTest::newRow("1") << 1 << 1 << 1;
    QTest::newRow("6") << 6 << 6 << 6;
    QTest::newRow("9") << 9 << 9 << 9;
    QTest::newRow("10") << 10 << 10 << 10;
    QTest::newRow("11") << 11 << 10 << 11;
    QTest::newRow("more than the pool") << 20 << 10 << 11;
    QTest::newRow("negative") << -1 << 10 << 0;
}

void TestStore::poolHoldsOnlyUndrawnEntries()
{
    QFETCH(int, count);
    QFETCH(int, expectedTexts);
    QFETCH(int, expectedPhotos);
    TempProgramFolder tmp;
    DrawStore store;
    STORE_OK(store.open(tmp.folder().databaseFile()));
    QStringList poolTexts;
    QSet<qint64> poolPhotoIds;
    fillPools(store, poolTexts, poolPhotoIds);
    // A failure inside fillPools does not end this test, so it stops here before checking a
    // half-filled pool.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(VALUE(store.texts().countTextPool()), 11);
    QCOMPARE(VALUE(store.photos().countPhotoPool()), 11);

    const QStringList texts = VALUE(store.texts().randomPoolTexts(count));
    QCOMPARE(texts.size(), expectedTexts);
    // Comparing set size to list size ensures no entry was returned twice.
    QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), texts.size());
    for (const QString &text : texts)
        QVERIFY2(poolTexts.contains(text), qPrintable(text));

    const QList<PhotoRow> photos = VALUE(store.photos().randomPoolPhotos(count));
    QCOMPARE(photos.size(), expectedPhotos);
    QSet<qint64> seen;
    for (const PhotoRow &photo : photos) {
        QVERIFY(poolPhotoIds.contains(photo.id));
        // Names are "entry N", and mid(6) drops "entry " to leave N. For example, "entry 12" gives
        // "12", so the filename must be "/photos/12.jpg"; id, name and filename therefore come
        // from the same row.
        QCOMPARE(photo.filename, QStringLiteral("/photos/%1.jpg").arg(photo.name.mid(6)));
        seen.insert(photo.id);
    }
    QCOMPARE(seen.size(), photos.size());
}

void TestStore::poolOrderIsRandom()
{
    TempProgramFolder tmp;
    DrawStore store;
    STORE_OK(store.open(tmp.folder().databaseFile()));
    QStringList poolTexts;
    QSet<qint64> poolPhotoIds;
    fillPools(store, poolTexts, poolPhotoIds);
    if (QTest::currentTestFailed())
        return;

    // With 11 candidates, 40 picks all led by the same one would mean a fixed order.
    QSet<QString> firstTexts;
    QSet<qint64> firstPhotos;
    // If one of the 11 candidates always came first with uniform random order, 39 further picks
    // would all have to agree with a chance of (1/11)^39, so more than one distinct leader is
    // expected.
    for (int i = 0; i < 40; ++i) {
        firstTexts.insert(VALUE(store.texts().randomPoolTexts(3)).value(0));
        firstPhotos.insert(VALUE(store.photos().randomPoolPhotos(3)).value(0).id);
    }
    QVERIFY(firstTexts.size() > 1);
    QVERIFY(firstPhotos.size() > 1);
}

void TestStore::winnersAndStatisticsOrderedByLevelText()
{
    TempProgramFolder tmp;
    DrawStore store;
    STORE_OK(store.open(tmp.folder().databaseFile()));
    // Levels include "10th" and "1st" so that plain text order can be told apart from numeric
    // order, plus a null level.
    const QList<QPair<QString, QString>> winners = {
        {"a", "2nd Prize"}, {"b", "1st Prize"}, {"c", "10th Prize"},
        {"d", "1st Prize"}, {"e", QString()},
    };
    for (const auto &[text, level] : winners) {
        STORE_OK(store.winners().insertWinnerText(text, level));
        STORE_OK(store.winners().insertWinnerPhoto(text, level, QString(),
                                                   QStringLiteral("/p/") + text));
    }
    STORE_OK(store.texts().insertText(QStringLiteral("pool")));
    STORE_OK(
        store.photos().insertPhoto(QStringLiteral("pool"), QStringLiteral("/p/pool"), QString()));

    // String order puts the empty level first, and "10th Prize" before "1st Prize" because '0'
    // sorts before 's'.
    const QStringList byLevelText = {"", "10th Prize", "1st Prize", "1st Prize", "2nd Prize"};
    const QList<TextWinner> textWinners = VALUE(store.winners().textWinners());
    QCOMPARE(levelsOf(textWinners), byLevelText);
    // Index 1 is the only "10th Prize" entry, "c", and its id must be a positive stored id.
    QCOMPARE(textWinners.at(1).text, QStringLiteral("c"));
    QVERIFY(textWinners.at(1).id > 0);
    const QList<PhotoWinner> photoWinners = VALUE(store.winners().photoWinners());
    QCOMPARE(levelsOf(photoWinners), byLevelText);
    QVERIFY(photoWinners.at(1).id > 0);
    // The whole PhotoWinner is compared, reusing the id read back, so text, level, filename and
    // the last two fields are all checked.
    QCOMPARE(photoWinners.at(1),
             (PhotoWinner{"c", "10th Prize", "/p/c", photoWinners.at(1).id, false, {}}));

    // Per-level counts come in the same text order; "1st Prize" has 2 winners, "b" and "d".
    const QList<LevelCount> perLevel = {
        {"", 1}, {"10th Prize", 1}, {"1st Prize", 2}, {"2nd Prize", 1}};
    QCOMPARE(VALUE(store.winners().textWinnersPerLevel()), perLevel);
    QCOMPARE(VALUE(store.winners().photoWinnersPerLevel()), perLevel);

    // The empty level is a winner, and levels compare without regard to case.
    QCOMPARE(VALUE(store.texts().countTextPool()), 1);
    QCOMPARE(VALUE(store.photos().countPhotoPool()), 1);
    QCOMPARE(VALUE(store.winners().countTextWinners(QString())), 1);
    QCOMPARE(VALUE(store.winners().countTextWinners(QStringLiteral("1ST PRIZE"))), 2);
    QCOMPARE(VALUE(store.winners().countPhotoWinners(QStringLiteral("1st prize"))), 2);

    // The grid viewer's statements run and name their columns as the viewer expects.
    const QList<QPair<QString, QStringList>> gridStatements = {
        {WinnerStore::photoPrintListStatement(), {"AwardLevel", "WinnerName"}},
        {WinnerStore::textPrintListStatement(), {"winner", "prize"}},
        {WinnerStore::photoExportStatement(), {"class", "name", "filename"}},
    };
    // The static statements are run raw, as the grid viewer would, and the record's field names
    // must match in number, order and spelling.
    for (const auto &[statement, columns] : gridStatements) {
        QSqlQuery query(store.database());
        QVERIFY2(query.exec(statement), qPrintable(statement));
        QStringList names;
        for (int i = 0; i < query.record().count(); ++i)
            names.append(query.record().fieldName(i));
        QCOMPARE(names, columns);
    }

    // Resetting returns the five winners to the pools alongside the one pool entry, giving 6 in
    // each; deleting everything then empties both.
    STORE_OK(store.winners().resetTextWinners());
    STORE_OK(store.winners().resetPhotoWinners());
    QCOMPARE(VALUE(store.texts().countTextPool()), 6);
    QCOMPARE(VALUE(store.photos().countPhotoPool()), 6);
    STORE_OK(store.texts().deleteAllTexts());
    STORE_OK(store.photos().deleteAllPhotos());
    QCOMPARE(VALUE(store.texts().countTextPool()), 0);
    QVERIFY(VALUE(store.photos().photoFilenames()).isEmpty());
}

void TestStore::failedStatementShowsItsValues_data()
{
    // Each row drops one table so that the call fails, and gives the statement the error must
    // carry, with values spliced in as literals. Quotes are doubled, a null QString shows as '',
    // the count picks the view (4 becomes wz4), the id list becomes or-terms and the limit is
    // inlined.
    QTest::addColumn<QString>("droppedTable");
    QTest::addColumn<StoreCall>("call");
    QTest::addColumn<QString>("statement");
    QTest::newRow("text with quote") << "wz" << StoreCall([](DrawStore &s) {
        return errorOf(s.texts().insertText("It's 一等奖"));
    }) << "insert into wz(wz) values('It''s 一等奖')";
    QTest::newRow("empty level")
        << "wz"
        << StoreCall([](DrawStore &s) { return errorOf(s.winners().countTextWinners(QString())); })
        << "select count(*) from wz where prize='' and id not in (select entry_id from voids "
           "where mode='text' and returned=0)";
    QTest::newRow("view") << "wz" << StoreCall([](DrawStore &s) {
        return errorOf(s.texts().randomPoolTexts(4));
    }) << "select wz from wz4";
    QTest::newRow("id list") << "photo" << StoreCall([](DrawStore &s) {
        return errorOf(s.winners().recordPhotoWinners("A'", {3, 7}));
    }) << "update photo set class='A''' where id=3 or id=7";
    QTest::newRow("limit") << "photo" << StoreCall([](DrawStore &s) {
        return errorOf(s.photos().randomPoolPhotos(2));
    }) << "select id,filename,xm from photo where class is null order by random() limit 2";
    QTest::newRow("quota") << "jxmc" << StoreCall([](DrawStore &s) {
        return errorOf(s.levels().awardQuota("First Prize"));
    }) << "select amount from jxmc where name='First Prize'";
}

void TestStore::failedStatementShowsItsValues()
{
    QFETCH(QString, droppedTable);
    QFETCH(StoreCall, call);
    QFETCH(QString, statement);
    TempProgramFolder tmp;
    DrawStore store;
    STORE_OK(store.open(tmp.folder().databaseFile()));
    QSqlQuery drop(store.database());
    QVERIFY(drop.exec(QStringLiteral("drop table ") + droppedTable));

    // The error carries the rendered statement and the SQLite reason. StoreMessages::queryResult
    // starts with that reason and ends with a CRLF followed by "Error".
    const std::optional<SqlError> error = call(store);
    QVERIFY(error.has_value());
    QCOMPARE(error->statement, statement);
    QVERIFY2(error->reason.contains(QStringLiteral("no such table")), qPrintable(error->reason));
    const QString shown = StoreMessages::queryResult(*error);
    QVERIFY(shown.endsWith(QStringLiteral("\r\nError")));
    QVERIFY(shown.startsWith(error->reason));

    // An empty id list issues no statement, so even a broken table cannot fail it.
    STORE_OK(store.winners().recordPhotoWinners(QStringLiteral("A"), {}));
}

void TestStore::renderedStatement_data()
{
    // render replaces each ? from left to right with a literal: null for an invalid QVariant,
    // numbers as written, strings quoted with inner quotes doubled. A ? inside a substituted value
    // is not replaced again.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("expected");
    QTest::newRow("null and numbers")
        << "update t set a=?, b=?, c=?" << QVariantList{QVariant(), qint64(-7), 2.5}
        << "update t set a=null, b=-7, c=2.5";
    QTest::newRow("placeholder inside a value")
        << "select ? , ?" << QVariantList{QStringLiteral("'?'"), QStringLiteral("x")}
        << "select '''?''' , 'x'";
}

void TestStore::renderedStatement()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(QString, expected);
    QCOMPARE(BoundStatement::render(sql, values), expected);
}

// The kinds of unusable database file that openRefusesBadFiles builds before trying to open them.
enum class BadFile { Garbage, Truncated, Corrupted, NewerVersion, ForeignDatabase, NoFolder };
Q_DECLARE_METATYPE(BadFile)

void TestStore::openRefusesBadFiles_data()
{
    // Each row gives a phrase the error text must contain and a further detail it must also
    // contain; rows with no detail check the phrase alone.
    QTest::addColumn<BadFile>("kind");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("details");
    QTest::newRow("not a database") << BadFile::Garbage << "is damaged"
                                    << "not a database";
    QTest::newRow("truncated") << BadFile::Truncated << "is damaged"
                               << "malformed";
    QTest::newRow("overwritten page") << BadFile::Corrupted << "is damaged"
                                      << "malformed";
    QTest::newRow("newer version")
        << BadFile::NewerVersion << "newer version"
        << QStringLiteral("schema %1").arg(StoreSchema::currentVersion() + 1);
    QTest::newRow("someone else's database") << BadFile::ForeignDatabase << "not a draw database"
                                             << "";
    QTest::newRow("missing folder") << BadFile::NoFolder << "cannot be opened"
                                    << "";
}

void TestStore::openRefusesBadFiles()
{
    QFETCH(BadFile, kind);
    QFETCH(QString, says);
    QFETCH(QString, details);
    TempProgramFolder tmp;
    QString file = tmp.folder().databaseFile();

    // Truncated, Corrupted and NewerVersion start from a real database made by the store. maker is
    // destroyed when this block ends, closing the file before it is damaged.
    if (kind == BadFile::Truncated || kind == BadFile::Corrupted || kind == BadFile::NewerVersion) {
        DrawStore maker;
        STORE_OK(maker.open(file));
        if (kind == BadFile::NewerVersion) {
            pragma(maker,
                   QStringLiteral("PRAGMA user_version = %1").arg(DrawStore::schemaVersion + 1));
        } else {
            // Enough rows to spread the text table over many pages.
            DrawStore::Transaction transaction(maker);
            // 2000 rows in a single transaction make the file large enough for the page-size
            // checks and the cuts below.
            for (int i = 0; i < 2000; ++i)
                STORE_OK(maker.texts().insertText(QStringLiteral("entry number %1").arg(i)));
            STORE_OK(transaction.commit());
        }
    }
    // Closing must leave no -wal file, so the bytes changed below make up the whole database.
    QVERIFY(!QFile::exists(file + QStringLiteral("-wal")));

    switch (kind) {
    case BadFile::Garbage:
        // The file is replaced by 8192 bytes of text that are not an SQLite header.
        tmp.writeFile(QStringLiteral("db.sqlite"), QByteArray(8192, 'x'));
        break;
    case BadFile::Truncated: {
        QFile f(file);
        // Cutting the file to half its size leaves pages that the rest of the file refers to.
        QVERIFY(f.resize(f.size() / 2));
        break;
    }
    case BadFile::Corrupted: {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The file must exceed four 4096-byte blocks; 200 bytes of 0xff are then written at offset
        // 3 * 4096 = 12288.
        QVERIFY(f.size() > 4 * 4096);
        f.seek(3 * 4096);
        f.write(QByteArray(200, '\xff'));
        break;
    }
    case BadFile::ForeignDatabase: {
        {
            // A separate connection named "foreign" writes a valid SQLite file with an unrelated
            // table. The inner block destroys the handle before removeDatabase, as Qt requires for
            // a connection that is no longer in use.
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "foreign");
            other.setDatabaseName(file);
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec("create table other(x)"));
            other.close();
        }
        QSqlDatabase::removeDatabase("foreign");
        break;
    }
    case BadFile::NoFolder:
        // The path points under folders that do not exist, so no file can be created there.
        file = tmp.filePath(QStringLiteral("no/such/folder/db.sqlite"));
        break;
    case BadFile::NewerVersion:
        break;
    }

    DrawStore store;
    // Every kind must fail with a message that names the absolute path, the phrase and the detail.
    // The store must stay closed, and later calls must return errors rather than succeed.
    const StoreStatus opened = store.open(file);
    QVERIFY(!opened.ok());
    const QString text = opened.error().reason;
    QVERIFY2(text.contains(QFileInfo(file).absoluteFilePath()), qPrintable(text));
    QVERIFY2(text.contains(says), qPrintable(text));
    QVERIFY2(text.contains(details), qPrintable(text));
    QVERIFY(!store.isOpen());
    QVERIFY(!store.texts().countTextPool().ok());
}

void TestStore::transactionRollsBackUnlessCommitted()
{
    // A Transaction destroyed without commit rolls back, though its insert is visible on the same
    // connection while it lasts. After a commit the transaction is inactive and a second commit
    // fails, and reopen() confirms that the committed row was kept.
    TempProgramFolder tmp;
    DrawStore store;
    STORE_OK(store.open(tmp.folder().databaseFile()));
    {
        DrawStore::Transaction transaction(store);
        QVERIFY(transaction.active());
        STORE_OK(store.texts().insertText(QStringLiteral("dropped")));
        QCOMPARE(VALUE(store.texts().countTexts(QStringLiteral("dropped"))), 1);
    }
    QCOMPARE(VALUE(store.texts().countTexts(QStringLiteral("dropped"))), 0);
    {
        DrawStore::Transaction transaction(store);
        STORE_OK(store.texts().insertText(QStringLiteral("kept")));
        STORE_OK(transaction.commit());
        QVERIFY(!transaction.active());
        QVERIFY(!transaction.commit().ok());
    }
    STORE_OK(store.reopen());
    QCOMPARE(VALUE(store.texts().countTexts(QStringLiteral("kept"))), 1);
}

// The moc output is included because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
