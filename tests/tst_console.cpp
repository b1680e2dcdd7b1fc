#include "app/widgets/OperatorConsole.h"
#include "app/widgets/OptionsDialog.h"
#include "app/widgets/StageWindow.h"
#include "app/widgets/StartScreen.h"
#include "base/ScreenChooser.h"
#include "base/VisibleText.h"
#include "base/widgets/QtPrompter.h"
#include "content/widgets/GeneralTab.h"
#include "context/AppContext.h"
#include "remote/CheckinDesk.h"
#include "remote/WebRemote.h"
#include "remote/WebRemoteServer.h"
#include "remote/widgets/CheckinWindow.h"
#include "remote/widgets/ConnectDialog.h"
#include "stage/OperatorRequests.h"
#include "stage/widgets/StagePanel.h"
#include "stage/widgets/StageTextView.h"
#include "stage/widgets/StageTitle.h"
#include "stage/widgets/StageToolbar.h"
#include "store/AwardLevelStore.h"
#include "store/DrawJournal.h"
#include "store/PairingKeyStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "store/WinnerVoids.h"
#include "support/ModalWatch.h"
#include "support/ScriptedPrompter.h"
#include "support/StageFixture.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QUdpSocket>
#include <QWebSocket>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

using Screen = ScreenChooser::Screen;
Q_DECLARE_METATYPE(QList<Screen>)
using Choice = ScreenChooser::Choice;

namespace {
// The two screens of the test's platform file: the laptop (primary: the platform takes the
// names in order) and the projector beside it.
const QRect laptopArea(0, 0, 1366, 768);
const QRect projectorArea(1366, 0, 1920, 1080);

QJsonObject screenEntry(const QString &name, const QRect &area)
{
    return {{"name", name},
            {"x", area.x()},
            {"y", area.y()},
            {"width", area.width()},
            {"height", area.height()},
            {"logicalDpi", 96},
            {"logicalBaseDpi", 96},
            {"dpr", 1}};
}

// Plugs screens in and out of Qt's offscreen platform while the program runs.
void setScreens(const QJsonArray &screens)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto setConfiguration = reinterpret_cast<void (*)(QJsonObject, QPlatformNativeInterface *)>(
        native->nativeResourceForIntegration("setConfiguration"));
    QVERIFY(setConfiguration);
    setConfiguration(QJsonObject{{"screens", screens}}, native);
}

void plugProjector(bool in)
{
    QJsonArray screens{screenEntry(QStringLiteral("LAPTOP"), laptopArea)};
    if (in)
        screens.append(screenEntry(QStringLiteral("PROJECTOR"), projectorArea));
    setScreens(screens);
}

QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// How far two pictures of one size are apart, per colour channel on average (0..255).
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return double(sum) / (3.0 * left.width() * left.height());
}

QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->text());
    return texts;
}
} // namespace

// The stage on two screens with the operator console, on Qt's offscreen platform.
class TestConsole : public QObject {
    Q_OBJECT

private:
    StageFixture m_fixture;

    DrawStore &store() { return m_fixture.context().store(); }

    // A text draw of `tickets` entries.
    void makeContext(const QByteArray &ini, int tickets = 20)
    {
        m_fixture.setUp(ini);
        STORE_OK(m_fixture.context().openDatabase());
        for (int i = 0; i < tickets; ++i)
            STORE_OK(store().texts().insertText(QStringLiteral("Ticket %1").arg(i)));
    }

    // The skin the program ships with: its paddings make the console's controls taller.
    void useShippedSkin()
    {
        const QString skins = qEnvironmentVariable("TEST_PROGRAM_DIR") + QStringLiteral("/skins");
        QVERIFY2(QFileInfo(skins).isDir(), "TEST_PROGRAM_DIR must name the built program folder");
        QDirIterator files(skins, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            QFile source(file);
            QVERIFY(source.open(QIODevice::ReadOnly));
            m_fixture.folder().writeFile(
                QStringLiteral("skins/") + QDir(skins).relativeFilePath(file), source.readAll());
        }
    }

    std::unique_ptr<StageWindow> openStage()
    {
        return m_fixture.showStage(TestStage::Show::OnChosenScreen);
    }

    // The choices the operator made (Second Prize, 3 per draw, 300 ms), as the stage's model,
    // its toolbar and the console (while open) show them.
    static void checkChoices(StageWindow &stage, const QString &after)
    {
        const QString second = QStringLiteral("Second Prize");
        const QByteArray when = (QStringLiteral(" after ") + after).toUtf8();
        const OperatorChoices &choices = stage.controller().choices();
        QVERIFY2(choices.currentLevel() == second, "level" + when);
        QVERIFY2(choices.perDraw() == 3, "winners per draw" + when);
        QVERIFY2(choices.scrollInterval() == 300, "speed" + when);
        const StageToolbar *toolbar = stage.toolbar();
        QVERIFY2(toolbar->awardList()->currentText() == second, "toolbar level" + when);
        QVERIFY2(toolbar->winnersBox()->value() == 3, "toolbar winners per draw" + when);
        QVERIFY2(toolbar->speedSlider()->value() == 300, "toolbar speed" + when);
        if (const OperatorConsole *console = stage.console()) {
            const QListWidget *levels = console->levelList();
            QTRY_VERIFY2(levels->currentItem() &&
                             levels->currentItem()->text().startsWith(second + "  "),
                         "console level" + when);
            QTRY_VERIFY2(console->perDrawBox()->value() == 3, "console winners per draw" + when);
            QTRY_VERIFY2(console->speedSlider()->value() == 300, "console speed" + when);
        }
    }

    static QString screenName(const QWidget *window)
    {
        return window->windowHandle() && window->windowHandle()->screen()
                   ? window->windowHandle()->screen()->name()
                   : QString();
    }

private Q_SLOTS:
    void init() { plugProjector(true); }

    void cleanup() { m_fixture.tearDown(); }

    void chooserPicksTheScreen_data()
    {
        QTest::addColumn<QList<Screen>>("screens");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("chosen");
        const Screen laptop{QStringLiteral("eDP-1"), QRect(0, 0, 1366, 768), true};
        const Screen small{QStringLiteral("DP-1"), QRect(1366, 0, 1024, 768), false};
        const Screen big{QStringLiteral("HDMI-1"), QRect(2390, 0, 1920, 1080), false};
        QTest::newRow("automatic: the other screen") << QList{laptop, big} << "" << 1;
        QTest::newRow("automatic: the largest other") << QList{small, laptop, big} << "" << 2;
        QTest::newRow("automatic: one screen") << QList{laptop} << "" << 0;
        QTest::newRow("saved and connected") << QList{laptop, small, big} << "DP-1" << 1;
        QTest::newRow("saved is the primary") << QList{laptop, big} << "eDP-1" << 0;
        QTest::newRow("saved but unplugged: primary") << QList{big, laptop} << "DP-1" << 1;
        QTest::newRow("no screen") << QList<Screen>{} << "" << -1;
    }
    void chooserPicksTheScreen()
    {
        QFETCH(QList<Screen>, screens);
        QFETCH(QString, saved);
        QFETCH(int, chosen);
        QCOMPARE(ScreenChooser::choose(screens, saved), chosen);
    }

    // The console goes to another screen than the stage's only when that one is known to be
    // the operator's: the primary one, while the stage is elsewhere.
    void chooserKnowsTheOperatorsScreen_data()
    {
        QTest::addColumn<QList<Screen>>("screens");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("operatorScreen");
        const Screen laptop{QStringLiteral("eDP-1"), QRect(0, 0, 1366, 768), true};
        const Screen projector{QStringLiteral("HDMI-1"), QRect(1366, 0, 1920, 1080), false};
        const Screen monitor{QStringLiteral("DP-1"), QRect(3286, 0, 1920, 1080), false};
        Screen unflagged = laptop;
        unflagged.primary = false;
        QTest::newRow("stage on the projector") << QList{laptop, projector} << 1 << 0;
        QTest::newRow("stage on the laptop, projector beside")
            << QList{laptop, projector} << 0 << -1;
        QTest::newRow("one screen") << QList{laptop} << 0 << -1;
        QTest::newRow("three screens") << QList{projector, laptop, monitor} << 2 << 1;
        QTest::newRow("no primary flagged") << QList{unflagged, projector} << 1 << 0;
        QTest::newRow("stage nowhere") << QList{laptop, projector} << -1 << -1;
    }
    void chooserKnowsTheOperatorsScreen()
    {
        QFETCH(QList<Screen>, screens);
        QFETCH(int, stage);
        QFETCH(int, operatorScreen);
        QCOMPARE(ScreenChooser::operatorScreen(screens, stage), operatorScreen);
    }

    void chooserSaysAScreenIsNotConnected()
    {
        const QList<Screen> screens{{QStringLiteral("eDP-1"), QRect(0, 0, 1366, 768), true},
                                    {QStringLiteral("HDMI-1"), QRect(1366, 0, 1920, 1080), false}};
        QStringList captions;
        for (const Choice &choice : ScreenChooser::choices(screens, QStringLiteral("HDMI-1")))
            captions.append(choice.caption);
        QCOMPARE(captions,
                 (QStringList{"Automatic", "eDP-1 (1366 × 768)", "HDMI-1 (1920 × 1080)"}));
        QCOMPARE(ScreenChooser::missingNotice(screens, QStringLiteral("HDMI-1")), QString());
        QCOMPARE(ScreenChooser::missingNotice(screens, QString()), QString());

        const QList<Choice> unplugged = ScreenChooser::choices(screens, QStringLiteral("DP-2"));
        QCOMPARE(unplugged.size(), 4);
        QCOMPARE(unplugged.last().name, QStringLiteral("DP-2"));
        QCOMPARE(unplugged.last().caption, QStringLiteral("DP-2 (not connected)"));
        QVERIFY(!unplugged.last().connected);
        QCOMPARE(
            ScreenChooser::missingNotice(screens, QStringLiteral("DP-2")),
            QStringLiteral("The stage's screen DP-2 is not connected: the stage is on eDP-1."));
        QCOMPARE(ScreenChooser::missingNotice({}, QStringLiteral("DP-2")),
                 QStringLiteral("The stage's screen DP-2 is not connected."));
    }

    // The General options list the screens and keep the choice in prize.ini by name.
    void optionsKeepTheScreenByName()
    {
        makeContext("[prize]\nmode=1\n", 0);
        auto *options = new OptionsDialog(m_fixture.context(), m_fixture.prompter());
        QComboBox *box = options->generalTab()->stageScreenBox();
        QCOMPARE(box->currentText(), QStringLiteral("Automatic"));
        QCOMPARE(box->itemText(1), QStringLiteral("LAPTOP (1366 × 768)"));
        QCOMPARE(box->itemText(2), QStringLiteral("PROJECTOR (1920 × 1080)"));
        QVERIFY(!m_fixture.folder().readFile(QStringLiteral("prize.ini")).contains("StageScreen"));
        box->setCurrentIndex(2);
        QVERIFY(options->apply());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_fixture.context().settings().stageScreen(), QStringLiteral("PROJECTOR"));

        // Unplugged, the saved screen is still shown as the choice, said not to be connected.
        plugProjector(false);
        options = new OptionsDialog(m_fixture.context(), m_fixture.prompter());
        QCOMPARE(options->generalTab()->stageScreen(), QStringLiteral("PROJECTOR"));
        QCOMPARE(options->generalTab()->stageScreenBox()->currentText(),
                 QStringLiteral("PROJECTOR (not connected)"));
        delete options;
    }

    void stageOpensFullScreenOnTheChosenScreen_data()
    {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<QString>("notice");
        QTest::newRow("automatic") << QByteArray() << "PROJECTOR" << true << "";
        QTest::newRow("the projector")
            << QByteArray("StageScreen=PROJECTOR\n") << "PROJECTOR" << true << "";
        QTest::newRow("the laptop")
            << QByteArray("StageScreen=LAPTOP\n") << "LAPTOP" << false << "";
        QTest::newRow("unplugged: the laptop")
            << QByteArray("StageScreen=HDMI-2\n") << "LAPTOP" << false
            << "The stage's screen HDMI-2 is not connected: the stage is on LAPTOP.";
    }
    void stageOpensFullScreenOnTheChosenScreen()
    {
        QFETCH(QByteArray, saved);
        QFETCH(QString, screen);
        QFETCH(bool, fullScreen);
        QFETCH(QString, notice);
        makeContext("[prize]\nmode=1\n" + saved);
        auto stage = openStage();
        QCOMPARE(screenName(stage.get()), screen);
        QCOMPARE(stage->isFullScreenMode(), fullScreen);
        QCOMPARE(stage->isFullScreen(), fullScreen);
        QCOMPARE(stage->screenNotice(), notice);
        if (fullScreen) {
            QCOMPARE(stage->geometry(), projectorArea);
            // The operator's controls are on the laptop, none on the projected image.
            QVERIFY(stage->console());
            QVERIFY(QTest::qWaitForWindowExposed(stage->console()));
            QCOMPARE(screenName(stage->console()), QStringLiteral("LAPTOP"));
            QVERIFY(!stage->toolbar()->isVisible());
            QCOMPARE(stage->cursor().shape(), Qt::BlankCursor);

            // The stage's menu moves it to another screen and keeps that choice.
            QMenu *screens = stage->stageMenu()->findChild<QMenu *>(QStringLiteral("screenMenu"));
            QVERIFY(screens);
            QAction *laptop = screens->actions().value(1);
            QVERIFY(laptop);
            QCOMPARE(laptop->text(), QStringLiteral("LAPTOP (1366 × 768)"));
            laptop->trigger();
            QTRY_COMPARE(screenName(stage.get()), QStringLiteral("LAPTOP"));
            QCOMPARE(m_fixture.context().settings().stageScreen(), QStringLiteral("LAPTOP"));
            // The console has no screen of its own there: it docks beside the stage.
            QVERIFY(stage->consoleDocked());
            QTRY_VERIFY(laptopArea.contains(stage->console()->frameGeometry()));
            QVERIFY(laptopArea.contains(stage->frameGeometry()));
            QVERIFY(!stage->console()->frameGeometry().intersects(stage->frameGeometry()));
        } else {
            QVERIFY(!stage->console());
            QVERIFY(stage->toolbar()->isVisible());
            QVERIFY(laptopArea.contains(stage->geometry()));
            // On the laptop the console opens with its key, and the toolbar gives way to it.
            stage->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(stage.get()));
            QTest::keyClick(stage.get(), Qt::Key_F12);
            QVERIFY(stage->console());
            QVERIFY(!stage->toolbar()->isVisible());
            // The projector is the audience's: the console stays beside the stage.
            QVERIFY(QTest::qWaitForWindowExposed(stage->console()));
            QCOMPARE(screenName(stage->console()), QStringLiteral("LAPTOP"));
            QVERIFY(stage->consoleDocked());
            QVERIFY(!stage->console()->frameGeometry().intersects(stage->frameGeometry()));
            // A saved screen that is not connected is said on the console and in the menu.
            QCOMPARE(stage->console()->screenNoticeLabel()->text(), notice);
            QCOMPARE(stage->console()->screenNoticeLabel()->isVisible(), !notice.isEmpty());
            QMenu *screens = stage->stageMenu()->findChild<QMenu *>(QStringLiteral("screenMenu"));
            Q_EMIT screens->aboutToShow();
            const QAction *last = screens->actions().constLast();
            QCOMPARE(last->text() == QStringLiteral("HDMI-2 (not connected)"), !notice.isEmpty());
            QCOMPARE(last->isChecked(), !notice.isEmpty());
            QCOMPARE(last->isEnabled(), notice.isEmpty());
            stage->console()->close();
            QTRY_VERIFY(!stage->console());
            QVERIFY(stage->toolbar()->isVisible());
            QCOMPARE(stage->cursor().shape(), Qt::ArrowCursor);
        }
    }

    // The projector goes away in the middle of a scroll: the stage moves to the laptop as it
    // is, the scroll goes on, and the stop records what was on screen. The console comes to
    // the front beside the stage instead of staying behind it. Plugged back, the stage returns
    // to the projector and the console has the laptop to itself again.
    void unpluggingTheProjectorKeepsTheDraw()
    {
        makeContext("[prize]\nmode=1\nSkin=0\n");
        useShippedSkin();
        if (QTest::currentTestFailed())
            return;
        auto stage = openStage();
        QCOMPARE(screenName(stage.get()), QStringLiteral("PROJECTOR"));
        OperatorConsole *console = stage->console();
        console->perDrawBox()->setValue(2);
        QCOMPARE(console->actionButton()->text(), QStringLiteral("Start"));
        QTest::mouseClick(console->actionButton(), Qt::LeftButton);
        QCOMPARE(stage->controller().state(), DrawController::State::Scrolling);
        const StageWindow *before = stage.get();

        plugProjector(false);
        QTRY_COMPARE(screenName(stage.get()), QStringLiteral("LAPTOP"));
        QCOMPARE(stage.get(), before);
        QVERIFY(stage->isFullScreenMode());
        QTRY_VERIFY(stage->consoleDocked());
        QTRY_VERIFY(console->isActiveWindow());
        QCOMPARE(screenName(console), QStringLiteral("LAPTOP"));
        QTRY_VERIFY(laptopArea.contains(console->frameGeometry()));
        QVERIFY(laptopArea.contains(stage->frameGeometry()));
        QVERIFY(!console->frameGeometry().intersects(stage->frameGeometry()));
        QCOMPARE(stage->cursor().shape(), Qt::ArrowCursor); // the laptop is the operator's
        QCOMPARE(stage->controller().state(), DrawController::State::Scrolling);
        QVERIFY(stage->controller().scrollTimer().isActive());
        const QStringList shownThen = stage->stageText()->lines();
        QTRY_VERIFY(stage->stageText()->lines() != shownThen); // the scroll goes on

        QTest::mouseClick(console->actionButton(), Qt::LeftButton); // stop
        QCOMPARE(stage->controller().state(), DrawController::State::Revealed);
        const QStringList revealed = stage->stageText()->lines();
        QCOMPARE(revealed.size(), 2);
        QCOMPARE(store().winners().countTextWinners(stage->controller().awardLevel()).value(), 2);

        plugProjector(true);
        QTRY_COMPARE(screenName(stage.get()), QStringLiteral("PROJECTOR"));
        QTRY_COMPARE(stage->geometry(), projectorArea);
        QVERIFY(stage->isFullScreen());
        QCOMPARE(stage->stageText()->lines(), revealed);
        QCOMPARE(stage->controller().state(), DrawController::State::Revealed);
        QVERIFY(!stage->consoleDocked());
        QCOMPARE(screenName(console), QStringLiteral("LAPTOP"));
        QTRY_VERIFY(console->isActiveWindow());
        QCOMPARE(stage->cursor().shape(), Qt::BlankCursor);
    }

    // One screen: the console docks at the side of the stage, which gives it room, so that
    // it covers no part of the stage's text and photos; the draw runs on, and the console's
    // picture is the stage's. Closed, it gives the room back; closed in full screen, the stage
    // shows its toolbar again, so that the operator is not left without a control.
    void consoleDocksBesideTheStageOnOneScreen_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("with the toolbar") << false;
        QTest::newRow("full screen") << true;
    }
    void consoleDocksBesideTheStageOnOneScreen()
    {
        QFETCH(bool, fullScreen);
        plugProjector(false);
        makeContext("[prize]\nmode=1\nSkin=0\n");
        useShippedSkin();
        if (QTest::currentTestFailed())
            return;
        auto stage = openStage();
        if (fullScreen)
            stage->showFullScreenMode();
        QVERIFY(!stage->console());
        stage->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(stage.get()));
        QTest::keyClick(stage.get(), Qt::Key_F12);
        OperatorConsole *console = stage->console();
        QVERIFY(console);
        QVERIFY(QTest::qWaitForWindowExposed(console));
        QVERIFY(stage->consoleDocked());
        QVERIFY(console->isDocked());
        QTRY_VERIFY(laptopArea.contains(console->frameGeometry()));
        QVERIFY(laptopArea.contains(stage->frameGeometry()));
        QVERIFY(!console->frameGeometry().intersects(stage->frameGeometry()));
        QVERIFY(stage->width() >= laptopArea.width() * 6 / 10);
        QCOMPARE(stage->isFullScreenMode(), fullScreen);
        QVERIFY(!stage->toolbar()->isVisible());
        QCOMPARE(stage->cursor().shape(), Qt::ArrowCursor); // the operator's screen

        console->perDrawBox()->setValue(3);
        QTest::mouseClick(console->actionButton(), Qt::LeftButton); // start
        QTest::mouseClick(console->actionButton(), Qt::LeftButton); // stop
        QCOMPARE(stage->stageText()->lines().size(), 3);
        const QRect text(stage->stageText()->mapToGlobal(QPoint(0, 0)), stage->stageText()->size());
        QVERIFY(!text.intersects(console->frameGeometry()));
        QVERIFY(text.width() >= laptopArea.width() * 6 / 10);
        // The picture the console shows is the stage with its winners.
        const int taken = console->thumbnailCount();
        QTRY_VERIFY(console->thumbnailCount() > taken + 1);
        const QSize box = OperatorConsole::dockedThumbnailBox;
        const QImage thumbnail = console->thumbnail()->pixmap().toImage();
        QCOMPARE(thumbnail.size(), stage->stagePanel()->size().scaled(box, Qt::KeepAspectRatio));
        const QImage expected =
            stage->stagePanel()
                ->grab()
                .scaled(thumbnail.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .toImage();
        QVERIFY(meanDifference(thumbnail, expected) < 12);

        console->close();
        QTRY_VERIFY(!stage->console());
        QTRY_COMPARE(stage->frameGeometry().size(), laptopArea.size());
        QVERIFY(!stage->isFullScreenMode());
        QVERIFY(stage->toolbar()->isVisible());
    }

    // A name that poses as another reads as itself on the console and on the stage, in the
    // winners just revealed and in the journal's rows; the store keeps it as it came.
    void aPosingNameReadsAsItselfOnTheConsole()
    {
        makeContext("[prize]\nmode=1\n", 0);
        const QString posing = QStringLiteral("abc\u202Eevil\u202C.txt");
        const QString reads = QStringLiteral("\u2068abc⟨U+202E⟩evil⟨U+202C⟩.txt\u2069");
        STORE_OK(store().texts().insertText(posing));
        auto stage = openStage();
        OperatorConsole *console = stage->console();
        QVERIFY(console);
        console->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(console));
        QTest::keyClick(console->levelList(), Qt::Key_Return); // clear
        QTest::keyClick(console->levelList(), Qt::Key_Space);  // start
        QTest::keyClick(console->levelList(), Qt::Key_Space);  // stop
        QCOMPARE(stage->controller().state(), DrawController::State::Revealed);

        QCOMPARE(stage->stageText()->lines(), QStringList{reads});
        QTRY_COMPARE(console->revealedList()->count(), 1);
        QCOMPARE(console->revealedList()->item(0)->text(), QStringLiteral("1  ") + reads);
        QTRY_VERIFY(
            itemTexts(console->journalList()).last().endsWith(QStringLiteral(": ") + reads));
        QCOMPARE(store().texts().countTexts(posing).value(), 1);
        QCOMPARE(store().winners().textWinners().value().constFirst().text, posing);
    }

    // The console's button, keys and level choice take the stage's own paths: the winners the
    // store records are the ones the stage and the console show.
    void consoleDrivesTheStage()
    {
        makeContext("[prize]\nmode=1\n");
        auto stage = openStage();
        OperatorConsole *console = stage->console();
        QVERIFY(console);
        console->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(console));

        // The level list: every level with its winners and quota; a click chooses the level.
        QListWidget *levels = console->levelList();
        const QStringList names = [&] {
            QStringList list;
            for (int i = 0; i < stage->toolbar()->awardList()->count(); ++i)
                list.append(stage->toolbar()->awardList()->itemText(i));
            return list;
        }();
        QCOMPARE(levels->count(), names.size());
        const int row = int(names.indexOf(QStringLiteral("First Prize")));
        QVERIFY(row >= 0);
        levels->setCurrentRow(row);
        QCOMPARE(stage->toolbar()->awardList()->currentText(), QStringLiteral("First Prize"));
        QCOMPARE(stage->controller().awardLevel(), QStringLiteral("First Prize"));
        console->perDrawBox()->setValue(3);
        QCOMPARE(stage->toolbar()->winnersBox()->value(), 3);

        // Keys pressed on the console, wherever its focus is.
        console->levelList()->setFocus();
        QTest::keyClick(console->levelList(), Qt::Key_Return); // clear
        QTest::keyClick(console->levelList(), Qt::Key_Space);  // start
        QCOMPARE(stage->controller().state(), DrawController::State::Scrolling);
        QTRY_VERIFY(!console->levelList()->isEnabled()); // no level change while it scrolls
        QCOMPARE(OperatorRequests(stage->controller()).chooseLevel(names.first()).reason(),
                 QStringLiteral("The award level cannot be changed while the draw runs."));
        QTest::keyClick(console->levelList(), Qt::Key_Space); // stop
        QCOMPARE(stage->controller().state(), DrawController::State::Revealed);

        const QStringList shown = stage->stageText()->lines();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(store().winners().countTextWinners(QStringLiteral("First Prize")).value(), 3);
        for (const QString &line : shown)
            QCOMPARE(store().texts().countTexts(line).value(), 1);
        QTRY_COMPARE(console->revealedList()->count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(console->revealedList()->item(i)->text(),
                     QStringLiteral("%1  %2").arg(i + 1).arg(shown.at(i)));
        QTRY_COMPARE(levels->item(row)
                         ->text()
                         .section(QStringLiteral("  "), 1, 1)
                         .section('/', 0, 0)
                         .trimmed(),
                     QStringLiteral("3"));
        QCOMPARE(console->poolLabel()->text(), QStringLiteral("17"));
        QCOMPARE(console->eligibleLabel()->text(), QStringLiteral("Eligible now: 17 of 17"));
        QCOMPARE(console->actionButton()->text(), QStringLiteral("Clear Screen"));
        QVERIFY(console->journalList()->count() > 0);
        QVERIFY(itemTexts(console->journalList())
                    .last()
                    .contains(QStringLiteral("First Prize: ") + shown.join(QStringLiteral(", "))));

        // V on the console voids one of them, picked by name; the question opens over the
        // console.
        m_fixture.prompter().choiceAnswers.enqueue(1);
        m_fixture.prompter().textAnswers.enqueue(QStringLiteral("absent"));
        QTest::keyClick(console->levelList(), Qt::Key_V);
        QVERIFY(m_fixture.prompter().textAnswers.isEmpty());
        QCOMPARE(m_fixture.prompter().offeredItems, QList<QStringList>{shown});
        QTRY_VERIFY(itemTexts(console->journalList()).last().contains(QStringLiteral("absent")));

        // The big button runs the next draw, of the place left open: the clear sets it up.
        QTest::mouseClick(console->actionButton(), Qt::LeftButton); // clear
        QCOMPARE(stage->toolbar()->winnersBox()->value(), 1); // the redraw of the voided place
        QTest::mouseClick(console->actionButton(), Qt::LeftButton); // start
        QTest::mouseClick(console->actionButton(), Qt::LeftButton); // stop
        QCOMPARE(stage->stageText()->lines().size(), 1);
        QCOMPARE(store().winners().countTextWinners(QStringLiteral("First Prize")).value(), 3);
        QCOMPARE(m_fixture.prompter().shown.size(), 0);

        // A rule given to the level: the console counts who may win it out of the pool.
        const QList<qint64> pool = store().texts().textPoolIds().value();
        AwardLevelStore::LevelSettings rule;
        rule.excluded = store().texts().textsByIds(pool.mid(0, 2)).value();
        const auto level = store().levels().level(QStringLiteral("First Prize")).value();
        QVERIFY(level);
        QVERIFY(store().levels().setSettings(level->id, rule).ok());
        QVERIFY(stage->controller().choices().reload().isEmpty());
        QTRY_COMPARE(
            console->eligibleLabel()->text(),
            QStringLiteral("Eligible now: %1 of %2").arg(pool.size() - 2).arg(pool.size()));
    }

    // The stage opens by itself full screen on the projector, after a new draw or a continued
    // one: its first draw is recorded under the level the console shows. The operator's
    // choices then hold through the screen modes, the console going and coming, the options
    // applied and the connect dialog, and the next draw is recorded under them.
    void choicesHoldOnTheProjector_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("new draw") << "newDrawButton";
        QTest::newRow("continue") << "continueButton";
    }
    void choicesHoldOnTheProjector()
    {
        QFETCH(QString, button);
        makeContext("[prize]\nmode=1\n");
        StartScreen start(m_fixture.context(), m_fixture.prompter());
        start.show();
        if (button == QLatin1String("newDrawButton"))
            m_fixture.prompter().confirmAnswers.enqueue(true);
        QTest::mouseClick(start.findChild<QPushButton *>(button), Qt::LeftButton);
        QPointer<StageWindow> stage = start.stage();
        QVERIFY(stage);
        QVERIFY(QTest::qWaitForWindowExposed(stage));
        QCOMPARE(screenName(stage), QStringLiteral("PROJECTOR"));
        QVERIFY(stage->isFullScreenMode());
        OperatorConsole *console = stage->console();
        QVERIFY(console);
        QListWidget *levels = console->levelList();
        QVERIFY(levels->currentItem());
        const QString shown = levels->currentItem()->text().section(QStringLiteral("  "), 0, 0);
        QCOMPARE(shown, QStringLiteral("Third Prize"));
        QTest::mouseClick(console->actionButton(), Qt::LeftButton); // start
        QTest::mouseClick(console->actionButton(), Qt::LeftButton); // stop
        QCOMPARE(stage->controller().state(), DrawController::State::Revealed);
        QCOMPARE(store().winners().countTextWinners(shown).value(), 1);
        QCOMPARE(store().winners().countTextWinners(QString()).value(), 0);

        levels->setCurrentRow(1);
        console->perDrawBox()->setValue(3);
        console->speedSlider()->setValue(300);
        checkChoices(*stage, QStringLiteral("the console's choice"));
        stage->showToolbarMode();
        checkChoices(*stage, QStringLiteral("leaving full screen"));
        stage->showFullScreenMode();
        checkChoices(*stage, QStringLiteral("full screen"));
        console->close();
        QTRY_VERIFY(!stage->console());
        checkChoices(*stage, QStringLiteral("closing the console"));
        stage->openConsole();
        QVERIFY(QTest::qWaitForWindowExposed(stage->console()));
        checkChoices(*stage, QStringLiteral("opening the console"));
        stage->toolbar()->optionsAction()->trigger();
        QVERIFY(stage->optionsDialog());
        QVERIFY(stage->optionsDialog()->apply());
        stage->optionsDialog()->close();
        checkChoices(*stage, QStringLiteral("the options' Apply"));
        stage->toolbar()->connectAction()->trigger();
        QTRY_VERIFY(QApplication::activeModalWidget());
        QApplication::activeModalWidget()->close();
        QTRY_VERIFY(!QApplication::activeModalWidget() ||
                    QApplication::activeModalWidget() == stage);
        checkChoices(*stage, QStringLiteral("the connect dialog"));

        console = stage->console();
        for (int press = 0; press < 3; ++press) // clear, start, stop
            QTest::mouseClick(console->actionButton(), Qt::LeftButton);
        QCOMPARE(stage->controller().revealedWinners().size(), 3);
        QCOMPARE(store().winners().countTextWinners(QStringLiteral("Second Prize")).value(), 3);
        QCOMPARE(m_fixture.prompter().shown.size(), 0);
        stage->close();
        QTRY_VERIFY(!stage);
    }

    // A phone's start refused by the level's quota is answered at once, its reason goes to the
    // console, and no box opens in front of the audience.
    void aPhonesRefusedStartOpensNoBox()
    {
        makeContext("[prize]\nmode=1\nStageScreen=LAPTOP\n");
        QSqlQuery full(store().database());
        QVERIFY(full.exec(QStringLiteral("update jxmc set amount=1 where name='Third Prize'")));
        QVERIFY(
            full.exec(QStringLiteral("insert into wz(wz, prize) values('Won', 'Third Prize')")));
        quint16 port = 0;
        {
            QUdpSocket probe;
            QVERIFY(probe.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
            port = probe.localPort();
        }
        m_fixture.context().setUdpPortOverride(port);
        QtPrompter boxes;
        auto stage = TestStage::show(m_fixture.context(), boxes, TestStage::Show::OnChosenScreen);
        // A fresh stage opens on a level with places left: the full one is the operator's choice.
        QVERIFY(stage->controller().choices().chooseLevel(QStringLiteral("Third Prize")));
        stage->openConsole();
        QVERIFY(QTest::qWaitForWindowExposed(stage->console()));
        QUdpSocket phone;
        QVERIFY(phone.bind(QHostAddress(QStringLiteral("127.0.0.2")), port));
        QString box;
        const ModalWatch watch([&](QWidget *modal) {
            box = modal->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))
                      ? modal->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text()
                      : modal->metaObject()->className();
            if (!phone.hasPendingDatagrams())
                box += QStringLiteral(" (the phone still waits)");
            modal->close();
        });
        phone.writeDatagram("Morvestalinque103", QHostAddress(QStringLiteral("127.0.0.1")), port);
        QVERIFY(QTest::qWaitFor([&] { return phone.hasPendingDatagrams(); }, 3000));
        QByteArray reply(int(phone.pendingDatagramSize()), '\0');
        phone.readDatagram(reply.data(), reply.size());
        QCOMPARE(reply, QByteArray("Morvestalinque is not in start moment and can not start!"));
        QVERIFY2(box.isEmpty(), qPrintable(QStringLiteral("a box opened: ") + box));
        QCOMPARE(stage->controller().state(), DrawController::State::Armed);
        const auto *status = stage->console()->findChild<QLabel *>(QStringLiteral("consoleStatus"));
        QVERIFY(status);
        QTRY_VERIFY2(status->text().contains(QStringLiteral("reached the maximum")),
                     qPrintable(status->text()));
    }

    // The Void button voids the winner selected in the list and asks only why; V names the
    // winners to pick from. A voided winner is marked, grey, and offered no more.
    void consoleVoidsTheSelectedWinner()
    {
        makeContext("[prize]\nmode=1\n");
        auto stage = openStage();
        OperatorConsole *console = stage->console();
        QVERIFY(!OperatorRequests(stage->controller()).chooseLevel(QStringLiteral("First Prize")));
        console->perDrawBox()->setValue(3);
        QTest::mouseClick(console->actionButton(), Qt::LeftButton); // start
        QTest::mouseClick(console->actionButton(), Qt::LeftButton); // stop
        const QStringList shown = stage->stageText()->lines();
        QCOMPARE(shown.size(), 3);
        QListWidget *revealed = console->revealedList();
        QTRY_COMPARE(revealed->count(), 3);
        const auto voidedNames = [this] {
            QStringList names;
            const StoreResult<QList<VoidedWinner>> voids =
                WinnerVoids(store()).all(PoolKind::Texts);
            for (const VoidedWinner &voided : voids.value())
                names.append(voided.name);
            return names;
        };

        // The selected row, the second; only the reason is asked, naming that winner.
        revealed->setCurrentRow(1);
        m_fixture.prompter().textAnswers.enqueue(QStringLiteral("absent"));
        QTest::mouseClick(console->voidButton(), Qt::LeftButton);
        QCOMPARE(voidedNames(), QStringList{shown.at(1)});
        QVERIFY(m_fixture.prompter().offeredItems.isEmpty());
        QCOMPARE(m_fixture.prompter().questions.size(), 1);
        QVERIFY(m_fixture.prompter().questions.first().contains(shown.at(1)));
        QTRY_COMPARE(revealed->item(1)->text(), QStringLiteral("2  %1  [void]").arg(shown.at(1)));
        QVERIFY(!(revealed->item(1)->flags() & (Qt::ItemIsSelectable | Qt::ItemIsEnabled)));
        QCOMPARE(revealed->item(1)->foreground().color(), QColor(Qt::gray));
        QCOMPARE(revealed->item(0)->text(), QStringLiteral("1  %1").arg(shown.at(0)));
        QVERIFY(revealed->item(0)->flags() & Qt::ItemIsSelectable);

        // V offers the two left, by name; the voided one is not among them.
        m_fixture.prompter().clear();
        m_fixture.prompter().choiceAnswers.enqueue(1);
        m_fixture.prompter().textAnswers.enqueue(QStringLiteral("declined"));
        QTest::keyClick(console->revealedList(), Qt::Key_V);
        QCOMPARE(m_fixture.prompter().offeredItems,
                 (QList<QStringList>{{shown.at(0), shown.at(2)}}));
        QCOMPARE(voidedNames(), (QStringList{shown.at(1), shown.at(2)}));
        QTRY_VERIFY(revealed->item(2)->text().endsWith(QStringLiteral("[void]")));

        // One left: nothing to pick from, the reason names them; cancelled, nobody is voided.
        m_fixture.prompter().clear();
        revealed->clearSelection();
        QVERIFY(console->voidButton()->isEnabled());
        QTest::mouseClick(console->voidButton(), Qt::LeftButton);
        QVERIFY(m_fixture.prompter().offeredItems.isEmpty());
        QCOMPARE(m_fixture.prompter().questions.size(), 1);
        QVERIFY(m_fixture.prompter().questions.first().contains(shown.at(0)));
        QCOMPARE(voidedNames().size(), 2);
        // A voided row cannot be selected; the stage refuses its place as well.
        revealed->setCurrentRow(2);
        QVERIFY(revealed->selectedItems().isEmpty());
        QVERIFY(!stage->voidRevealed(2));

        m_fixture.prompter().textAnswers.enqueue(QString());
        QTest::mouseClick(console->voidButton(), Qt::LeftButton);
        QCOMPARE(voidedNames().size(), 3);
        QTRY_VERIFY(!console->voidButton()->isEnabled());
        QVERIFY(!stage->voidRevealed());
        QCOMPARE(m_fixture.prompter().shown.size(), 0);
    }

    // The stage's other commands are on the console, and their windows open on the
    // operator's screen, never in front of the audience.
    void consoleHoldsTheStageCommands_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window"); // the class of the window it opens
        QTest::newRow("winners") << "consoleWinners"
                                 << "TextWinnersWindow";
        QTest::newRow("audit sheet") << "consoleAuditSheet"
                                     << "QPrintPreviewDialog";
        QTest::newRow("options") << "consoleOptions"
                                 << "OptionsDialog";
        QTest::newRow("connect") << "consoleConnect"
                                 << "ConnectDialog";
        QTest::newRow("check-in") << "consoleCheckin"
                                  << "CheckinWindow";
        QTest::newRow("about") << "consoleAbout"
                               << "AboutBox";
    }
    void consoleHoldsTheStageCommands()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);
        makeContext("[prize]\nmode=1\n");
        auto stage = openStage();
        QCOMPARE(screenName(stage.get()), QStringLiteral("PROJECTOR"));
        OperatorConsole *console = stage->console();
        QVERIFY(QTest::qWaitForWindowExposed(console));
        auto *command = console->findChild<QAction *>(action);
        QVERIFY(command);
        QVERIFY(!command->text().isEmpty());

        const QWidgetList before = QApplication::topLevelWidgets();
        QString modalClass;
        QString modalScreen;
        const ModalWatch watch([&](QWidget *modal) {
            modalClass = QLatin1String(modal->metaObject()->className());
            modalScreen = screenName(modal);
            modal->close();
        });
        command->trigger();
        const auto opened = [&]() -> QWidget * {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->isVisible() && !before.contains(top) &&
                    QLatin1String(top->metaObject()->className()) == window)
                    return top;
            }
            return nullptr;
        };
        QWidget *shown = nullptr;
        QTRY_VERIFY(!modalClass.isEmpty() || (shown = opened()) != nullptr);
        if (modalClass.isEmpty()) {
            modalClass = window;
            modalScreen = screenName(shown);
            shown->close();
        }
        QCOMPARE(modalClass, window);
        QCOMPARE(modalScreen, QStringLiteral("LAPTOP"));
        QCOMPARE(m_fixture.prompter().shown.size(), 0);
    }

    // The browser's codes carry the key. With the console closed the Connect dialog still opens
    // on the operator's screen, the codes shown; on the only screen, which the audience may see,
    // they wait behind "Show code".
    void theConnectDialogKeepsTheKeyOffTheProjector()
    {
        makeContext("[prize]\nmode=1\n");
        auto stage = openStage();
        QVERIFY(QTest::qWaitForWindowExposed(stage->console()));
        stage->console()->close();
        QTRY_VERIFY(!stage->console());
        QCOMPARE(screenName(stage.get()), QStringLiteral("PROJECTOR"));
        const auto openConnect = [&stage]() -> ConnectDialog * {
            stage->toolbar()->connectAction()->trigger();
            auto *dialog = stage->findChild<ConnectDialog *>();
            if (dialog && !QTest::qWaitForWindowExposed(dialog))
                return nullptr;
            return dialog;
        };

        ConnectDialog *dialog = openConnect();
        QVERIFY(dialog);
        QCOMPARE(screenName(dialog), QStringLiteral("LAPTOP"));
        QVERIFY(laptopArea.contains(dialog->frameGeometry()));
        QVERIFY(!dialog->browserPairing()->codesCovered());
        QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("showCodeButton")));
        dialog->close();
        QTRY_VERIFY(!stage->findChild<ConnectDialog *>());

        plugProjector(false);
        QTRY_COMPARE(screenName(stage.get()), QStringLiteral("LAPTOP"));
        dialog = openConnect();
        QVERIFY(dialog);
        QCOMPARE(screenName(dialog), QStringLiteral("LAPTOP"));
        QVERIFY(dialog->browserPairing()->codesCovered());
        QVERIFY(dialog->browserPairing()->shownUrls().isEmpty());
        QVERIFY(dialog->findChildren<QWidget *>(QStringLiteral("browserCode")).isEmpty());
        QVERIFY(dialog->findChildren<QWidget *>(QStringLiteral("browserUrl")).isEmpty());
        QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("showCodeButton"))->isVisible());
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("codeWarning"))->isVisible());
        dialog->close();
    }

    // Initialization asks over the console; the screen modes, the screen and the titles are
    // the console's too.
    void consoleSwitchesTheStage()
    {
        makeContext("[prize]\nmode=1\n");
        auto stage = openStage();
        OperatorConsole *console = stage->console();
        QVERIFY(QTest::qWaitForWindowExposed(console));

        m_fixture.prompter().confirmAnswers.enqueue(false);
        console->findChild<QAction *>(QStringLiteral("consoleInitialization"))->trigger();
        QCOMPARE(m_fixture.prompter().questions.size(), 1);
        QVERIFY(m_fixture.prompter().questions.first().contains(QStringLiteral("Initialization")));

        QAction *fullScreen = console->findChild<QAction *>(QStringLiteral("consoleFullScreen"));
        QVERIFY(fullScreen->isCheckable());
        fullScreen->setChecked(stage->isFullScreenMode()); // as the menu shows it
        fullScreen->trigger();
        QVERIFY(!stage->isFullScreenMode());
        QVERIFY(!stage->toolbar()->isVisible()); // the console has the controls
        QCOMPARE(screenName(stage.get()), QStringLiteral("PROJECTOR"));
        fullScreen->trigger();
        QVERIFY(stage->isFullScreenMode());
        QTRY_COMPARE(stage->geometry(), projectorArea);

        StageTitle *title = stage->title(TitleId::Main);
        title->hide();
        console->findChild<QAction *>(QStringLiteral("consoleShowTitle"))->trigger();
        QVERIFY(title->isVisible());

        // The stage goes to the laptop: the console docks beside it there.
        auto *screens = console->findChild<QMenu *>(QStringLiteral("consoleScreenMenu"));
        QVERIFY(screens);
        Q_EMIT screens->aboutToShow();
        QCOMPARE(actionTexts(screens),
                 (QStringList{"Automatic", "LAPTOP (1366 × 768)", "PROJECTOR (1920 × 1080)"}));
        QVERIFY(screens->actions().at(0)->isChecked());
        screens->actions().at(1)->trigger();
        QTRY_COMPARE(screenName(stage.get()), QStringLiteral("LAPTOP"));
        QCOMPARE(m_fixture.context().settings().stageScreen(), QStringLiteral("LAPTOP"));
        QVERIFY(stage->consoleDocked());
        QTRY_VERIFY(!console->frameGeometry().intersects(stage->frameGeometry()));
        QCOMPARE(m_fixture.prompter().shown.size(), 0);
    }

    // The status line keeps its height: a text that wraps does not move the level list under
    // the operator's pointer.
    void levelListStaysInPlace()
    {
        makeContext("[prize]\nmode=1\n");
        auto stage = openStage();
        OperatorConsole *console = stage->console();
        QVERIFY(QTest::qWaitForWindowExposed(console));
        console->resize(760, console->height()); // narrow enough for the instruction to wrap
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QLabel *status = console->statusLabel();
        QListWidget *levels = console->levelList();
        const QPoint shortText = levels->mapTo(console, QPoint(0, 0));
        QTest::keyClick(console->levelList(), Qt::Key_Return); // clear: a long instruction
        QCOMPARE(stage->controller().state(), DrawController::State::Armed);
        QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) > status->width());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(levels->mapTo(console, QPoint(0, 0)), shortText);
        QCOMPARE(status->toolTip(), status->text());
    }

    // A few pictures a second while the console is shown, none while it is hidden; the
    // picture follows the stage.
    // The chosen level's prize beside the level list: its description and a small picture
    // (kept with a relative path in the program folder); a level without one shows nothing.
    void consoleShowsThePrize()
    {
        makeContext("[prize]\nmode=1\n");
        QImage picture(200, 120, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        QVERIFY(picture.save(m_fixture.folder().filePath(QStringLiteral("gift.png"))));
        const auto first = store().levels().level(QStringLiteral("First Prize"));
        QVERIFY(first.ok() && first.value());
        AwardLevelStore::LevelSettings prize;
        prize.picture = QStringLiteral(".\\gift.png");
        prize.description = QStringLiteral("iPhone 16 · <b>sponsored</b> by Sales");
        STORE_OK(store().levels().setSettings(first.value()->id, prize));
        auto stage = openStage();
        OperatorConsole *console = stage->console();
        QVERIFY(QTest::qWaitForWindowExposed(console));
        QVERIFY(stage->controller().choices().chooseLevel(QStringLiteral("First Prize")));
        QTRY_COMPARE(console->prizeText()->text(), prize.description);
        QVERIFY(console->prizeText()->isVisible());
        QVERIFY(console->prizePicture()->isVisible());
        QCOMPARE(console->prizePicture()->pixmap().size(), QSize(64, 38));
        // With CONSOLE_SHOTS set to a folder, a picture of the console for a person to look at.
        if (const QString shots = qEnvironmentVariable("CONSOLE_SHOTS"); !shots.isEmpty()) {
            const int taken = console->thumbnailCount();
            QTRY_VERIFY(console->thumbnailCount() > taken + 1);
            console->grab().save(shots + QStringLiteral("/console-prize.png"));
        }
        QVERIFY(stage->controller().choices().chooseLevel(QStringLiteral("Second Prize")));
        QTRY_VERIFY(!console->prizeText()->isVisible());
        QVERIFY(!console->prizePicture()->isVisible());
    }

    void thumbnailFollowsTheStage()
    {
        makeContext("[prize]\nmode=1\n");
        auto stage = openStage();
        OperatorConsole *console = stage->console();
        QVERIFY(QTest::qWaitForWindowExposed(console));
        const int first = console->thumbnailCount();
        QTRY_VERIFY(console->thumbnailCount() >= first + 2);
        const QImage idle = console->thumbnail()->pixmap().toImage();
        QCOMPARE(idle.size(), QSize(480, 270));

        console->perDrawBox()->setValue(5);
        QTest::mouseClick(console->actionButton(), Qt::LeftButton); // start
        QTest::mouseClick(console->actionButton(), Qt::LeftButton); // stop
        QCOMPARE(stage->stageText()->lines().size(), 5);
        QTRY_VERIFY(console->thumbnail()->pixmap().toImage() != idle);

        console->hide();
        const int hidden = console->thumbnailCount();
        QTest::qWait(3 * OperatorConsole::thumbnailMs);
        QCOMPARE(console->thumbnailCount(), hidden);
    }

    // Once check-in is used, the console counts those present and names the latest arrival, after
    // the check-in window's actions and a guest's phone alike.
    void consoleCountsThosePresent()
    {
        makeContext("[prize]\nmode=1\n", 3);
        auto stage = openStage();
        OperatorConsole *console = stage->console();
        QVERIFY(QTest::qWaitForWindowExposed(console));
        const QLabel *label = console->checkinLabel();
        QVERIFY(!label->isVisible());
        const auto shows = [label](const char *pattern) {
            return QRegularExpression(QLatin1String(pattern)).match(label->text()).hasMatch();
        };

        stage->openCheckin();
        CheckinWindow *window = stage->checkinWindow();
        QVERIFY(window);
        window->table()->selectRow(0);
        window->checkInButton()->click();
        QTRY_VERIFY(label->isVisible());
        QTRY_VERIFY2(shows("^Present: 1\nLatest: Ticket 0 at \\d\\d:\\d\\d:\\d\\d$"),
                     qPrintable(label->text()));

        CheckinDesk *desk = stage->checkinDesk();
        QVERIFY(desk);
        const QString key = VALUE(store().pairing().checkinKey());
        const QByteArray guest =
            QJsonDocument(QJsonObject{{"type", "checkin"},
                                      {"key", key},
                                      {"id", "Ticket 2"},
                                      {"device", "0123456789abcdef0123456789abcdef"}})
                .toJson(QJsonDocument::Compact);
        // As a guest's page sends it, over the check-in socket.
        QWebSocket page;
        QString answer;
        connect(&page, &QWebSocket::textMessageReceived, this,
                [&answer](const QString &text) { answer = text; });
        connect(&page, &QWebSocket::connected, this,
                [&] { page.sendTextMessage(QString::fromUtf8(guest)); });
        page.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/checkin/ws")
                           .arg(stage->webRemote()->server().port())));
        QTRY_VERIFY2(answer.contains(QStringLiteral("checkedIn")), qPrintable(answer));
        QTRY_VERIFY2(shows("^Present: 2\nLatest: Ticket 2 at "), qPrintable(label->text()));

        window->undoButton()->click(); // Ticket 0, still selected
        QTRY_VERIFY2(shows("^Present: 1\nLatest: Ticket 2 at "), qPrintable(label->text()));
        window->close();
    }

    void consoleTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        ConsoleModel::Pairing none;
        none.phoneListening = true;
        none.browserOn = true;
        ConsoleModel::Pairing seen = none;
        seen.phoneSender = QStringLiteral("192.168.1.20");
        seen.phoneSeenAt = QDateTime(QDate(2026, 1, 2), QTime(20, 15, 3));
        seen.browserPages = 2;
        QTest::newRow("level with quota")
            << ConsoleModel::levelText({QStringLiteral("Gold"), 2, 5, {}}) << "Gold  2 / 5";
        QTest::newRow("level without limit")
            << ConsoleModel::levelText({QStringLiteral("Gold"), 2, std::nullopt, {}}) << "Gold  2";
        QTest::newRow("level with zero quota")
            << ConsoleModel::levelText({QStringLiteral("Gold"), 0, 0, {}}) << "Gold  0";
        QTest::newRow("phones off")
            << ConsoleModel::pairingText({}) << "Phone app: off\nBrowser pages: off";
        QTest::newRow("no phone yet") << ConsoleModel::pairingText(none)
                                      << "Phone app: not seen yet\nBrowser pages: 0 connected";
        QTest::newRow("phones seen")
            << ConsoleModel::pairingText(seen)
            << "Phone app: 192.168.1.20 at 20:15:03\nBrowser pages: 2 connected";
        ConsoleModel::Pairing browsersOnly = none;
        browsersOnly.browserPages = 1;
        ConsoleModel::Pairing switchedOff = browsersOnly;
        switchedOff.phoneListening = false;
        switchedOff.phoneSwitchedOff = true;
        QTest::newRow("phone switched off")
            << ConsoleModel::pairingText(switchedOff)
            << "Phone app: switched off\nBrowser pages: 1 connected";
        QTest::newRow("hint: only browsers")
            << ConsoleModel::phoneAppHint(browsersOnly)
            << "Only browsers are in use. The phone app needs no key: anyone on the network can "
               "run the draw through it. Switch it off under Options, \"Draw with your mobile "
               "phone\".";
        QTest::newRow("no hint: phone heard") << ConsoleModel::phoneAppHint(seen) << "";
        QTest::newRow("no hint: no page") << ConsoleModel::phoneAppHint(none) << "";
        QTest::newRow("no hint: switched off") << ConsoleModel::phoneAppHint(switchedOff) << "";
        QTest::newRow("check-in never used") << ConsoleModel::checkinText({}) << "";
        QTest::newRow("check-in used, all gone")
            << ConsoleModel::checkinText({true, 0, {}, {}}) << "Present: 0";
        JournalEntry stop;
        stop.seq = 7;
        stop.local = QStringLiteral("2026-01-02T20:15:03.125+01:00");
        stop.kind = DrawJournal::stop;
        stop.level = QStringLiteral("Gold");
        stop.winners = {{1, QStringLiteral("Ann"), {}, QStringLiteral("Gold"), false},
                        {2, QStringLiteral("Bob"), {}, QStringLiteral("Gold"), true}};
        QTest::newRow("journal stop") << ConsoleModel::journalLine(stop)
                                      << QStringLiteral("7  20:15:03  draw  Gold: Ann, Bob");
        stop.winners = {{1, QStringLiteral("Ann\u200BBob"), {}, QStringLiteral("Gold"), false},
                        {2, QStringLiteral("דוד"), {}, QStringLiteral("Gold"), false}};
        QTest::newRow("journal stop, names that pose")
            << ConsoleModel::journalLine(stop)
            << QStringLiteral(
                   "7  20:15:03  draw  Gold: \u2068Ann⟨U+200B⟩Bob\u2069, \u2068דוד\u2069");
    }
    void consoleTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }
};

QTEST_MAIN(TestConsole)
#include "tst_console.moc"
