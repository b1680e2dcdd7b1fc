#include "stage/CandidateDraw.h"
#include "stage/DrawController.h"
#include "stage/SoundPlayer.h"
#include "store/DrawStore.h"
#include "support/TempProgramFolder.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

namespace {
// Records what the cycle asks of a draw.
class RecordingDraw : public CandidateDraw {
public:
    Messages showNewPick(int count) override
    {
        calls << QStringLiteral("pick %1").arg(count);
        return pickMessages;
    }
    Messages injectPreset(const QString &level) override
    {
        calls << QStringLiteral("inject %1").arg(level);
        return {};
    }
    RecordOutcome recordWinners(const QString &level) override
    {
        calls << QStringLiteral("record %1").arg(level);
        return {{}, recordSucceeds};
    }
    void congratulate(const QString &level) override
    {
        calls << QStringLiteral("congratulate %1").arg(level);
    }
    void clearShown() override { calls << QStringLiteral("clear"); }

    QStringList calls;
    Messages pickMessages;
    bool recordSucceeds = true;
};

// Records what the cycle asks of the player.
class RecordingPlayer : public SoundPlayer {
public:
    std::optional<QString> play(const QString &path, bool loop) override
    {
        calls << QStringLiteral("play %1 %2").arg(path, loop ? "loop" : "once");
        return failure;
    }
    void stop() override { calls << QStringLiteral("stop"); }
    bool isStopped() const override { return true; }

    QStringList calls;
    std::optional<QString> failure;
};

using State = DrawController::State;
} // namespace

class TestController : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<DrawStore> m_store;

    void addPhotos(int count)
    {
        for (int i = 0; i < count; ++i)
            QVERIFY(m_store->insertPhoto(QStringLiteral("p%1").arg(i), QStringLiteral("/x.jpg"), {})
                        .ok());
    }
    void addTexts(int count)
    {
        for (int i = 0; i < count; ++i)
            QVERIFY(m_store->insertText(QStringLiteral("t%1").arg(i)).ok());
    }
    // Feeds a sequence of inputs ("B" button, "S" Space, "E" Enter, "T" tick) to the controller.
    static Messages feed(DrawController &controller, const QString &inputs)
    {
        Messages messages;
        for (QChar input : inputs) {
            if (input == 'B')
                messages += controller.pressDrawButton();
            else if (input == 'S')
                messages += controller.keySpace();
            else if (input == 'E')
                messages += controller.keyEnter();
            else if (input == 'T')
                controller.tick();
        }
        return messages;
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_store = std::make_unique<DrawStore>();
        QVERIFY(m_store->open(m_folder->folder().databaseFile()).ok());
    }
    void cleanup()
    {
        m_store.reset();
        m_folder.reset();
    }

    void stateTable_data()
    {
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("caption");

        QTest::newRow("nothing") << "" << int(State::Idle) << "&Start";
        QTest::newRow("space before any clear does nothing") << "S" << int(State::Idle) << "&Start";
        QTest::newRow("enter arms") << "E" << int(State::Armed) << "&Start";
        QTest::newRow("enter then space scrolls") << "ES" << int(State::Scrolling) << "&Start";
        QTest::newRow("enter while scrolling changes nothing")
            << "ESTE" << int(State::Scrolling) << "&Start";
        QTest::newRow("space stops") << "ESS" << int(State::Idle) << "&Start";
        QTest::newRow("button start scrolls") << "B" << int(State::Scrolling) << "&Draw";
        QTest::newRow("button draw stops") << "BB" << int(State::Idle) << "&Clear Screen";
        QTest::newRow("three presses from start end armed")
            << "BBB" << int(State::Armed) << "&Start";
        QTest::newRow("draw caption while idle does nothing")
            << "BSB" << int(State::Idle) << "&Draw";
        QTest::newRow("draw caption while armed does nothing")
            << "BSEB" << int(State::Armed) << "&Draw";
        QTest::newRow("start button while armed scrolls")
            << "EB" << int(State::Scrolling) << "&Draw";
        QTest::newRow("clear screen caption while armed") << "BBEB" << int(State::Armed) << "&Start";
        QTest::newRow("space stops a button start, caption stays")
            << "BS" << int(State::Idle) << "&Draw";
        QTest::newRow("tick keeps scrolling") << "BTT" << int(State::Scrolling) << "&Draw";
    }

    void stateTable()
    {
        QFETCH(QString, inputs);
        QFETCH(int, state);
        QFETCH(QString, caption);
        addPhotos(3);
        DrawController controller(*m_store);
        const Messages messages = feed(controller, inputs);
        QVERIFY(messages.isEmpty());
        QCOMPARE(int(controller.state()), state);
        QCOMPARE(controller.caption(), caption);
        QCOMPARE(controller.isArmed(), state != int(State::Idle));
        QCOMPARE(controller.scrollTimer().isActive(), state == int(State::Scrolling));
    }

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
        QTest::newRow("photo enter") << int(DrawMode::Photo) << "E" << noPictures
                                     << int(Message::Icon::None);
        QTest::newRow("photo button") << int(DrawMode::Photo) << "B" << noPictures
                                      << int(Message::Icon::None);
        QTest::newRow("text enter") << int(DrawMode::Text) << "E" << noText
                                    << int(Message::Icon::Warning);
        QTest::newRow("text button") << int(DrawMode::Text) << "B" << noText
                                     << int(Message::Icon::Warning);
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
        DrawController controller(*m_store);
        controller.setMode(DrawMode(mode));
        const Messages messages = feed(controller, inputs);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, text);
        QCOMPARE(int(messages.first().icon), icon);
        QCOMPARE(controller.state(), State::Idle);
        QCOMPARE(controller.caption(), DrawController::captionStart);
        QVERIFY(!controller.blinkTimer().isActive());
    }

    void failedCountShowsQueryErrorThenSystemError()
    {
        QSqlQuery(m_store->database()).exec(QStringLiteral("DROP TABLE wz"));
        DrawController controller(*m_store);
        controller.setMode(DrawMode::Text);
        const Messages messages = controller.keyEnter();
        QCOMPARE(messages.size(), 3);
        QVERIFY(messages[0].text.endsWith(QStringLiteral("\r\n错误")));
        QVERIFY(messages[1].text.contains(QStringLiteral("wz")));
        QCOMPARE(messages[2].text, QStringLiteral("System error!"));
        QCOMPARE(controller.state(), State::Idle);
    }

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
        controller.setAwardLevel(QStringLiteral("It's 一等奖"));
        controller.setWinnersPerDraw(3.7);

        QVERIFY(feed(controller, "ESTTS").isEmpty());
        QCOMPARE(draw.calls, (QStringList{"clear", "pick 3", "pick 3", "inject It's 一等奖",
                                          "record It's 一等奖"}));
        QCOMPARE(player.calls,
                 (QStringList{"stop", "stop", "play scroll.wav loop", "stop", "play result.mp3 once"}));
        QCOMPARE(controller.statusText(), QStringLiteral("Press Enter to start the next draw"));
    }

    void photoModePicksPhotoNumberAndCongratulates()
    {
        addPhotos(6);
        RecordingDraw photos;
        RecordingDraw texts;
        DrawController controller(*m_store);
        controller.setPhotoDraw(&photos);
        controller.setTextDraw(&texts);
        controller.setPhotoNumber(4);
        controller.setWinnersPerDraw(2);
        QSignalSpy restores(&controller, &DrawController::titlesRestoreRequested);
        QSignalSpy hides(&controller, &DrawController::titlesHideRequested);

        feed(controller, "BTB");
        QCOMPARE(photos.calls,
                 (QStringList{"clear", "pick 4", "inject ", "record ", "congratulate "}));
        QVERIFY(texts.calls.isEmpty());
        QCOMPARE(restores.count(), 1);
        QCOMPARE(hides.count(), 1);

        controller.setShowWinner(false);
        photos.calls.clear();
        feed(controller, "BBB");
        QCOMPARE(controller.state(), State::Idle);
        QCOMPARE(photos.calls, (QStringList{"clear", "inject ", "record "}));
    }

    void soundFailureIsReportedAndTheStepCompletes()
    {
        addPhotos(2);
        RecordingPlayer player;
        player.failure = QStringLiteral("cannot decode");
        DrawController controller(*m_store);
        controller.setSoundPlayer(&player);
        const Messages started = controller.pressDrawButton();
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first().text, QStringLiteral("cannot decode"));
        QCOMPARE(controller.caption(), DrawController::captionDraw);
        QCOMPARE(controller.state(), State::Scrolling);
        const Messages stopped = controller.pressDrawButton();
        QCOMPARE(stopped.size(), 1);
        QCOMPARE(controller.caption(), DrawController::captionClearScreen);
        QCOMPARE(controller.state(), State::Idle);
    }

    void quotaGuardsOnlyTheStartByKey()
    {
        addPhotos(3);
        DrawController controller(*m_store);
        int checks = 0;
        controller.setQuotaCheck([&checks]() -> std::optional<Messages> {
            ++checks;
            return Messages{Message::plain(QStringLiteral("refused"))};
        });
        const Messages refused = feed(controller, "ES");
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().text, QStringLiteral("refused"));
        QCOMPARE(controller.state(), State::Armed);
        QVERIFY(feed(controller, "B").isEmpty());
        QCOMPARE(controller.state(), State::Scrolling);
        QCOMPARE(checks, 1);
    }

    void aFailedRecordingRollsTheWholeStopBack()
    {
        addPhotos(2);
        // The injection's write and the recording are one transaction.
        class FailingDraw : public RecordingDraw {
        public:
            explicit FailingDraw(DrawStore &store) : m_store(store) {}
            Messages injectPreset(const QString &level) override
            {
                m_store.insertWinnerPhoto(QStringLiteral("Preset"), level, {}, QStringLiteral("/p.jpg"));
                return {};
            }
            DrawStore &m_store;
        } draw(*m_store);
        draw.recordSucceeds = false;
        DrawController controller(*m_store);
        controller.setPhotoDraw(&draw);
        controller.setAwardLevel(QStringLiteral("First Prize"));
        const Messages messages = feed(controller, "BB");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text,
                 QStringLiteral("Failed to write the winning message. Please draw again!"));
        QCOMPARE(m_store->countPhotoWinners(QStringLiteral("First Prize")).value(), 0);
        QCOMPARE(controller.caption(), DrawController::captionClearScreen);
        QCOMPARE(controller.state(), State::Idle);

        draw.recordSucceeds = true;
        QVERIFY(feed(controller, "BBB").isEmpty());
        QCOMPARE(m_store->countPhotoWinners(QStringLiteral("First Prize")).value(), 1);
    }

    void controlsAndStatusFollowTheCycle()
    {
        addPhotos(1);
        DrawController controller(*m_store);
        QCOMPARE(controller.statusText(), QStringLiteral("Press Enter Key to Start Drawing"));
        controller.keyEnter();
        QCOMPARE(controller.statusText(),
                 QStringLiteral("After selecting the award level, press the space bar to start the lucky draw."));
        controller.keySpace();
        QCOMPARE(controller.statusText(), QStringLiteral("请按空格键定格中奖者"));
        QVERIFY(!controller.winnersBoxEnabled());
        QVERIFY(!controller.awardListEnabled());
        controller.keySpace();
        QVERIFY(controller.winnersBoxEnabled());
        QVERIFY(controller.awardListEnabled());
        controller.pressDrawButton();
        QCOMPARE(controller.statusText(), QStringLiteral("Please press the space bar to set the winner."));

        controller.setMode(DrawMode::Text);
        addTexts(1);
        controller.keySpace();
        controller.keyEnter();
        QCOMPARE(controller.statusText(),
                 QStringLiteral("After selecting the award grade, press the space bar to start the lucky draw."));
    }

    void clearEmptiesTheStage()
    {
        addPhotos(1);
        DrawController controller(*m_store);
        controller.model().setNamesLine(QStringLiteral("Ann\rBob"));
        controller.model().setBigLabelText(QStringLiteral("old"));
        controller.model().setBigLabelAtBottom(true);
        QSignalSpy slotsCleared(&controller.model(), &StageModel::photoSlotsCleared);
        controller.keyEnter();
        QCOMPARE(controller.model().namesLine(), QString());
        QCOMPARE(controller.model().bigLabelText(), QString());
        QVERIFY(!controller.model().bigLabelAtBottom());
        QCOMPARE(slotsCleared.count(), 1);
        QVERIFY(controller.blinkTimer().isActive());
    }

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
        controller.setScrollInterval(20);
        controller.pressDrawButton();
        QCOMPARE(controller.scrollTimer().interval(), 20);
        QTRY_VERIFY(draw.calls.count(QStringLiteral("pick 1")) >= 3);
        controller.pressDrawButton();
        const qsizetype picks = draw.calls.count(QStringLiteral("pick 1"));
        QTest::qWait(80);
        QCOMPARE(draw.calls.count(QStringLiteral("pick 1")), picks);
    }

    void tickMessagesAreRaisedAndScrollingGoesOn()
    {
        addPhotos(2);
        RecordingDraw draw;
        draw.pickMessages = {Message::plain(QStringLiteral("pick failed"))};
        DrawController controller(*m_store);
        controller.setPhotoDraw(&draw);
        QSignalSpy raised(&controller, &DrawController::tickMessages);
        controller.pressDrawButton();
        controller.tick();
        QCOMPARE(raised.count(), 1);
        QVERIFY(controller.scrollTimer().isActive());
    }
};

QTEST_GUILESS_MAIN(TestController)
#include "tst_controller.moc"
