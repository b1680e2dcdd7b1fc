#include "content/PresetWinners.h"
#include "context/LevelRuleText.h"
#include "reports/AuditSheet.h"
#include "stage/DrawController.h"
#include "stage/DrawReset.h"
#include "stage/PhotoDraw.h"
#include "stage/SeededRandom.h"
#include "stage/TextDraw.h"
#include "store/AwardLevelStore.h"
#include "store/CandidateStore.h"
#include "store/CheckinStore.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/EligiblePool.h"
#include "store/JournalAudit.h"
#include "store/PoolSnapshot.h"
#include "store/PresetStore.h"
#include "store/RepeatWins.h"
#include "store/StoreQuery.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "store/WinnerVoids.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QJsonDocument>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using LevelRule = AwardLevelStore::LevelSettings;
Q_DECLARE_METATYPE(LevelRule)

namespace {
const QString ruled = QStringLiteral("Rule");
const QString open = QStringLiteral("Open");

// The candidates of every test: four of a staff list in three groups, two plain text lines, and
// one of the staff list who has already won another level.
struct Candidate {
    QString text;
    CandidateFields fields;
};
CandidateFields staff(const char *id, const char *name, const char *group)
{
    return {QString::fromUtf8(id), QString::fromUtf8(name), QString::fromUtf8(group), QString()};
}
const QList<Candidate> candidates{
    {QStringLiteral("Ann"), staff("E1", "Ann", "Sales")},
    {QStringLiteral("Bob"), staff("E2", "Bob", "Sales")},
    {QStringLiteral("Cai"), staff("E3", "Cai", "R&D")},
    {QStringLiteral("Dan"), staff("E4", "Dan", "Mgmt")},
    {QStringLiteral("Eve"), {}},
    {QStringLiteral("Fay"), {}},
    {QStringLiteral("Gus"), staff("E5", "Gus", "Sales")},
};

LevelRule rule(const QStringList &only, const QStringList &notGroups = {},
               const QStringList &excluded = {})
{
    LevelRule settings;
    settings.onlyGroups = only;
    settings.notGroups = notGroups;
    settings.excluded = excluded;
    return settings;
}
} // namespace

class TestRules : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<DrawStore> m_store;
    qint64 m_ruledId = 0;

    // The stage's draw without a window, on the level `ruled` as the store holds it.
    struct Stage {
        explicit Stage(DrawStore &store, SeededRandom &random)
            : controller(store), texts(store, controller.model(), random),
              photos(store, controller.model(), random)
        {
            controller.setRandomSourceName(random.name());
            controller.setTextDraw(&texts);
            controller.setPhotoDraw(&photos);
            controller.setShowWinner(false);
            controller.setMode(DrawMode::Text);
            controller.choices().reload();
            controller.choices().chooseLevel(ruled);
        }
        DrawController controller;
        TextDraw texts;
        PhotoDraw photos;
    };

    void setRule(const LevelRule &settings)
    {
        STORE_OK(m_store->levels().setSettings(m_ruledId, settings));
    }

    // The settings as the stage draws them: a repeat rule leaves out its own level's winners.
    static LevelRule withLevel(LevelRule settings)
    {
        settings.ownLevel = ruled;
        return settings;
    }

    // The first entry with this text.
    qint64 textEntry(const char *text)
    {
        const StoreResult<QList<qint64>> ids = StoreQuery::ids(
            m_store->database(), QStringLiteral("select id from wz where wz=? order by id"),
            {QString::fromUtf8(text)});
        return ids && !ids.value().isEmpty() ? ids.value().constFirst() : 0;
    }

    QStringList textsOf(const QList<qint64> &ids)
    {
        return VALUE(m_store->texts().textsByIds(ids));
    }

    // A stop of `count` at the level under its rule: the winners' texts, or the refusal.
    std::pair<QStringList, QString> draw(int count)
    {
        SeededRandom random(11);
        Stage stage(*m_store, random);
        stage.controller.choices().setPerDraw(count);
        const DrawController::Outcome started = stage.controller.pressDrawButton();
        if (!started.acted)
            return {{}, started.messages.isEmpty() ? QString() : started.messages.constLast().text};
        stage.controller.tick();
        if (!stage.controller.pressDrawButton().acted)
            return {{}, QStringLiteral("the stop was refused")};
        QStringList winners;
        for (const CandidateDraw::Winner &winner : stage.controller.revealedWinners())
            winners.append(winner.name);
        winners.sort();
        return {winners, {}};
    }

    std::pair<bool, QString> auditor()
    {
        const QString lines = m_folder->filePath(QStringLiteral("journal.jsonl"));
        QFile out(lines);
        if (!out.open(QIODevice::WriteOnly))
            return {false, lines};
        for (const JournalEntry &entry : VALUE(DrawJournal(*m_store).entries()))
            out.write(QJsonDocument(JournalAudit::json(entry)).toJson(QJsonDocument::Compact) +
                      '\n');
        out.close();
        QProcess python;
        python.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(JOURNAL_CHECK_SCRIPT), lines, m_folder->folder().databaseFile()});
        if (!python.waitForFinished(60000))
            return {false, QStringLiteral("the auditor did not finish")};
        return {python.exitCode() == 0,
                QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError())
                    .trimmed()};
    }

    // The program's verdict and the outside auditor's agree on it.
    void expectIntact(bool intact)
    {
        const JournalAudit::Verdict verdict = VALUE(JournalAudit(*m_store).verify());
        QVERIFY2(verdict.intact == intact, qPrintable(verdict.problem));
        const auto [auditorIntact, said] = auditor();
        QVERIFY2(auditorIntact == intact, qPrintable(said));
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_store = std::make_unique<DrawStore>();
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        for (const Candidate &candidate : candidates) {
            const qint64 id = VALUE(m_store->texts().addText(candidate.text));
            if (!candidate.fields.id.isEmpty())
                STORE_OK(CandidateStore(*m_store).setFields(PoolKind::Texts, id, candidate.fields));
        }
        m_ruledId = VALUE(m_store->levels().addAwardLevel(ruled, std::nullopt));
        // The candidates came in as an import does, with its journal row.
        STORE_OK(DrawJournal(*m_store).appendPoolChange(DrawJournal::import, PoolKind::Texts));
        const qint64 openId = VALUE(m_store->levels().addAwardLevel(open, std::nullopt));
        // Gus wins the other level, by a draw its rule leaves him alone in.
        STORE_OK(m_store->levels().setSettings(openId, rule({"Sales"}, {}, {"E1", "E2"})));
        SeededRandom random(1);
        Stage stage(*m_store, random);
        stage.controller.choices().chooseLevel(open);
        QVERIFY(stage.controller.pressDrawButton().acted);
        stage.controller.tick();
        QVERIFY(stage.controller.pressDrawButton().acted);
        QCOMPARE(stage.controller.revealedWinners().constFirst().name, QStringLiteral("Gus"));
        STORE_OK(m_store->levels().setSettings(openId, {}));
    }

    void cleanup()
    {
        m_store.reset();
        m_folder.reset();
    }

    // Each rule alone and combined: the pool the draw takes all of, the eligible count before the
    // start, and the refusal when the rule leaves nobody.
    void eachRuleNarrowsThePool_data()
    {
        QTest::addColumn<LevelRule>("settings");
        QTest::addColumn<QStringList>("eligible");
        QTest::addColumn<QString>("refusal");
        const QStringList everyone{"Ann", "Bob", "Cai", "Dan", "Eve", "Fay"};
        QTest::newRow("no rule") << LevelRule() << everyone << QString();
        QTest::newRow("only one group")
            << rule({"Sales"}) << QStringList{"Ann", "Bob"} << QString();
        QTest::newRow("only two groups")
            << rule({"Sales", "R&D"}) << QStringList{"Ann", "Bob", "Cai"} << QString();
        QTest::newRow("not a group keeps those without one")
            << rule({}, {"Mgmt"}) << QStringList{"Ann", "Bob", "Cai", "Eve", "Fay"} << QString();
        QTest::newRow("not every group")
            << rule({}, {"Sales", "R&D", "Mgmt"}) << QStringList{"Eve", "Fay"} << QString();
        QTest::newRow("excluded by employee id")
            << rule({}, {}, {"E1"}) << QStringList{"Bob", "Cai", "Dan", "Eve", "Fay"} << QString();
        QTest::newRow("excluded by name")
            << rule({}, {}, {"Bob"}) << QStringList{"Ann", "Cai", "Dan", "Eve", "Fay"} << QString();
        QTest::newRow("excluded plain line by its text")
            << rule({}, {}, {"Eve"}) << QStringList{"Ann", "Bob", "Cai", "Dan", "Fay"} << QString();
        QTest::newRow("only a group, one of it excluded")
            << rule({"Sales"}, {}, {"E2"}) << QStringList{"Ann"} << QString();
        QTest::newRow("not a group, two excluded")
            << rule({}, {"Mgmt"}, {"Eve", "E3"}) << QStringList{"Ann", "Bob", "Fay"} << QString();
        QTest::newRow("only a group nobody is in")
            << rule({"Legal"}) << QStringList()
            << QStringLiteral("No candidate may win Rule under its rules.");
        QTest::newRow("only a group, its members excluded or won")
            << rule({"Sales"}, {}, {"Ann", "Bob"}) << QStringList()
            << QStringLiteral("No candidate may win Rule under its rules.");
        LevelRule present;
        present.presentOnly = true;
        QTest::newRow("present only")
            << present << QStringList()
            << QStringLiteral(
                   "Nobody has checked in yet: this level draws only people who are present.");
    }

    // A present-only level draws those checked in; with nobody left to draw, the refusal says
    // whether nobody is present or those present may not win it.
    void presentOnlyRefusalSaysWhy_data()
    {
        QTest::addColumn<QStringList>("checkedIn"); // by employee id
        QTest::addColumn<QStringList>("excluded");
        QTest::addColumn<QStringList>("winners");
        QTest::addColumn<QString>("refusal");
        const QString generic = QStringLiteral("No candidate may win Rule under its rules.");
        QTest::newRow("nobody checked in")
            << QStringList() << QStringList() << QStringList()
            << QStringLiteral(
                   "Nobody has checked in yet: this level draws only people who are present.");
        QTest::newRow("those present are excluded")
            << QStringList{"E1"} << QStringList{"Ann"} << QStringList() << generic;
        QTest::newRow("those present win")
            << QStringList{"E1", "E3"} << QStringList() << QStringList{"Ann", "Cai"} << QString();
    }

    void presentOnlyRefusalSaysWhy()
    {
        QFETCH(QStringList, checkedIn);
        QFETCH(QStringList, excluded);
        QFETCH(QStringList, winners);
        QFETCH(QString, refusal);
        CheckinStore checkins(*m_store);
        for (const QString &id : checkedIn) {
            const CheckinStore::Found found = VALUE(checkins.find(PoolKind::Texts, id));
            QVERIFY(VALUE(
                checkins.checkIn(PoolKind::Texts, found.person.entryId, CheckinStore::byOperator)));
        }
        LevelRule present = rule({}, {}, excluded);
        present.presentOnly = true;
        setRule(present);
        const auto [drawn, refused] = draw(10);
        QCOMPARE(refused, refusal);
        QCOMPARE(drawn, winners);
    }

    void eachRuleNarrowsThePool()
    {
        QFETCH(LevelRule, settings);
        QFETCH(QStringList, eligible);
        QFETCH(QString, refusal);
        setRule(settings);
        QCOMPARE(textsOf(VALUE(EligiblePool::ids(m_store->database(), PoolKind::Texts, settings))),
                 eligible);
        {
            SeededRandom random(3);
            Stage stage(*m_store, random);
            QCOMPARE(stage.controller.eligibleLine(),
                     QStringLiteral("Eligible now: %1 of 6").arg(eligible.size()));
            // Armed, the status line shows the count of a level with a rule.
            stage.controller.clearStep();
            QCOMPARE(stage.controller.statusText().contains(QStringLiteral("Eligible now")),
                     EligiblePool::narrows(settings));
        }
        // A draw of more than the pool takes all of it: exactly the eligible candidates win.
        const auto [winners, refused] = draw(10);
        QCOMPARE(refused, refusal);
        QCOMPARE(winners, refusal.isEmpty() ? eligible : QStringList());
        if (!refusal.isEmpty())
            QCOMPARE(VALUE(m_store->winners().countTextWinners(ruled)), qint64(0));
    }

    // A level open to repeat winners draws from everyone who does not hold it yet: Gus, who
    // holds the other level, wins it too, by a copy of his entry that carries his fields; nobody
    // wins it twice. A void that returns his copy lets him win it again, and a reset takes the
    // copies away. The program's audit and the outside auditor agree at every step.
    void repeatWinnersWinByACopy()
    {
        LevelRule repeat = rule({"Sales"});
        repeat.repeatWinners = true;
        setRule(repeat);
        {
            SeededRandom random(3);
            Stage stage(*m_store, random);
            QCOMPARE(stage.controller.eligibleLine(), QStringLiteral("Eligible now: 3 of 7"));
        }
        QCOMPARE(draw(10), std::make_pair(QStringList{"Ann", "Bob", "Gus"}, QString()));
        QCOMPARE(VALUE(m_store->winners().countTextWinners(ruled)), qint64(3));
        QCOMPARE(VALUE(m_store->winners().countTextWinners(open)), qint64(1));
        const JournalEntry row = VALUE(DrawJournal(*m_store).entries()).constLast();
        QCOMPARE(row.poolSize, qint64(3));
        const auto gus = std::find_if(row.winners.cbegin(), row.winners.cend(),
                                      [](const JournalWinner &w) { return w.name == "Gus"; });
        QVERIFY(gus != row.winners.cend());
        QVERIFY(gus->repeatOf != 0 && gus->id != gus->repeatOf);
        QCOMPARE(VALUE(RepeatWins(*m_store).originalOf(PoolKind::Texts, gus->id)),
                 std::optional<qint64>(gus->repeatOf));
        const auto fields = VALUE(CandidateStore(*m_store).winnerFields(PoolKind::Texts));
        QCOMPARE(fields.value(gus->id), staff("E5", "Gus", "Sales"));
        expectIntact(true);

        QCOMPARE(draw(1).second, QStringLiteral("No candidate may win Rule under its rules."));

        QVERIFY(WinnerVoids(*m_store)
                    .voidWinner(PoolKind::Texts, gus->id, WinnerVoids::absent, true)
                    .ok());
        QCOMPARE(VALUE(m_store->texts().countTexts(QStringLiteral("Gus"))), qint64(1));
        QCOMPARE(VALUE(m_store->winners().countTextWinners(open)), qint64(1));
        QCOMPARE(textsOf(VALUE(
                     EligiblePool::ids(m_store->database(), PoolKind::Texts, withLevel(repeat)))),
                 QStringList{"Gus"});
        expectIntact(true);
        QCOMPARE(draw(1), std::make_pair(QStringList{"Gus"}, QString()));
        expectIntact(true);

        QVERIFY(DrawReset(*m_store).initDraw(DrawMode::Text).isEmpty());
        QCOMPARE(VALUE(m_store->texts().countTextPool()), qint64(7));
        QCOMPARE(VALUE(m_store->texts().countTexts(QStringLiteral("Gus"))), qint64(1));
        expectIntact(true);
    }

    // Pictures alike: one holding another level wins by a copy of its row (picture, file and
    // MD5 with it), one in the pool by its own row, and one holding the level already not again.
    void repeatPictureWins()
    {
        QSqlQuery insert(m_store->database());
        QVERIFY(insert.exec(QStringLiteral(
            "insert into photo(xm,class,filename,md5) values('P1','Open','/p1.jpg','A1'),"
            "('P2',null,'/p2.jpg','A2'),('P3','Rule','/p3.jpg','A3')")));
        const QList<qint64> ids = VALUE(StoreQuery::ids(
            m_store->database(), QStringLiteral("select id from photo order by id")));
        QCOMPARE(ids.size(), 3);
        LevelRule repeat;
        repeat.repeatWinners = true;
        const LevelRule settings = withLevel(repeat);
        QCOMPARE(VALUE(EligiblePool::ids(m_store->database(), PoolKind::Photos, settings)),
                 ids.first(2));
        const QList<qint64> holders =
            VALUE(RepeatWins(*m_store).record(PoolKind::Photos, ruled, ids));
        QCOMPARE(holders.size(), 2);
        QVERIFY(holders.at(0) > ids.at(2));
        QCOMPARE(holders.at(1), ids.at(1));
        QSqlQuery copy(m_store->database());
        QVERIFY(copy.exec(QStringLiteral("select xm,class,filename,md5 from photo where id=%1")
                              .arg(holders.at(0))));
        QVERIFY(copy.next());
        QCOMPARE((QStringList{copy.value(0).toString(), copy.value(1).toString(),
                              copy.value(2).toString(), copy.value(3).toString()}),
                 (QStringList{"P1", ruled, "/p1.jpg", "A1"}));
        QVERIFY(
            VALUE(EligiblePool::ids(m_store->database(), PoolKind::Photos, settings)).isEmpty());
        QCOMPARE(VALUE(EligiblePool::candidateCount(m_store->database(), PoolKind::Photos)),
                 qint64(3));
    }

    // Fewer candidates than the batch: asked once with the count; enough, or no rule: not asked.
    void fewerEligibleThanTheBatchAsks()
    {
        setRule(rule({"Sales", "R&D"}));
        SeededRandom random(5);
        Stage stage(*m_store, random);
        stage.controller.choices().setPerDraw(5);
        QCOMPARE(stage.controller.eligibleShort(), std::optional<qint64>(3));
        QCOMPARE(DrawController::drawEligibleLeftQuestion(ruled, 3),
                 QStringLiteral("Only 3 candidates may win Rule under its rules. Draw 3?"));
        stage.controller.choices().setPerDraw(3);
        QCOMPARE(stage.controller.eligibleShort(), std::nullopt);
        stage.controller.choices().chooseLevel(open);
        stage.controller.choices().setPerDraw(10);
        QCOMPARE(stage.controller.eligibleShort(), std::nullopt);
    }

    // A preset is refused when set for a level whose rule it breaks, and a stop never injects a
    // preset its level's rule came to forbid since.
    void presetsKeepToTheRule()
    {
        setRule(rule({"Sales"}, {}, {"Zoe"}));
        PresetWinners presets(*m_store);
        const PresetWinners::Outcome dan = presets.presetText(QStringLiteral("Dan"), ruled);
        QVERIFY(!dan.stored);
        QCOMPARE(dan.messages.constLast().text,
                 QStringLiteral("Dan may not win Rule under its rules."));
        // A name of nobody in the pool has no group: not for a level of only some groups.
        QVERIFY(!presets.presetText(QStringLiteral("Yan"), ruled).stored);
        QVERIFY(presets.presetText(QStringLiteral("Bob"), ruled).stored);
        QCOMPARE(VALUE(m_store->texts().countTexts(QStringLiteral("Dan"))), qint64(1));

        // Set while allowed, then excluded: the stop draws past it, and it stays pending.
        setRule(rule({}, {"Mgmt"}));
        QVERIFY(presets.presetText(QStringLiteral("Zoe"), ruled).stored);
        setRule(rule({}, {"Mgmt"}, {"Zoe", "Bob"}));
        const auto [winners, refused] = draw(2);
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
        QCOMPARE(winners.size(), 2);
        QVERIFY(!winners.contains(QStringLiteral("Zoe")));
        QVERIFY(!winners.contains(QStringLiteral("Bob")));
        QVERIFY(!winners.contains(QStringLiteral("Dan")));
        QCOMPARE(VALUE(m_store->presets().nextPendingPresetText(ruled)),
                 std::optional<QString>(QStringLiteral("Bob")));
        expectIntact(true);
    }

    // A stop under a rule records the rule in its kind and the pool it picked from; the audit,
    // the outside auditor and the audit sheet read it so. A level without a rule is as before.
    // A present-only level draws those checked in whom its other rules allow; its stop row names
    // the present set and the check-in log as it stood, which the audit replays.
    void presentOnlyDrawsThosePresent()
    {
        CheckinStore checkins(*m_store);
        const auto entryOf = [this](const char *text) { return textEntry(text); };
        for (const char *here : {"Ann", "Cai", "Dan", "Eve"})
            QVERIFY(VALUE(checkins.checkIn(PoolKind::Texts, entryOf(here), CheckinStore::byPage)));
        QVERIFY(!VALUE(checkins.checkIn(PoolKind::Texts, entryOf("Ann"), CheckinStore::byPage)));
        QVERIFY(
            VALUE(checkins.checkOut(PoolKind::Texts, entryOf("Dan"), CheckinStore::byOperator)));
        QVERIFY(VALUE(checkins.undo(PoolKind::Texts, entryOf("Eve"), CheckinStore::byOperator)));
        QCOMPARE(VALUE(checkins.presentCount(PoolKind::Texts)), qint64(2));

        LevelRule settings = rule({}, {"Mgmt"});
        settings.presentOnly = true;
        setRule(settings);
        {
            SeededRandom random(3);
            Stage stage(*m_store, random);
            QCOMPARE(stage.controller.eligibleLine(), QStringLiteral("Eligible now: 2 of 6"));
        }
        QCOMPARE(draw(10).first, (QStringList{"Ann", "Cai"}));
        const JournalEntry row = VALUE(DrawJournal(*m_store).entries()).constLast();
        const std::optional<PresentSet> named = CheckinStore::fromNote(row.kind);
        QVERIFY2(named, qPrintable(row.kind));
        QCOMPARE(named->count, qint64(2));
        QCOMPARE(named->sha256, CheckinStore::digestOf({entryOf("Ann"), entryOf("Cai")}));
        QCOMPARE(named->logSeq, qint64(6));
        QVERIFY(row.kind.contains(LevelRuleText::describe(settings)));
        expectIntact(true);
        AuditSheet::Facts facts;
        facts.entries = {row};
        facts.printed = QDateTime::currentDateTime();
        const QString sheet = AuditSheet(facts).html();
        QVERIFY(sheet.contains(QStringLiteral("rule: not groups Mgmt; present only</i>")));
        QVERIFY2(sheet.contains(QStringLiteral("drawn among those present: 2 (digest %1), as the "
                                               "check-in log stood at its row 6")
                                    .arg(named->sha256.left(16))),
                 qPrintable(sheet));
        // Arrivals after the stop change nothing in what it names.
        QVERIFY(VALUE(checkins.checkIn(PoolKind::Texts, entryOf("Bob"), CheckinStore::byPage)));
        expectIntact(true);
    }

    // Whatever is changed around the program, in the log or in who is present, the audit finds.
    void checkinsChangedAroundTheProgramBreakTheAudit_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("problem");
        QTest::newRow("an arrival edited")
            << QStringList{"drop trigger checkins_append_only_update",
                           "update checkins set entry_id=entry_id+1 where seq=1"}
            << QStringLiteral("check-in 1 was edited: its hash does not match its contents");
        QTest::newRow("the last check-ins deleted")
            << QStringList{"drop trigger checkins_append_only_delete",
                           "delete from checkins where seq=(select max(seq) from checkins)"}
            << QStringLiteral("the check-in log it names (up to check-in 2) is not the one on "
                              "file");
        QTest::newRow("someone made present")
            << QStringList{"insert into present(mode,entry_id,since_seq) values('text',2,9)"}
            << QStringLiteral("the people present (text, 3) are not those the check-in log says "
                              "(2)");
    }

    void checkinsChangedAroundTheProgramBreakTheAudit()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, problem);
        CheckinStore checkins(*m_store);
        for (const char *here : {"Ann", "Cai"}) {
            QVERIFY(
                VALUE(checkins.checkIn(PoolKind::Texts, textEntry(here), CheckinStore::byPage)));
        }
        LevelRule settings;
        settings.presentOnly = true;
        setRule(settings);
        QCOMPARE(draw(1).second, QString());
        expectIntact(true);
        QSqlQuery query(m_store->database());
        for (const QString &statement : statements)
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
        const JournalAudit::Verdict verdict = VALUE(JournalAudit(*m_store).verify());
        QVERIFY(!verdict.intact);
        QVERIFY2(verdict.problem.contains(problem), qPrintable(verdict.problem));
    }

    void stopRowRecordsTheRuleAndTheEligiblePool()
    {
        const LevelRule settings = rule({"Sales", "R&D"}, {}, {"E2"});
        setRule(settings);
        const QList<qint64> before =
            VALUE(EligiblePool::ids(m_store->database(), PoolKind::Texts, settings));
        QList<PoolEntry> pool;
        for (const qint64 id : before)
            pool.append({id, textsOf({id}).constFirst()});
        QCOMPARE(pool.size(), 2); // Ann and Cai

        QCOMPARE(draw(1).second, QString());
        const JournalEntry row = VALUE(DrawJournal(*m_store).entries()).constLast();
        QCOMPARE(DrawJournal::baseKind(row.kind), DrawJournal::stop);
        QVERIFY(!LevelRuleText::describe(settings).isEmpty());
        QCOMPARE(row.kind,
                 DrawJournal::kindWithNote(DrawJournal::stop, LevelRuleText::describe(settings)));
        QCOMPARE(row.poolSize, qint64(2));
        QCOMPARE(row.poolDigest, PoolSnapshot::digestOf(pool));
        expectIntact(true);
        // The pool is checked against the last row of the whole pool: a rule changed since the
        // stop changes nothing in that.
        setRule(rule({"Mgmt"}));
        expectIntact(true);

        AuditSheet::Facts facts;
        facts.entries = {row};
        facts.printed = QDateTime::currentDateTime();
        QVERIFY(AuditSheet(facts).html().contains(
            QStringLiteral("rule: %1").arg(LevelRuleText::describe(settings).toHtmlEscaped())));

        // An eligible candidate renamed around the program is found in the rule's pool.
        QSqlQuery rename(m_store->database());
        const qint64 left =
            before.at(0) == row.winners.constFirst().id ? before.at(1) : before.at(0);
        QVERIFY(rename.exec(QStringLiteral("update wz set wz='Mallory' where id=%1").arg(left)));
        expectIntact(false);
        QVERIFY(rename.exec(QStringLiteral("update wz set wz='%1' where id=%2")
                                .arg(pool.at(before.indexOf(left)).name)
                                .arg(left)));
        expectIntact(true);

        // The level without a rule: a plain stop over the whole pool.
        SeededRandom random(9);
        Stage stage(*m_store, random);
        stage.controller.choices().chooseLevel(open);
        QVERIFY(stage.controller.pressDrawButton().acted);
        stage.controller.tick();
        QVERIFY(stage.controller.pressDrawButton().acted);
        const JournalEntry plain = VALUE(DrawJournal(*m_store).entries()).constLast();
        QCOMPARE(plain.kind, DrawJournal::stop);
        QCOMPARE(plain.poolSize, qint64(5));
        expectIntact(true);
    }
};

QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
