#include "app/widgets/StageWindow.h"

#include "app/widgets/AboutBox.h"
#include "app/widgets/ConsoleDock.h"
#include "app/widgets/OperatorConsole.h"
#include "app/widgets/OptionsDialog.h"
#include "app/widgets/ReportPictureFeed.h"
#include "app/widgets/StageNotices.h"
#include "app/widgets/StageScreens.h"
#include "base/Language.h"
#include "base/Manual.h"
#include "base/Skin.h"
#include "base/widgets/AppIcon.h"
#include "base/widgets/FontFallback.h"
#include "base/widgets/Prompter.h"
#include "base/widgets/SkinApplier.h"
#include "context/AppContext.h"
#include "remote/CheckinDesk.h"
#include "remote/WebRemote.h"
#include "remote/widgets/CheckinWindow.h"
#include "remote/widgets/ConnectDialog.h"
#include "reports/widgets/AuditSheetPreview.h"
#include "reports/widgets/PhotoWinnersWindow.h"
#include "reports/widgets/TextWinnersWindow.h"
#include "stage/AwardLevels.h"
#include "stage/DrawReset.h"
#include "stage/widgets/PhotoSlot.h"
#include "stage/widgets/RevealedVoidPrompt.h"
#include "stage/widgets/StagePanel.h"
#include "stage/widgets/StageTextView.h"
#include "stage/widgets/StageTitle.h"
#include "stage/widgets/StageToolbar.h"
#include "stage/widgets/StageView.h"
#include "stage/widgets/TitleBoard.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace {
bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isVoidKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_V && !event->isAutoRepeat() &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
} // namespace

StageWindow::StageWindow(AppContext &context, Prompter &prompter, QWidget *parent)
    : QWidget(parent, Qt::Window), m_context(context), m_prompter(prompter),
      m_controller(context.store()), m_photoDraw(context.store(), m_controller.model(), m_random),
      m_textDraw(context.store(), m_controller.model(), m_random),
      m_setup(context, m_controller, m_photoDraw, m_textDraw, m_player, m_random.name()),
      m_log(context.folder().filePath(QStringLiteral("stage.log"))),
      m_remotes(new StageRemotes(
          context, m_controller,
          [this](int slot) {
              return slot >= 0 && slot < slotCount ? photoSlot(slot)->picture() : QPixmap();
          },
          this))
{
    setObjectName(QStringLiteral("stageWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(AppIcon::icon());
    FontFallback::install();
    buildStage();
    buildStageMenu();
    m_dock = new ConsoleDock(*this, *this, m_controller, m_context.store());
    // Told by the console going away: by then it still counts as there.
    connect(m_dock, &ConsoleDock::closed, this, [this] { consoleChanged(false); });
    m_notices = new StageNotices(m_log, *m_toolbar, *m_dock, this);
    connectController();
    m_reportPictures = new ReportPictureFeed(m_context, m_controller, m_photoDraw, this);
    connectToolbar();
    // A sound that cannot be played is no reason for a box in front of the audience.
    connect(&m_player, &QtSoundPlayer::failed, m_notices, &StageNotices::notice);
    // Fill the screen even where no window manager maximises the window.
    if (const QScreen *target = chosenScreen())
        setGeometry(target->availableGeometry());
    // A projector plugged in or out during the show: the stage follows, as it is. Queued, so
    // that the screen list has settled when the stage looks at it.
    connect(qApp, &QGuiApplication::screenAdded, this, &StageWindow::placeOnChosenScreen,
            Qt::QueuedConnection);
    connect(qApp, &QGuiApplication::screenRemoved, this, &StageWindow::placeOnChosenScreen,
            Qt::QueuedConnection);
    // The titles are placed on the stage as it will be shown, so lay it out now.
    layout()->activate();

    connect(&m_setup, &StageSetup::loaded, this, &StageWindow::showSettings);
    connect(&m_setup, &StageSetup::applied, this, &StageWindow::settingsApplied);
    m_setup.load();
    // The levels are there from the start: whatever shows the stage first (full screen on the
    // projector, or maximised) finds one chosen.
    m_startUpMessages += m_controller.choices().reload();
    setWindowTitle(QString());
    applySkin();
    applyPhotoFill();
    connect(m_remotes, &StageRemotes::notice, m_notices, &StageNotices::notice);
    connect(m_remotes, &StageRemotes::answered, m_notices, &StageNotices::answer);
    connect(m_remotes, &StageRemotes::pairingChanged, this, &StageWindow::refreshConsole);
    m_startUpMessages += m_remotes->start(m_setup.settings().udpPort);
    // A guest checked in at the door: the console counts them.
    if (CheckinDesk *desk = m_remotes->checkinDesk())
        connect(desk, &CheckinDesk::checkedIn, this, &StageWindow::refreshConsole);
}

StageWindow::~StageWindow()
{
    setKeyPreview(false);
    // The console goes with the stage's children: by then there is no toolbar to show again.
    disconnect(m_dock, nullptr, this, nullptr);
}

void StageWindow::buildStage()
{
    m_stagePanel = new StagePanel(this);
    m_stagePanel->setObjectName(QStringLiteral("stagePanel"));

    m_view = new StageView(m_stagePanel, m_controller);
    m_view->setPictureResolver([this](const QString &path) { return picturePath(path); });
    m_titles = new TitleBoard(m_stagePanel, m_context.settings(), m_prompter);
    m_view->keepClearOf({m_titles->title(TitleId::Main), m_titles->title(TitleId::Vice1),
                         m_titles->title(TitleId::Vice2)});

    m_toolbar = new StageToolbar(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_stagePanel, 1);
    layout->addWidget(m_toolbar);
    connect(m_stagePanel, &StagePanel::resized, this, &StageWindow::layoutStage);
}

void StageWindow::connectController()
{
    connect(&m_controller, &DrawController::titlesHideRequested, m_titles, &TitleBoard::hideAll);
    connect(&m_controller, &DrawController::titlesRestoreRequested, m_titles,
            &TitleBoard::restoreVisibility);
    connect(&m_controller, &DrawController::notice, m_notices, &StageNotices::notice);
}

void StageWindow::connectToolbar()
{
    m_toolbar->bind(m_controller);
    connect(m_toolbar, &StageToolbar::drawPressed, this, [this] { pressDrawButton(); });
    connect(&m_controller.choices(), &OperatorChoices::perDrawChanged, this,
            &StageWindow::perDrawChanged);

    connect(m_toolbar->optionsAction(), &QAction::triggered, this, &StageWindow::openOptions);
    connect(m_toolbar->initializationAction(), &QAction::triggered, this,
            &StageWindow::initialization);
    connect(m_toolbar->winnersAction(), &QAction::triggered, this, &StageWindow::openWinners);
    connect(m_toolbar->helpAction(), &QAction::triggered, this, &StageWindow::openHelp);
    connect(m_toolbar->aboutAction(), &QAction::triggered, this, &StageWindow::openAbout);
    connect(m_toolbar->connectAction(), &QAction::triggered, this, &StageWindow::openConnect);
    connect(m_toolbar->closeAction(), &QAction::triggered, this, &QWidget::close);
}

void StageWindow::showSettings()
{
    const StageSettings &s = m_setup.settings();
    loadBackground();
    for (int i = 0; i < 3; ++i)
        m_titles->apply(TitleId(i), s.titles[i], m_stagePanel->size());
    // The congratulation may have been switched on or off, or the mode changed: its band.
    if (m_shownOnce)
        layoutPhotoSlots(m_view->slotsLaidOut());
    m_remotes->setPhonePort(s.udpPort);
}

void StageWindow::loadBackground()
{
    QString path = m_context.folder().resolve(m_setup.settings().background);
    if (!QFileInfo(path).isFile())
        path = m_context.folder().fallbackBackground();
    // With neither picture readable the stage stays plain and the draw goes on.
    m_stagePanel->setBackground(QPixmap(path));
}

void StageWindow::applySkin()
{
    SkinApplier::apply(this, Skin::load(m_context.currentSkinFile()));
}

void StageWindow::applyPhotoFill()
{
    m_view->setPhotoFill(m_setup.settings().photoFullScreen);
}

void StageWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Shown after the window, so that the box has the stage behind it.
    QTimer::singleShot(0, this, [this] { showMessages(std::exchange(m_startUpMessages, {})); });
    layoutPhotoSlots(m_context.shared().photoNumber);
    // The range follows the mode already.
    if (m_controller.mode() == DrawMode::Photo)
        m_controller.choices().setPerDraw(m_context.shared().photoNumber);
    perDrawChanged(m_controller.choices().perDraw());
    m_toolbar->placeDrawButton(width());
    if (m_controller.mode() == DrawMode::Photo)
        m_photoDraw.warmScrollCache();
    m_toolbar->takeKeyboard();
}

void StageWindow::layoutStage()
{
    layoutPhotoSlots(m_view->slotsLaidOut());
    m_titles->fitInto(m_stagePanel->size());
    m_toolbar->placeDrawButton(width());
}

void StageWindow::layoutPhotoSlots(int count)
{
    // The congratulation has a band of its own below the photos.
    m_view->layOut(count, m_controller.mode() == DrawMode::Photo && m_setup.settings().showWinner);
}

void StageWindow::perDrawChanged(int value)
{
    if (m_controller.mode() != DrawMode::Photo)
        return;
    const int count = std::min(value, slotCount);
    m_context.shared().photoNumber = count;
    if (count != m_view->slotsLaidOut())
        layoutPhotoSlots(count);
}

void StageWindow::settingsApplied(const Messages &messages)
{
    showMessages(messages);
    applySkin();
    perDrawChanged(m_controller.choices().perDraw());
    applyPhotoFill();
    if (m_controller.mode() == DrawMode::Photo)
        m_photoDraw.warmScrollCache();
    m_remotes->stageChanged();
}

bool StageWindow::startsDraw(DrawController::State state)
{
    return state == DrawController::State::Idle || state == DrawController::State::Armed;
}

bool StageWindow::askPlacesLeft()
{
    OperatorChoices &choices = m_controller.choices();
    const std::optional<qint64> left = choices.placesShort();
    if (!left)
        return true;
    if (!m_prompter.confirm(m_dock->dialogParent(),
                            AwardLevels::drawPlacesLeftQuestion(choices.currentLevel(), *left)))
        return false;
    choices.setPerDraw(int(*left));
    return true;
}

bool StageWindow::askEligibleLeft()
{
    const std::optional<qint64> left = m_controller.eligibleShort();
    if (!left)
        return true;
    OperatorChoices &choices = m_controller.choices();
    if (!m_prompter.confirm(m_dock->dialogParent(), DrawController::drawEligibleLeftQuestion(
                                                        choices.currentLevel(), *left)))
        return false;
    choices.setPerDraw(int(*left));
    return true;
}

bool StageWindow::pressDrawButton()
{
    if (startsDraw(m_controller.state()) && (!askPlacesLeft() || !askEligibleLeft()))
        return false;
    const DrawController::Outcome outcome = m_controller.pressDrawButton();
    showMessages(outcome.messages);
    return outcome.acted;
}

bool StageWindow::pressKey(QKeyEvent *event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain || event->isAutoRepeat())
        return false;
    if (event->key() == Qt::Key_Space) {
        if (m_controller.state() == DrawController::State::Armed &&
            (!askPlacesLeft() || !askEligibleLeft()))
            return true;
        showMessages(m_controller.keySpace().messages);
        return true;
    }
    if (isEnterKey(event->key())) {
        showMessages(m_controller.keyEnter().messages);
        return true;
    }
    if (isVoidKey(event) && m_controller.state() == DrawController::State::Revealed) {
        voidRevealed();
        return true;
    }
    return false;
}

bool StageWindow::voidRevealed(std::optional<int> place)
{
    const std::optional<RevealedVoid::Outcome> outcome =
        RevealedVoidPrompt(m_controller, m_context.store(), m_prompter)
            .run(m_dock->dialogParent(), place, m_context.settings().voidedReturnToPool());
    if (!outcome)
        return false;
    showMessages(outcome->messages);
    if (!outcome->voided)
        return false;
    refreshConsole();
    if (outcome->openPlaces > 0) {
        m_toolbar->showNotice(tr("Redraw %1 place(s) of %2: clear the screen and draw.")
                                  .arg(outcome->openPlaces)
                                  .arg(outcome->level));
    }
    return true;
}

void StageWindow::keyPressEvent(QKeyEvent *event)
{
    // Keys a control passes on are not the stage's: only its own focus runs the key rules.
    const QWidget *focus = focusWidget();
    if ((!focus || focus == this) && pressKey(event))
        return;
    // The void key also reaches the stage through the focused draw button, which ignores it.
    if (isVoidKey(event) && m_controller.state() == DrawController::State::Revealed) {
        voidRevealed();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StageWindow::mousePressEvent(QMouseEvent *event)
{
    // A click on the stage takes the keyboard back from a control that kept it: to the draw
    // button while the toolbar shows, to the stage's own key rules otherwise.
    if (m_toolbar->isVisible())
        m_toolbar->takeKeyboard();
    else
        setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void StageWindow::setKeyPreview(bool on)
{
    if (on == m_keyPreview)
        return;
    m_keyPreview = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool StageWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_keyPreview && event->type() == QEvent::KeyPress && isActiveWindow()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this)
            return pressKey(static_cast<QKeyEvent *>(event));
    }
    return QWidget::eventFilter(watched, event);
}

void StageWindow::closeEvent(QCloseEvent *event)
{
    m_remotes->stop();
    m_controller.stopSound();
    QWidget::closeEvent(event);
}

void StageWindow::showMessages(const Messages &messages)
{
    m_prompter.showAll(m_dock->dialogParent(), messages);
}

void StageWindow::initDraw()
{
    DrawReset reset(m_context.store());
    showMessages(reset.initDraw(m_controller.mode()));
    m_controller.choices().recount();
}

void StageWindow::openOptions()
{
    m_controller.stopSound();
    // Not blocking: the stage takes up the settings when the dialog says they were applied.
    auto *options = new OptionsDialog(m_context, m_prompter, this);
    m_options = options;
    connect(options, &OptionsDialog::settingsApplied, this, &StageWindow::applySettings);
    if (m_dock->console())
        m_dock->placeForOperator(options);
    else
        options->placeBelowTopOf(this);
    options->show();
}

void StageWindow::initialization()
{
    const QString question =
        tr("Initialization will completely restart the lucky draw.") + QLatin1Char('\n') +
        tr("The winning information will also be cleared!!") + QLatin1Char('\n') + tr(" Continue?");
    if (m_prompter.confirm(m_dock->dialogParent(), question))
        initDraw();
}

void StageWindow::openWinners()
{
    // Text mode blocks the stage; photo mode does not, and each click opens a list of its own.
    if (m_controller.mode() == DrawMode::Text) {
        auto *list = new TextWinnersWindow(m_context, m_prompter, m_dock->dialogParent());
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->exec();
    } else {
        // The stage's child, so that it outlives a console closed meanwhile.
        auto *list = new PhotoWinnersWindow(m_context, m_prompter, this);
        m_dock->placeForOperator(list);
        list->show();
    }
}

void StageWindow::openAuditSheet()
{
    AuditSheetPreview::show(m_context, m_prompter, m_dock->dialogParent());
}

void StageWindow::showTitle(TitleId id)
{
    m_titles->show(id);
}

void StageWindow::openHelp()
{
    const QString help = Manual::path(m_context.folder(), Language::current());
    if (!QFileInfo::exists(help)) {
        showMessages({Message::plain(tr("No help document was found!"))});
        return;
    }
    m_prompter.openUrl(QUrl::fromLocalFile(help));
}

void StageWindow::openAbout()
{
    auto *about = new AboutBox(m_context, m_prompter, this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    m_dock->placeForOperator(about);
    about->show();
}

void StageWindow::openConnect()
{
    // The browser's codes carry the key. On a screen of the operator's own beside the stage's
    // they show at once; on the only screen, which the audience may see too (a projector, or a
    // mirrored one), they wait behind "Show code".
    QScreen *own = ConsoleDock::operatorScreen(screen());
    auto *dialog = new ConnectDialog(m_context, m_prompter, m_dock->dialogParent());
    dialog->showBrowserPairing(m_remotes->listeningWebRemote(),
                               own ? BrowserPairingPanel::Codes::Shown
                                   : BrowserPairingPanel::Codes::Covered);
    dialog->placeOn(own);
    dialog->open();
}

CheckinWindow *StageWindow::checkinWindow() const
{
    return m_checkin;
}

void StageWindow::openCheckin()
{
    if (m_checkin) {
        m_checkin->raise();
        m_checkin->activateWindow();
        return;
    }
    const PoolKind pool =
        m_controller.mode() == DrawMode::Text ? PoolKind::Texts : PoolKind::Photos;
    // The stage's child, so that it outlives a console closed meanwhile; a window of its own
    // that leaves the draw running.
    WebRemote *web = m_remotes->listeningWebRemote();
    auto *window = new CheckinWindow(m_context, m_prompter, pool, m_remotes->checkinDesk(),
                                     web ? web->server().port() : 0, {}, this);
    m_checkin = window;
    connect(window, &CheckinWindow::changed, this, &StageWindow::refreshConsole);
    m_dock->placeForOperator(window);
    window->show();
}

void StageWindow::buildStageMenu()
{
    m_stagePanel->setContextMenuPolicy(Qt::CustomContextMenu);
    m_stageMenu = new QMenu(this);
    m_stageMenu->setObjectName(QStringLiteral("stageMenu"));
    m_stageMenu->setToolTipsVisible(true);
    QAction *fullScreen =
        m_stageMenu->addAction(tr("Full Screen"), this, &StageWindow::showFullScreenMode);
    fullScreen->setToolTip(
        tr("Tip: in full-screen mode, press Enter to clear the screen and start the next "
           "draw."));
    m_stageMenu->addAction(tr("Show Toolbar"), this, &StageWindow::showToolbarMode);
    QAction *console = m_stageMenu->addAction(tr("Console"), this, &StageWindow::openConsole);
    console->setShortcut(QKeySequence(Qt::Key_F12));
    console->setShortcutContext(Qt::WindowShortcut);
    addAction(console); // the key works in full screen too, where no menu is shown
    QAction *checkin = m_stageMenu->addAction(tr("Check-in…"), this, &StageWindow::openCheckin);
    checkin->setObjectName(QStringLiteral("stageCheckin"));
    checkin->setShortcut(QKeySequence(Qt::Key_F9));
    checkin->setShortcutContext(Qt::WindowShortcut);
    addAction(checkin);
    m_screenMenu = m_stageMenu->addMenu(tr("Show the stage on"));
    m_screenMenu->setObjectName(QStringLiteral("screenMenu"));
    connect(m_screenMenu, &QMenu::aboutToShow, this, [this] { fillScreenMenu(m_screenMenu); });
    fillScreenMenu(m_screenMenu);
    m_stageMenu->addSeparator();
    m_stageMenu->addAction(tr("Show Title"), this, [this] { showTitle(TitleId::Main); });
    m_stageMenu->addAction(tr("Show Subtitle 1"), this, [this] { showTitle(TitleId::Vice1); });
    m_stageMenu->addAction(tr("Show Subtitle 2"), this, [this] { showTitle(TitleId::Vice2); });
    connect(m_stagePanel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_stageMenu->popup(m_stagePanel->mapToGlobal(at)); });
}

void StageWindow::showFullScreenMode()
{
    m_toolbar->hide();
    m_fullScreen = true;
    if (m_dock->console())
        arrangeConsole(chosenScreen());
    else
        fitStage(chosenScreen());
    setKeyPreview(true);
    openConsoleBesideStage();
}

void StageWindow::showToolbarMode()
{
    m_toolbar->setVisible(!m_dock->console());
    m_fullScreen = false;
    if (m_dock->console())
        arrangeConsole(screen());
    else
        fitStage(screen());
    setKeyPreview(false);
    m_toolbar->takeKeyboard();
}

ReportPicturePreparer &StageWindow::reportPictures()
{
    return m_reportPictures->preparer();
}

QWidget *StageWindow::audienceView() const
{
    return m_stagePanel;
}

QString StageWindow::picturePath(const QString &configured) const
{
    return m_context.folder().resolve(configured);
}

StageTitle *StageWindow::title(TitleId id) const
{
    return m_titles->title(id);
}

OptionsDialog *StageWindow::optionsDialog() const
{
    return m_options;
}

QScreen *StageWindow::chosenScreen() const
{
    return StageScreens(m_context.settings()).chosen();
}

void StageWindow::showOnChosenScreen()
{
    QScreen *target = chosenScreen();
    if (!target || target == QGuiApplication::primaryScreen()) {
        showMaximized();
        return;
    }
    showFullScreenMode();
}

void StageWindow::chooseScreen(const QString &name)
{
    QString error;
    if (!m_context.settings().saveStageScreen(name, &error)) {
        showMessages({Message::error(error)});
        return;
    }
    placeOnChosenScreen();
}

void StageWindow::placeOnChosenScreen()
{
    QScreen *target = chosenScreen();
    if (!target || !isVisible())
        return;
    // The console stays on the operator's screen, away from the stage when it can, and in
    // front: a screen gone may have left it behind the stage.
    if (m_dock->console()) {
        arrangeConsole(target);
        return;
    }
    fitStage(target);
    if (m_fullScreen)
        openConsoleBesideStage();
}

void StageWindow::openConsoleBesideStage()
{
    // Full screen on a screen of its own (the projector): the controls go to the laptop.
    if (!m_dock->console() && ConsoleDock::operatorScreen(chosenScreen()))
        openConsole();
}

void StageWindow::fitStage(QScreen *target)
{
    if (!target)
        return;
    // Only the window moves: its widgets, timers and the draw stay as they are.
    if (QWindow *handle = windowHandle(); handle && handle->screen() != target)
        handle->setScreen(target);
    if (m_dock->isDocked()) {
        // Full screen or maximised, the stage would lie over the console beside it.
        if (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))
            showNormal();
        m_dock->keepStageBeside();
        return;
    }
    setGeometry(m_fullScreen ? target->geometry() : target->availableGeometry());
    if (m_fullScreen)
        showFullScreen();
    else
        showMaximized();
}

void StageWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    m_dock->stageMoved();
}

void StageWindow::arrangeConsole(QScreen *stageScreen)
{
    if (!m_dock->console() || !stageScreen)
        return;
    // The pointer is hidden on the audience's screen only: beside the console it is the
    // operator's.
    if (m_dock->arrange(stageScreen, [this, stageScreen] { fitStage(stageScreen); }))
        unsetCursor();
    else
        setCursor(Qt::BlankCursor);
}

void StageWindow::fillScreenMenu(QMenu *menu)
{
    // The stage chooses, whichever menu the item is in.
    const QPointer<StageWindow> stage(this);
    StageScreens(m_context.settings()).fillMenu(menu, [stage](const QString &name) {
        if (stage)
            stage->chooseScreen(name);
    });
}

QString StageWindow::screenNotice() const
{
    return StageScreens(m_context.settings()).notice();
}

void StageWindow::openConsole()
{
    m_dock->open();
    consoleChanged(true);
    arrangeConsole(screen());
}

OperatorConsole *StageWindow::console() const
{
    return m_dock->console();
}

bool StageWindow::consoleDocked() const
{
    return m_dock->isDocked();
}

void StageWindow::consoleChanged(bool consoleOpen)
{
    // The controls live in the console while it is open: the audience sees only the stage.
    m_toolbar->setVisible(!consoleOpen && !m_fullScreen);
    if (consoleOpen)
        return;
    unsetCursor();
    const bool docked = m_dock->undock();
    if (!isVisible())
        return;
    if (m_fullScreen) {
        // Without the console a full-screen stage leaves the operator no control on any
        // screen: its toolbar comes back.
        m_fullScreen = false;
        m_toolbar->show();
        fitStage(screen());
        setKeyPreview(false);
        m_toolbar->takeKeyboard();
    } else if (docked) {
        // The room the console had goes back to the stage.
        fitStage(screen());
    }
}

void StageWindow::refreshConsole()
{
    if (OperatorConsole *console = m_dock->console())
        console->refreshSoon();
}

void StageWindow::run(Command command)
{
    switch (command) {
    case Command::Winners:
        return openWinners();
    case Command::AuditSheet:
        return openAuditSheet();
    case Command::Options:
        return openOptions();
    case Command::Initialization:
        return initialization();
    case Command::Connect:
        return openConnect();
    case Command::Checkin:
        return openCheckin();
    case Command::Help:
        return openHelp();
    case Command::About:
        return openAbout();
    case Command::FullScreen:
        return showFullScreenMode();
    case Command::LeaveFullScreen:
        return showToolbarMode();
    case Command::ShowTitle:
        return showTitle(TitleId::Main);
    case Command::ShowSubtitle1:
        return showTitle(TitleId::Vice1);
    case Command::ShowSubtitle2:
        return showTitle(TitleId::Vice2);
    }
}
