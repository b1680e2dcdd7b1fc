/*
 * Checks that the draw's random picking is fair. RandomSource::mapWord and below() are tested over
 * every 16-bit word and on fixed 64-bit words. PoolSampler picks over pools written to a temporary
 * database are counted and compared with a chi-square bound at the 0.01 level. Each pool test
 * fills the file through fillPool, and giveGroups where a rule needs groups, then opens its own
 * DrawStore for the sampler. The sampler must read its pool with pick() before pickLoaded() can
 * draw from what it read. The last test records winners through four write paths and checks that
 * no winner is picked twice and that every entry wins in the end.
 */
#include "stage/PoolSampler.h"
#include "stage/RandomSource.h"
#include "stage/SeededRandom.h"
#include "store/CandidateStore.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QSet>
#include <QtTest>
#include <algorithm>
#include <limits>
#include <map>
#include <vector>

// How the winners of a round are written, and through which connection.
enum class Writer { SameConnection, OtherConnection, SameConnectionThenReopen, OneTransaction };
// Registers Writer, and on the next line PoolSampler::Pool, with the meta-type system so QTest
// data columns and QFETCH can carry them.
Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(PoolSampler::Pool)

namespace {

// The award level under which each round's winners are written in winnerIsNeverPickedAgain.
const QString level = QStringLiteral("First Prize");

// Pearson's statistic for counts against equal expected counts.
double chiSquare(const std::vector<qint64> &counts, double expected)
{
    // Sums (count - expected)^2 / expected over every slot; e.g. counts {90, 110} against 100 give
    // 1 + 1 = 2, so callers must pass a positive expected count.
    double sum = 0;
    for (const qint64 count : counts)
        sum += (double(count) - expected) * (double(count) - expected) / expected;
    return sum;
}

// Hands out fixed words, to see what below() does with a rejected one.
class ScriptedRandom final : public RandomSource {
public:
    // Words are handed out in list order; m_next counts how many were taken, which used() reports
    // so a test can see how many draws below() needed.
    explicit ScriptedRandom(QList<quint64> words) : m_words(std::move(words)) {}
    // The script must hold every word the caller asks for; reading past its end is outside
    // QList::at's valid range.
    quint64 next64() override { return m_words.at(m_next++); }
    qsizetype used() const { return m_next; }

private:
    QList<quint64> m_words;
    qsizetype m_next = 0;
};

// A database file with `count` entries in the pool of `pool`; returns their ids.
QList<qint64> fillPool(const QString &file, PoolSampler::Pool pool, int count)
{
    // A connection of its own that ends with this function; any failure stops the whole run with
    // qFatal, since no test can go on without its pool.
    DrawStore store;
    if (!store.open(file))
        qFatal("cannot open %s", qPrintable(file));
    // All inserts go through one transaction, committed once after the loop.
    DrawStore::Transaction transaction(store);
    for (int i = 0; i < count; ++i) {
        // Names are zero-padded to three digits, e.g. entry 7 becomes "entry 007"; a photo gets
        // the same name plus ".jpg" as its file.
        const QString name = QStringLiteral("entry %1").arg(i, 3, 10, QLatin1Char('0'));
        const bool ok =
            pool == PoolSampler::Pool::Texts
                ? store.texts().insertText(name).ok()
                : store.photos().insertPhoto(name, name + QStringLiteral(".jpg"), QString()).ok();
        if (!ok)
            qFatal("cannot fill the pool");
    }
    if (!transaction.commit())
        qFatal("cannot commit the pool");
    // The ids are read back from the pool rather than collected from the inserts, and their count
    // must equal count; tests then index entries by this returned order.
    const auto ids = pool == PoolSampler::Pool::Texts ? store.texts().textPoolIds()
                                                      : store.photos().photoPoolIds();
    if (!ids || ids.value().size() != count)
        qFatal("the pool does not hold what was written");
    return ids.value();
}

// Gives the entries of `ids` fields with groups in turn: "G0", "G1", ... "G<groups - 1>".
void giveGroups(const QString &file, PoolSampler::Pool pool, const QList<qint64> &ids, int groups)
{
    // Entry i gets "E<i>", "N<i>" and group "G<i % groups>" with an empty fourth field, e.g. with
    // 3 groups entry 4 gets E4, N4 and G1; the rule tests exclude entries by these E and N values.
    DrawStore store;
    if (!store.open(file))
        qFatal("cannot open %s", qPrintable(file));
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const CandidateFields fields{QStringLiteral("E%1").arg(i), QStringLiteral("N%1").arg(i),
                                     QStringLiteral("G%1").arg(i % groups), QString()};
        if (!CandidateStore(store).setFields(pool, ids.at(i), fields))
            qFatal("cannot give the fields");
    }
}

} // namespace

// Each pool test builds its own temporary folder and database, so no test sees another's entries
// or winners.
class TestFairness : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mappingIsExactlyUniformOverEveryWord_data();
    void mappingIsExactlyUniformOverEveryWord();
    void mappingTakesTheHighHalfOfTheFullProduct_data();
    void mappingTakesTheHighHalfOfTheFullProduct();
    void rejectedWordIsDrawnAgain();
    void singlePicksAreUniform();
    void orderedPairsAreUniformAndIndependent();
    void picksUnderARuleAreUniformOverItsPool();
    void aRuleThatLeavesOneAlwaysPicksIt_data();
    void aRuleThatLeavesOneAlwaysPicksIt();
    void noEntryTwiceInOnePick_data();
    void noEntryTwiceInOnePick();
    void winnerIsNeverPickedAgain_data();
    void winnerIsNeverPickedAgain();
};

// Bounds cover a prime, a bound with a large remainder, a small odd bound, 2^16 - 1, a power of
// two that divides 2^16, and 1, which maps every word to 0.
void TestFairness::mappingIsExactlyUniformOverEveryWord_data()
{
    QTest::addColumn<int>("bound");
    QTest::newRow("37") << 37;
    QTest::newRow("1000") << 1000;
    QTest::newRow("3") << 3;
    QTest::newRow("2^16 - 1") << 65535;
    QTest::newRow("power of two, nothing rejected") << 4096;
    QTest::newRow("1") << 1;
}

void TestFairness::mappingIsExactlyUniformOverEveryWord()
{
    QFETCH(int, bound);
    std::vector<qint64> counts(std::size_t(bound), 0);
    qint64 rejected = 0;
    // Every one of the 65536 16-bit words goes through mapWord, so the counts are exact, not
    // sampled; the counter is quint32 so that word <= 0xFFFF can end the loop.
    for (quint32 word = 0; word <= 0xFFFF; ++word) {
        const auto value = RandomSource::mapWord<quint16>(quint16(word), quint16(bound));
        if (!value) {
            ++rejected;
            continue;
        }
        QVERIFY2(*value < bound, qPrintable(QString::number(word)));
        ++counts[*value];
    }
    // Exactly as many words are dropped as would otherwise tilt the counts, and no more.
    QCOMPARE(rejected, qint64(65536 % bound));
    // With bound 37, 65536 % 37 = 9 words are rejected and each value comes 65536 / 37 = 1771
    // times; with 4096 nothing is rejected and each value comes 16 times.
    const qint64 each = 65536 / bound;
    for (int value = 0; value < bound; ++value)
        QVERIFY2(counts[std::size_t(value)] == each,
                 qPrintable(QStringLiteral("%1 came %2 times, not %3")
                                .arg(value)
                                .arg(counts[std::size_t(value)])
                                .arg(each)));
}

void TestFairness::mappingTakesTheHighHalfOfTheFullProduct_data()
{
    QTest::addColumn<quint64>("word");
    QTest::addColumn<quint64>("bound");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<quint64>("expected");
    // Each row gives a word, a bound, whether mapWord accepts the word, and the value it then
    // returns: the high 64 bits of the 128-bit product word * bound.
    constexpr quint64 top = std::numeric_limits<quint64>::max();
    constexpr quint64 half = quint64(1) << 63;
    // floor(word * bound / 2^64): products far beyond 64 bits.
    QTest::newRow("largest word, 10") << top << quint64(10) << true << quint64(9);
    QTest::newRow("half + 1, 10") << half + 1 << quint64(10) << true << quint64(5);
    QTest::newRow("largest word, largest bound") << top << top << true << top - 1;
    // 2^62 * (2^40 + 1) = 2^102 + 2^62: high half 2^38, low half 2^62, far above any threshold
    // under the bound 2^40 + 1.
    QTest::newRow("quarter, 2^40 + 1")
        << (quint64(1) << 62) << (quint64(1) << 40) + 1 << true << (quint64(1) << 38);
    // A low half under (2^64 - bound) % bound is rejected: 2^64 % 10 = 6, 2^64 % 3 = 1.
    QTest::newRow("half, 10: low half 0") << half << quint64(10) << false << quint64(0);
    QTest::newRow("0, 3") << quint64(0) << quint64(3) << false << quint64(0);
}

void TestFairness::mappingTakesTheHighHalfOfTheFullProduct()
{
    QFETCH(quint64, word);
    QFETCH(quint64, bound);
    QFETCH(bool, accepted);
    QFETCH(quint64, expected);
    // The value is compared only when the word is accepted; a rejected row's expected column is
    // not read.
    const auto value = RandomSource::mapWord<quint64>(word, bound);
    QCOMPARE(value.has_value(), accepted);
    if (accepted)
        QCOMPARE(*value, expected);
}

void TestFairness::rejectedWordIsDrawnAgain()
{
    // Word 0 is the one rejected word for bound 3; below() must draw again, not give 0.
    ScriptedRandom random({0, 0, quint64(1) << 63});
    // Words 0 and 0 are both rejected; the third, 2^63, gives 3 * 2^63 = 2^64 + 2^63, with high
    // half 1 and low half 2^63, so it is accepted and three words are used.
    QCOMPARE(random.below(3), quint64(1));
    QCOMPARE(random.used(), qsizetype(3));
}

void TestFairness::singlePicksAreUniform()
{
    // Ten million single picks over 37 entries expect about 270270 each; 58.619 is the 0.01
    // critical value for 36 degrees of freedom.
    constexpr int entries = 37;
    constexpr qint64 picks = 10'000'000;
    TempProgramFolder tmp;
    const QString file = tmp.folder().databaseFile();
    const QList<qint64> ids = fillPool(file, PoolSampler::Pool::Texts, entries);
    DrawStore store;
    STORE_OK(store.open(file));
    SeededRandom random(20240917);
    PoolSampler sampler(store, PoolSampler::Pool::Texts, random);
    STORE_OK(sampler.pick(1)); // reads the pool; the loop below draws from what it read
    QCOMPARE(sampler.poolSize(), qint64(entries));

    // Ids map to slots 0..36 in fillPool's order; slotOf.at() finds only ids that fillPool
    // returned.
    std::map<qint64, std::size_t> slotOf;
    for (qsizetype i = 0; i < ids.size(); ++i)
        slotOf[ids.at(i)] = std::size_t(i);
    std::vector<qint64> counts(entries, 0);
    for (qint64 n = 0; n < picks; ++n) {
        // pickLoaded returns the list itself, with no store result to check, drawing from the pool
        // that pick(1) loaded.
        const QList<qint64> picked = sampler.pickLoaded(1);
        if (picked.size() != 1)
            QFAIL("a single pick did not yield one entry");
        ++counts[slotOf.at(picked.constFirst())];
    }
    const double statistic = chiSquare(counts, double(picks) / entries);
    qInfo("chi-square over %d entries: %.3f (0.01 critical value 58.619)", entries, statistic);
    QVERIFY2(statistic < 58.619, qPrintable(QString::number(statistic)));
}

void TestFairness::orderedPairsAreUniformAndIndependent()
{
    // Five photo entries give 20 ordered pairs; 36.191 is the 0.01 bound for 19 degrees of freedom
    // and 467.642 for 399.
    constexpr int entries = 5;
    constexpr int outcomes = entries * (entries - 1); // ordered (first, second) pairs
    constexpr qint64 picks = 1'000'000;
    TempProgramFolder tmp;
    const QString file = tmp.folder().databaseFile();
    const QList<qint64> ids = fillPool(file, PoolSampler::Pool::Photos, entries);
    DrawStore store;
    STORE_OK(store.open(file));
    SeededRandom random(7);
    PoolSampler sampler(store, PoolSampler::Pool::Photos, random);
    STORE_OK(sampler.pick(2));

    // Each pick starts from the order the previous one left, so a shuffle that is fair on its
    // own can still tie a pick to the one before: count pick 2t+1's outcome per pick 2t's
    // outcome too (disjoint couples, so the couples are independent draws).
    std::vector<qint64> counts(outcomes, 0);
    std::vector<qint64> couples(outcomes * outcomes, 0);
    int previous = 0;
    for (qint64 n = 0; n < picks; ++n) {
        const QList<qint64> picked = sampler.pickLoaded(2);
        if (picked.size() != 2)
            QFAIL("a pick of two did not yield two entries");
        // indexOf gives an id's place 0..4 in fillPool's order, or -1 for an id outside the pool.
        const int first = int(ids.indexOf(picked.at(0)));
        const int second = int(ids.indexOf(picked.at(1)));
        if (first < 0 || second < 0 || first == second)
            QFAIL("a pick of two yielded an entry twice or one outside the pool");
        // The second index skips the first's own, so each ordered pair gets one of 0..19; e.g.
        // first 2, second 0 gives 2 * 4 + 0 = 8, and first 2, second 3 gives 8 + 2 = 10.
        const int outcome = first * (entries - 1) + (second < first ? second : second - 1);
        ++counts[std::size_t(outcome)];
        // Only odd n close a couple with the outcome of n - 1, so picks 0 and 1, 2 and 3, and so
        // on form 500000 couples over 400 cells, 1250 expected in each.
        if (n % 2 == 1)
            ++couples[std::size_t(previous * outcomes + outcome)];
        previous = outcome;
    }
    // A pair that never came at all would mean that order can't be produced, whatever the
    // statistic says.
    QVERIFY(std::none_of(counts.cbegin(), counts.cend(), [](qint64 c) { return c == 0; }));

    const double statistic = chiSquare(counts, double(picks) / outcomes);
    qInfo("chi-square over 20 ordered pairs: %.3f (0.01 critical value 36.191)", statistic);
    QVERIFY2(statistic < 36.191, qPrintable(QString::number(statistic)));
    // picks / 2 is integer division, 500000 couples, spread over 400 cells.
    const double coupled = chiSquare(couples, double(picks / 2) / (outcomes * outcomes));
    qInfo("chi-square over 400 couples of consecutive picks: %.3f (0.01 critical value 467.642)",
          coupled);
    QVERIFY2(coupled < 467.642, qPrintable(QString::number(coupled)));
}

void TestFairness::picksUnderARuleAreUniformOverItsPool()
{
    // 111 entries in 3 groups; the rule leaves group G1 but one of its entries: 36 entries.
    constexpr int entries = 111;
    // G1 is entries 1, 4, ..., 109 (37 of them) and "E4" is entry 4's first field; 3.6 million
    // picks expect 100000 each of the 36, and 57.342 is the 0.01 bound for 35 degrees of freedom.
    constexpr qint64 picks = 3'600'000;
    TempProgramFolder tmp;
    const QString file = tmp.folder().databaseFile();
    const QList<qint64> ids = fillPool(file, PoolSampler::Pool::Texts, entries);
    giveGroups(file, PoolSampler::Pool::Texts, ids, 3);
    DrawStore store;
    STORE_OK(store.open(file));
    SeededRandom random(20261214);
    PoolSampler sampler(store, PoolSampler::Pool::Texts, random);
    AwardLevelStore::LevelSettings rule;
    rule.onlyGroups = {QStringLiteral("G1")};
    rule.excluded = {QStringLiteral("E4")};
    // The rule is set before pick(1) reads the pool, so poolSize then counts only the entries the
    // rule lets win.
    sampler.setRule(rule);
    STORE_OK(sampler.pick(1));
    QCOMPARE(sampler.poolSize(), qint64(36));

    std::map<qint64, std::size_t> slotOf;
    // Slots follow the rule's own walk: every third entry from 1, skipping entry 4, numbered 0..35
    // in that order.
    for (qsizetype i = 1; i < ids.size(); i += 3) {
        if (i != 4)
            slotOf.emplace(ids.at(i), slotOf.size());
    }
    std::vector<qint64> counts(slotOf.size(), 0);
    for (qint64 n = 0; n < picks; ++n) {
        const QList<qint64> picked = sampler.pickLoaded(1);
        // A pick of the wrong size and an id outside the 36 both land on end() and fail the test.
        const auto slot = picked.size() == 1 ? slotOf.find(picked.constFirst()) : slotOf.end();
        if (slot == slotOf.end())
            QFAIL("a pick under the rule gave an entry the rule does not let win");
        ++counts[slot->second];
    }
    const double statistic = chiSquare(counts, double(picks) / double(counts.size()));
    qInfo("chi-square over 36 eligible entries: %.3f (0.01 critical value 57.342)", statistic);
    QVERIFY2(statistic < 57.342, qPrintable(QString::number(statistic)));
}

void TestFairness::aRuleThatLeavesOneAlwaysPicksIt_data()
{
    QTest::addColumn<PoolSampler::Pool>("pool");
    QTest::newRow("texts") << PoolSampler::Pool::Texts;
    QTest::newRow("photos") << PoolSampler::Pool::Photos;
}

void TestFairness::aRuleThatLeavesOneAlwaysPicksIt()
{
    QFETCH(PoolSampler::Pool, pool);
    TempProgramFolder tmp;
    const QString file = tmp.folder().databaseFile();
    // 20 entries in 10 groups put entries 3 and 13 in G3; "N13" is entry 13's second field, so
    // only entry 3 is left.
    const QList<qint64> ids = fillPool(file, pool, 20);
    giveGroups(file, pool, ids, 10);
    DrawStore store;
    STORE_OK(store.open(file));
    SeededRandom random(5);
    PoolSampler sampler(store, pool, random);
    // G3 holds entries 3 and 13; 13 is excluded by its name.
    AwardLevelStore::LevelSettings rule;
    rule.onlyGroups = {QStringLiteral("G3")};
    rule.excluded = {QStringLiteral("N13")};
    sampler.setRule(rule);
    // The count cycles from 1 to 5, so asking for more entries than the one eligible must still
    // give only that one.
    for (int n = 0; n < 1000; ++n) {
        STORE_VALUE(picked, sampler.pick(1 + n % 5));
        if (picked != QList<qint64>{ids.at(3)})
            QFAIL(qPrintable(
                QStringLiteral("pick %1 gave %2 entries, not the one").arg(n).arg(picked.size())));
    }
    // The rule lifted: the whole pool again.
    sampler.setRule({});
    // pick(1) reads the pool again with no rule, so poolSize is back to all 20 entries.
    STORE_OK(sampler.pick(1));
    QCOMPARE(sampler.poolSize(), qint64(20));
}

// Each row gives the count asked for and the size a pick from a pool of 7 must have: capped at 7,
// and 0 for zero or negative counts.
void TestFairness::noEntryTwiceInOnePick_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expectedSize");
    // A pool of 7.
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("6") << 6 << 6;
    QTest::newRow("the whole pool") << 7 << 7;
    QTest::newRow("more than the pool") << 10 << 7;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("negative") << -3 << 0;
}

void TestFairness::noEntryTwiceInOnePick()
{
    QFETCH(int, count);
    QFETCH(int, expectedSize);
    TempProgramFolder tmp;
    const QString file = tmp.folder().databaseFile();
    const QList<qint64> ids = fillPool(file, PoolSampler::Pool::Texts, 7);
    const QSet<qint64> pool(ids.cbegin(), ids.cend());
    DrawStore store;
    STORE_OK(store.open(file));
    // The seed differs per row, count + 100, e.g. 97 for the negative row.
    SeededRandom random(quint64(count + 100));
    PoolSampler sampler(store, PoolSampler::Pool::Texts, random);

    QSet<qint64> seen;
    for (int n = 0; n < 3000; ++n) {
        STORE_VALUE(picked, sampler.pick(count));
        const QSet<qint64> distinct(picked.cbegin(), picked.cend());
        // Each pick must hold expectedSize entries, all different and all from the pool.
        if (picked.size() != expectedSize || distinct.size() != expectedSize ||
            !pool.contains(distinct)) {
            QFAIL(qPrintable(QStringLiteral("pick %1 of %2 gave a wrong set").arg(n).arg(count)));
        }
        // seen gathers every entry that any of the 3000 picks gave.
        seen.unite(distinct);
    }
    // The kept order left by earlier picks must not keep any entry out of later ones.
    QCOMPARE(seen.size(), qsizetype(expectedSize == 0 ? 0 : 7));
}

void TestFairness::winnerIsNeverPickedAgain_data()
{
    QTest::addColumn<PoolSampler::Pool>("pool");
    QTest::addColumn<Writer>("writer");
    // Every pool is crossed with every writer, giving 8 rows named like "photos, one transaction".
    const std::pair<PoolSampler::Pool, const char *> pools[] = {
        {PoolSampler::Pool::Photos, "photos"}, {PoolSampler::Pool::Texts, "texts"}};
    const std::pair<Writer, const char *> writers[] = {
        {Writer::SameConnection, "same connection"},
        {Writer::OtherConnection, "other connection"},
        {Writer::SameConnectionThenReopen, "same connection, then reopened"},
        {Writer::OneTransaction, "one transaction"}};
    for (const auto &[pool, poolName] : pools) {
        for (const auto &[writer, writerName] : writers)
            QTest::addRow("%s, %s", poolName, writerName) << pool << writer;
    }
}

void TestFairness::winnerIsNeverPickedAgain()
{
    QFETCH(PoolSampler::Pool, pool);
    QFETCH(Writer, writer);
    // 30 entries drawn 4 at a time take seven rounds of 4 and one of 2; the ninth round picks
    // nothing and ends the loop.
    constexpr int entries = 30;
    constexpr int perDraw = 4;
    TempProgramFolder tmp;
    const QString file = tmp.folder().databaseFile();
    const QList<qint64> ids = fillPool(file, pool, entries);
    // Opened afresh, so that its change counters start where a reopened connection's do.
    DrawStore store;
    STORE_OK(store.open(file));
    // A second connection to the same file, used as the writer for Writer::OtherConnection.
    DrawStore other;
    STORE_OK(other.open(file));
    SeededRandom random(42);
    PoolSampler sampler(store, pool, random);

    QSet<qint64> winners;
    for (int round = 0; round < entries; ++round) {
        // Several ticks of scrolling, then the stop records the last one.
        QList<qint64> picked;
        // Every tick's pick is checked against all earlier winners, not only the last tick's.
        for (int tick = 0; tick < 5; ++tick) {
            const auto result = sampler.pick(perDraw);
            STORE_OK(result);
            picked = result.value();
            for (const qint64 id : picked)
                QVERIFY2(!winners.contains(id),
                         qPrintable(QStringLiteral("%1 won already").arg(id)));
        }
        // 4 while at least 4 entries remain, then 30 - 28 = 2 in the eighth round.
        QCOMPARE(picked.size(), std::min<qsizetype>(perDraw, entries - winners.size()));
        if (picked.isEmpty())
            break;

        // target is the connection the winners are written through; store is also the sampler's
        // own connection.
        DrawStore &target = writer == Writer::OtherConnection ? other : store;
        std::optional<DrawStore::Transaction> transaction;
        // For OneTransaction the writes are made inside one transaction that is committed before
        // the next round's picks.
        if (writer == Writer::OneTransaction)
            transaction.emplace(target);
        // Photo winners are recorded by id; text winners are looked up by id and recorded by their
        // text under level.
        if (pool == PoolSampler::Pool::Photos) {
            STORE_OK(target.winners().recordPhotoWinners(level, picked));
        } else {
            STORE_VALUE(texts, target.texts().textsByIds(picked));
            for (const QString &text : texts)
                STORE_OK(target.winners().setTextLevel(level, text));
        }
        if (transaction)
            STORE_OK(transaction->commit());
        // The sampler's own connection is reopened after the write, before the next round's picks.
        if (writer == Writer::SameConnectionThenReopen)
            STORE_OK(store.reopen());
        winners.unite(QSet<qint64>(picked.cbegin(), picked.cend()));
    }
    // Every one of the 30 ids must have won by the end, so no entry was kept out of the draws.
    QCOMPARE(winners, QSet<qint64>(ids.cbegin(), ids.cend()));
}

QTEST_GUILESS_MAIN(TestFairness)
#include "tst_fairness.moc"
