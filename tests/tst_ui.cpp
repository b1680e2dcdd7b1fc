/*
 * Tests the start screen and the stage window as an operator would use them, with a StageFixture
 * that builds the app context from an ini text, a scripted prompter and a temporary program
 * folder. The scripted prompter records every message, question, offered list and opened URL, and
 * answers from queues that each test fills before it acts. Each slot calls makeContext, may seed
 * photos, texts or winners through the store, opens the stage maximized, then drives it with
 * clicks, keys, sent events, direct calls or UDP datagrams. Checks read back widget state, the
 * controller's state, store counts and the prompter's records. Some tests edit tables with raw SQL
 * (jxmc amounts, wz rows, a refusing trigger) to reach quota and write-failure cases.
 */
#include "app/widgets/AboutBox.h"
#include "app/widgets/OptionsDialog.h"
#include "app/widgets/StageWindow.h"
#include "app/widgets/StartScreen.h"
#include "content/PresetWinners.h"
#include "content/widgets/CatalogueChoice.h"
#include "content/widgets/GeneralTab.h"
#include "context/AppContext.h"
#include "remote/RemoteControl.h"
#include "reports/ReportPicturePreparer.h"
#include "reports/ReportPictureStore.h"
#include "stage/PhotoSlotLayout.h"
#include "stage/widgets/DrawButton.h"
#include "stage/widgets/PhotoSlot.h"
#include "stage/widgets/StagePanel.h"
#include "stage/widgets/StageTextView.h"
#include "stage/widgets/StageToolbar.h"
#include "store/JournalAudit.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "store/WinnerVoids.h"
#include "support/ScriptedPrompter.h"
#include "support/StageFixture.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>
#include <QUdpSocket>

namespace {
// Minimal configuration shared by most tests; a test that needs other keys (mode=1, PhotoNumber,
// ShowWinner) writes its own text. With mode=0 the stage draws photos, as the Photo mode checks
// below confirm.
const QByteArray basicIni = "[prize]\nmode=0\nSkin=0\n";
}

// Drives the real start screen and stage, offscreen.
class TestUi : public QObject {
    Q_OBJECT

private:
    // One fixture serves every slot; its context, prompter records and folder live from
    // makeContext until cleanup tears them down.
    StageFixture m_fixture;

    // Every slot calls this first, because cleanup leaves no context behind. An empty ini is
    // accepted and leads to the start screen's read-failure report.
    void makeContext(const QByteArray &ini) { m_fixture.setUp(ini); }
    // Valid only between makeContext and cleanup, since the store belongs to the fixture's current
    // context.
    DrawStore &store() { return m_fixture.context().store(); }
    // Records one photo winner at the given level. The ids are looked up by filename after the
    // insert, and every id found is recorded. A second call in the same test would therefore find
    // both /a.jpg rows and record both.
    void addPhotoWinner(const QString &level)
    {
        STORE_OK(store().photos().insertPhoto(QStringLiteral("Ann"), QStringLiteral("/a.jpg"), {}));
        const QList<qint64> ids =
            store().photos().photoIdsByFilename(QStringLiteral("/a.jpg")).value();
        STORE_OK(store().winners().recordPhotoWinners(level, ids));
    }
    // The stage is always shown maximized, so the layout checks below measure a full-screen panel.
    // Tests that have already opened the database to seed it skip the second open.
    std::unique_ptr<StageWindow> openStage()
    {
        // The immediately invoked lambda gives the STORE_OK check a void function to sit in, since
        // openStage itself returns a pointer.
        if (!store().isOpen())
            [&] { STORE_OK(m_fixture.context().openDatabase()); }();
        return m_fixture.showStage(TestStage::Show::Maximized);
    }

private Q_SLOTS:
    // Qt Test runs this after every test function, so each slot starts without a context, a stage
    // or prompter records.
    void cleanup() { m_fixture.tearDown(); }

    // Pins the start screen's look: title, fixed size, and for each of the three buttons its
    // caption, 24-pixel font, 399x66 size and a non-empty tooltip.
    void startScreenLooksAsDesigned()
    {
        makeContext(basicIni);
        StartScreen screen(m_fixture.context(), m_fixture.prompter());
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QCOMPARE(screen.windowTitle(), QStringLiteral("Morvestalinque [Ver1.0.0.0]"));
        QCOMPARE(screen.size(), QSize(634, 358));
        // The captions are compared exactly, trailing spaces included, so changing their padding
        // fails this test.
        const QList<std::pair<const char *, QString>> buttons{
            {"customizeButton", QStringLiteral("Customize your lucky draw   ")},
            {"newDrawButton", QStringLiteral("Start a new lucky draw        ")},
            {"continueButton", QStringLiteral("Continue the last lucky draw")}};
        for (const auto &[name, caption] : buttons) {
            auto *button = screen.findChild<QPushButton *>(name);
            QVERIFY(button);
            QCOMPARE(button->text(), caption);
            QCOMPARE(button->font().pixelSize(), 24);
            QCOMPARE(button->size(), QSize(399, 66));
            QVERIFY(!button->toolTip().isEmpty());
        }
        // With a readable ini the start-up report must show nothing.
        screen.reportStartUp();
        QVERIFY(m_fixture.prompter().shown.isEmpty());
    }

    // Calling reportStartUp twice proves that the failure message is shown once only, not once per
    // call.
    void missingConfigurationIsReportedOnce()
    {
        makeContext(QByteArray());
        StartScreen screen(m_fixture.context(), m_fixture.prompter());
        screen.reportStartUp();
        screen.reportStartUp();
        QCOMPARE(m_fixture.prompter().shownTexts(),
                 QStringList{QStringLiteral("Read Ini File Failure!")});
    }

    // A refused confirmation must leave everything untouched: no stage, the start screen still
    // visible, and the recorded winner still in the store.
    void newDrawAnsweredNoChangesNothing()
    {
        makeContext(basicIni);
        StartScreen screen(m_fixture.context(), m_fixture.prompter());
        screen.show();
        addPhotoWinner(QStringLiteral("First Prize"));
        // The answer is queued before the click because the prompter takes confirmation answers
        // from this queue at the moment it is asked.
        m_fixture.prompter().confirmAnswers.enqueue(false);
        QTest::mouseClick(screen.findChild<QPushButton *>("newDrawButton"), Qt::LeftButton);
        QCOMPARE(
            m_fixture.prompter().questions,
            QStringList{QStringLiteral("A new lucky draw is about to start. All the winning "
                                       "information will be cleared!\nDo you want to continue?")});
        QVERIFY(!screen.stage());
        QVERIFY(screen.isVisible());
        QCOMPARE(store().winners().countPhotoWinners(QStringLiteral("First Prize")).value(), 1);
    }

    // Continue keeps the winners, while New draw, once confirmed, clears them. Both open the stage
    // and hide the start screen until the stage closes.
    void newDrawResetsAndContinueKeeps()
    {
        makeContext(basicIni);
        StartScreen screen(m_fixture.context(), m_fixture.prompter());
        screen.show();
        addPhotoWinner(QStringLiteral("First Prize"));

        QTest::mouseClick(screen.findChild<QPushButton *>("continueButton"), Qt::LeftButton);
        QVERIFY(screen.stage());
        QVERIFY(QTest::qWaitForWindowExposed(screen.stage()));
        QVERIFY(!screen.isVisible());
        // The stage is application modal, so the start screen takes no input while the stage is
        // up.
        QCOMPARE(screen.stage()->windowModality(), Qt::ApplicationModal);
        QCOMPARE(store().winners().countPhotoWinners(QStringLiteral("First Prize")).value(), 1);
        screen.stage()->close();
        // The stage pointer clears only after the close has been processed by the event loop, so
        // the check is retried rather than made at once.
        QTRY_VERIFY(!screen.stage());
        QVERIFY(screen.isVisible());

        // Yes to the same question this time: the winners of First Prize go to zero and the pool
        // counts the one stored photo.
        m_fixture.prompter().confirmAnswers.enqueue(true);
        QTest::mouseClick(screen.findChild<QPushButton *>("newDrawButton"), Qt::LeftButton);
        QVERIFY(screen.stage());
        QCOMPARE(store().winners().countPhotoWinners(QStringLiteral("First Prize")).value(), 0);
        QCOMPARE(store().photos().countPhotoPool().value(), 1);
        screen.stage()->close();
        QTRY_VERIFY(screen.isVisible());
    }

    // The manual is the file help.html in the program folder. When it is absent, a message is
    // shown and no URL is opened.
    void instructionsOpenTheManual()
    {
        makeContext(basicIni);
        StartScreen screen(m_fixture.context(), m_fixture.prompter());
        screen.openInstructions();
        QCOMPARE(m_fixture.prompter().shownTexts(),
                 QStringList{QStringLiteral("No help file found!")});
        QVERIFY(m_fixture.prompter().openedUrls.isEmpty());

        // Once the file exists, the second call opens it as a local-file URL built from the
        // folder's path, and shows no new message.
        m_fixture.folder().writeFile(QStringLiteral("help.html"), "<html></html>");
        screen.openInstructions();
        QCOMPARE(m_fixture.prompter().openedUrls,
                 QList<QUrl>{QUrl::fromLocalFile(
                     m_fixture.folder().filePath(QStringLiteral("help.html")))});
    }

    // The About box is created as a child of the start screen, which is why findChild can reach it
    // after showAbout returns.
    void aboutShowsTheVersion()
    {
        makeContext(basicIni);
        StartScreen screen(m_fixture.context(), m_fixture.prompter());
        screen.show();
        screen.showAbout();
        auto *about = screen.findChild<AboutBox *>();
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        QCOMPARE(about->size(), QSize(403, 319));
        QCOMPARE(about->findChild<QLabel *>("versionLabel")->text(),
                 QStringLiteral("Version1.0.0.0"));
        // Emitting linkActivated directly stands in for a click on the maker link. Only the count
        // of opened URLs is checked, not their target.
        about->findChild<QLabel *>("makerLink")->linkActivated(QStringLiteral("#"));
        QCOMPARE(m_fixture.prompter().openedUrls.size(), 1);
        about->close();
    }

    // A fresh stage is idle: the button offers Start and holds the focus, the stage text is empty,
    // the title is empty and the statistics line is hidden.
    void stageStartsReady()
    {
        makeContext(basicIni);
        auto stage = openStage();
        StageToolbar *toolbar = stage->toolbar();
        QCOMPARE(toolbar->drawButton()->text(), QStringLiteral("&Start"));
        QVERIFY(toolbar->drawButton()->hasFocus());
        QCOMPARE(toolbar->drawButton()->size(), QSize(171, 32));
        // The draw button is centred with integer halves. For example, a 1000-pixel toolbar gives
        // x = 500 - 85 = 415.
        QCOMPARE(toolbar->drawButton()->x(), toolbar->width() / 2 - 171 / 2);
        QCOMPARE(toolbar->height(), 33);
        QVERIFY(stage->stageText()->lines().isEmpty());
        QCOMPARE(stage->windowTitle(), QString());
        QVERIFY(!toolbar->statusLabel()->isVisible());
        QComboBox *levels = toolbar->awardList();
        // Three levels, listed from Third Prize at index 0 to First Prize at index 2. The first is
        // current, and the controller follows the list.
        QCOMPARE(levels->count(), 3);
        QCOMPARE(levels->itemText(0), QStringLiteral("Third Prize"));
        QCOMPARE(levels->itemText(2), QStringLiteral("First Prize"));
        QCOMPARE(levels->currentText(), QStringLiteral("Third Prize"));
        QCOMPARE(stage->controller().awardLevel(), QStringLiteral("Third Prize"));
        // In photo mode the winners box stops at 24; the text-mode test below expects 100.
        QCOMPARE(toolbar->winnersBox()->maximum(), 24);
        // This port comes without any port line in the ini.
        QCOMPARE(stage->configuredUdpPort(), quint16(65135));
    }

    // Return, Space, keypad Enter and a click on the focused button all act as a press. A refused
    // press leaves the caption as it was.
    void keysOnTheFocusedButtonPressIt()
    {
        makeContext(basicIni);
        auto stage = openStage();
        DrawButton *button = stage->toolbar()->drawButton();
        // Empty pool: the press refuses with the photo message, the caption stays.
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(m_fixture.prompter().shownTexts(),
                 QStringList{QStringLiteral(
                     "No pictures were found and the lucky draw could not be continued!")});
        QCOMPARE(button->text(), QStringLiteral("&Start"));

        STORE_OK(store().photos().insertPhoto(QStringLiteral("Ann"), QStringLiteral("/a.jpg"), {}));
        STORE_OK(store().photos().insertPhoto(QStringLiteral("Bob"), QStringLiteral("/b.jpg"), {}));
        // Space on the button is a press: from Idle it starts (the key rules would do nothing).
        QTest::keyClick(button, Qt::Key_Space);
        // Each press moves the button's caption on to name the next step: Start, then Draw, then
        // Clear Screen, then Start again.
        QCOMPARE(stage->controller().state(), DrawController::State::Scrolling);
        QCOMPARE(button->text(), QStringLiteral("&Draw"));
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(button->text(), QStringLiteral("&Clear Screen"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->text(), QStringLiteral("&Start"));
        // After a clear the controller is Armed, not Idle, so the next press starts a draw at
        // once.
        QCOMPARE(stage->controller().state(), DrawController::State::Armed);
    }

    // With key preview on, keys typed into another widget go through the stage's key rules: from
    // Idle, Space does nothing and Return arms; from Armed, Space starts.
    void keyPreviewRunsTheKeyRules()
    {
        makeContext(basicIni);
        // The database is opened here so the photo can be inserted before the stage exists;
        // openStage then skips its own open.
        STORE_OK(m_fixture.context().openDatabase());
        STORE_OK(store().photos().insertPhoto(QStringLiteral("Ann"), QStringLiteral("/a.jpg"), {}));
        auto stage = openStage();
        stage->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(stage.get()));
        stage->setKeyPreview(true);
        QSpinBox *box = stage->toolbar()->winnersBox();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        // This is unlike the button's own Space, which starts a draw from Idle (see
        // keysOnTheFocusedButtonPressIt).
        QCOMPARE(stage->controller().state(), DrawController::State::Idle);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(stage->controller().state(), DrawController::State::Armed);
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(stage->controller().state(), DrawController::State::Scrolling);
        // The button always names the next step, whoever took the last one.
        QCOMPARE(stage->toolbar()->drawButton()->text(), QStringLiteral("&Draw"));
        // With key preview off, the same Space stays in the spin box and the draw keeps scrolling.
        stage->setKeyPreview(false);
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(stage->controller().state(), DrawController::State::Scrolling);
    }

    // The statistics line appears on the pointer's Enter into the award list and leaves on its
    // Leave. The Enter and Leave events are sent by hand, since there is no real pointer
    // offscreen.
    void statisticsLineShowsWhileThePointerIsOnTheAwardList()
    {
        makeContext(basicIni);
        STORE_OK(m_fixture.context().openDatabase());
        addPhotoWinner(QStringLiteral("Third Prize"));
        auto stage = openStage();
        QComboBox *levels = stage->toolbar()->awardList();
        QLabel *status = stage->toolbar()->statusLabel();
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(levels, &enter);
        QVERIFY(status->isVisible());
        // The text carries a leading and a trailing space, and both are part of the comparison.
        QCOMPARE(status->text(), QStringLiteral(" Number of winners of the Third Prize is 1. "));
        // A level chosen while the pointer rests there: the line is the new level's at once.
        levels->setCurrentIndex(1);
        QCOMPARE(stage->controller().awardLevel(), QStringLiteral("Second Prize"));
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QStringLiteral(" Number of winners of the Second Prize is 0. "));
        QCOMPARE(status->toolTip(), status->text());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(levels, &leave);
        QVERIFY(!status->isVisible());
        // Chosen in the list's popup, the pointer gone from the list when it closes: no Leave
        // comes, and the line goes with the popup.
        QApplication::sendEvent(levels, &enter);
        QVERIFY(status->isVisible());
        // The cursor is moved onto the stage panel first, so the pointer is off the list when the
        // popup closes. The line must then go with the popup, because no Leave event will arrive.
        QCursor::setPos(stage->stagePanel()->mapToGlobal(QPoint(5, 5)));
        levels->showPopup();
        QTRY_VERIFY(levels->view()->isVisible());
        levels->hidePopup();
        // The popup opens and closes through the event loop, so both checks are retried.
        QTRY_VERIFY(!status->isVisible());
        // A notice that comes while the pointer rests there outlasts the pointer.
        QApplication::sendEvent(levels, &enter);
        // A notice replaces the statistics text and stays visible after the Leave that would
        // otherwise hide the line.
        stage->toolbar()->showNotice(QStringLiteral("Phone control is off"));
        QApplication::sendEvent(levels, &leave);
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QStringLiteral("Phone control is off"));
    }

    // Typing a number into the winners box keeps the keyboard there no longer than the number:
    // Space and Enter are the draw button's (the typed number counts), and a click on the stage
    // gives the keyboard back to the draw button.
    void theDrawButtonKeepsTheKeyboard()
    {
        // Text mode with eight tickets, enough for every batch used here (3, 2 and 4).
        makeContext("[prize]\nmode=1\n");
        STORE_OK(m_fixture.context().openDatabase());
        for (int i = 0; i < 8; ++i)
            STORE_OK(store().texts().insertText(QStringLiteral("Ticket %1").arg(i)));
        auto stage = openStage();
        stage->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(stage.get()));
        DrawButton *button = stage->toolbar()->drawButton();
        QSpinBox *box = stage->toolbar()->winnersBox();
        // selectAll makes the typed digits replace the box's value instead of being added to it.
        const auto type = [&](const QString &number) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, number);
        };

        type(QStringLiteral("3"));
        // Typing alone does not give the keyboard back; the next Space or Enter does.
        QVERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Space); // a press from Idle: the draw starts
        QCOMPARE(stage->controller().state(), DrawController::State::Scrolling);
        // The Space that started the draw also moved the focus to the button, so the next key goes
        // there.
        QVERIFY(button->hasFocus());
        QTest::keyClick(button, Qt::Key_Space); // stop
        // Three winners are revealed, which shows the typed 3 was taken in before the start.
        QCOMPARE(stage->controller().revealedWinners().size(), 3);

        type(QStringLiteral("2"));
        QTest::keyClick(box, Qt::Key_Return); // clears the screen
        QCOMPARE(stage->controller().state(), DrawController::State::Armed);
        // The 2 typed before the Return is in force for the next draw, even though that Return
        // only cleared the screen.
        QCOMPARE(stage->controller().choices().perDraw(), 2);
        QVERIFY(button->hasFocus());

        type(QStringLiteral("4"));
        // A click anywhere on the stage panel commits the typed 4 and returns the keyboard to the
        // button.
        QTest::mouseClick(stage->stagePanel(), Qt::LeftButton, {}, QPoint(40, 40));
        QVERIFY(button->hasFocus());
        QCOMPARE(stage->controller().choices().perDraw(), 4);
        QTest::keyClick(button, Qt::Key_Return); // a press while Armed: the start
        QCOMPARE(stage->controller().state(), DrawController::State::Scrolling);
        // The started draw scrolls four lines, matching the 4 committed by the click.
        QCOMPARE(stage->stageText()->lines().size(), 4);
        QVERIFY(m_fixture.prompter().shown.isEmpty());
    }

    // Counts 1, 2, 3, 5 and 6, each with and without the congratulation band, give ten rows.
    void photoSlotLayouts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("congratulation");
        for (int count : {1, 2, 3, 5, 6}) {
            QTest::addRow("%d", count) << count << true;
            QTest::addRow("%d without congratulation", count) << count << false;
        }
    }

    // Each row sets how many photos are drawn at a time. The visible slot frames are then compared
    // with the grid expected for that count.
    void photoSlotLayouts()
    {
        QFETCH(int, count);
        QFETCH(bool, congratulation);
        // Appending the ShowWinner line to basicIni keeps its [prize] section, so the key lands
        // there.
        makeContext(basicIni + (congratulation ? "ShowWinner=1\n" : "ShowWinner=0\n"));
        auto stage = openStage();
        stage->toolbar()->winnersBox()->setValue(count);
        // The layouts of the visible stage: the toolbar never covers a slot, and the
        // congratulation has its band at the foot of the stage, below the photos.
        const QSize area = stage->stagePanel()->size();
        // The band is a rounded share of the panel height, taken off the foot. The photos split
        // only the height that is left, h.
        const int band =
            congratulation ? int(std::lround(area.height() * PhotoSlotLayout::namedBandShare)) : 0;
        // Integer halves and thirds. For example, w = 1200 gives a = 600 and c = 400, so six slots
        // sit at x = 0, 400 and 800. With an odd width, two halves end one pixel short of the
        // edge.
        const int w = area.width(), h = area.height() - band, a = w / 2, b = h / 2, c = w / 3;
        // Indexed by count. Three photos use the first three cells of the 2x2 grid, and five use
        // five cells of the 3x2 grid. The empty entries at 0 and 4 only keep each index equal to
        // its count; no row uses them.
        const QList<QList<QRect>> byCount{
            {},
            {{0, 0, w, h}},
            {{0, 0, a, h}, {a, 0, a, h}},
            {{0, 0, a, b}, {a, 0, a, b}, {0, b, a, b}},
            {},
            {{0, 0, c, b}, {c, 0, c, b}, {2 * c, 0, c, b}, {0, b, c, b}, {c, b, c, b}},
            {{0, 0, c, b},
             {c, 0, c, b},
             {2 * c, 0, c, b},
             {0, b, c, b},
             {c, b, c, b},
             {2 * c, b, c, b}},
        };
        const QList<QRect> frames = byCount[count];
        const QRect toolbar(stage->toolbar()->mapTo(stage.get(), QPoint(0, 0)),
                            stage->toolbar()->size());
        // Every slot is checked: those past the expected frames must be hidden. A shown slot must
        // match its frame in its parent's coordinates, and it must not overlap the toolbar once
        // both are mapped into window coordinates.
        for (int i = 0; i < StageWindow::slotCount; ++i) {
            const bool shown = i < frames.size();
            QCOMPARE(stage->photoSlot(i)->isVisible(), shown);
            if (!shown)
                continue;
            QCOMPARE(stage->photoSlot(i)->geometry(), frames[i]);
            const QRect inWindow(stage->photoSlot(i)->mapTo(stage.get(), QPoint(0, 0)),
                                 stage->photoSlot(i)->size());
            QVERIFY(!inWindow.intersects(toolbar));
        }
        // Setting the winners box alone updates the shared photo count and the controller's
        // per-draw number.
        QCOMPARE(m_fixture.context().shared().photoNumber, count);
        QCOMPARE(stage->controller().choices().perDraw(), count); // photos per tick
    }

    void shownStageUsesFourAndSixSlotLayoutsForThreeAndFive()
    {
        // The count comes from the ini alone, before any widget is touched.
        makeContext("[prize]\nPhotoNumber=5\n");
        auto stage = openStage();
        // Five photos take five frames of the six-slot layout from the first showing on.
        QCOMPARE(stage->toolbar()->winnersBox()->value(), 5);
        // Slot 4 shown and slot 5 hidden means five frames are laid out at the first showing, with
        // no change of the box needed.
        QVERIFY(stage->photoSlot(4)->isVisible());
        QVERIFY(!stage->photoSlot(5)->isVisible());
        QCOMPARE(m_fixture.context().shared().photoNumber, 5);
    }

    // Options applied while the draw runs wait for its end; the operator's level, winners per
    // draw and speed stay, and nothing else (activations, closed dialogs) reloads anything.
    void appliedSettingsKeepTheOperatorsChoices()
    {
        // Photo mode without the congratulation, with a single photo in the pool.
        makeContext("[prize]\nmode=0\nShowWinner=0\n");
        STORE_OK(m_fixture.context().openDatabase());
        STORE_OK(store().photos().insertPhoto(QStringLiteral("Ann"), QStringLiteral("/a.jpg"), {}));
        auto stage = openStage();
        stage->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(stage.get()));
        // The operator's choices to be kept: First Prize, four winners per draw, speed 300.
        QComboBox *levels = stage->toolbar()->awardList();
        levels->setCurrentIndex(2);
        stage->toolbar()->winnersBox()->setValue(4);
        stage->toolbar()->speedSlider()->setValue(300);
        stage->toolbar()->optionsAction()->trigger();
        QVERIFY(stage->optionsDialog());

        // Activations (a message box or a dialog closing) change nothing.
        QEvent activation(QEvent::ActivationChange);
        QApplication::sendEvent(stage.get(), &activation);
        stage->toolbar()->connectAction()->trigger();
        // The modal window appears through the event loop, so the check waits for it.
        QTRY_VERIFY(QApplication::activeModalWidget());
        QApplication::activeModalWidget()->close();
        QApplication::sendEvent(stage.get(), &activation);
        QCOMPARE(levels->currentText(), QStringLiteral("First Prize"));

        stage->pressDrawButton(); // scrolling
        // Options, text mode, Apply: it waits while the draw runs.
        OptionsDialog *options = stage->optionsDialog();
        // Button 1 of the mode choice is text mode, the mode the checks after the stop expect.
        options->generalTab()->modeChoice()->button(1)->click();
        QVERIFY(options->apply());
        // Still scrolling: the level and the mode stay until the stop.
        QVERIFY(stage->settingsPending());
        QCOMPARE(stage->controller().mode(), DrawMode::Photo);
        stage->pressDrawButton(); // stop
        // Only one photo is in the pool, so one winner is recorded at First Prize even though four
        // were asked for.
        QCOMPARE(store().winners().countPhotoWinners(QStringLiteral("First Prize")).value(), 1);
        // The stop releases the pending settings: the mode becomes Text and the winners box takes
        // the text-mode maximum of 100. The level, the four winners per draw and the speed stay as
        // the operator set them.
        QCOMPARE(stage->controller().mode(), DrawMode::Text);
        QCOMPARE(stage->controller().awardLevel(), QStringLiteral("First Prize"));
        QCOMPARE(levels->currentText(), QStringLiteral("First Prize"));
        QCOMPARE(stage->toolbar()->winnersBox()->maximum(), 100);
        QCOMPARE(stage->toolbar()->winnersBox()->value(), 4);
        QCOMPARE(stage->toolbar()->speedSlider()->value(), 300);
    }

    // A refresh after the stop never cuts the result sound or the congratulation short.
    void appliedSettingsWaitForTheCongratulation()
    {
        makeContext("[prize]\nmode=0\nShowWinner=1\n");
        STORE_OK(m_fixture.context().openDatabase());
        STORE_OK(store().photos().insertPhoto(QStringLiteral("Ann"), QStringLiteral("/a.jpg"), {}));
        auto stage = openStage();
        // Start, apply while scrolling, then stop. With ShowWinner=1 the stop starts the
        // congratulation, and the pending settings wait for it.
        stage->pressDrawButton();
        stage->applySettings();
        stage->pressDrawButton();
        QVERIFY(stage->photoDraw().congratulation().isRunning());
        QVERIFY(stage->settingsPending());
        // The timeout allows the congratulation's silentMs plus two seconds before the settings
        // must have been applied.
        QTRY_VERIFY_WITH_TIMEOUT(!stage->photoDraw().congratulation().isRunning(),
                                 Congratulation::silentMs + 2000);
        QVERIFY(!stage->settingsPending());
    }

    void photoDrawThroughTheStage()
    {
        // PhotoNumber=2 draws two photos at a time. The Pre and Middle texts frame the
        // congratulation lines checked below.
        makeContext("[prize]\nmode=0\nPhotoNumber=2\nShowWinner=1\n"
                    "CongratulationPre=Bravo\nCongratulationMiddle=for \n");
        STORE_OK(m_fixture.context().openDatabase());
        for (const QString &name :
             {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")}) {
            // Real 80x60 PNG files are written so the slots have pictures to load.
            const QString path = m_fixture.folder().filePath(name + QStringLiteral(".png"));
            QImage picture(80, 60, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(path));
            STORE_OK(store().photos().insertPhoto(name, path, {}));
        }
        auto stage = openStage();
        stage->toolbar()->awardList()->setCurrentIndex(1);
        QCOMPARE(stage->controller().awardLevel(), QStringLiteral("Second Prize"));
        QTest::mouseClick(stage->toolbar()->drawButton(), Qt::LeftButton);
        // The first pick is on screen at once, each photo with its name under it.
        QVERIFY(stage->photoSlot(0)->hasPicture());
        QVERIFY(!stage->photoSlot(1)->name().isEmpty());
        // The award list is disabled while the draw scrolls, so the level cannot change mid-draw.
        QVERIFY(!stage->toolbar()->awardList()->isEnabled());
        QTest::mouseClick(stage->toolbar()->drawButton(), Qt::LeftButton);
        // Two of the three photos win Second Prize and one is left in the pool.
        QCOMPARE(store().winners().countPhotoWinners(QStringLiteral("Second Prize")).value(), 2);
        QCOMPARE(store().photos().countPhotoPool().value(), 1);
        const QStringList lines = stage->stageText()->lines();
        // Three congratulation lines: the Pre text, a line holding the winners' names, and the
        // Middle text followed by the level's name.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.first(), QStringLiteral("Bravo"));
        QCOMPARE(lines.last(), QStringLiteral("for Second Prize"));
        QVERIFY(lines[1].contains(stage->photoSlot(0)->name()));
        // The caption stays empty: names belong on the stage, not in the title bar.
        QCOMPARE(stage->windowTitle(), QString());
        QVERIFY(m_fixture.prompter().shown.isEmpty());
        // The button clears the stage and ends the congratulation.
        QTest::mouseClick(stage->toolbar()->drawButton(), Qt::LeftButton);
        QVERIFY(stage->stageText()->lines().isEmpty());
        QVERIFY(!stage->photoDraw().congratulation().isRunning());
        QVERIFY(!stage->photoSlot(0)->hasPicture());
    }

    // The report's pictures are made in the background: of the winners recorded before the
    // stage opened (an evening's restart) and of each photo stop's winners; not of the others.
    void reportPicturesAreMadeWhileDrawing()
    {
        // Four 640x480 JPEGs. Ann is recorded as a First Prize winner before the stage opens, and
        // two of the other three win at the stop.
        makeContext("[prize]\nmode=0\nPhotoNumber=2\nShowWinner=0\n");
        STORE_OK(m_fixture.context().openDatabase());
        QStringList paths;
        for (const QString &name : {QStringLiteral("Ann"), QStringLiteral("Bob"),
                                    QStringLiteral("Cy"), QStringLiteral("Di")}) {
            paths.append(m_fixture.folder().filePath(name + QStringLiteral(".jpg")));
            QImage picture(640, 480, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(paths.last()));
            STORE_OK(store().photos().insertPhoto(name, paths.last(), {}));
        }
        const QList<qint64> earlier = store().photos().photoIdsByFilename(paths[0]).value();
        STORE_OK(store().winners().recordPhotoWinners(QStringLiteral("First Prize"), earlier));
        // Copies are looked up in the program folder at the shipped template size. A non-empty
        // lookup means the picture was made.
        const ReportPictureStore copies = ReportPictureStore::in(m_fixture.folder().folder());
        const auto hasCopy = [&copies](const QString &path) {
            return !copies.lookup(path, ReportPictureStore::shippedTemplatePixels).isEmpty();
        };
        auto stage = openStage();
        // Ann's copy comes in the background after the stage opens, so the check is retried until
        // it appears.
        QTRY_VERIFY(hasCopy(paths[0]));
        QVERIFY(stage->pressDrawButton()); // start
        QVERIFY(stage->pressDrawButton()); // stop: two of the three left win
        // Waits up to 30 seconds for the background work to finish before checking which copies
        // exist.
        QVERIFY(stage->reportPictures().waitForDone(30000));
        QStringList made;
        // Only Bob, Cy and Di are checked, and the loser among them must have no copy.
        for (const QString &path : paths.mid(1)) {
            if (hasCopy(path))
                made.append(path);
        }
        QStringList won = {stage->photoDraw().slotFilename(0), stage->photoDraw().slotFilename(1)};
        // made follows the order of paths (Bob, Cy, Di, all in one folder, so already sorted),
        // while the slots hold the winners in draw order. Sorting won makes the two lists
        // comparable.
        won.sort();
        QCOMPARE(made, won);
    }

    void textDrawThroughTheKeys()
    {
        // Text mode, with the whole draw run from the keyboard through key preview on the stage
        // window.
        makeContext("[prize]\nmode=1\n");
        STORE_OK(m_fixture.context().openDatabase());
        for (int i = 0; i < 8; ++i)
            STORE_OK(store().texts().insertText(QStringLiteral("Ticket %1").arg(i)));
        auto stage = openStage();
        stage->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(stage.get()));
        stage->setKeyPreview(true);
        stage->toolbar()->winnersBox()->setValue(3);
        stage->toolbar()->awardList()->setCurrentIndex(2);
        // Return arms and Space starts. While the draw scrolls, the stage already shows three
        // lines, one per winner.
        QTest::keyClick(stage.get(), Qt::Key_Return);
        QTest::keyClick(stage.get(), Qt::Key_Space);
        QCOMPARE(stage->stageText()->lines().size(), 3);
        QTest::keyClick(stage.get(), Qt::Key_Space);
        // The second Space stops the draw and records three text winners at First Prize, index 2.
        QCOMPARE(store().winners().countTextWinners(QStringLiteral("First Prize")).value(), 3);
        const QStringList shown = stage->stageText()->lines();
        QCOMPARE(shown.size(), 3);
        for (const QString &line : shown)
            QVERIFY(store().texts().countTexts(line).value() == 1);
        QCOMPARE(stage->toolbar()->drawButton()->text(), QStringLiteral("&Clear Screen"));
    }

    // V after a stop asks which revealed winner is void (by name) and why, voids it, and sets
    // the stage up for the redraw: that level, the winners box at its open places; the usual
    // keys then fill the level again without the voided winner.
    void voidKeyVoidsARevealedWinnerAndOffersTheRedraw()
    {
        // Text mode, with First Prize limited to three winners through its jxmc amount, so voiding
        // one leaves exactly one open place.
        makeContext("[prize]\nmode=1\nSkin=0\n");
        STORE_OK(m_fixture.context().openDatabase());
        const QString first = QStringLiteral("First Prize");
        QVERIFY(QSqlQuery(store().database())
                    .exec(QStringLiteral("update jxmc set amount=3 where name='First Prize'")));
        for (int i = 0; i < 8; ++i)
            STORE_OK(store().texts().insertText(QStringLiteral("Guest %1").arg(i)));
        // A preset winner is found by the level it was preset for.
        QVERIFY(PresetWinners(store()).presetText(QStringLiteral("Guest 5"), first).stored);
        auto stage = openStage();
        DrawButton *button = stage->toolbar()->drawButton();
        QVERIFY(button->toolTip().contains(QStringLiteral("press V to void")));
        stage->toolbar()->winnersBox()->setValue(3);
        stage->toolbar()->awardList()->setCurrentText(first);
        // V means nothing before the winners are revealed.
        QTest::keyClick(button, Qt::Key_V);
        QVERIFY(m_fixture.prompter().questions.isEmpty());
        QVERIFY(stage->pressDrawButton()); // start
        QVERIFY(stage->pressDrawButton()); // stop
        const QList<CandidateDraw::Winner> revealed = stage->controller().revealedWinners();
        QCOMPARE(revealed.size(), 3);

        // The winners are offered by name; a cancelled choice voids nothing.
        button->setFocus();
        QStringList names;
        for (const CandidateDraw::Winner &winner : revealed)
            names.append(winner.name);
        // With no choice answer queued, the offer comes back without a pick. The names are still
        // recorded in revealed order, and nothing is shown or voided.
        QTest::keyClick(button, Qt::Key_V);
        QCOMPARE(m_fixture.prompter().offeredItems, QList<QStringList>{names});
        QVERIFY(m_fixture.prompter().shownTexts().isEmpty());
        QVERIFY(WinnerVoids(store()).all(PoolKind::Texts).value().isEmpty());
        m_fixture.prompter().clear();

        // The operator picks the second winner, absent; V on the focused button reaches the stage.
        // The award list has moved on meanwhile: the void still belongs to the level they won.
        QComboBox *levels = stage->toolbar()->awardList();
        // The list moves to whichever of index 0 or 1 is not current. That leaves First Prize, so
        // the void must take its level from the winner, not from the list.
        levels->setCurrentIndex(levels->currentIndex() == 0 ? 1 : 0);
        QVERIFY(levels->currentText() != first);
        qsizetype place = -1;
        // Finds Guest 5's position among the revealed winners. That position is the answer to the
        // choice, and it is later removed from the offered names.
        for (qsizetype i = 0; i < revealed.size(); ++i)
            place = revealed.at(i).name == QStringLiteral("Guest 5") ? i : place;
        QVERIFY(place >= 0);
        m_fixture.prompter().choiceAnswers.enqueue(int(place));
        m_fixture.prompter().textAnswers.enqueue(QStringLiteral("absent"));
        QTest::keyClick(button, Qt::Key_V);
        // An empty text queue shows the reason was asked for and taken.
        QVERIFY(m_fixture.prompter().textAnswers.isEmpty());
        QVERIFY2(m_fixture.prompter().shownTexts().isEmpty(),
                 qPrintable(m_fixture.prompter().shownTexts().join('|')));
        const QList<VoidedWinner> voids = WinnerVoids(store()).all(PoolKind::Texts).value();
        QCOMPARE(voids.size(), 1);
        QCOMPARE(voids.first().name, QStringLiteral("Guest 5"));
        QCOMPARE(voids.first().reason, QStringLiteral("absent"));
        QCOMPARE(voids.first().level, first);
        // The status line announces one redraw place.
        QVERIFY(stage->toolbar()->statusLabel()->text().contains(QStringLiteral("Redraw 1")));
        // Voided, Guest 5 is offered no more.
        m_fixture.prompter().clear();
        // A second V offers the remaining two names. The void count stays at one because no choice
        // is queued.
        QTest::keyClick(button, Qt::Key_V);
        names.removeAt(place);
        QCOMPARE(m_fixture.prompter().offeredItems, QList<QStringList>{names});
        QCOMPARE(WinnerVoids(store()).all(PoolKind::Texts).value().size(), 1);
        // The stage shows what it showed until the clear, which sets up the redraw.
        QVERIFY(levels->currentText() != first);
        // Until the clear, the stage keeps the other level and the box keeps 3.
        QCOMPARE(stage->toolbar()->winnersBox()->value(), 3);
        // The clear sets the stage up for the redraw: First Prize, and one winner, since the quota
        // is 3 with 3 won and 1 voided.
        QVERIFY(stage->pressDrawButton());
        QCOMPARE(stage->toolbar()->awardList()->currentText(), first);
        QCOMPARE(stage->toolbar()->winnersBox()->value(), 1);

        // The redraw: start, stop; the level is full again with three valid winners.
        for (int press = 0; press < 2; ++press)
            QVERIFY(stage->pressDrawButton());
        const QList<CandidateDraw::Winner> redrawn = stage->controller().revealedWinners();
        QCOMPARE(redrawn.size(), 1);
        QVERIFY(redrawn.first().name != QStringLiteral("Guest 5"));
        // After the redraw, First Prize has no open places and three winners that are not voided,
        // the quota filled again.
        QCOMPARE(WinnerVoids(store()).openPlaces(PoolKind::Texts, first).value(), qint64(0));
        int valid = 0;
        const StoreResult<QList<TextWinner>> winners = store().winners().textWinners();
        for (const TextWinner &w : winners.value())
            valid += w.level == first && !w.voided ? 1 : 0;
        QCOMPARE(valid, 3);
        QVERIFY(m_fixture.prompter().shownTexts().isEmpty());
        // The journal audit must still find the store intact after the void and the redraw.
        QVERIFY(JournalAudit(store()).verify().value().intact);
    }

    void quotaRefusesEveryStart()
    {
        makeContext(basicIni);
        STORE_OK(m_fixture.context().openDatabase());
        // Third Prize gets room for one winner, and Ann below fills it. Bob stays in the pool, so
        // the refusal is the quota's and not an empty pool's.
        QSqlQuery(store().database())
            .exec(QStringLiteral("update jxmc set amount=1 where name='Third Prize'"));
        addPhotoWinner(QStringLiteral("Third Prize"));
        STORE_OK(store().photos().insertPhoto(QStringLiteral("Bob"), QStringLiteral("/b.jpg"), {}));
        auto stage = openStage();
        // A fresh stage opens on a level with places left: the full one is the operator's choice.
        QCOMPARE(stage->controller().choices().currentLevel(), QStringLiteral("Second Prize"));
        QVERIFY(stage->controller().choices().chooseLevel(QStringLiteral("Third Prize")));
        stage->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(stage.get()));
        stage->setKeyPreview(true);
        // Return arms and Space tries to start. The quota refuses with one message, and the state
        // stays Armed.
        QTest::keyClick(stage.get(), Qt::Key_Return);
        QTest::keyClick(stage.get(), Qt::Key_Space);
        QCOMPARE(stage->controller().state(), DrawController::State::Armed);
        QCOMPARE(m_fixture.prompter().shown.size(), 1);
        QVERIFY(m_fixture.prompter().shown.first().text.startsWith(QStringLiteral(
            "Third Prize: The number of people who have won the prize has reached")));
        // The button (Space and Enter on it, a click) refuses the same way.
        stage->setKeyPreview(false);
        stage->toolbar()->drawButton()->setFocus();
        // Space on the button and a click each refuse again with their own message, bringing the
        // total to three. The winner count stays at one.
        QTest::keyClick(stage->toolbar()->drawButton(), Qt::Key_Space);
        QTest::mouseClick(stage->toolbar()->drawButton(), Qt::LeftButton);
        QCOMPARE(stage->controller().state(), DrawController::State::Armed);
        QCOMPARE(m_fixture.prompter().shown.size(), 3);
        QCOMPARE(store().winners().countPhotoWinners(QStringLiteral("Third Prize")).value(), 1);
    }

    // A batch larger than the places left at the level is put to the operator once, before
    // anything moves: No leaves the stage as it was, Yes draws the places left.
    void aBatchOverThePlacesLeftAsksOnce()
    {
        // Text mode, with Third Prize limited to 50 winners.
        makeContext("[prize]\nmode=1\nSkin=0\n");
        STORE_OK(m_fixture.context().openDatabase());
        QVERIFY(QSqlQuery(store().database())
                    .exec(QStringLiteral("update jxmc set amount=50 where name='Third Prize'")));
        // Forty-seven rows written straight into wz count as Third Prize winners. That leaves 50 -
        // 47 = 3 places, the number in the question below.
        QSqlQuery won(store().database());
        QVERIFY(won.prepare(QStringLiteral("insert into wz(wz, prize) values(?, 'Third Prize')")));
        for (int i = 0; i < 47; ++i) {
            won.addBindValue(QStringLiteral("Won %1").arg(i));
            QVERIFY(won.exec());
        }
        // Sixty guests, so the pool could fill the batch of 20; only the quota limits it.
        for (int i = 0; i < 60; ++i)
            STORE_OK(store().texts().insertText(QStringLiteral("Guest %1").arg(i)));
        auto stage = openStage();
        QSpinBox *box = stage->toolbar()->winnersBox();
        box->setValue(20);
        const DrawController::State before = stage->controller().state();
        const QString question = QStringLiteral("Only 3 places are left at Third Prize. Draw 3?");

        m_fixture.prompter().confirmAnswers.enqueue(false);
        // No makes the press return false and leaves the state, the box value of 20 and the
        // messages exactly as they were.
        QVERIFY(!stage->pressDrawButton());
        QCOMPARE(m_fixture.prompter().questions, QStringList{question});
        QCOMPARE(stage->controller().state(), before);
        QCOMPARE(box->value(), 20);
        QVERIFY(m_fixture.prompter().shown.isEmpty());

        m_fixture.prompter().confirmAnswers.enqueue(true);
        // Yes lowers the box to 3 and starts scrolling. The stop then brings Third Prize to
        // exactly 50.
        QVERIFY(stage->pressDrawButton());
        QCOMPARE(m_fixture.prompter().questions.size(), 2);
        QCOMPARE(box->value(), 3);
        QCOMPARE(stage->controller().state(), DrawController::State::Scrolling);
        QVERIFY(stage->pressDrawButton());
        QCOMPARE(store().winners().countTextWinners(QStringLiteral("Third Prize")).value(), 50);
        QVERIFY(m_fixture.prompter().shown.isEmpty());

        // Full now: the next start meets the quota's refusal, with nothing to ask.
        QVERIFY(stage->pressDrawButton()); // clear
        // With the level full, the start is refused by the quota with a single message, and no new
        // question is asked.
        QVERIFY(!stage->pressDrawButton());
        QCOMPARE(m_fixture.prompter().questions.size(), 2);
        QCOMPARE(m_fixture.prompter().shown.size(), 1);
        QVERIFY(m_fixture.prompter().shown.first().text.contains(
            QStringLiteral("reached the maximum")));
    }

    // The database refuses the stop's write: nothing is recorded, nothing is revealed or
    // congratulated, the operator is told and draws again.
    void aFailedWriteRecordsNothingAndRevealsNothing_data()
    {
        // Each row pairs a draw mode with the table whose updates a trigger will abort: wz for
        // text, photo for photo.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("table");
        QTest::newRow("text") << int(DrawMode::Text) << "wz";
        QTest::newRow("photo") << int(DrawMode::Photo) << "photo";
    }
    void aFailedWriteRecordsNothingAndRevealsNothing()
    {
        QFETCH(int, mode);
        QFETCH(QString, table);
        // The mode number is written straight into the ini, and ShowWinner=1 shows that a failed
        // stop starts no congratulation.
        makeContext(QStringLiteral("[prize]\nmode=%1\nShowWinner=1\n").arg(mode).toUtf8());
        STORE_OK(m_fixture.context().openDatabase());
        // Each name is stored both as a text and as a photo, so either mode has three candidates
        // for a batch of two.
        for (const char *name : {"Ann", "Bob", "Cy"}) {
            STORE_OK(store().texts().insertText(QLatin1String(name)));
            STORE_OK(store().photos().insertPhoto(QLatin1String(name),
                                                  QStringLiteral("/%1.jpg").arg(name), {}));
        }
        // A trigger that aborts every update on the row's table makes the stop's write fail while
        // the start still succeeds.
        QVERIFY(QSqlQuery(store().database())
                    .exec(QStringLiteral("create trigger refuse before update on %1 begin "
                                         "select raise(abort, 'disk says no'); end")
                              .arg(table)));
        auto stage = openStage();
        stage->toolbar()->winnersBox()->setValue(2);
        QVERIFY(stage->pressDrawButton());
        // Kept from the start so the failed stop can be shown to leave the screen exactly as it
        // was.
        const QStringList onScreen = stage->stageText()->lines();
        QVERIFY(!stage->pressDrawButton());
        QCOMPARE(m_fixture.prompter().shown.last().text,
                 QStringLiteral("Failed to write the winning message. Please draw again!"));
        QCOMPARE(store().winners().countTextWinners(QStringLiteral("Third Prize")).value(), 0);
        QCOMPARE(store().winners().countPhotoWinners(QStringLiteral("Third Prize")).value(), 0);
        // The draw falls back to Armed, so the operator can press again.
        QCOMPARE(stage->controller().state(), DrawController::State::Armed);
        QVERIFY(!stage->photoDraw().congratulation().isRunning());
        QCOMPARE(stage->stageText()->lines(), onScreen);
        // In text mode the stage text holds the scrolled names; in photo mode it stays empty.
        QCOMPARE(stage->stageText()->lines().isEmpty(), mode == int(DrawMode::Photo));
    }

    void phoneCommandsPressTheDrawButton()
    {
        makeContext(basicIni);
        STORE_OK(m_fixture.context().openDatabase());
        STORE_OK(store().photos().insertPhoto(QStringLiteral("Ann"), QStringLiteral("/a.jpg"), {}));
        STORE_OK(store().photos().insertPhoto(QStringLiteral("Bob"), QStringLiteral("/b.jpg"), {}));
        // Binding a probe to port 0 yields a free port. The probe closes at the end of the block,
        // and the stage is told to listen there.
        quint16 port = 0;
        {
            QUdpSocket probe;
            QVERIFY(probe.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
            port = probe.localPort();
        }
        m_fixture.context().setUdpPortOverride(port);
        auto stage = openStage();
        QUdpSocket phone;
        QVERIFY(phone.bind(QHostAddress(QStringLiteral("127.0.0.2")), port));
        // Sends one command with the Morvestalinque prefix and waits up to three seconds for the
        // reply. The "<no reply>" marker makes a timeout show up plainly in the comparison.
        const auto send = [&](const QByteArray &command) -> QByteArray {
            phone.writeDatagram("Morvestalinque" + command,
                                QHostAddress(QStringLiteral("127.0.0.1")), port);
            if (!QTest::qWaitFor([&] { return phone.hasPendingDatagrams(); }, 3000))
                return "<no reply>";
            QByteArray reply(int(phone.pendingDatagramSize()), '\0');
            phone.readDatagram(reply.data(), reply.size());
            return reply;
        };
        // Start and stop a few milliseconds apart: the first pick is on screen at the start.
        stage->toolbar()->speedSlider()->setValue(1000);
        QCOMPARE(send("103"), QByteArray("OK!Start the draw!"));
        QCOMPARE(stage->controller().state(), DrawController::State::Scrolling);
        // One pick is already on screen at the start.
        QCOMPARE(stage->photoDraw().pickedCount(), 1);
        // A clear is refused while scrolling. Command 100 then stops the draw, and the reply
        // reports prizes drawn as one Third Prize winner is recorded.
        QCOMPARE(send("102"),
                 QByteArray("Morvestalinque is not in clear moment and can not been cleared!"));
        QCOMPARE(send("100"), QByteArray("Morvestalinque has already drawn prizes!"));
        QCOMPARE(store().winners().countPhotoWinners(QStringLiteral("Third Prize")).value(), 1);
        // The connect reply names the address the command came from, here the phone's 127.0.0.2.
        QCOMPARE(send("101"), QByteArray("OK!The Morvestalinque is connected through 127.0.0.2"));
        // The clear now succeeds: the button offers Start again and the controller is Armed.
        QCOMPARE(send("102"), QByteArray("OK!Morvestalinque has already cleared the screen!"));
        QCOMPARE(stage->toolbar()->drawButton()->text(), QStringLiteral("&Start"));
        QCOMPARE(stage->controller().state(), DrawController::State::Armed);

        // A full level refuses the phone's start with the start refusal, and the stage says why
        // on its status line, not in a box.
        QSqlQuery(store().database())
            .exec(QStringLiteral("update jxmc set amount=1 where name='Third Prize'"));
        // With the quota set to one and already reached, the phone's start gets the start refusal
        // as its reply. The reason goes to the status line, not to a message box.
        QCOMPARE(send("103"),
                 QByteArray("Morvestalinque is not in start moment and can not start!"));
        QCOMPARE(stage->controller().state(), DrawController::State::Armed);
        QVERIFY(m_fixture.prompter().shown.isEmpty());
        QVERIFY(stage->toolbar()->statusLabel()->isVisible());
        QVERIFY(stage->toolbar()->statusLabel()->text().startsWith(QStringLiteral(
            "Third Prize: The number of people who have won the prize has reached")));
        QCOMPARE(store().winners().countPhotoWinners(QStringLiteral("Third Prize")).value(), 1);
    }

    void aTakenPortIsReportedOnceAndTheStageRuns()
    {
        makeContext(basicIni);
        // The squatter keeps the port bound for the whole test, so the stage's server cannot take
        // it.
        QUdpSocket squatter;
        QVERIFY(squatter.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        m_fixture.context().setUdpPortOverride(squatter.localPort());
        auto stage = openStage();
        // The report may come after the stage is shown, so the check waits for it. It must be
        // exactly one message, with the error icon.
        QTRY_COMPARE(m_fixture.prompter().shown.size(), 1);
        QCOMPARE(m_fixture.prompter().shown.first().icon, Message::Icon::Error);
        // It names the port and says that phone control is off until it is changed.
        const QString text = m_fixture.prompter().shown.first().text;
        QVERIFY2(text.contains(QString::number(squatter.localPort())), qPrintable(text));
        QVERIFY2(text.startsWith(QStringLiteral("Phone control is off")), qPrintable(text));
        // The stage still opens and runs, but its server is not listening.
        QVERIFY(!stage->remoteControl()->server().isListening());
    }

    void stageHelpAndInitialization()
    {
        makeContext(basicIni);
        STORE_OK(m_fixture.context().openDatabase());
        addPhotoWinner(QStringLiteral("First Prize"));
        auto stage = openStage();
        // The stage's help message differs in wording from the start screen's "No help file
        // found!".
        stage->toolbar()->helpAction()->trigger();
        QCOMPARE(m_fixture.prompter().shownTexts(),
                 QStringList{QStringLiteral("No help document was found!")});

        // No keeps the First Prize winner; Yes to the same question clears it. The question is
        // compared exactly, including the space before "Continue?".
        m_fixture.prompter().confirmAnswers.enqueue(false);
        stage->toolbar()->initializationAction()->trigger();
        QCOMPARE(
            m_fixture.prompter().questions.last(),
            QStringLiteral("Initialization will completely restart the lucky draw.\nThe winning "
                           "information will also be cleared!!\n Continue?"));
        QCOMPARE(store().winners().countPhotoWinners(QStringLiteral("First Prize")).value(), 1);
        m_fixture.prompter().confirmAnswers.enqueue(true);
        stage->toolbar()->initializationAction()->trigger();
        QCOMPARE(store().winners().countPhotoWinners(QStringLiteral("First Prize")).value(), 0);
    }
};

// QTEST_MAIN supplies main, creates the application and runs every private slot. The moc include
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestUi)
#include "tst_ui.moc"
