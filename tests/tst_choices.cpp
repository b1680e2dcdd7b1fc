#include "stage/OperatorChoices.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

// The operator's choices over a real draw database (its levels: Third, Second, First Prize).
class TestChoices : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<DrawStore> m_store;

    void exec(const QString &statement)
    {
        QSqlQuery query(m_store->database());
        QVERIFY2(query.exec(statement), qPrintable(statement));
    }
    void addPhotoWinners(const QString &level, int count)
    {
        for (int i = 0; i < count; ++i) {
            const QString file = QStringLiteral("/%1-%2.jpg").arg(level).arg(i);
            STORE_OK(m_store->photos().insertPhoto(QStringLiteral("p"), file, {}));
            const QList<qint64> ids = m_store->photos().photoIdsByFilename(file).value();
            STORE_OK(m_store->winners().recordPhotoWinners(level, ids));
        }
    }
    static QStringList texts(const Messages &messages)
    {
        QStringList all;
        for (const Message &message : messages)
            all.append(message.text);
        return all;
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_store = std::make_unique<DrawStore>();
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
    }
    void cleanup()
    {
        m_store.reset();
        m_folder.reset();
    }

    // While levels exist one is chosen: the first in the stage's order at the start, the
    // operator's own afterwards for as long as it exists; reading the levels again changes
    // nothing the operator chose and tells nobody when nothing changed.
    void aLevelIsChosenWhileLevelsExist()
    {
        OperatorChoices choices(*m_store);
        QSignalSpy levels(&choices, &OperatorChoices::levelsChanged);
        QSignalSpy current(&choices, &OperatorChoices::currentLevelChanged);
        QCOMPARE(choices.currentLevel(), QString());
        QVERIFY(choices.reload().isEmpty());
        QCOMPARE(choices.levelNames(), (QStringList{"Third Prize", "Second Prize", "First Prize"}));
        QCOMPARE(choices.currentLevel(), QStringLiteral("Third Prize"));
        QCOMPARE(current.count(), 1);

        QVERIFY(choices.chooseLevel(QStringLiteral("First Prize")));
        QVERIFY(!choices.chooseLevel(QString()));
        QVERIFY(!choices.chooseLevel(QStringLiteral("Grand Prize")));
        QCOMPARE(choices.currentLevel(), QStringLiteral("First Prize"));
        QCOMPARE(current.count(), 2);
        QVERIFY(choices.reload().isEmpty());
        choices.recount();
        QCOMPARE(choices.currentLevel(), QStringLiteral("First Prize"));
        QCOMPARE(levels.count(), 1);
        QCOMPARE(current.count(), 2);

        // The chosen level renamed in the options: the first level is chosen, never none.
        exec(QStringLiteral("update jxmc set name='Grand Prize' where name='First Prize'"));
        QVERIFY(choices.reload().isEmpty());
        QCOMPARE(choices.currentLevel(), QStringLiteral("Third Prize"));
        QVERIFY(choices.chooseLevel(QStringLiteral("Grand Prize")));
        // Without levels there is nothing to choose; the first one added is chosen.
        exec(QStringLiteral("delete from jxmc"));
        QVERIFY(choices.reload().isEmpty());
        QVERIFY(choices.levels().isEmpty());
        QCOMPARE(choices.currentLevel(), QString());
        exec(QStringLiteral("insert into jxmc(name) values('Lucky Prize')"));
        QVERIFY(choices.reload().isEmpty());
        QCOMPARE(choices.currentLevel(), QStringLiteral("Lucky Prize"));

        // A list that cannot be read keeps what the choices held, and says why.
        exec(QStringLiteral("drop table jxmc"));
        QVERIFY(!choices.reload().isEmpty());
        QCOMPARE(choices.levelNames(), QStringList{QStringLiteral("Lucky Prize")});
        QCOMPARE(choices.currentLevel(), QStringLiteral("Lucky Prize"));
    }

    // Levels run in the operator's order. A database from before there was one keeps the order
    // the stage had (the Chinese list then put the grand prize first); once placed, levels keep
    // their places, a new one comes last, and one added by another program follows the placed
    // ones. A fresh stage opens on the first level in that order with places left.
    void levelsFollowTheOperatorsOrder()
    {
        exec(QStringLiteral("delete from jxmc"));
        const QStringList chinese = {"特等奖", "一等奖", "二等奖", "三等奖", "参与奖"};
        for (const QString &name : chinese)
            exec(QStringLiteral("insert into jxmc(name) values('%1')").arg(name));
        const auto names = [this] {
            OperatorChoices choices(*m_store);
            choices.reload();
            return std::pair(choices.levelNames(), choices.currentLevel());
        };
        QCOMPARE(names().first, (QStringList{"特等奖", "参与奖", "三等奖", "二等奖", "一等奖"}));

        QList<qint64> order;
        const QStringList drawOrder = {"参与奖", "三等奖", "二等奖", "一等奖", "特等奖"};
        for (const QString &name : drawOrder)
            order.append(m_store->levels().level(name).value()->id);
        STORE_OK(m_store->levels().setOrder(order));
        QCOMPARE(names(), std::pair(drawOrder, QStringLiteral("参与奖")));

        exec(QStringLiteral("update jxmc set amount=1 where name='参与奖'"));
        STORE_OK(m_store->texts().insertText(QStringLiteral("Ann")));
        exec(QStringLiteral("update wz set prize='参与奖'"));
        OperatorChoices text(*m_store);
        text.setMode(DrawMode::Text);
        text.reload();
        QCOMPARE(text.currentLevel(), QStringLiteral("三等奖"));

        STORE_OK(m_store->levels().addAwardLevel(QStringLiteral("幸运奖"), std::nullopt));
        exec(QStringLiteral("insert into jxmc(name) values('Guest Prize')"));
        QCOMPARE(names().first, drawOrder + QStringList({"幸运奖", "Guest Prize"}));
    }

    // Each level's winners in the mode's pool and its quota, read once for every reader.
    void levelsCarryTheirWinnersAndQuota()
    {
        exec(QStringLiteral("update jxmc set amount=5 where name='Second Prize'"));
        exec(QStringLiteral("update jxmc set amount=0 where name='First Prize'"));
        addPhotoWinners(QStringLiteral("Second Prize"), 2);
        STORE_OK(m_store->texts().insertText(QStringLiteral("Ann")));
        exec(QStringLiteral("update wz set prize='First Prize'"));
        OperatorChoices choices(*m_store);
        choices.reload();
        using Level = OperatorChoices::Level;
        QCOMPARE(choices.levels(), (QList<Level>{{"Third Prize", 0, std::nullopt, {}},
                                                 {"Second Prize", 2, 5, {}},
                                                 {"First Prize", 0, 0, {}}}));

        QSignalSpy levels(&choices, &OperatorChoices::levelsChanged);
        choices.setMode(DrawMode::Text);
        choices.recount();
        QCOMPARE(levels.count(), 1);
        QCOMPARE(choices.levels().at(1).winners, std::optional<qint64>(0));
        QCOMPARE(choices.levels().at(2).winners, std::optional<qint64>(1));

        // A count that fails is no count, not zero winners.
        exec(QStringLiteral("drop table wz"));
        choices.recount();
        QCOMPARE(choices.levels().at(2).winners, std::nullopt);
        QCOMPARE(choices.levels().at(1).quota, std::optional<qint64>(5));
    }

    // Winners per draw keep to the mode's range, the speed to the slider's.
    void perDrawAndSpeedKeepToTheirRanges()
    {
        OperatorChoices choices(*m_store);
        QSignalSpy perDraw(&choices, &OperatorChoices::perDrawChanged);
        QSignalSpy range(&choices, &OperatorChoices::perDrawRangeChanged);
        QCOMPARE(choices.perDrawMaximum(), 24); // photos: one slot each
        choices.setPerDraw(30);
        QCOMPARE(choices.perDraw(), 24);
        choices.setPerDraw(0);
        QCOMPARE(choices.perDraw(), 1);
        choices.setMode(DrawMode::Text);
        QCOMPARE(choices.perDrawMaximum(), 100);
        choices.setPerDraw(50);
        choices.setMode(DrawMode::Text);
        QCOMPARE(range.count(), 1);
        choices.setMode(DrawMode::Photo);
        QCOMPARE(choices.perDraw(), 24);
        QCOMPARE(range.count(), 2);
        QCOMPARE(perDraw.count(), 4); // 24, 1, 50, 24
        choices.setPerDraw(24);
        QCOMPARE(perDraw.count(), 4);

        QCOMPARE(choices.scrollInterval(), OperatorChoices::fastestScroll);
        choices.setScrollInterval(5000);
        QCOMPARE(choices.scrollInterval(), OperatorChoices::slowestScroll);
        choices.setScrollInterval(1);
        QCOMPARE(choices.scrollInterval(), OperatorChoices::fastestScroll);
        choices.setScrollInterval(300);
        QCOMPARE(choices.scrollInterval(), 300);
    }

    // The quota check and the places-left question judge the chosen level and batch.
    void quotaJudgesTheChoices()
    {
        exec(QStringLiteral("update jxmc set amount=3 where name='Second Prize'"));
        addPhotoWinners(QStringLiteral("Second Prize"), 2);
        OperatorChoices choices(*m_store);
        choices.reload();
        choices.setPerDraw(2);
        QCOMPARE(choices.checkQuota(), std::nullopt); // Third Prize has no limit
        QVERIFY(choices.chooseLevel(QStringLiteral("Second Prize")));
        QCOMPARE(choices.placesShort(), std::optional<qint64>(1));
        const std::optional<Messages> refused = choices.checkQuota();
        QVERIFY(refused);
        QVERIFY(texts(*refused).join(' ').startsWith(QStringLiteral("Second Prize: The number")));
        choices.setPerDraw(1);
        QCOMPARE(choices.checkQuota(), std::nullopt);
        QCOMPARE(choices.placesShort(), std::nullopt);
        QCOMPARE(choices.statisticsLine(),
                 QStringLiteral(" Number of winners of the Second Prize is 2. "));
    }
};

QTEST_GUILESS_MAIN(TestChoices)
#include "tst_choices.moc"
