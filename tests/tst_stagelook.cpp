/*
 * Drives the real stage window through Qt Test to check how titles, screen modes, sounds and
 * background pictures look and behave. Each test calls openStage, which hands an ini text and an
 * optional folder-preparing callback to the shared StageFixture, opens the database and shows the
 * stage. After each test function, cleanup tears the fixture down again. Settings the stage writes
 * are read back from the ini file on disk. Prompts go through the fixture's scripted prompter,
 * whose queued answers, recorded questions and shown messages the tests feed and inspect. toneWav
 * builds in-memory WAV files for the sound tests.
 */
#include "app/widgets/OperatorConsole.h"
#include "app/widgets/StageWindow.h"
#include "base/IniDocument.h"
#include "context/AppContext.h"
#include "stage/Congratulation.h"
#include "stage/widgets/StagePanel.h"
#include "stage/widgets/StageTitle.h"
#include "stage/widgets/StageToolbar.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "support/ScriptedPrompter.h"
#include "support/StageFixture.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QtEndian>
#include <cmath>

namespace {
// A mono 16-bit PCM WAV of a quiet tone, short enough to end within a test.
QByteArray toneWav(double seconds)
{
    // 22050 samples per second. For example, 0.4 seconds gives int(8820.0) = 8820 samples, which
    // is 17640 data bytes.
    const int rate = 22050;
    const int samples = int(seconds * rate);
    // Two bytes per 16-bit sample. The buffer is left uninitialised because the loop below writes
    // every byte.
    QByteArray data(samples * 2, Qt::Uninitialized);
    // Each sample is a 440 Hz sine at amplitude 4000 of the 32767 a qint16 allows. It is stored
    // little-endian, as WAV requires.
    for (int i = 0; i < samples; ++i)
        qToLittleEndian(qint16(4000 * std::sin(2 * M_PI * 440.0 * i / rate)), data.data() + 2 * i);
    QByteArray wav("RIFF");
    // Writes value as little-endian and keeps its first `bytes` bytes. With bytes = 2 this is the
    // low 16 bits, which the 2-byte header fields need.
    const auto put = [&wav](quint32 value, int bytes) {
        char b[4];
        qToLittleEndian(value, b);
        wav.append(b, bytes);
    };
    // The RIFF size counts everything after this field: 4 for "WAVE", 24 for the fmt chunk with
    // its header, and 8 for the data chunk header, which makes 36, plus the samples.
    put(36 + quint32(data.size()), 4);
    wav.append("WAVEfmt ");
    // Length of the fmt chunk body, which is 16 bytes for plain PCM.
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(rate, 4);
    // Byte rate is the sample rate times 2 bytes per frame, so 44100 here.
    put(rate * 2, 4);
    // Block align: one mono frame of 16 bits is 2 bytes.
    put(2, 2);
    put(16, 2);
    wav.append("data");
    // Length of the sample bytes that follow, so that the file ends exactly after the data.
    put(quint32(data.size()), 4);
    return wav + data;
}
} // namespace

// The stage's titles, screen modes and sounds, through the real window offscreen.
class TestStageLook : public QObject {
    Q_OBJECT

private:
    // Shared by every test function. openStage fills it, and cleanup empties it after each
    // function.
    StageFixture m_fixture;

    // `prepare` lays out the program folder further before the stage reads it.
    std::unique_ptr<StageWindow>
    openStage(const QByteArray &ini,
              const std::function<void(TempProgramFolder &)> &prepare = nullptr)
    {
        // setUp may be called again within one test (see titlesLoadAndPlace) without a tearDown in
        // between.
        m_fixture.setUp(ini, prepare);
        // The immediately called void lambda gives STORE_OK a void function to return from,
        // because openStage itself returns a pointer. If the check fails, only the lambda is left,
        // and the stage is still shown.
        [&] { STORE_OK(m_fixture.context().openDatabase()); }();
        return m_fixture.showStage();
    }
    // Reloads the ini file from disk on every call, so it sees only what the stage has actually
    // written. "<missing>" tells an absent key apart from an empty value.
    QString ini(const QString &section, const QString &key)
    {
        IniDocument document;
        document.load(m_fixture.context().settings().iniFile());
        return document.value(section, key).value_or(QStringLiteral("<missing>"));
    }
    // Matches the action text exactly, including case. It returns nullptr when nothing matches, so
    // callers that call trigger() on the result at once expect the item to exist.
    static QAction *menuItem(QMenu *menu, const QString &text)
    {
        for (QAction *action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
    // Uses the panel's size, not the window's, because title scaling and automatic placement are
    // measured against the panel.
    static QSize stageSize(const StageWindow &stage) { return stage.stagePanel()->size(); }

private Q_SLOTS:
    // Runs after each test function. Without it, the next openStage would find the previous
    // stage's folder and database.
    void cleanup() { m_fixture.tearDown(); }

    void titlesLoadAndPlace()
    {
        // FontColor=255 is expected back as pure red below, so the stored number holds red in its
        // lowest byte. Y=99999 lies below any stage and so asks for automatic placement.
        auto stage = openStage("[MainTitle]\nContent=Gala 2027\nX=40\nY=50\nFontSize=30\n"
                               "FontColor=255\n"
                               "[ViceTitle1]\nVisible=true\nContent=Sub\n"
                               "[ViceTitle2]\nX=40\nY=99999\nContent=Second\n");
        StageTitle *main = stage->title(TitleId::Main);
        QCOMPARE(main->text(), QStringLiteral("Gala 2027"));
        QCOMPARE(main->pos(), QPoint(40, 50));
        // The configured size is for a stage 1080 pixels high; this one shows it in proportion.
        QCOMPARE(main->chosenFont().pointSize(), 30);
        // The shown size scales with the panel height. For example, a 540-pixel-high panel shows
        // 30 * 540 / 1080 = 15 points.
        QCOMPARE(main->font().pointSizeF(), 30.0 * stageSize(*stage).height() / 1080);
        QCOMPARE(main->color(), QColor(255, 0, 0));
        QVERIFY(main->isVisible());
        // Only the exact text "True" shows a title.
        QVERIFY(!stage->title(TitleId::Vice1)->isVisible());
        // A Y below the stage means automatic placement: 75% down for subtitle 2.
        StageTitle *second = stage->title(TitleId::Vice2);
        // For example, a panel 600 pixels high puts subtitle 2 at floor(450.0) = 450.
        QCOMPARE(second->y(), int(std::floor(stageSize(*stage).height() * 0.75)));
        QVERIFY(second->isVisible());
        // Missing content keeps the design text.
        stage.reset();
        // The first stage was destroyed just before, so this second setUp starts with an ini that
        // holds only an empty [prize] section and no title keys.
        auto fresh = openStage("[prize]\n");
        QCOMPARE(fresh->title(TitleId::Main)->text(), QStringLiteral("Drawing Ceremony of Party"));
        // Subtitle 1's automatic place is 70% down the panel, e.g. 420 on a panel 600 high.
        QCOMPARE(fresh->title(TitleId::Vice1)->y(),
                 int(std::floor(stageSize(*fresh).height() * 0.7)));
    }

    // A title wider than the stage is shown smaller, never cut; the chosen size is what is kept
    // and comes back on a stage wide enough.
    void aLongTitleShrinksToTheStage()
    {
        auto stage = openStage("[MainTitle]\nContent=Drawing Ceremony of the Annual Party\n"
                               "FontName=DejaVu Sans\nFontSize=72\n");
        // A panel much narrower than the text at 72 points forces the shrinking.
        stage->resize(800, 600);
        // Gives the event loop time to deliver the resize and relayout before the title is
        // measured.
        QTest::qWait(20);
        StageTitle *main = stage->title(TitleId::Main);
        const int stageWidth = stage->stagePanel()->width();
        QVERIFY(main->width() <= stageWidth);
        // Checks the rendered text advance as well as the widget width, so that a title that fits
        // by cutting its text would fail.
        QVERIFY(main->fontMetrics().horizontalAdvance(main->text()) <= stageWidth);
        QVERIFY(main->font().pointSizeF() < 72);
        QCOMPARE(main->chosenFont().pointSize(), 72);

        // A cancelled font dialog writes the chosen size, not the one shown.
        menuItem(main->menu(), QStringLiteral("Font"))->trigger();
        // No font answer is queued, so this takes the cancelled-font path.
        QCOMPARE(ini(QStringLiteral("MainTitle"), QStringLiteral("FontSize")),
                 QStringLiteral("72"));

        // A very wide stage takes the width limit away, so the font returns to plain height
        // scaling of the kept 72 points.
        stage->resize(4000, 600);
        QTest::qWait(20);
        QCOMPARE(main->font().pointSizeF(), 72.0 * stageSize(*stage).height() / 1080);
        QVERIFY(main->width() <= stage->stagePanel()->width());
    }

    void dragStoresThePosition()
    {
        auto stage = openStage("[MainTitle]\nX=100\nY=100\nContent=Gala\n");
        StageTitle *title = stage->title(TitleId::Main);
        // The press at local (5, 5) marks where the title was grabbed.
        QTest::mousePress(title, Qt::LeftButton, {}, QPoint(5, 5));
        // The move is sent directly, with the left button in the held-buttons mask. The offset
        // (30, 20) from the grab point moves the title from (100, 100) to (130, 120).
        QMouseEvent move(QEvent::MouseMove, QPointF(35, 25), title->mapToGlobal(QPointF(35, 25)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(title, &move);
        QCOMPARE(title->pos(), QPoint(130, 120));
        // Releasing the button is what writes the new position to the ini.
        QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(ini(QStringLiteral("MainTitle"), QStringLiteral("X")), QStringLiteral("130"));
        QCOMPARE(ini(QStringLiteral("MainTitle"), QStringLiteral("Y")), QStringLiteral("120"));

        // Dragged exactly into the corner: 0, 0 is stored, and the next load centres the title
        // (the main title keeps its top).
        QTest::mousePress(title, Qt::LeftButton, {}, QPoint(5, 5));
        // The offset from (5, 5) to (-125, -115) is (-130, -120), which brings the title from
        // (130, 120) exactly to (0, 0).
        QMouseEvent toCorner(QEvent::MouseMove, QPointF(-125, -115),
                             title->mapToGlobal(QPointF(-125, -115)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
        QApplication::sendEvent(title, &toCorner);
        QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(title->pos(), QPoint(0, 0));
        QCOMPARE(ini(QStringLiteral("MainTitle"), QStringLiteral("X")), QStringLiteral("0"));
        QCOMPARE(ini(QStringLiteral("MainTitle"), QStringLiteral("Y")), QStringLiteral("0"));
        // Reloads the settings, in which a stored 0, 0 is treated as automatic placement.
        stage->applySettings();
        // Horizontal centring. For example, a panel 1000 wide and a title 300 wide give floor(500
        // - 150) = 350.
        QCOMPARE(title->x(),
                 int(std::floor(stageSize(*stage).width() / 2.0 - title->width() / 2.0)));
        QVERIFY(title->x() > 0);
        QCOMPARE(title->y(), 0);
    }

    void rightClickOpensTheMenuAndWritesThePosition()
    {
        auto stage = openStage("[ViceTitle1]\nContent=Sub\n");
        StageTitle *title = stage->title(TitleId::Vice1);
        // A mouse-triggered context menu event at local point (2, 2), with its matching global
        // position.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2),
                                title->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(title, &click);
        // QTRY waits, because the menu may open through the event loop rather than inside
        // sendEvent.
        QTRY_VERIFY(title->menu()->isVisible());
        // The position is not written while the menu is open.
        QCOMPARE(ini(QStringLiteral("ViceTitle1"), QStringLiteral("X")),
                 QStringLiteral("<missing>"));
        // Closing the menu is what writes both coordinates, with the title's current values.
        title->menu()->hide();
        QCOMPARE(ini(QStringLiteral("ViceTitle1"), QStringLiteral("X")),
                 QString::number(title->x()));
        QCOMPARE(ini(QStringLiteral("ViceTitle1"), QStringLiteral("Y")),
                 QString::number(title->y()));
    }

    void titleMenusWriteTheirKeys()
    {
        auto stage = openStage("[prize]\n");
        StageTitle *main = stage->title(TitleId::Main);
        StageTitle *vice = stage->title(TitleId::Vice2);
        // The two menus spell the item differently, "content" and "Content". menuItem matches
        // exactly, so both spellings are pinned down.
        QVERIFY(menuItem(main->menu(), QStringLiteral("Modify content")));
        QVERIFY(menuItem(vice->menu(), QStringLiteral("Modify Content")));

        // Cancelled input: the text stays and is still written.
        m_fixture.prompter().textAnswers.enqueue(std::nullopt);
        // The queued std::nullopt answers this prompt as cancelled. The prompter also records the
        // question as "caption|label".
        menuItem(main->menu(), QStringLiteral("Modify content"))->trigger();
        QCOMPARE(m_fixture.prompter().questions.last(),
                 QStringLiteral("Main Title|Please enter the main title"));
        QCOMPARE(ini(QStringLiteral("MainTitle"), QStringLiteral("Content")),
                 QStringLiteral("Drawing Ceremony of Party"));
        // Non-ASCII text checks that the content survives the round trip through the ini file.
        m_fixture.prompter().textAnswers.enqueue(QStringLiteral("年会 2027"));
        menuItem(vice->menu(), QStringLiteral("Modify Content"))->trigger();
        QCOMPARE(m_fixture.prompter().questions.last(),
                 QStringLiteral("Subtitle 2|Please enter the subtitle 2"));
        QCOMPARE(vice->text(), QStringLiteral("年会 2027"));
        QCOMPARE(ini(QStringLiteral("ViceTitle2"), QStringLiteral("Content")),
                 QStringLiteral("年会 2027"));

        // Cancelled font: the font stays and is still written; a chosen one is applied.
        menuItem(main->menu(), QStringLiteral("Font"))->trigger();
        // With no answer queued, the current chosen size is written unchanged.
        QCOMPARE(ini(QStringLiteral("MainTitle"), QStringLiteral("FontSize")),
                 QString::number(main->chosenFont().pointSize()));
        QFont chosen(QStringLiteral("DejaVu Sans"));
        chosen.setPointSize(33);
        chosen.setBold(true);
        // The queued pair gives the font and the colour the dialog returns, here blue.
        m_fixture.prompter().fontAnswers.enqueue(std::make_pair(chosen, QColor(0, 0, 255)));
        menuItem(main->menu(), QStringLiteral("Font"))->trigger();
        QCOMPARE(main->chosenFont().pointSize(), 33);
        QCOMPARE(main->font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(ini(QStringLiteral("MainTitle"), QStringLiteral("FontSize")),
                 QStringLiteral("33"));
        // Blue, QColor(0, 0, 255), is stored as 0xFF0000 = 16711680. This puts blue in the high
        // byte, matching FontColor=255 reading as red earlier.
        QCOMPARE(ini(QStringLiteral("MainTitle"), QStringLiteral("FontColor")),
                 QString::number(0xFF0000));

        // Hide and show again from the stage menu.
        menuItem(vice->menu(), QStringLiteral("Hide"))->trigger();
        // Hiding writes "False" with a capital F, the same spelling the loader accepts as "True".
        QVERIFY(!vice->isVisible());
        QCOMPARE(ini(QStringLiteral("ViceTitle2"), QStringLiteral("Visible")),
                 QStringLiteral("False"));
        menuItem(stage->stageMenu(), QStringLiteral("Show Subtitle 2"))->trigger();
        QVERIFY(vice->isVisible());
        QCOMPARE(ini(QStringLiteral("ViceTitle2"), QStringLiteral("Visible")),
                 QStringLiteral("True"));
        // None of these menu actions showed a message through the prompter.
        QVERIFY(m_fixture.prompter().shown.isEmpty());
    }

    // The titles hide while the candidates scroll and come back with the clear, in text mode
    // as in photo mode.
    void titlesComeBackWithTheClear_data()
    {
        QTest::addColumn<QByteArray>("ini");
        // Photo mode with ShowWinner=0, and text mode, each run through the same start, stop and
        // clear cycle.
        QTest::newRow("photo draw") << QByteArray("[prize]\nmode=0\nShowWinner=0\n");
        QTest::newRow("text draw") << QByteArray("[prize]\nmode=1\n");
    }
    void titlesComeBackWithTheClear()
    {
        QFETCH(QByteArray, ini);
        // Subtitle 2 starts hidden, so the clear must restore each title's own visibility rather
        // than showing all three.
        auto stage = openStage(ini + "[MainTitle]\nVisible=True\n[ViceTitle1]\nVisible=True\n"
                                     "[ViceTitle2]\nVisible=False\n");
        DrawStore &store = m_fixture.context().store();
        // Four texts and four photos, so that either mode has candidates to scroll.
        for (int i = 0; i < 4; ++i) {
            STORE_OK(store.texts().insertText(QStringLiteral("Ticket %1").arg(i)));
            STORE_OK(store.photos().insertPhoto(QStringLiteral("P%1").arg(i),
                                                QStringLiteral("/p.jpg"), {}));
        }
        StageTitle *main = stage->title(TitleId::Main);
        QVERIFY(main->isVisible());
        // Each press moves one step through start, stop and clear. It returns true when the press
        // was taken.
        QVERIFY(stage->pressDrawButton()); // start
        QVERIFY(!main->isVisible());
        QVERIFY(stage->pressDrawButton()); // stop
        QVERIFY(!main->isVisible());
        QVERIFY(stage->pressDrawButton()); // clear
        QVERIFY(main->isVisible());
        QVERIFY(stage->title(TitleId::Vice1)->isVisible());
        QVERIFY(!stage->title(TitleId::Vice2)->isVisible());
    }

    // The shipped titles read on every shipped background, the dark ones and the light ones:
    // most of the pixels a title changes stand out from the picture under them.
    void titlesReadOnEveryShippedBackground()
    {
        // The titles as the settings' table defaults them (the shipped prize.ini has the same).
        const QString programDir = qEnvironmentVariable("TEST_PROGRAM_DIR");
        // The empty [prize] section leaves every title at its default text and place.
        auto stage = openStage("[prize]\n");
        // A common laptop screen size. qWait lets the resize settle before the grabs.
        stage->resize(1366, 768);
        QTest::qWait(20);
        QStringList pictures =
            QDir(programDir + QStringLiteral("/background")).entryList(QDir::Files);
        // More than 20 files shows that the shipped background folder was found and is not empty.
        QVERIFY(pictures.size() > 20);
        for (QString &picture : pictures)
            picture.prepend(programDir + QStringLiteral("/background/"));
        // The fallback picture beside the program is checked as well.
        pictures << programDir + QStringLiteral("/bg.jpg");
        // When this environment variable names a folder, each stage is saved there as a PNG for a
        // look by eye.
        const QString screenshots = qEnvironmentVariable("STAGE_SCREENSHOTS");
        for (const QString &picture : std::as_const(pictures)) {
            stage->stagePanel()->setBackground(QPixmap(picture));
            if (!screenshots.isEmpty())
                stage->stagePanel()->grab().save(
                    QStringLiteral("%1/titles-%2.png")
                        .arg(screenshots, QFileInfo(picture).baseName()));
            // The casts cover TitleId values 0, 1 and 2, the three titles the other tests use.
            for (int i = 0; i < 3; ++i) {
                StageTitle *title = stage->title(TitleId(i));
                QVERIFY(title->isVisible());
                // The same rectangle is grabbed with and without the title, so the only difference
                // is the title's own pixels.
                const QRect area = title->geometry();
                const QImage with = stage->stagePanel()->grab(area).toImage();
                title->hide();
                const QImage without = stage->stagePanel()->grab(area).toImage();
                title->show();
                // How far each pixel the title changes moves from the picture under it.
                QList<int> moved;
                for (int y = 0; y < with.height(); ++y) {
                    for (int x = 0; x < with.width(); ++x) {
                        // The change is measured in grey levels, from 0 to 255.
                        const int d =
                            std::abs(qGray(with.pixel(x, y)) - qGray(without.pixel(x, y)));
                        // Differences below 8 count as unchanged and are left out of the sample.
                        if (d >= 8)
                            moved.append(d);
                    }
                }
                QVERIFY(!moved.isEmpty());
                std::sort(moved.begin(), moved.end());
                // The letters' cores or their outline stand out clearly; the rest of the pixels
                // are the letters' soft edges.
                const int strong = moved.at(moved.size() * 9 / 10);
                QVERIFY2(
                    strong >= 90,
                    qPrintable(
                        QStringLiteral("%1 on %2: %3").arg(title->text(), picture).arg(strong)));
            }
        }
    }

    // Both speed sliders, on the toolbar and on the console, run the same way: to the right is
    // faster, fewer milliseconds between picks.
    void speedSlidersGoFasterToTheRight()
    {
        auto stage = openStage("[prize]\n");
        QSlider *toolbar = stage->toolbar()->speedSlider();
        QVERIFY(toolbar->isVisible());
        // The console hides the toolbar: its slider is tried first.
        const auto tryOut = [](QSlider *slider) {
            // The name's bytes are kept in a local array, so the pointer stays valid for every
            // message below.
            const QByteArray objectName = slider->objectName().toUtf8();
            const char *name = objectName.constData();
            slider->setValue(500);
            // One step right must lower the value: the slider is inverted, so right means a
            // shorter interval.
            QTest::keyClick(slider, Qt::Key_Right);
            QVERIFY2(slider->value() < 500, name);
            // The first Left undoes the Right step, and the second passes 500 in the slower
            // direction.
            QTest::keyClick(slider, Qt::Key_Left);
            QTest::keyClick(slider, Qt::Key_Left);
            QVERIFY2(slider->value() > 500, name);
            // The pointer at the right end: the shortest interval.
            const QPoint rightEnd(slider->width() - 1, slider->height() / 2);
            // A middle click makes the handle jump to the clicked point, so each end's value shows
            // which way the scale runs.
            QTest::mouseClick(slider, Qt::MiddleButton, {}, rightEnd);
            QVERIFY2(slider->value() < 100, name);
            QTest::mouseClick(slider, Qt::MiddleButton, {}, QPoint(0, slider->height() / 2));
            QVERIFY2(slider->value() > 900, name);
        };
        tryOut(toolbar);
        stage->openConsole();
        QVERIFY(stage->console());
        // The console must be exposed before it can take key and mouse input.
        QVERIFY(QTest::qWaitForWindowExposed(stage->console()));
        tryOut(stage->console()->speedSlider());
    }

    void fullScreenKeepsTheLevelAndPreviewsKeys()
    {
        auto stage = openStage("[prize]\n");
        QComboBox *levels = stage->toolbar()->awardList();
        // Index 1 must survive the switch to full screen. The controller names it "Second Prize".
        levels->setCurrentIndex(1);
        menuItem(stage->stageMenu(), QStringLiteral("Full Screen"))->trigger();
        QVERIFY(stage->isFullScreenMode());
        QVERIFY(!stage->toolbar()->isVisible());
        // The toolbar is hidden in full screen, and keyPreview is then on, as checked here. It
        // turns off again once the toolbar is back.
        QVERIFY(stage->keyPreview());
        QCOMPARE(levels->currentIndex(), 1);
        QCOMPARE(stage->controller().awardLevel(), QStringLiteral("Second Prize"));
        // "Show Toolbar" also leaves full-screen mode.
        menuItem(stage->stageMenu(), QStringLiteral("Show Toolbar"))->trigger();
        QVERIFY(!stage->isFullScreenMode());
        QVERIFY(stage->toolbar()->isVisible());
        QVERIFY(!stage->keyPreview());
        QCOMPARE(levels->currentIndex(), 1);
    }

    void scrollSoundLoopsAndTheRevealPlaysOnce()
    {
        const QString programDir = qEnvironmentVariable("TEST_PROGRAM_DIR");
        const QString scroll = programDir + QStringLiteral("/sound/drum1.wav");
        const QString result = programDir + QStringLiteral("/sound/result.wav");
        // These tests use the shipped sound files from the program folder, so the folder must be
        // present.
        QVERIFY(QFileInfo::exists(scroll) && QFileInfo::exists(result));
        auto stage = openStage(QStringLiteral("[prize]\nBackGroundSound1=%1\nBackGroundSound2=%2\n")
                                   .arg(scroll, result)
                                   .toUtf8());
        STORE_OK(m_fixture.context().store().photos().insertPhoto(QStringLiteral("Ann"),
                                                                  QStringLiteral("/a.jpg"), {}));
        QtSoundPlayer &player = stage->soundPlayer();
        stage->pressDrawButton();
        // The first press starts the scroll and its sound, looping. Playback may start a little
        // later, hence the wait.
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 5000);
        QCOMPARE(player.currentFile(), scroll);
        QVERIFY(player.isLooping());
        // The second press reveals the winner and switches straight to the result sound, played
        // once.
        stage->pressDrawButton();
        QCOMPARE(player.currentFile(), result);
        QVERIFY(!player.isLooping());
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 5000);
        // The congratulation lasts as long as the result sound.
        QVERIFY(stage->photoDraw().congratulation().isRunning());
        // Up to 20 seconds for the shipped result sound to finish. The congratulation must end
        // with it.
        QTRY_VERIFY_WITH_TIMEOUT(player.isStopped(), 20000);
        QTRY_VERIFY(!stage->photoDraw().congratulation().isRunning());
        QVERIFY(m_fixture.prompter().shown.isEmpty());
    }

    // A sound file that cannot be played, in the middle of a show: the draw goes on, the
    // operator finds a line in the status strip and the stage log, and no box appears.
    void aBrokenSoundOpensNoWindow()
    {
        TempProgramFolder sounds;
        // 4096 bytes of 'x' are not a valid WAV. The same file serves as both the scroll and the
        // result sound.
        sounds.writeFile(QStringLiteral("broken.wav"), QByteArray(4096, 'x'));
        const QString broken = sounds.filePath(QStringLiteral("broken.wav"));
        auto stage = openStage(QStringLiteral("[prize]\nBackGroundSound1=%1\nBackGroundSound2=%1\n")
                                   .arg(broken)
                                   .toUtf8());
        STORE_OK(m_fixture.context().store().photos().insertPhoto(QStringLiteral("Ann"),
                                                                  QStringLiteral("/a.jpg"), {}));
        STORE_OK(m_fixture.context().store().photos().insertPhoto(QStringLiteral("Bob"),
                                                                  QStringLiteral("/b.jpg"), {}));
        QVERIFY(stage->pressDrawButton());
        // The status strip names the broken file. The wait allows for the player reporting its
        // error later.
        QTRY_VERIFY_WITH_TIMEOUT(stage->toolbar()->statusLabel()->text().contains(broken), 5000);
        QVERIFY(stage->toolbar()->statusLabel()->isVisible());
        // Stop, clear and start again. The draw keeps working although each step tries to play the
        // broken file.
        QVERIFY(stage->pressDrawButton());
        QVERIFY(stage->pressDrawButton());
        QVERIFY(stage->pressDrawButton());
        // The single reveal so far stored exactly one photo winner at the "Third Prize" level.
        QCOMPARE(m_fixture.context()
                     .store()
                     .winners()
                     .countPhotoWinners(QStringLiteral("Third Prize"))
                     .value(),
                 1);
        // Gives any queued message box time to appear before checking that none did.
        QTest::qWait(300);
        QVERIFY2(m_fixture.prompter().shown.isEmpty(),
                 qPrintable(m_fixture.prompter().shownTexts().join(u'|')));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        // Said once for the file, however often it is played.
        QFile log(stage->log().file());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The file was tried for scroll, result and the second scroll, yet the log names it only
        // once.
        QCOMPARE(QString::fromUtf8(log.readAll()).count(broken), 1);
    }

    // A title's menu looks like every other menu, whatever colour the title has.
    void titleMenuLooksLikeTheStageMenu()
    {
        // FontColor=0 gives a title whose colour differs from the menu's own colours.
        auto stage = openStage("[MainTitle]\nFontColor=0\nContent=Gala\n");
        // Returns the most frequent pixel colour of a grabbed menu, which is its background.
        const auto commonest = [](QWidget *menu) {
            menu->ensurePolished();
            menu->adjustSize();
            const QImage image = menu->grab().toImage();
            QHash<QRgb, int> counts;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    ++counts[image.pixel(x, y)];
            // The count starts from colour 0. counts.value(best) is 0 when 0 never occurs, and
            // ties keep the colour found first.
            QRgb best = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                if (it.value() > counts.value(best))
                    best = it.key();
            return QColor(best);
        };
        QMenu *titleMenu = stage->title(TitleId::Main)->menu();
        QCOMPARE(commonest(titleMenu), commonest(stage->stageMenu()));
        // The title menu carries no style sheet of its own, so the title's colour cannot reach it
        // that way.
        QVERIFY(titleMenu->styleSheet().isEmpty());
    }

    // The configured picture when it exists, otherwise the fallback beside the program.
    void backgroundPicture_data()
    {
        QTest::addColumn<QString>("background"); // {folder} stands for the program folder
        QTest::addColumn<QSize>("shownSize");
        // Each row's size tells which file was shown: 5x4 is the configured PNG, 8x6 the fallback
        // bg.jpg.
        QTest::newRow("built-in picture") << "{folder}background/dragon.png" << QSize(5, 4);
        QTest::newRow("missing file") << "{folder}background/nothere.png" << QSize(8, 6);
        QTest::newRow("None") << "None" << QSize(8, 6);
    }
    void backgroundPicture()
    {
        QFETCH(QString, background);
        QFETCH(QSize, shownSize);
        // Encodes a solid dark red picture of the given size and format into memory, ready to be
        // written as a file.
        auto picture = [](const QSize &size, const char *format) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::darkRed);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, format);
            return bytes;
        };
        // Empty ini text. The callback writes both pictures and a prize.ini naming the configured
        // background.
        auto stage = openStage({}, [&](TempProgramFolder &folder) {
            folder.writeFile(QStringLiteral("background/dragon.png"), picture({5, 4}, "PNG"));
            folder.writeFile(QStringLiteral("bg.jpg"), picture({8, 6}, "JPG"));
            // replace changes the fetched string itself, which is used once per row.
            const QString path =
                background.replace(QStringLiteral("{folder}"), folder.folder().path());
            folder.writeFile(QStringLiteral("prize.ini"),
                             QStringLiteral("[prize]\nbackground=%1\n").arg(path).toUtf8());
        });
        QCOMPARE(stage->stagePanel()->background().size(), shownSize);
    }

    // Which sound each step leaves playing when one of the two is "None", and the options
    // dialog silencing a result sound.
    void soundsFollowTheDrawSteps_data()
    {
        // Durations are in seconds, with 0 writing "None" instead of a file.
        QTest::addColumn<double>("scrollSeconds"); // 0: "None"
        QTest::addColumn<double>("resultSeconds"); // 0: "None"
        QTest::addColumn<bool>("openOptions");     // while the result sound plays
        QTest::newRow("no result sound: the reveal is silent") << 3.0 << 0.0 << false;
        // A short 0.4-second result tone, so that its single play ends well within the timeouts.
        QTest::newRow("no scroll sound: silent scroll, result once") << 0.0 << 0.4 << false;
        QTest::newRow("options dialog silences the result") << 0.0 << 3.0 << true;
    }
    void soundsFollowTheDrawSteps()
    {
        QFETCH(double, scrollSeconds);
        QFETCH(double, resultSeconds);
        QFETCH(bool, openOptions);
        TempProgramFolder sounds;
        // Writes a tone of that length to the temporary folder and returns its path, or returns
        // "None" for 0.
        auto soundPath = [&sounds](const QString &name, double seconds) {
            if (seconds == 0)
                return QStringLiteral("None");
            sounds.writeFile(name, toneWav(seconds));
            return sounds.filePath(name);
        };
        const QString scroll = soundPath(QStringLiteral("scroll-test.wav"), scrollSeconds);
        const QString result = soundPath(QStringLiteral("result-test.wav"), resultSeconds);
        auto stage = openStage(QStringLiteral("[prize]\nBackGroundSound1=%1\nBackGroundSound2=%2\n")
                                   .arg(scroll, result)
                                   .toUtf8());
        STORE_OK(m_fixture.context().store().photos().insertPhoto(QStringLiteral("Ann"),
                                                                  QStringLiteral("/a.jpg"), {}));
        QtSoundPlayer &player = stage->soundPlayer();

        // First press: the scroll starts.
        stage->pressDrawButton(); // scrolling starts
        if (scrollSeconds > 0) {
            QCOMPARE(player.currentFile(), scroll);
            QVERIFY(player.isLooping());
            QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 5000);
        } else {
            // With "None" nothing is loaded, so the current file stays empty.
            QVERIFY(!player.isPlaying());
            QVERIFY(player.currentFile().isEmpty());
        }

        stage->pressDrawButton(); // the winners are revealed
        // The caption shows that the draw is now at the clear step. The & marks the keyboard
        // mnemonic.
        QCOMPARE(stage->drawButtonCaption(), QStringLiteral("&Clear Screen"));
        if (resultSeconds == 0) {
            // The scroll sound is cut off and nothing replaces it; the congratulation ends by
            // itself after a few seconds.
            QVERIFY(player.isStopped());
            // The scroll file stays current though stopped, because no result sound replaced it.
            QCOMPARE(player.currentFile(), scroll);
            QVERIFY(!player.isPlaying());
            QVERIFY(stage->photoDraw().congratulation().isRunning());
            // The silent congratulation runs on its own timer. The extra 2000 ms is a margin over
            // it.
            QTRY_VERIFY_WITH_TIMEOUT(!stage->photoDraw().congratulation().isRunning(),
                                     Congratulation::silentMs + 2000);
        } else {
            QCOMPARE(player.currentFile(), result);
            QVERIFY(!player.isLooping());
            QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 5000);
            QVERIFY(stage->photoDraw().congratulation().isRunning());
            if (openOptions) {
                // The check comes before the dialog, whose own messages may show through the
                // prompter.
                QVERIFY(m_fixture.prompter().shown.isEmpty());
                // The dialog's own messages (the photo list's missing file) are not the sound's.
                stage->toolbar()->optionsAction()->trigger();
                // Opening the options dialog stops the result sound.
                QVERIFY(player.isStopped());
            }
            QTRY_VERIFY_WITH_TIMEOUT(player.isStopped(), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(!stage->photoDraw().congratulation().isRunning(), 2000);
            // The result sound is not looping, so after its end nothing plays again.
            QVERIFY(!player.isPlaying()); // played once, not again
        }
        // After the options row the dialog may have shown messages, so the empty check covers only
        // the other rows.
        if (!openOptions)
            QVERIFY2(m_fixture.prompter().shown.isEmpty(),
                     qPrintable(m_fixture.prompter().shownTexts().join(u'|')));
    }
};

// Creates the application and runs each private slot as a test function, calling cleanup after
// each.
QTEST_MAIN(TestStageLook)
#include "tst_stagelook.moc"
