/*
 * Tests the draw controller's cycle through Idle, Armed, Scrolling and Revealed by feeding it
 * draw-button presses, Space, Enter and timer ticks. Recording doubles stand in for the candidate
 * draw and the sound player. Each test gets a fresh store in a temporary program folder from init
 * and cleanup, fills the photo or text pool it needs, and then checks state, caption, timers,
 * signals, returned messages and the exact sequence of calls made on the doubles. Comparing whole
 * call lists makes the order of clear, pick, write, reveal, congratulate, play and stop part of
 * what is verified.
 */
#include "stage/CandidateDraw.h"
#include "stage/DrawController.h"
#include "stage/SoundPlayer.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

namespace {
// Records what the cycle asks of a draw; a pick puts one candidate on screen unless told to fail.
class RecordingDraw : public CandidateDraw {
public:
    // Logs the requested count. With no preset messages the pick succeeds and one candidate counts
    // as shown, so a later stop is accepted. With messages set, it returns them and leaves the
    // shown count alone, which simulates a pick that puts nothing on screen.
    Messages showNewPick(int count) override
    {
        calls << QStringLiteral("pick %1").arg(count);
        if (pickMessages.isEmpty())
            shown = 1;
        return pickMessages;
    }
    // The controller reads this to decide whether a stop may proceed; it stays 0 until a
    // successful pick.
    int shownCount() const override { return shown; }
    // Logs "write " followed by the level, so an empty level leaves "write " with a trailing
    // space, the exact entry several tests look for. Success follows recordSucceeds, and the
    // record always names one winner, Ann.
    StopRecord writeStop(const QString &level) override
    {
        calls << QStringLiteral("write %1").arg(level);
        StopRecord record;
        record.written = recordSucceeds;
        record.winners = {{1, QStringLiteral("Ann"), false, {}}};
        return record;
    }
    void reveal(const StopRecord &) override { calls << QStringLiteral("reveal"); }
    // With an empty level and sound this logs "congratulate  with sound" with two spaces, as the
    // photo-mode test expects.
    void congratulate(const QString &level, bool withSound) override
    {
        calls << QStringLiteral("congratulate %1%2").arg(level, withSound ? " with sound" : "");
    }
    // Resets the shown count so that after a clear the next stop again needs a fresh successful
    // pick.
    void clearShown() override
    {
        shown = 0;
        calls << QStringLiteral("clear");
    }

    // Every request from the controller, in order; tests compare the whole list or count exact
    // entries.
    QStringList calls;
    // Empty means picks succeed; any message makes every pick fail until the list is cleared.
    Messages pickMessages;
    // Copied into each StopRecord's written flag; false simulates a recording that failed.
    bool recordSucceeds = true;
    int shown = 0;
};

// Records what the cycle asks of the player.
class RecordingPlayer : public SoundPlayer {
public:
    // Logs the path and whether it loops, then returns the preset failure, so setting failure
    // makes every play report the same error.
    SoundError play(const QString &path, bool loop) override
    {
        calls << QStringLiteral("play %1 %2").arg(path, loop ? "loop" : "once");
        return failure;
    }
    void stop() override { calls << QStringLiteral("stop"); }
    // Always reports stopped, and reports playing exactly when no failure is set.
    bool isStopped() const override { return true; }
    bool isPlaying() const override { return !failure; }

    // Plays and stops in the order they were asked for.
    QStringList calls;
    SoundError failure;
};

using State = DrawController::State;
} // namespace

// Each slot starts from an empty database opened by init; most tests build a DrawController over
// that store and attach recording doubles before feeding inputs.
class TestController : public QObject {
    Q_OBJECT

private:
    // Created anew in init and released in cleanup, so pools and winners never carry over between
    // tests.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<DrawStore> m_store;

    // Every photo shares the path "/x.jpg" and differs only by name, p0, p1 and so on; STORE_OK
    // fails the test on any insert error.
    void addPhotos(int count)
    {
        for (int i = 0; i < count; ++i)
            STORE_OK(m_store->photos().insertPhoto(QStringLiteral("p%1").arg(i),
                                                   QStringLiteral("/x.jpg"), {}));
    }
    // Inserts texts named t0, t1 and so on into the text pool.
    void addTexts(int count)
    {
        for (int i = 0; i < count; ++i)
            STORE_OK(m_store->texts().insertText(QStringLiteral("t%1").arg(i)));
    }
    // Feeds a sequence of inputs ("B" button, "S" Space, "E" Enter, "T" tick) to the controller:
    // every message, and whether the last input did its step.
    static DrawController::Outcome feed2(DrawController &controller, const QString &inputs)
    {
        // Messages from every input accumulate here, while acted is overwritten each time.
        DrawController::Outcome all;
        for (QChar input : inputs) {
            // A tick, or any unknown letter, leaves this default Outcome, so it adds no messages
            // and sets acted to the default value.
            DrawController::Outcome one;
            if (input == 'B')
                one = controller.pressDrawButton();
            else if (input == 'S')
                one = controller.keySpace();
            else if (input == 'E')
                one = controller.keyEnter();
            else if (input == 'T')
                controller.tick();
            all.messages += one.messages;
            // For "BB", acted reports only the second press.
            all.acted = one.acted;
        }
        return all;
    }
    // For tests that only care about messages; the acted flag is dropped.
    static Messages feed(DrawController &controller, const QString &inputs)
    {
        return feed2(controller, inputs).messages;
    }

private Q_SLOTS:
    void init()
    {
        // Each test gets its own folder and database file.
        m_folder = std::make_unique<TempProgramFolder>();
        m_store = std::make_unique<DrawStore>();
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
    }
    void cleanup()
    {
        // The store is released before the folder it was opened in.
        m_store.reset();
        m_folder.reset();
    }

    // Each row gives the input string, the state it must end in and the button caption. For
    // example, "BBB" goes Start to Scrolling, Draw to Revealed, then Clear to Armed with caption
    // "&Start".
    void stateTable_data()
    {
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("caption");

        QTest::newRow("nothing") << "" << int(State::Idle) << "&Start";
        QTest::newRow("space before any clear does nothing") << "S" << int(State::Idle) << "&Start";
        QTest::newRow("enter arms") << "E" << int(State::Armed) << "&Start";
        QTest::newRow("enter then space scrolls") << "ES" << int(State::Scrolling) << "&Draw";
        QTest::newRow("enter while scrolling changes nothing")
            << "ESTE" << int(State::Scrolling) << "&Draw";
        QTest::newRow("space stops") << "ESS" << int(State::Revealed) << "&Clear Screen";
        QTest::newRow("space after a reveal does nothing")
            << "ESSS" << int(State::Revealed) << "&Clear Screen";
        QTest::newRow("enter after a reveal arms") << "ESSE" << int(State::Armed) << "&Start";
        QTest::newRow("button start scrolls") << "B" << int(State::Scrolling) << "&Draw";
        QTest::newRow("button draw stops") << "BB" << int(State::Revealed) << "&Clear Screen";
        QTest::newRow("three presses from start end armed")
            << "BBB" << int(State::Armed) << "&Start";
        QTest::newRow("space stops a button start, the caption follows")
            << "BS" << int(State::Revealed) << "&Clear Screen";
        QTest::newRow("button after a stop by key clears")
            << "BSB" << int(State::Armed) << "&Start";
        QTest::newRow("start button while armed scrolls")
            << "EB" << int(State::Scrolling) << "&Draw";
        QTest::newRow("tick keeps scrolling") << "BTT" << int(State::Scrolling) << "&Draw";
    }

    // Three photos keep the pool from refusing and the recording draw's picks succeed, so no input
    // in the table may produce a message.
    void stateTable()
    {
        QFETCH(QString, inputs);
        QFETCH(int, state);
        QFETCH(QString, caption);
        addPhotos(3);
        RecordingDraw draw;
        DrawController controller(*m_store);
        controller.setPhotoDraw(&draw);
        QSignalSpy captions(&controller, &DrawController::captionChanged);
        const Messages messages = feed(controller, inputs);
        QVERIFY(messages.isEmpty());
        QCOMPARE(int(controller.state()), state);
        QCOMPARE(controller.caption(), caption);
        // The controller counts itself cleared for a draw only while Armed or Scrolling.
        QCOMPARE(controller.isClearedForDraw(),
                 state == int(State::Armed) || state == int(State::Scrolling));
        // The scroll timer runs exactly while Scrolling and is stopped in every other state.
        QCOMPARE(controller.scrollTimer().isActive(), state == int(State::Scrolling));
        // Every caption change is announced, so the button never shows a stale step.
        if (!captions.isEmpty())
            QCOMPARE(captions.last().first().toString(), caption);
    }

    // A start is accepted even when its pick fails; only the stop depends on something having been
    // shown.
    void aStopBeforeAnythingIsShownIsRefused()
    {
        addPhotos(3);
        RecordingDraw draw;
        // Any pick message keeps the shown count at 0.
        draw.pickMessages = {Message::plain(QStringLiteral("no picture yet"))};
        DrawController controller(*m_store);
        controller.setPhotoDraw(&draw);
        QVERIFY(controller.pressDrawButton().acted);
        QCOMPARE(controller.state(), State::Scrolling);
        // Nothing reached the screen: neither the button, the phone's press nor Space stops.
        QVERIFY(!controller.pressDrawButton().acted);
        QVERIFY(!controller.keySpace().acted);
        QCOMPARE(controller.state(), State::Scrolling);
        // QStringList::contains matches whole entries, and "write " is what an empty level logs,
        // so this proves no stop was written.
        QVERIFY(!draw.calls.contains(QStringLiteral("write ")));

        draw.pickMessages.clear();
        // With picks succeeding again, a single tick shows a candidate and the stop goes through.
        controller.tick();
        QVERIFY(controller.pressDrawButton().acted);
        QCOMPARE(controller.state(), State::Revealed);
        // Exactly one stop was written: the refused attempts left nothing behind.
        QCOMPARE(draw.calls.count(QStringLiteral("write ")), 1);
    }

    void theFirstPickShowsAtTheStart_data()
    {
        QTest::addColumn<QString>("inputs");
        QTest::newRow("space") << "ES";
        QTest::newRow("button") << "B";
    }

    // With a 1000 ms interval no tick can fire during the test, so the single "pick 1" must come
    // from the start itself. The default of one per draw gives "pick 1", and the Space that
    // follows is accepted because a candidate is already shown.
    void theFirstPickShowsAtTheStart()
    {
        QFETCH(QString, inputs);
        addPhotos(2);
        RecordingDraw draw;
        DrawController controller(*m_store);
        controller.setPhotoDraw(&draw);
        // A slow scroll setting must not leave the stage empty for a second.
        controller.choices().setScrollInterval(1000);
        feed(controller, inputs);
        QCOMPARE(draw.calls.count(QStringLiteral("pick 1")), 1);
        QCOMPARE(draw.shownCount(), 1);
        QVERIFY(controller.keySpace().acted);
    }

    // The photo refusal comes without an icon and the text refusal with a warning icon; the
    // wording also differs between modes.
    void emptyPoolRefuses_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        const QString noText =
            QStringLiteral("No text were found and the lucky draw could not be continued!");
        const QString noPictures =
            QStringLiteral("No pictures were found and the lucky draw could not be continued!");
        QTest::newRow("photo enter")
            << int(DrawMode::Photo) << "E" << noPictures << int(Message::Icon::None);
        QTest::newRow("photo button")
            << int(DrawMode::Photo) << "B" << noPictures << int(Message::Icon::None);
        QTest::newRow("text enter")
            << int(DrawMode::Text) << "E" << noText << int(Message::Icon::Warning);
        QTest::newRow("text button")
            << int(DrawMode::Text) << "B" << noText << int(Message::Icon::Warning);
    }

    void emptyPoolRefuses()
    {
        QFETCH(int, mode);
        QFETCH(QString, inputs);
        QFETCH(QString, text);
        QFETCH(int, icon);
        // A pool of the other mode does not count.
        if (DrawMode(mode) == DrawMode::Photo)
            addTexts(2);
        else
            addPhotos(2);
        // No draw is attached: the refusal happens before any draw is asked for.
        DrawController controller(*m_store);
        controller.setMode(DrawMode(mode));
        const Messages messages = feed(controller, inputs);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, text);
        QCOMPARE(int(messages.first().icon), icon);
        QCOMPARE(controller.state(), State::Idle);
        QCOMPARE(controller.caption(), DrawController::captionStart);
        // A refused Enter or start does not start the blink timer, whereas a successful Enter
        // does, as clearEmptiesTheStage checks.
        QVERIFY(!controller.blinkTimer().isActive());
    }

    // After a reveal the button means Clear. With the pool emptied behind the controller's back,
    // the clear is refused with one message and the cycle falls back to Idle rather than Armed.
    void aClearRefusedAfterARevealOffersAFreshStart()
    {
        addPhotos(1);
        RecordingDraw draw;
        DrawController controller(*m_store);
        controller.setPhotoDraw(&draw);
        feed(controller, "BB");
        QCOMPARE(controller.state(), State::Revealed);
        STORE_OK(m_store->photos().deleteAllPhotos());
        const DrawController::Outcome cleared = controller.pressDrawButton();
        QVERIFY(!cleared.acted);
        QCOMPARE(cleared.messages.size(), 1);
        QCOMPARE(controller.state(), State::Idle);
        QCOMPARE(controller.caption(), DrawController::captionStart);
    }

    void failedCountShowsQueryErrorThenSystemError()
    {
        // In text mode the pool is counted from table wz, so dropping it makes the count query
        // fail.
        QSqlQuery(m_store->database()).exec(QStringLiteral("DROP TABLE wz"));
        DrawController controller(*m_store);
        controller.setMode(DrawMode::Text);
        const Messages messages = controller.keyEnter().messages;
        // Three messages: the first ends in CRLF and "Error", the second names the failing table,
        // and the third is a generic system error.
        QCOMPARE(messages.size(), 3);
        QVERIFY(messages[0].text.endsWith(QStringLiteral("\r\nError")));
        QVERIFY(messages[1].text.contains(QStringLiteral("wz")));
        QCOMPARE(messages[2].text, QStringLiteral("System error!"));
        QCOMPARE(controller.state(), State::Idle);
    }

    // "ESTTS" is Enter (clear), Space (start with its first pick), two ticks (two more picks) and
    // Space (stop). The draw gets three picks of 3 and no congratulation in this text-mode run.
    // The player is asked for five calls in order, the scroll sound looping and the result sound
    // once.
    void stepsCallDrawAndSoundInOrder()
    {
        addTexts(5);
        RecordingDraw draw;
        RecordingPlayer player;
        DrawController controller(*m_store);
        controller.setMode(DrawMode::Text);
        controller.setTextDraw(&draw);
        controller.setSoundPlayer(&player);
        controller.setSounds(QStringLiteral("scroll.wav"), QStringLiteral("result.mp3"));
        // A level with an apostrophe and non-ASCII characters must reach writeStop unchanged.
        controller.choices().setLevelNames({QStringLiteral("It's 一等奖")});
        controller.choices().setPerDraw(3);

        QVERIFY(feed(controller, "ESTTS").isEmpty());
        QCOMPARE(draw.calls, (QStringList{"clear", "pick 3", "pick 3", "pick 3",
                                          "write It's 一等奖", "reveal"}));
        QCOMPARE(player.calls, (QStringList{"stop", "stop", "play scroll.wav loop", "stop",
                                            "play result.mp3 once"}));
        // After a reveal the status text points to Enter for the next draw.
        QCOMPARE(controller.statusText(), QStringLiteral("Press Enter to start the next draw"));
    }

    // "BTB" starts with a clear and a pick of 4, ticks once for another pick, then stops with
    // write, reveal and congratulation. Only the photo draw is used. The titles are restored once
    // (on the clear) and hidden once (on the reveal).
    void photoModePicksPhotoNumberAndCongratulates()
    {
        addPhotos(6);
        RecordingDraw photos;
        RecordingDraw texts;
        RecordingPlayer player;
        DrawController controller(*m_store);
        controller.setPhotoDraw(&photos);
        controller.setTextDraw(&texts);
        controller.setSoundPlayer(&player);
        controller.setSounds(QString(), QStringLiteral("result.mp3"));
        controller.choices().setPerDraw(4);
        QSignalSpy restores(&controller, &DrawController::titlesRestoreRequested);
        QSignalSpy hides(&controller, &DrawController::titlesHideRequested);

        feed(controller, "BTB");
        QCOMPARE(photos.calls, (QStringList{"clear", "pick 4", "pick 4", "write ", "reveal",
                                            "congratulate  with sound"}));
        QVERIFY(texts.calls.isEmpty());
        QCOMPARE(restores.count(), 1);
        QCOMPARE(hides.count(), 1);

        // Without a result sound the congratulation is told to end by itself.
        controller.setSounds(QString(), QString());
        // Playing now fails and no result sound is set, so the congratulation is requested without
        // sound.
        player.failure = SoundError::because(QStringLiteral("no sound"));
        photos.calls.clear();
        // From Revealed, "BBB" clears, starts and stops, ending in Revealed again.
        feed(controller, "BBB");
        QCOMPARE(photos.calls.last(), QStringLiteral("congratulate "));

        // With showing the winner off, the stop ends at reveal and no congratulation is asked for.
        controller.setShowWinner(false);
        photos.calls.clear();
        feed(controller, "BBB");
        QCOMPARE(controller.state(), State::Revealed);
        QCOMPARE(photos.calls, (QStringList{"clear", "pick 4", "write ", "reveal"}));
    }

    // The event's titles come back with every clear, in text mode as in photo mode: the grand
    // prize is not revealed under a bare stage.
    void everyClearRestoresTheTitles_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("photo") << int(DrawMode::Photo);
        QTest::newRow("text") << int(DrawMode::Text);
    }
    // One recording draw serves both modes so the same checks apply whichever the controller uses.
    void everyClearRestoresTheTitles()
    {
        QFETCH(int, mode);
        addPhotos(3);
        addTexts(3);
        RecordingDraw draw;
        DrawController controller(*m_store);
        controller.setMode(DrawMode(mode));
        controller.setPhotoDraw(&draw);
        controller.setTextDraw(&draw);
        QSignalSpy restores(&controller, &DrawController::titlesRestoreRequested);
        QSignalSpy hides(&controller, &DrawController::titlesHideRequested);
        feed(controller, "BB");
        QCOMPARE(hides.count(), 1);
        QCOMPARE(restores.count(), 1);
        // From Revealed the button clears; that clear restores the titles a second time and leaves
        // the controller Armed.
        feed(controller, "B"); // the clear after the winners
        QCOMPARE(restores.count(), 2);
        QCOMPARE(controller.state(), State::Armed);
    }

    // Voiding a revealed winner marks their place and changes nothing else on the stage; the
    // redraw's level and count take effect with the clear, before its first pick is made.
    void aVoidWaitsForTheClear()
    {
        // The level is "Third Prize" with three per draw, so any change after the voids must come
        // from them.
        addPhotos(6);
        RecordingDraw draw;
        DrawController controller(*m_store);
        controller.setPhotoDraw(&draw);
        OperatorChoices &choices = controller.choices();
        choices.setLevelNames({QStringLiteral("First Prize"), QStringLiteral("Third Prize")});
        choices.chooseLevel(QStringLiteral("Third Prize"));
        choices.setPerDraw(3);
        QSignalSpy levelChanges(&choices, &OperatorChoices::currentLevelChanged);
        QSignalSpy marks(&controller.model(), &StageModel::voidedChanged);

        // Before anything is revealed there is nothing to void.
        controller.revealedWinnerVoided(0, QStringLiteral("First Prize"), 1);
        QVERIFY(marks.isEmpty());
        feed(controller, "BB");
        QCOMPARE(controller.state(), State::Revealed);
        // Places 1 and 2 are voided under "First Prize" with counts 1 and 2. Only the marks
        // change: the level stays "Third Prize" and per-draw stays 3.
        controller.revealedWinnerVoided(1, QStringLiteral("First Prize"), 1);
        controller.revealedWinnerVoided(2, QStringLiteral("First Prize"), 2);
        QCOMPARE(controller.model().voidedPlaces(), (QList<int>{1, 2}));
        QCOMPARE(marks.count(), 2);
        QVERIFY(levelChanges.isEmpty());
        QCOMPARE(choices.perDraw(), 3);
        QCOMPARE(controller.awardLevel(), QStringLiteral("Third Prize"));

        draw.calls.clear();
        // The clear applies the redraw: level "First Prize", two per draw, marks emptied. The
        // start's first pick already uses 2.
        feed(controller, "BB"); // clear, start
        QCOMPARE(controller.awardLevel(), QStringLiteral("First Prize"));
        QCOMPARE(choices.perDraw(), 2);
        QVERIFY(controller.model().voidedPlaces().isEmpty());
        QCOMPARE(draw.calls, (QStringList{"clear", "pick 2"}));
        // Set up once: the draw after it keeps whatever the operator chooses then.
        choices.chooseLevel(QStringLiteral("Third Prize"));
        choices.setPerDraw(1);
        feed(controller, "BBB");
        QCOMPARE(controller.awardLevel(), QStringLiteral("Third Prize"));
        QCOMPARE(choices.perDraw(), 1);
    }

    void soundFailureIsANoticeAndTheStepCompletes()
    {
        addPhotos(2);
        RecordingDraw draw;
        RecordingPlayer player;
        // Every play fails with this reason, so both the start's scroll sound and the stop's
        // result sound raise a notice.
        player.failure = SoundError::because(QStringLiteral("cannot decode"));
        DrawController controller(*m_store);
        controller.setPhotoDraw(&draw);
        controller.setSoundPlayer(&player);
        QSignalSpy notices(&controller, &DrawController::notice);
        const DrawController::Outcome started = controller.pressDrawButton();
        // A sound failure is never returned as a message box; it reaches the operator only through
        // the notice signal.
        QVERIFY(started.messages.isEmpty());
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.first().first().toString(), QStringLiteral("cannot decode"));
        QCOMPARE(controller.state(), State::Scrolling);
        const DrawController::Outcome stopped = controller.pressDrawButton();
        QVERIFY(stopped.acted);
        QVERIFY(stopped.messages.isEmpty());
        QCOMPARE(notices.count(), 2);
        QCOMPARE(controller.state(), State::Revealed);
    }

    // Every row ends in an attempt to start scrolling, reached from Idle or from Armed.
    void quotaGuardsEveryStart_data()
    {
        QTest::addColumn<QString>("inputs");
        QTest::newRow("space") << "ES";
        QTest::newRow("button from idle") << "B";
        QTest::newRow("button when armed") << "EB";
    }

    void quotaGuardsEveryStart()
    {
        QFETCH(QString, inputs);
        addPhotos(3);
        RecordingDraw draw;
        DrawController controller(*m_store);
        controller.setPhotoDraw(&draw);
        int checks = 0;
        bool full = true;
        // Counts each consultation. While full is set it refuses with one message; returning
        // nullopt lets the start go ahead.
        controller.setQuotaCheck([&]() -> std::optional<Messages> {
            ++checks;
            if (!full)
                return std::nullopt;
            return Messages{Message::plain(QStringLiteral("refused"))};
        });
        const Messages refused = feed(controller, inputs);
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().text, QStringLiteral("refused"));
        // The refusal comes after the clear, so the controller is left Armed, not Idle, and no
        // pick was made.
        QCOMPARE(controller.state(), State::Armed);
        QCOMPARE(controller.caption(), DrawController::captionStart);
        QVERIFY(!draw.calls.contains(QStringLiteral("pick 1")));
        // Only the start attempt asks the quota; Enter alone does not.
        QCOMPARE(checks, 1);

        full = false;
        // With room again, the same controller starts on the next press and asks the quota a
        // second time.
        QVERIFY(controller.pressDrawButton().acted);
        QCOMPARE(controller.state(), State::Scrolling);
        QCOMPARE(checks, 2);
    }

    void aFailedRecordingRollsTheWholeStopBack()
    {
        addPhotos(2);
        // The preset's write and the winners' are one transaction.
        class FailingDraw : public RecordingDraw {
        public:
            // Each stop first inserts a preset winner row under the level, then delegates; with
            // recordSucceeds false the whole stop must roll back, preset row included.
            explicit FailingDraw(DrawStore &store) : m_store(store) {}
            StopRecord writeStop(const QString &level) override
            {
                m_store.winners().insertWinnerPhoto(QStringLiteral("Preset"), level, {},
                                                    QStringLiteral("/p.jpg"));
                return RecordingDraw::writeStop(level);
            }
            DrawStore &m_store;
        } draw(*m_store);
        draw.recordSucceeds = false;
        RecordingPlayer player;
        DrawController controller(*m_store);
        controller.setPhotoDraw(&draw);
        controller.setSoundPlayer(&player);
        controller.setSounds(QStringLiteral("scroll.wav"), QStringLiteral("result.wav"));
        controller.choices().setLevelNames({QStringLiteral("First Prize")});
        // feed2 is needed here because the failed stop must report acted as false.
        const DrawController::Outcome failed = feed2(controller, "BB");
        QVERIFY(!failed.acted);
        QCOMPARE(failed.messages.size(), 1);
        QCOMPARE(failed.messages.first().text,
                 QStringLiteral("Failed to write the winning message. Please draw again!"));
        // A count of 0 proves the preset's insert was undone along with the failed stop.
        QCOMPARE(m_store->winners().countPhotoWinners(QStringLiteral("First Prize")).value(), 0);
        // Nothing recorded: no reveal, no result sound, no congratulation; draw again.
        QVERIFY(!draw.calls.contains(QStringLiteral("reveal")));
        QVERIFY(!player.calls.contains(QStringLiteral("play result.wav once")));
        // After the failed stop the controller goes back to Armed so the operator can simply draw
        // again.
        QCOMPARE(controller.state(), State::Armed);
        QCOMPARE(controller.caption(), DrawController::captionStart);

        draw.recordSucceeds = true;
        // From Armed, "BB" starts and stops; this time the single preset row stays and one reveal
        // happens.
        QVERIFY(feed(controller, "BB").isEmpty());
        QCOMPARE(m_store->winners().countPhotoWinners(QStringLiteral("First Prize")).value(), 1);
        QCOMPARE(draw.calls.count(QStringLiteral("reveal")), 1);
    }

    void controlsAndStatusFollowTheCycle()
    {
        addPhotos(1);
        RecordingDraw photos;
        RecordingDraw texts;
        DrawController controller(*m_store);
        controller.setPhotoDraw(&photos);
        controller.setTextDraw(&texts);
        // Each step sets its own status text: Idle, Armed after Enter, and Scrolling after Space.
        QCOMPARE(controller.statusText(), QStringLiteral("Press Enter Key to Start Drawing"));
        controller.keyEnter();
        QCOMPARE(
            controller.statusText(),
            QStringLiteral(
                "After selecting the award level, press the space bar to start the lucky draw."));
        controller.keySpace();
        QCOMPARE(controller.statusText(), QStringLiteral("Press the space bar to set the winner"));
        // While scrolling, the winners box and the award list are locked; they open again once the
        // winner is revealed.
        QVERIFY(!controller.winnersBoxEnabled());
        QVERIFY(!controller.awardListEnabled());
        controller.keySpace();
        QVERIFY(controller.winnersBoxEnabled());
        QVERIFY(controller.awardListEnabled());
        controller.pressDrawButton(); // clears
        // A start by the button gets a differently worded scrolling status than a start by Space.
        controller.pressDrawButton(); // starts
        QCOMPARE(controller.statusText(),
                 QStringLiteral("Please press the space bar to set the winner."));

        controller.keySpace();
        controller.setMode(DrawMode::Text);
        addTexts(1);
        // In text mode the Armed status speaks of the award grade instead of the award level.
        controller.keyEnter();
        QCOMPARE(
            controller.statusText(),
            QStringLiteral(
                "After selecting the award grade, press the space bar to start the lucky draw."));
    }

    // No draw is attached: Enter alone empties the stage, switches the text flow back to
    // candidates and starts the blink timer.
    void clearEmptiesTheStage()
    {
        addPhotos(1);
        DrawController controller(*m_store);
        controller.model().setStageLines({QStringLiteral("old")},
                                         StageModel::TextFlow::Congratulation);
        controller.keyEnter();
        QVERIFY(controller.model().stageLines().isEmpty());
        QCOMPARE(controller.model().textFlow(), StageModel::TextFlow::Candidates);
        QVERIFY(controller.blinkTimer().isActive());
    }

    // The status colour starts red and each blink advances red, yellow, blue, then back to red.
    void blinkCyclesRedYellowBlue()
    {
        DrawController controller(*m_store);
        QCOMPARE(controller.statusColor(), QColor(255, 0, 0));
        const QList<QColor> expected{QColor(255, 255, 0), QColor(0, 0, 255), QColor(255, 0, 0)};
        for (const QColor &color : expected) {
            controller.blink();
            QCOMPARE(controller.statusColor(), color);
        }
    }

    void scrollTimerTicksAtTheSliderInterval()
    {
        addTexts(3);
        RecordingDraw draw;
        DrawController controller(*m_store);
        controller.setMode(DrawMode::Text);
        controller.setTextDraw(&draw);
        // A 20 ms interval lets real timer ticks happen within the test.
        controller.choices().setScrollInterval(20);
        controller.pressDrawButton();
        QCOMPARE(controller.scrollTimer().interval(), 20);
        // QTRY_VERIFY runs the event loop until the start's pick plus at least two timed ticks
        // have happened.
        QTRY_VERIFY(draw.calls.count(QStringLiteral("pick 1")) >= 3);
        controller.pressDrawButton();
        const qsizetype picks = draw.calls.count(QStringLiteral("pick 1"));
        // Eighty ms is four intervals; an unchanged pick count proves the stop halted the timer.
        QTest::qWait(80);
        QCOMPARE(draw.calls.count(QStringLiteral("pick 1")), picks);
    }

    // Both the start's pick and the tick's pick fail, and each raises one notice rather than a
    // returned message, while the scroll timer keeps running.
    void pickFailuresAreNoticesAndScrollingGoesOn()
    {
        addPhotos(2);
        RecordingDraw draw;
        draw.pickMessages = {Message::plain(QStringLiteral("pick failed"))};
        DrawController controller(*m_store);
        controller.setPhotoDraw(&draw);
        QSignalSpy raised(&controller, &DrawController::notice);
        controller.pressDrawButton();
        controller.tick();
        // A failed pick is a notice, never a box, and the scroll goes on.
        QCOMPARE(raised.count(), 2);
        QCOMPARE(raised.first().first().toString(), QStringLiteral("pick failed"));
        QVERIFY(controller.scrollTimer().isActive());
    }
};

// Runs the tests under a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestController)
#include "tst_controller.moc"
