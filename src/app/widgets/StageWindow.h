#pragma once

#include "app/widgets/ConsoleStage.h"
#include "app/widgets/StageRemotes.h"
#include "base/Message.h"
#include "base/Settings.h"
#include "stage/ConsoleModel.h"
#include "stage/DrawBatch.h"
#include "stage/DrawController.h"
#include "stage/PhotoDraw.h"
#include "stage/QtSoundPlayer.h"
#include "stage/StageLog.h"
#include "stage/StageSetup.h"
#include "stage/SystemRandom.h"
#include "stage/TextDraw.h"
#include "stage/widgets/StageView.h"

#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class AppContext;
class CheckinWindow;
class ConsoleDock;
class ReportPicturePreparer;
class ReportPictureFeed;
class StageNotices;
class OperatorConsole;
class OptionsDialog;
class PhotoSlot;
class PrizeView;
class Prompter;
class RemoteControl;
class WebRemote;
class QMenu;
class QScreen;
class StagePanel;
class StageTextView;
class StageTitle;
class TitleBoard;
class StageToolbar;

// The maximised window the draw is shown on: the stage panel (background, photo slots, stage
// text, titles) above the toolbar. It turns the operator's input into calls on its
// DrawController and renders what the controller and its model say. Everything the audience
// sees is laid out inside the visible stage, whatever the screen's size. The operator console,
// while open, drives it through ConsoleStage.
class StageWindow : public QWidget, public ConsoleStage {
    Q_OBJECT

public:
    static constexpr int slotCount = StageView::slotCount;

    StageWindow(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);
    ~StageWindow() override;

    DrawController &controller() { return m_controller; }
    PhotoDraw &photoDraw() { return m_photoDraw; }
    ReportPicturePreparer &reportPictures();
    TextDraw &textDraw() { return m_textDraw; }
    StageToolbar *toolbar() const { return m_toolbar; }
    StagePanel *stagePanel() const { return m_stagePanel; }
    StageTextView *stageText() const { return m_view->stageText(); }
    PhotoSlot *photoSlot(int index) const { return m_view->photoSlot(index); }
    PrizeView *prizeView() const { return m_view->prizeView(); }
    StageTitle *title(TitleId id) const;
    QMenu *stageMenu() const { return m_stageMenu; }
    QtSoundPlayer &soundPlayer() { return m_player; }
    quint16 configuredUdpPort() const { return m_remotes->phonePort(); }
    // The options dialog opened from here, while it is open.
    OptionsDialog *optionsDialog() const;
    RemoteControl *remoteControl() const { return m_remotes->remoteControl(); }
    // The browser remote (null when it is switched off).
    WebRemote *webRemote() const { return m_remotes->webRemote(); }
    // The check-in page's desk (null when the browser pages are off).
    CheckinDesk *checkinDesk() const { return m_remotes->checkinDesk(); }
    const StageLog &log() const { return m_log; }

    // The draw button, exactly as a click presses it; whether the step it asked for happened.
    // A start whose batch is larger than the places left at the level asks once whether to
    // draw the places left (yes: the winners box takes that number; no: nothing changes).
    bool pressDrawButton() override;
    QString drawButtonCaption() const { return m_controller.caption(); }
    // The V key after a stop: voids one of the winners just revealed (the operator picks
    // which from their names, unless `place` says it, and says why), then presets the winners
    // box to the level's open places for the redraw. A winner voided already is not offered.
    // Whether a winner was voided.
    bool voidRevealed(std::optional<int> place) override;
    bool voidRevealed() { return voidRevealed(std::nullopt); }

    // Resets the draw of the current mode (start screen's "Start a new lucky draw").
    void initDraw();
    // Takes up settings the options dialog has applied, keeping the operator's choices; while a
    // draw scrolls or its congratulation runs, it waits for the end.
    void applySettings() { m_setup.apply(); }
    bool settingsPending() const { return m_setup.isPending(); }
    // Shown photo slots for a count: 1..slotCount.
    void layoutPhotoSlots(int count);

    // With key preview on, the stage sees Space and Enter before any of its controls.
    void setKeyPreview(bool on);
    bool keyPreview() const { return m_keyPreview; }

    // Screen modes: the whole screen without toolbar or border, or the window with its toolbar.
    void showFullScreenMode();
    void showToolbarMode();
    bool isFullScreenMode() const override { return m_fullScreen; }

    // Screens: the one the stage goes to (the saved choice, "Automatic" or the primary one
    // as a fallback). Shown for the first time: full screen there when it is not the primary
    // screen, with the operator console on the primary one; maximised as before otherwise.
    QScreen *chosenScreen() const;
    void showOnChosenScreen();
    // Keeps the choice in prize.ini ("" for "Automatic") and moves the stage there.
    void chooseScreen(const QString &name);
    // The screen choices as menu items: the one saved is checked, one not connected is said so.
    void fillScreenMenu(QMenu *menu) override;
    // What the operator should know about the saved screen: empty while it is connected.
    QString screenNotice() const override;
    // Moves the stage, as it is, to the chosen screen: a running scroll goes on.
    void placeOnChosenScreen();

    // The operator console: a window of its own that drives this stage. While it is open the
    // stage shows neither toolbar nor cursor, and boxes open over the console. It goes to the
    // operator's screen when the stage is on another one, else it docks beside the stage,
    // which gives it room.
    void openConsole();
    OperatorConsole *console() const;
    bool consoleDocked() const;
    ConsoleModel::Pairing pairing() const override { return m_remotes->pairing(); }
    // A key as the stage's key rules take it: whether it was one of them (Space, Enter, V).
    bool pressKey(QKeyEvent *event) override;
    // The console's commands, each as the toolbar or the stage menu runs it.
    void run(Command command) override;
    QWidget *audienceView() const override;
    QString picturePath(const QString &configured) const override;

    // The toolbar's and the stage menu's commands, also on the console; their windows open
    // where the operator works.
    void openOptions();
    void initialization();
    void openWinners();
    void openAuditSheet();
    void openHelp();
    void openAbout();
    void openConnect();
    // The check-in window: one at a time, beside the running draw.
    void openCheckin();
    CheckinWindow *checkinWindow() const;
    void showTitle(TitleId id);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildStage();
    void connectController();
    void connectToolbar();
    // What the stage shows of its settings: background, titles, the photos' band, phone port.
    void showSettings();
    void settingsApplied(const Messages &messages);
    void loadBackground();
    void applySkin();
    void applyPhotoFill();
    void layoutStage();
    // Photo mode: as many photo slots as photos per draw.
    void perDrawChanged(int value);
    static bool startsDraw(DrawController::State state);
    bool askPlacesLeft();
    // When the level's rule leaves fewer candidates than the batch: draw only those?
    bool askEligibleLeft();
    void showMessages(const Messages &messages);
    // What the console shows changed where the draw's own signals do not tell.
    void refreshConsole();
    void buildStageMenu();
    void fitStage(QScreen *target);
    void arrangeConsole(QScreen *stageScreen);
    void consoleChanged(bool consoleOpen);
    void openConsoleBesideStage();

    AppContext &m_context;
    Prompter &m_prompter;
    DrawController m_controller;
    QtSoundPlayer m_player;
    SystemRandom m_random;
    PhotoDraw m_photoDraw;
    TextDraw m_textDraw;
    StageSetup m_setup;
    StageLog m_log;
    ReportPictureFeed *m_reportPictures = nullptr;
    StageNotices *m_notices = nullptr;
    StageRemotes *m_remotes;

    StagePanel *m_stagePanel = nullptr;
    StageView *m_view = nullptr;
    TitleBoard *m_titles = nullptr;
    StageToolbar *m_toolbar = nullptr;
    QMenu *m_stageMenu = nullptr;
    QMenu *m_screenMenu = nullptr;
    ConsoleDock *m_dock = nullptr;
    Messages m_startUpMessages;

    QPointer<OptionsDialog> m_options;
    QPointer<CheckinWindow> m_checkin;
    bool m_keyPreview = false;
    bool m_fullScreen = false;
    bool m_shownOnce = false;
};
