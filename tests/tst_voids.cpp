#include "reports/WinnersListing.h"
#include "stage/AwardLevels.h"
#include "stage/DrawController.h"
#include "stage/PhotoDraw.h"
#include "stage/RevealedVoid.h"
#include "stage/SeededRandom.h"
#include "stage/TextDraw.h"
#include "store/AwardLevelStore.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/JournalAudit.h"
#include "store/PhotoStore.h"
#include "store/PresetStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "store/WinnerVoids.h"
#include "support/DrivenStop.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QSet>
#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(DrawMode)

// Voiding a winner frees its place in the level's quota for a redraw, keeps it out of the pool
// unless the setting says otherwise, can be undone only while the place is open, is journaled,
// and keeps voided winners out of the exports unless they are asked for.
class TestVoids : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<DrawStore> m_store;
    SeededRandom m_random{77};

    static PoolKind poolOf(DrawMode mode)
    {
        return mode == DrawMode::Text ? PoolKind::Texts : PoolKind::Photos;
    }

    // One draw as the stage runs it; the winners it revealed.
    QList<CandidateDraw::Winner> draw(DrawMode mode, const QString &level, int count,
                                      std::function<void(DrawController &)> afterStop = {})
    {
        return DrivenStop::run(*m_store, m_random, mode, level, count, afterStop)
            .value_or(QList<CandidateDraw::Winner>());
    }

    QSet<qint64> poolIds(DrawMode mode)
    {
        const auto ids = mode == DrawMode::Text ? m_store->texts().textPoolIds()
                                                : m_store->photos().photoPoolIds();
        return QSet<qint64>(ids.value().cbegin(), ids.value().cend());
    }

    void expectIntact()
    {
        const StoreResult<JournalAudit::Verdict> v = JournalAudit(*m_store).verify();
        STORE_OK(v);
        QVERIFY2(v.value().intact, qPrintable(v.value().problem));
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_store = std::make_unique<DrawStore>();
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        // Four candidates in each mode: three fill the level, one is left.
        for (int i = 1; i <= 4; ++i) {
            STORE_OK(m_store->texts().insertText(QStringLiteral("T%1").arg(i)));
            QVERIFY(m_store->photos()
                        .insertPhoto(QStringLiteral("P%1").arg(i),
                                     QStringLiteral("/nowhere/p%1.jpg").arg(i),
                                     QStringLiteral("md5-%1").arg(i))
                        .ok());
        }
        // As an import brings them: with its row, for the audit's pool check.
        for (const PoolKind pool : {PoolKind::Texts, PoolKind::Photos})
            STORE_OK(DrawJournal(*m_store).appendPoolChange(DrawJournal::import, pool));
        STORE_OK(m_store->levels().addAwardLevel(QStringLiteral("Gold"), 3));
    }
    void cleanup()
    {
        m_store.reset();
        m_folder.reset();
    }

    void voidAndRedrawFillTheQuota_data()
    {
        QTest::addColumn<DrawMode>("mode");
        QTest::addColumn<bool>("returnToPool");
        QTest::newRow("text") << DrawMode::Text << false;
        QTest::newRow("photo") << DrawMode::Photo << false;
        QTest::newRow("text, back to the pool") << DrawMode::Text << true;
        QTest::newRow("photo, back to the pool") << DrawMode::Photo << true;
    }
    void voidAndRedrawFillTheQuota()
    {
        QFETCH(DrawMode, mode);
        QFETCH(bool, returnToPool);
        const QString gold = QStringLiteral("Gold");
        const PoolKind pool = poolOf(mode);
        AwardLevels levels(*m_store);
        WinnerVoids voids(*m_store);

        // Three winners fill the quota; the stage voids the second one just revealed.
        RevealedVoid::Outcome voided;
        qint64 voidedId = 0;
        const QList<CandidateDraw::Winner> first =
            draw(mode, gold, 3, [&](DrawController &controller) {
                const CandidateDraw::Winner winner = controller.revealedWinners().at(1);
                voidedId = winner.id;
                QVERIFY(levels.checkQuota(mode, gold, 1).has_value());
                voided = RevealedVoid(*m_store).voidWinner(mode, winner, gold, WinnerVoids::absent,
                                                           returnToPool);
            });
        QCOMPARE(first.size(), 3);
        QVERIFY(voided.voided);
        QCOMPARE(voided.level, gold);
        QCOMPARE(voided.openPlaces, qint64(1));
        QCOMPARE(levels.countWinners(mode, gold), qint64(2));
        QVERIFY(!levels.checkQuota(mode, gold, 1).has_value());
        QVERIFY(levels.checkQuota(mode, gold, 2).has_value());
        QCOMPARE(poolIds(mode).contains(voidedId), returnToPool);
        // A voided winner cannot be voided twice (back in the pool it is no winner at all); the
        // undo restores the full level.
        QCOMPARE(voids.voidWinner(pool, voidedId, QString(), returnToPool).refusal(),
                 returnToPool ? WinnerVoids::Refusal::NotAWinner
                              : WinnerVoids::Refusal::AlreadyVoided);
        STORE_OK(voids.undoVoid(pool, voidedId));
        QCOMPARE(levels.countWinners(mode, gold), qint64(3));
        QVERIFY(!poolIds(mode).contains(voidedId));
        STORE_OK(voids.voidWinner(pool, voidedId, QStringLiteral("left early"), returnToPool));
        expectIntact();

        // The redraw of the one open place fills the level again with three valid winners.
        const QList<CandidateDraw::Winner> redraw = draw(mode, gold, int(voided.openPlaces));
        QCOMPARE(redraw.size(), 1);
        QCOMPARE(levels.countWinners(mode, gold), qint64(3));
        QCOMPARE(voids.openPlaces(pool, gold).value(), qint64(0));
        QVERIFY(levels.checkQuota(mode, gold, 1).has_value());
        // The place is taken: the void stands.
        QCOMPARE(voids.undoVoid(pool, voidedId).refusal(), WinnerVoids::Refusal::PlaceRefilled);
        QCOMPARE(levels.countWinners(mode, gold), qint64(3));

        // Drawing the rest of the pool shows whether the voided candidate could win again.
        QSet<qint64> later{redraw.at(0).id};
        while (!poolIds(mode).isEmpty()) {
            const QList<CandidateDraw::Winner> more = draw(mode, QStringLiteral("Second Prize"), 1);
            QCOMPARE(more.size(), 1);
            later.insert(more.at(0).id);
        }
        QCOMPARE(later.contains(voidedId), returnToPool);
        expectIntact();

        // The journal holds both voids and the undo, with their reasons.
        QStringList kinds;
        const QList<JournalEntry> rows = DrawJournal(*m_store).entries().value();
        for (const JournalEntry &e : rows) {
            if (DrawJournal::baseKind(e.kind).startsWith(QLatin1String("void"))) {
                kinds.append(e.kind);
                QCOMPARE(e.winners.size(), 1);
                QCOMPARE(e.winners.at(0).id, voidedId);
                QCOMPARE(e.winners.at(0).level, gold);
            }
        }
        const QString kind = returnToPool ? DrawJournal::voidedToPool : DrawJournal::voided;
        QCOMPARE(kinds, (QStringList{kind + QStringLiteral(": absent"),
                                     returnToPool ? DrawJournal::voidUndoneFromPool
                                                  : DrawJournal::voidUndone,
                                     kind + QStringLiteral(": left early")}));
    }

    // Which of the winners just revealed are void already, a preset text among them (it has no
    // entry id on screen, and voided back into the pool it holds no level): those are offered
    // no more.
    void revealedVoidsAreKnown_data()
    {
        QTest::addColumn<bool>("returnToPool");
        QTest::newRow("kept out of the pool") << false;
        QTest::newRow("back to the pool") << true;
    }
    void revealedVoidsAreKnown()
    {
        QFETCH(bool, returnToPool);
        const QString gold = QStringLiteral("Gold");
        // Set as the preset window sets it: with its "preset added" row.
        STORE_OK(m_store->presets().insertPresetText(QStringLiteral("Guest"), gold));
        const JournalWinner guest{0, QStringLiteral("Guest"), QString(), gold, true};
        STORE_OK(DrawJournal(*m_store).appendPoolChange(DrawJournal::presetAdded, PoolKind::Texts,
                                                        gold, {guest}));
        QList<bool> before;
        QList<bool> after;
        QList<int> open;
        QStringList offered;
        QString valid;
        draw(DrawMode::Text, gold, 3, [&](DrawController &controller) {
            const QList<CandidateDraw::Winner> revealed = controller.revealedWinners();
            QCOMPARE(revealed.size(), 3);
            QVERIFY(revealed.at(0).preset);
            RevealedVoid voids(*m_store);
            before = voids.voidedAmong(DrawMode::Text, revealed, gold);
            for (const int place : {0, 2}) {
                QVERIFY(voids
                            .voidWinner(DrawMode::Text, revealed.at(place), gold,
                                        WinnerVoids::absent, returnToPool)
                            .voided);
            }
            after = voids.voidedAmong(DrawMode::Text, revealed, gold);
            open = RevealedVoid::openChoices(after);
            offered = RevealedVoid::choiceNames(revealed, open);
            valid = revealed.at(1).name;
        });
        QCOMPARE(before, (QList<bool>{false, false, false}));
        QCOMPARE(after, (QList<bool>{true, false, true}));
        QCOMPARE(open, QList<int>{1});
        QCOMPARE(offered, QStringList{valid});
        expectIntact();
    }

    // A reset gives every winner back to the pool and with them their voids.
    void resetClearsTheVoids()
    {
        const QList<CandidateDraw::Winner> won = draw(DrawMode::Text, QStringLiteral("Gold"), 2);
        QCOMPARE(won.size(), 2);
        WinnerVoids voids(*m_store);
        STORE_OK(voids.voidWinner(PoolKind::Texts, won.at(0).id, QString(), false));
        QCOMPARE(voids.voidWinner(PoolKind::Texts, 999, QString(), false).refusal(),
                 WinnerVoids::Refusal::NotAWinner);
        STORE_OK(m_store->winners().resetTextWinners());
        STORE_OK(DrawJournal(*m_store).appendPoolChange(DrawJournal::reset, PoolKind::Texts));
        QVERIFY(voids.all(PoolKind::Texts).value().isEmpty());
        QCOMPARE(voids.undoVoid(PoolKind::Texts, won.at(0).id).refusal(),
                 WinnerVoids::Refusal::NotVoided);
        expectIntact();
    }

    // Exports, the winners command's lines and the printed lists leave voided winners out
    // unless asked; the lists show them, marked.
    void exportsLeaveVoidedWinnersOut()
    {
        const QList<CandidateDraw::Winner> texts = draw(DrawMode::Text, QStringLiteral("Gold"), 2);
        const QList<CandidateDraw::Winner> photos =
            draw(DrawMode::Photo, QStringLiteral("Gold"), 2);
        QCOMPARE(texts.size() + photos.size(), 2 + 2);
        WinnerVoids voids(*m_store);
        QVERIFY(
            voids.voidWinner(PoolKind::Texts, texts.at(0).id, WinnerVoids::declined, false).ok());
        STORE_OK(voids.voidWinner(PoolKind::Photos, photos.at(0).id, QString(), true));

        const QStringList textLines = WinnersListing::textLines(*m_store).value();
        // Each line ends in the (here empty) employee id and group, then the void's mark.
        QCOMPARE(textLines, QStringList{QStringLiteral("Gold\t") + texts.at(1).name + "\t\t"});
        QStringList withVoided = WinnersListing::textLines(*m_store, true).value();
        withVoided.sort();
        QStringList expected{QStringLiteral("Gold\t") + texts.at(1).name + "\t\t",
                             QStringLiteral("Gold\t") + texts.at(0).name +
                                 QStringLiteral("\t\t\tvoided: declined")};
        expected.sort();
        QCOMPARE(withVoided, expected);

        // The photo voided back into the pool is still listed, from its void.
        const QStringList photoLines = WinnersListing::photoLines(*m_store, true).value();
        QCOMPARE(photoLines.size(), 2);
        QVERIFY(photoLines.filter(QStringLiteral("\tvoided")).size() == 1);
        QVERIFY(photoLines.filter(QStringLiteral("\tvoided")).at(0).contains(photos.at(0).name));
        QCOMPARE(WinnersListing::photoLines(*m_store).value().size(), 1);
        const QList<PhotoWinner> listed = m_store->winners().photoWinners().value();
        QCOMPARE(listed.size(), 2);
        for (const PhotoWinner &w : listed)
            QCOMPARE(w.voided, w.id == photos.at(0).id);

        // The photo report's query and the printed lists.
        QCOMPARE(
            m_store->winners().queryTable(WinnerStore::photoExportStatement()).value().rows.size(),
            1);
        QCOMPARE(m_store->winners()
                     .queryTable(WinnerStore::photoExportStatement(true))
                     .value()
                     .rows.size(),
                 2);
        QCOMPARE(m_store->winners()
                     .queryTable(WinnerStore::textPrintListStatement())
                     .value()
                     .rows.size(),
                 1);
        QCOMPARE(m_store->winners()
                     .queryTable(WinnerStore::photoPrintListStatement())
                     .value()
                     .rows.size(),
                 1);
        // Per-level counts leave them out as well.
        QCOMPARE(m_store->winners().textWinnersPerLevel().value(),
                 (QList<LevelCount>{{QStringLiteral("Gold"), 1}}));
        expectIntact();
    }
};

QTEST_GUILESS_MAIN(TestVoids)
#include "tst_voids.moc"
