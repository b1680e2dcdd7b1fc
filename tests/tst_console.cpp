#include "app/widgets/OperatorConsole.h"
#include "app/widgets/OptionsDialog.h"
#include "app/widgets/StageWindow.h"
#include "base/ScreenChooser.h"
#include "content/widgets/GeneralTab.h"
#include "context/AppContext.h"
#include "stage/widgets/StageTextView.h"
#include "stage/widgets/StageToolbar.h"
#include "store/DrawJournal.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "support/ScriptedPrompter.h"
#include "support/TempProgramFolder.h"
#include "support/TestStage.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

using Screen = ScreenChooser::Screen;
Q_DECLARE_METATYPE(QList<Screen>)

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
} // namespace

// The stage on two screens with the operator console, on Qt's offscreen platform.
class TestConsole : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<ScriptedPrompter> m_prompter;

    DrawStore &store() { return m_context->store(); }

    // A text draw of `tickets` entries.
    void makeContext(const QByteArray &ini, int tickets = 20)
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_folder->writeFile(QStringLiteral("prize.ini"), ini);
        m_context = TestStage::context(*m_folder);
        m_prompter = std::make_unique<ScriptedPrompter>();
        QVERIFY(m_context->openDatabase().ok());
        for (int i = 0; i < tickets; ++i)
            QVERIFY(store().texts().insertText(QStringLiteral("Ticket %1").arg(i)).ok());
    }

    std::unique_ptr<StageWindow> openStage()
    {
        return TestStage::show(*m_context, *m_prompter, TestStage::Show::OnChosenScreen);
    }

    static QString screenName(const QWidget *window)
    {
        return window->windowHandle() && window->windowHandle()->screen()
                   ? window->windowHandle()->screen()->name()
                   : QString();
    }

private Q_SLOTS:
    void init() { plugProjector(true); }

    void cleanup()
    {
        m_context.reset();
        m_prompter.reset();
        m_folder.reset();
    }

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

    // The General options list the screens and keep the choice in prize.ini by name.
    void optionsKeepTheScreenByName()
    {
        makeContext("[prize]\nmode=1\n", 0);
        auto *options = new OptionsDialog(*m_context, *m_prompter);
        QComboBox *box = options->generalTab()->stageScreenBox();
        QCOMPARE(box->currentText(), QStringLiteral("Automatic"));
        QCOMPARE(box->itemText(1), QStringLiteral("LAPTOP (1366 × 768)"));
        QCOMPARE(box->itemText(2), QStringLiteral("PROJECTOR (1920 × 1080)"));
        QVERIFY(!m_folder->readFile(QStringLiteral("prize.ini")).contains("StageScreen"));
        box->setCurrentIndex(2);
        QVERIFY(options->apply());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_context->settings().stageScreen(), QStringLiteral("PROJECTOR"));

        // Unplugged, the saved screen is still shown as the choice.
        plugProjector(false);
        options = new OptionsDialog(*m_context, *m_prompter);
        QCOMPARE(options->generalTab()->stageScreen(), QStringLiteral("PROJECTOR"));
        delete options;
    }

    void stageOpensFullScreenOnTheChosenScreen_data()
    {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("automatic") << QByteArray() << "PROJECTOR" << true;
        QTest::newRow("the projector")
            << QByteArray("StageScreen=PROJECTOR\n") << "PROJECTOR" << true;
        QTest::newRow("the laptop") << QByteArray("StageScreen=LAPTOP\n") << "LAPTOP" << false;
        QTest::newRow("unplugged: the laptop")
            << QByteArray("StageScreen=HDMI-2\n") << "LAPTOP" << false;
    }
    void stageOpensFullScreenOnTheChosenScreen()
    {
        QFETCH(QByteArray, saved);
        QFETCH(QString, screen);
        QFETCH(bool, fullScreen);
        makeContext("[prize]\nmode=1\n" + saved);
        auto stage = openStage();
        QCOMPARE(screenName(stage.get()), screen);
        QCOMPARE(stage->isFullScreenMode(), fullScreen);
        QCOMPARE(stage->isFullScreen(), fullScreen);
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
            QCOMPARE(stage->geometry(), laptopArea);
            QCOMPARE(m_context->settings().stageScreen(), QStringLiteral("LAPTOP"));
        } else {
            QVERIFY(!stage->console());
            QVERIFY(stage->toolbar()->isVisible());
            QVERIFY(laptopArea.contains(stage->geometry()));
            // One screen: the console opens with its key, and the toolbar gives way to it.
            stage->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(stage.get()));
            QTest::keyClick(stage.get(), Qt::Key_F12);
            QVERIFY(stage->console());
            QVERIFY(!stage->toolbar()->isVisible());
            stage->console()->close();
            QTRY_VERIFY(!stage->console());
            QVERIFY(stage->toolbar()->isVisible());
            QCOMPARE(stage->cursor().shape(), Qt::ArrowCursor);
        }
    }

    // The projector goes away in the middle of a scroll: the stage moves to the laptop as it
    // is, the scroll goes on, and the stop records what was on screen. Plugged back, the
    // stage returns to it.
    void unpluggingTheProjectorKeepsTheDraw()
    {
        makeContext("[prize]\nmode=1\n");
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
        QTRY_COMPARE(stage->geometry(), laptopArea);
        QCOMPARE(stage.get(), before);
        QVERIFY(stage->isFullScreen());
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
        QCOMPARE(stage->stageText()->lines(), revealed);
        QCOMPARE(stage->controller().state(), DrawController::State::Revealed);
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
        QCOMPARE(stage->chooseLevel(names.first()),
                 std::optional<QString>(
                     QStringLiteral("The award level cannot be changed while the draw runs.")));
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
        QCOMPARE(console->actionButton()->text(), QStringLiteral("Clear Screen"));
        QVERIFY(console->journalList()->count() > 0);
        QVERIFY(itemTexts(console->journalList())
                    .last()
                    .contains(QStringLiteral("First Prize: ") + shown.join(QStringLiteral(", "))));

        // V on the console voids one of them, picked by name; the question opens over the
        // console.
        m_prompter->choiceAnswers.enqueue(1);
        m_prompter->textAnswers.enqueue(QStringLiteral("absent"));
        QTest::keyClick(console->levelList(), Qt::Key_V);
        QVERIFY(m_prompter->textAnswers.isEmpty());
        QCOMPARE(m_prompter->offeredItems, QList<QStringList>{shown});
        QTRY_VERIFY(itemTexts(console->journalList()).last().contains(QStringLiteral("absent")));
        QCOMPARE(stage->toolbar()->winnersBox()->value(), 1); // the redraw of the voided place

        // The big button runs the next draw, of the place left open.
        QTest::mouseClick(console->actionButton(), Qt::LeftButton); // clear
        QTest::mouseClick(console->actionButton(), Qt::LeftButton); // start
        QTest::mouseClick(console->actionButton(), Qt::LeftButton); // stop
        QCOMPARE(stage->stageText()->lines().size(), 1);
        QCOMPARE(store().winners().countTextWinners(QStringLiteral("First Prize")).value(), 3);
        QCOMPARE(m_prompter->shown.size(), 0);
    }

    // A few pictures a second while the console is shown, none while it is hidden; the
    // picture follows the stage.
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
            << ConsoleModel::levelText({QStringLiteral("Gold"), 2, 5}) << "Gold  2 / 5";
        QTest::newRow("level without limit")
            << ConsoleModel::levelText({QStringLiteral("Gold"), 2, std::nullopt}) << "Gold  2";
        QTest::newRow("level with zero quota")
            << ConsoleModel::levelText({QStringLiteral("Gold"), 0, 0}) << "Gold  0";
        QTest::newRow("phones off")
            << ConsoleModel::pairingText({}) << "Phone app: off\nBrowser pages: off";
        QTest::newRow("no phone yet") << ConsoleModel::pairingText(none)
                                      << "Phone app: not seen yet\nBrowser pages: 0 connected";
        QTest::newRow("phones seen")
            << ConsoleModel::pairingText(seen)
            << "Phone app: 192.168.1.20 at 20:15:03\nBrowser pages: 2 connected";
        JournalEntry stop;
        stop.seq = 7;
        stop.local = QStringLiteral("2026-01-02T20:15:03.125+01:00");
        stop.kind = DrawJournal::stop;
        stop.level = QStringLiteral("Gold");
        stop.winners = {{1, QStringLiteral("Ann"), {}, QStringLiteral("Gold"), false},
                        {2, QStringLiteral("Bob"), {}, QStringLiteral("Gold"), true}};
        QTest::newRow("journal stop")
            << ConsoleModel::journalLine(stop)
            << QStringLiteral("7  20:15:03  %1  Gold: Ann, Bob").arg(DrawJournal::stop);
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
