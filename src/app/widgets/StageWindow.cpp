#include "app/widgets/StageWindow.h"

#include "app/widgets/AboutBox.h"
#include "app/widgets/OperatorConsole.h"
#include "app/widgets/OptionsDialog.h"
#include "base/AppInfo.h"
#include "base/Language.h"
#include "base/Manual.h"
#include "base/ScreenChooser.h"
#include "base/Skin.h"
#include "base/widgets/AppIcon.h"
#include "base/widgets/FontFallback.h"
#include "base/widgets/Prompter.h"
#include "base/widgets/SkinApplier.h"
#include "context/AppContext.h"
#include "remote/RemoteControl.h"
#include "remote/RemotePageTexts.h"
#include "remote/SenderFilter.h"
#include "remote/WebRemote.h"
#include "remote/widgets/ConnectDialog.h"
#include "reports/widgets/AuditSheetPreview.h"
#include "reports/widgets/PhotoWinnersWindow.h"
#include "reports/widgets/TextWinnersWindow.h"
#include "stage/AwardLevels.h"
#include "stage/DrawReset.h"
#include "stage/PhotoSlotLayout.h"
#include "stage/RevealedVoid.h"
#include "stage/widgets/DrawButton.h"
#include "stage/widgets/PhotoSlot.h"
#include "stage/widgets/StagePanel.h"
#include "stage/widgets/StageTextView.h"
#include "stage/widgets/StageTitle.h"
#include "stage/widgets/StageToolbar.h"
#include "stage/widgets/TitleBoard.h"
#include "store/AwardLevelStore.h"
#include "store/PairingKeyStore.h"
#include "store/WinnerStore.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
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
      m_log(context.folder().filePath(QStringLiteral("stage.log"))),
      m_reportPictures(context.folder())
{
    setObjectName(QStringLiteral("stageWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(AppIcon::icon());
    FontFallback::install();
    buildStage();
    buildStageMenu();
    connectController();
    connectModel();
    connectToolbar();
    m_controller.setPhotoDraw(&m_photoDraw);
    m_controller.setTextDraw(&m_textDraw);
    m_controller.setRandomSourceName(m_random.name());
    m_controller.setSoundPlayer(&m_player);
    m_photoDraw.setSoundPlayer(&m_player);
    m_photoDraw.setScrollCacheFolder(m_context.folder().filePath(QStringLiteral("cache/scroll")));
    // After a reset (right after this) there are none; after a restart, the evening's so far.
    QTimer::singleShot(0, this, &StageWindow::prepareRecordedReportPictures);
    // A sound that cannot be played is no reason for a box in front of the audience.
    connect(&m_player, &QtSoundPlayer::failed, this, &StageWindow::showNotice);
    m_photoDraw.setSettings(&m_context.settings());
    connect(&m_photoDraw.congratulation(), &Congratulation::finished, this,
            &StageWindow::applySettingsWhenSettled);
    m_controller.setQuotaCheck([this] { return m_controller.choices().checkQuota(); });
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

    loadSettings();
    // The levels are there from the start: whatever shows the stage first (full screen on the
    // projector, or maximised) finds one chosen.
    m_startUpMessages += fillAwardLevels();
    setWindowTitle(QString());
    applySkin();
    applyPhotoFill();
    startRemoteControl();
    startWebRemote();
}

void StageWindow::startRemoteControl()
{
    m_remote = new RemoteControl(
        [this] {
            switch (m_controller.state()) {
            case DrawController::State::Scrolling:
                return RemoteProtocol::StageStep::Draw;
            case DrawController::State::Revealed:
                return RemoteProtocol::StageStep::Clear;
            default:
                return RemoteProtocol::StageStep::Start;
            }
        },
        [this] {
            // A phone cannot answer the stage's question: its start meets the quota as it is.
            // A refusal is the operator's to read where no box stops the show, and the phone's
            // reply goes out at once.
            const DrawController::Outcome outcome = m_controller.pressDrawButton();
            showNotices(outcome.messages);
            return outcome.acted;
        },
        this);
    m_remote->setSenderFilter(senderFilter());
    connect(&m_remote->server(), &RemoteServer::datagramReceived, this,
            [this](const QByteArray &, const QHostAddress &sender) {
                m_phoneSender = sender.toString();
                m_phoneSeenAt = QDateTime::currentDateTime();
                Q_EMIT operatorStateChanged();
            });
    const quint16 port = m_context.udpPortOverride().value_or(m_udpPort);
    // Without the port the stage still runs, without phone control.
    if (std::optional<QString> error = m_remote->start(port)) {
        m_startUpMessages.append(Message::error(
            tr("Phone control is off: the port %1 cannot be used (%2). Choose another port "
               "under Options, \"Draw with your mobile phone\", then open the stage again.")
                .arg(port)
                .arg(*error)));
    }
}

SenderFilter StageWindow::senderFilter()
{
    SenderFilter filter = SenderFilter::forMachine(m_context.settings().allowedSenders());
    // Said once per stage, on the status line and in the log: a typo must not pass silently.
    if (!filter.badItems().isEmpty() && !m_reportedBadSenders) {
        m_reportedBadSenders = true;
        showNotice(
            tr("%1: not an address or range, ignored: %2")
                .arg(Settings::allowedSendersName(), filter.badItems().join(QStringLiteral(", "))));
    }
    return filter;
}

void StageWindow::startWebRemote()
{
    if (!m_context.settings().remoteEnabled())
        return;
    QFile page(QStringLiteral(":/remote/index.html"));
    page.open(QIODevice::ReadOnly);
    m_web = new WebRemote({[this] { return webState(); },
                           [this](RemoteProtocol::StageStep step) { return pressFromWeb(step); },
                           [this](const QString &name) { return chooseLevelFromWeb(name); },
                           [this](int value) { return choosePerDrawFromWeb(value); }},
                          RemotePageTexts::localize(page.readAll()), this);
    m_web->setSenderFilter(senderFilter());
    if (const StoreResult<QString> key = m_context.store().pairing().remoteKey(); key.ok())
        m_web->setKey(key.value());
    const quint16 port = m_context.webPortOverride().value_or(m_context.settings().remotePort());
    if (std::optional<QString> error = m_web->start(port)) {
        m_startUpMessages.append(Message::error(
            tr("The browser remote is off: the port %1 cannot be used (%2). Choose another "
               "port (%3 in prize.ini), then open the stage again.")
                .arg(QString::number(port), *error, Settings::remotePortName())));
        return;
    }
    connectWebRemote();
}

void StageWindow::connectWebRemote()
{
    const auto changed = [this] { m_web->stageChanged(); };
    connect(&m_controller, &DrawController::stateChanged, m_web, changed);
    connect(&m_controller, &DrawController::poolChanged, m_web, changed);
    const OperatorChoices &choices = m_controller.choices();
    connect(&choices, &OperatorChoices::levelsChanged, m_web, changed);
    connect(&choices, &OperatorChoices::currentLevelChanged, m_web, changed);
    connect(&choices, &OperatorChoices::perDrawChanged, m_web, changed);
    connect(&choices, &OperatorChoices::perDrawRangeChanged, m_web, changed);
    connect(m_web, &WebRemote::pairedPagesChanged, this, &StageWindow::operatorStateChanged);
}

WebStageState StageWindow::webState()
{
    WebStageState state;
    const DrawController::State now = m_controller.state();
    static const char *names[] = {"idle", "armed", "scrolling", "revealed"};
    state.state = QLatin1String(names[int(now)]);
    state.step = now == DrawController::State::Scrolling  ? RemoteProtocol::StageStep::Draw
                 : now == DrawController::State::Revealed ? RemoteProtocol::StageStep::Clear
                                                          : RemoteProtocol::StageStep::Start;
    state.caption = Language::withoutKeyboardMark(m_controller.caption());
    state.photoMode = m_controller.mode() == DrawMode::Photo;
    OperatorChoices &choices = m_controller.choices();
    // A page sees the counts as they are (winners voided in a list meanwhile).
    choices.recount();
    state.level = choices.currentLevel();
    for (const OperatorChoices::Level &level : choices.levels())
        state.levels.append({level.name, level.winners.value_or(0), level.quota.value_or(0)});
    state.perDraw = choices.perDraw();
    state.perDrawMin = choices.perDrawMinimum();
    state.perDrawMax = choices.perDrawMaximum();
    state.pool = m_controller.poolSize();
    state.canChoose = !m_controller.isScrolling();
    const QList<QByteArray> thumbnails = revealedThumbnails();
    const QList<CandidateDraw::Winner> &winners = m_controller.revealedWinners();
    for (qsizetype i = 0; i < winners.size(); ++i)
        state.winners.append({winners[i].name, thumbnails.value(i)});
    return state;
}

QList<QByteArray> StageWindow::revealedThumbnails()
{
    const qsizetype count = m_controller.revealedWinners().size();
    if (m_controller.mode() != DrawMode::Photo || count == 0) {
        m_thumbnails.clear();
        return {};
    }
    if (m_thumbnails.size() == count)
        return m_thumbnails;
    // The photo draw reveals its winners in slot order.
    m_thumbnails.clear();
    for (qsizetype i = 0; i < count && i < slotCount; ++i) {
        QByteArray jpeg;
        const QPixmap &picture = m_slots[i]->picture();
        if (!picture.isNull()) {
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            picture.scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                .save(&buffer, "JPG", 80);
        }
        m_thumbnails.append(jpeg);
    }
    return m_thumbnails;
}

std::optional<QString> StageWindow::pressFromWeb(RemoteProtocol::StageStep step)
{
    // Only the step the page saw: of two phones pressing at once, one acts.
    if (webState().step != step)
        return std::nullopt;
    const DrawController::Outcome outcome = m_controller.pressDrawButton();
    if (outcome.messages.isEmpty())
        return std::nullopt;
    // The operator holds the phone: the answer goes there, and to the status line, not into a
    // box in front of the audience.
    return showNotices(outcome.messages);
}

std::optional<QString> StageWindow::chooseLevelFromWeb(const QString &name)
{
    if (m_controller.isScrolling())
        return tr("The award level cannot be changed while the draw runs.");
    if (!m_controller.choices().chooseLevel(name))
        return tr("There is no award level named %1.").arg(name);
    return std::nullopt;
}

std::optional<QString> StageWindow::choosePerDrawFromWeb(int value)
{
    if (m_controller.isScrolling())
        return tr("The winners per draw cannot be changed while the draw runs.");
    m_controller.choices().setPerDraw(value); // kept within the range
    return std::nullopt;
}

StageWindow::~StageWindow()
{
    setKeyPreview(false);
    // The console goes with the stage's children: by then there is no toolbar to show again.
    if (m_console)
        disconnect(m_console, nullptr, this, nullptr);
}

void StageWindow::buildStage()
{
    m_stagePanel = new StagePanel(this);
    m_stagePanel->setObjectName(QStringLiteral("stagePanel"));

    for (int i = 0; i < slotCount; ++i) {
        m_slots[i] = new PhotoSlot(m_stagePanel);
        m_slots[i]->setObjectName(QStringLiteral("photoSlot%1").arg(i + 1));
        m_slots[i]->hide();
    }

    m_stageText = new StageTextView(m_stagePanel);
    m_stageText->setObjectName(QStringLiteral("stageText"));

    m_titles = new TitleBoard(m_stagePanel, m_context.settings(), m_prompter);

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
    DrawButton *button = m_toolbar->drawButton();
    button->setText(m_controller.caption());
    connect(&m_controller, &DrawController::captionChanged, button, &QPushButton::setText);
    m_toolbar->setStatusColor(m_controller.statusColor());
    connect(&m_controller, &DrawController::statusTextChanged, m_toolbar,
            &StageToolbar::setStatusText);
    connect(&m_controller, &DrawController::statusColorChanged, m_toolbar,
            &StageToolbar::setStatusColor);
    connect(&m_controller, &DrawController::winnersBoxEnabledChanged, m_toolbar,
            &StageToolbar::setPerDrawEnabled);
    connect(&m_controller, &DrawController::awardListEnabledChanged, m_toolbar,
            &StageToolbar::setLevelChoiceEnabled);
    connect(&m_controller, &DrawController::titlesHideRequested, m_titles, &TitleBoard::hideAll);
    connect(&m_controller, &DrawController::titlesRestoreRequested, m_titles,
            &TitleBoard::restoreVisibility);
    connect(&m_controller, &DrawController::notice, this, &StageWindow::showNotice);
    // The redraw of voided places: its level and count take effect with the clear, so that the
    // winners on screen stay as they were until then.
    connect(&m_controller, &DrawController::drawStopped, this,
            &StageWindow::applySettingsWhenSettled);
    connect(&m_controller, &DrawController::drawStopped, this, &StageWindow::prepareReportPictures);
    // The level's count goes up with the winners just recorded.
    connect(&m_controller, &DrawController::drawStopped, &m_controller.choices(),
            &OperatorChoices::recount);
    // The report's copies wait while the candidates scroll: the tick has the processor to itself.
    connect(&m_controller, &DrawController::stateChanged, this,
            [this](DrawController::State state) {
                m_reportPictures.setPaused(state == DrawController::State::Scrolling);
            });
}

void StageWindow::connectModel()
{
    StageModel &model = m_controller.model();
    connect(&model, &StageModel::stageTextChanged, m_stageText, [this] {
        m_stageText->setLines(m_controller.model().stageLines(), m_controller.model().textFlow());
    });
    connect(&model, &StageModel::stageFontChanged, m_stageText, [this] {
        const StageModel &m = m_controller.model();
        m_stageText->setTextFont(m.stageFontName(), m.stageFontSize(), m.stageColor());
    });
    connect(&model, &StageModel::slotChanged, this,
            [this](int slot, const QImage &picture, const QString &name) {
                if (slot >= 0 && slot < slotCount)
                    m_slots[slot]->setCandidate(QPixmap::fromImage(picture), name);
            });
    connect(&model, &StageModel::slotCleared, this, [this](int slot) {
        if (slot >= 0 && slot < slotCount)
            m_slots[slot]->clearPicture();
    });
    connect(&model, &StageModel::pickFinished, this, &StageWindow::paintPick);
    connect(&model, &StageModel::voidedChanged, this, &StageWindow::showVoided);
}

// A voided winner is marked where they are: their photo, or their line in a text draw.
void StageWindow::showVoided()
{
    const StageModel &model = m_controller.model();
    const bool photos = m_controller.mode() == DrawMode::Photo;
    for (int i = 0; i < slotCount; ++i)
        m_slots[i]->setVoided(photos && model.isVoided(i));
    m_stageText->setVoidedLines(photos ? QList<int>() : model.voidedPlaces());
}

void StageWindow::paintPick()
{
    // Painted now, not at the next turn of the event loop: a stop handled before that paint
    // would record candidates nobody has seen. Only what the pick changed is painted (the
    // widgets asked for it), not the whole stage with its background.
    if (isVisible())
        QCoreApplication::sendPostedEvents(m_stagePanel->window(), QEvent::UpdateRequest);
}

void StageWindow::connectToolbar()
{
    m_toolbar->drawButton()->setToolTip(
        tr("After a draw, press V to void one of the winners just revealed."));
    connect(m_toolbar->drawButton(), &QPushButton::clicked, this, [this] { pressDrawButton(); });
    m_toolbar->bind(m_controller.choices());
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

void StageWindow::loadSettings()
{
    m_settings = m_context.settings().readStageSettings();
    const StageSettings &s = m_settings;
    const ProgramFolder &folder = m_context.folder();
    m_controller.setSounds(folder.resolve(s.scrollSound), folder.resolve(s.resultSound));
    if (s.fontColor)
        m_stageTextColor = *s.fontColor;
    m_controller.model().setStageFont(s.fontName, s.fontSize, m_stageTextColor);
    m_textDraw.setFont(s.fontName, s.fontSize, m_stageTextColor);
    m_context.setSkin(s.skin);
    loadBackground();

    m_controller.setMode(s.mode);
    AppContext::SharedOptions &shared = m_context.shared();
    shared.photoNumber = s.photoNumber;
    shared.showWinner = s.showWinner;
    shared.showWinnerName = s.showWinnerName;
    shared.showAwardLevel = s.showWinnerClass;
    m_controller.setShowWinner(s.showWinner);
    m_photoDraw.setCongratulationOptions(
        {s.showWinnerName, s.showWinnerClass, {s.fontName, s.fontSize, m_stageTextColor}});

    for (int i = 0; i < 3; ++i)
        m_titles->apply(TitleId(i), s.titles[i], m_stagePanel->size());
    // The congratulation may have been switched on or off, or the mode changed: its band.
    if (m_shownOnce)
        layoutPhotoSlots(m_layoutCount);
    m_udpPort = s.udpPort;
    // Replies follow a changed port at once; the listeners keep theirs until the next start.
    if (m_remote)
        m_remote->setReplyPort(m_context.udpPortOverride().value_or(m_udpPort));
}

void StageWindow::loadBackground()
{
    QString path = m_context.folder().resolve(m_settings.background);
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
    for (PhotoSlot *photoSlot : m_slots)
        photoSlot->setFill(m_settings.photoFullScreen);
    m_controller.model().setPhotoFill(m_settings.photoFullScreen);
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
    setUpPerDraw(m_controller.mode() == DrawMode::Photo
                     ? std::optional<int>(m_context.shared().photoNumber)
                     : std::nullopt);
    m_toolbar->placeDrawButton(width());
    if (m_controller.mode() == DrawMode::Photo)
        m_photoDraw.warmScrollCache();
    m_toolbar->takeKeyboard();
}

void StageWindow::layoutStage()
{
    const QSize stage = m_stagePanel->size();
    m_stageText->setGeometry(QRect(QPoint(0, 0), stage));
    layoutPhotoSlots(m_layoutCount);
    m_titles->fitInto(stage);
    m_toolbar->placeDrawButton(width());
}

void StageWindow::layoutPhotoSlots(int count)
{
    m_layoutCount = count;
    // The visible stage, never the whole screen: no slot or name may sit under the toolbar. The
    // congratulation has a band of its own below the photos.
    const bool congratulation = m_controller.mode() == DrawMode::Photo && m_settings.showWinner;
    const PhotoSlotLayout layout(count, m_stagePanel->size(), congratulation);
    const QList<QRect> frames = layout.frames();
    for (int i = 0; i < slotCount; ++i) {
        const bool shown = i < frames.size();
        if (shown) {
            m_slots[i]->setGeometry(frames[i]);
            m_slots[i]->setNameStrip(layout.nameStrip(), layout.smallestName(),
                                     layout.largestName());
        }
        m_slots[i]->setVisible(shown);
    }
    m_stageText->setCongratulationArea(layout.congratulationArea());
    m_stageText->raise();
    // Pictures are decoded for the part of the frame they will fill.
    if (!frames.isEmpty())
        m_controller.model().setSlotBox(layout.pictureRect(frames.first().size()).size());
}

Messages StageWindow::fillAwardLevels()
{
    // The chosen level stays while it exists; on failure the levels stay as they were.
    return m_controller.choices().reload();
}

void StageWindow::setUpPerDraw(std::optional<int> value)
{
    // The range follows the mode already (loadSettings).
    OperatorChoices &choices = m_controller.choices();
    if (value)
        choices.setPerDraw(*value);
    perDrawChanged(choices.perDraw());
}

void StageWindow::perDrawChanged(int value)
{
    if (m_controller.mode() != DrawMode::Photo)
        return;
    const int count = std::min(value, slotCount);
    m_context.shared().photoNumber = count;
    if (count != m_layoutCount)
        layoutPhotoSlots(count);
}

void StageWindow::applySettings()
{
    // A running draw finishes under the settings it started with.
    if (m_controller.isBusy()) {
        m_settingsPending = true;
        return;
    }
    m_settingsPending = false;
    const int winners = m_controller.choices().perDraw();
    const int configuredPhotos = m_context.shared().photoNumber;
    const DrawMode modeBefore = m_controller.mode();
    loadSettings();
    showMessages(fillAwardLevels());
    applySkin();
    // The operator's choices stay, unless the options changed that very value.
    const bool photosChanged = m_context.shared().photoNumber != configuredPhotos;
    const bool photoMode = m_controller.mode() == DrawMode::Photo;
    if (m_controller.mode() != modeBefore || photosChanged)
        setUpPerDraw(photoMode ? std::optional<int>(m_context.shared().photoNumber) : std::nullopt);
    else
        setUpPerDraw(winners);
    applyPhotoFill();
    if (photoMode)
        m_photoDraw.warmScrollCache();
    if (m_web)
        m_web->stageChanged();
}

void StageWindow::applySettingsWhenSettled()
{
    if (m_settingsPending && !m_controller.isBusy())
        applySettings();
}

// The winners' report pictures are made in the background while the draw goes on, so that the
// report after the draw finds them made.
void StageWindow::prepareReportPictures()
{
    if (m_controller.mode() != DrawMode::Photo)
        return;
    QStringList photos;
    const qsizetype winners = std::min<qsizetype>(m_controller.revealedWinners().size(), slotCount);
    for (int slot = 0; slot < winners; ++slot)
        photos.append(m_photoDraw.slotFilename(slot));
    m_reportPictures.prepare(photos);
}

void StageWindow::prepareRecordedReportPictures()
{
    const StoreResult<QList<PhotoWinner>> winners = m_context.store().winners().photoWinners();
    if (!winners.ok())
        return;
    QStringList photos;
    for (const PhotoWinner &winner : winners.value())
        photos.append(winner.filename);
    m_reportPictures.prepare(photos);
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
    if (!m_prompter.confirm(dialogParent(),
                            AwardLevels::drawPlacesLeftQuestion(choices.currentLevel(), *left)))
        return false;
    choices.setPerDraw(int(*left));
    return true;
}

bool StageWindow::pressDrawButton()
{
    if (startsDraw(m_controller.state()) && !askPlacesLeft())
        return false;
    const DrawController::Outcome outcome = m_controller.pressDrawButton();
    showMessages(outcome.messages);
    return outcome.acted;
}

QString StageWindow::drawButtonCaption() const
{
    return m_controller.caption();
}

bool StageWindow::handleDrawKey(QKeyEvent *event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain || event->isAutoRepeat())
        return false;
    if (event->key() == Qt::Key_Space) {
        if (m_controller.state() == DrawController::State::Armed && !askPlacesLeft())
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
    const QList<CandidateDraw::Winner> revealed = m_controller.revealedWinners();
    if (m_controller.state() != DrawController::State::Revealed || revealed.isEmpty())
        return false;
    // A winner voided already is offered no more.
    const QList<int> open = RevealedVoid::openChoices(
        RevealedVoid(m_context.store())
            .voidedAmong(m_controller.mode(), revealed, m_controller.revealedLevel()));
    if (place && !open.contains(*place))
        return false;
    if (!place) {
        if (open.isEmpty())
            return false;
        place = open.constFirst();
        if (open.size() > 1) {
            const std::optional<int> chosen =
                m_prompter.chooseItem(dialogParent(), tr("Void"), tr("Which winner is void?"),
                                      RevealedVoid::choiceNames(revealed, open));
            if (!chosen || *chosen < 0 || *chosen >= open.size())
                return false;
            place = open.at(*chosen);
        }
    }
    const std::optional<QString> reason = m_prompter.inputText(
        dialogParent(), tr("Void"),
        tr("Why is %1 void? (absent, ineligible, declined or your own words; may be left empty)")
            .arg(revealed.at(*place).name),
        QString());
    if (!reason)
        return false;
    const RevealedVoid::Outcome outcome =
        RevealedVoid(m_context.store())
            .voidWinner(m_controller.mode(), revealed.at(*place), m_controller.revealedLevel(),
                        *reason, m_context.settings().voidedReturnToPool());
    showMessages(outcome.messages);
    if (!outcome.voided)
        return false;
    m_controller.choices().recount();
    // The stage marks the voided winner and keeps everyone else where they are; the next clear
    // sets up the redraw: the voided level with as many winners as it has places open. Enter
    // and Space (or the button) then run it as any draw.
    m_controller.revealedWinnerVoided(*place, outcome.level, outcome.openPlaces);
    Q_EMIT operatorStateChanged();
    if (outcome.openPlaces > 0) {
        m_toolbar->showNotice(tr("Redraw %1 place(s) of %2: clear the screen and draw.")
                                  .arg(outcome.openPlaces)
                                  .arg(outcome.level));
    }
    return true;
}

void StageWindow::keyPressEvent(QKeyEvent *event)
{
    // Keys a control passes on are not the stage's: only its own focus runs the key rules.
    const QWidget *focus = focusWidget();
    if ((!focus || focus == this) && handleDrawKey(event))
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
            return handleDrawKey(static_cast<QKeyEvent *>(event));
    }
    return QWidget::eventFilter(watched, event);
}

void StageWindow::closeEvent(QCloseEvent *event)
{
    m_remote->stop();
    if (m_web)
        m_web->stop();
    m_controller.stopSound();
    QWidget::closeEvent(event);
}

void StageWindow::showMessages(const Messages &messages)
{
    m_prompter.showAll(dialogParent(), messages);
}

void StageWindow::showNotice(const QString &text)
{
    if (!m_log.append(text))
        return;
    m_toolbar->showNotice(text);
    Q_EMIT noticeShown(text);
}

QString StageWindow::showNotices(const Messages &messages)
{
    QStringList texts;
    for (const Message &message : messages)
        texts.append(message.text);
    QString text = texts.join(QLatin1Char('\n'));
    if (text.isEmpty())
        return text;
    // Said again when asked again: each refusal answers someone's press.
    m_log.append(text);
    m_toolbar->showNotice(text);
    Q_EMIT noticeShown(text);
    return text;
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
    if (m_console)
        placeForOperator(options);
    else
        options->placeBelowTopOf(this);
    options->show();
}

void StageWindow::initialization()
{
    const QString question =
        tr("Initialization will completely restart the lucky draw.") + QLatin1Char('\n') +
        tr("The winning information will also be cleared!!") + QLatin1Char('\n') + tr(" Continue?");
    if (m_prompter.confirm(dialogParent(), question))
        initDraw();
}

void StageWindow::openWinners()
{
    // Text mode blocks the stage; photo mode does not, and each click opens a list of its own.
    if (m_controller.mode() == DrawMode::Text) {
        auto *list = new TextWinnersWindow(m_context, m_prompter, dialogParent());
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->exec();
    } else {
        // The stage's child, so that it outlives a console closed meanwhile.
        auto *list = new PhotoWinnersWindow(m_context, m_prompter, this);
        placeForOperator(list);
        list->show();
    }
}

void StageWindow::openAuditSheet()
{
    AuditSheetPreview::show(m_context, m_prompter, dialogParent());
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
    placeForOperator(about);
    about->show();
}

void StageWindow::openConnect()
{
    auto *dialog = new ConnectDialog(m_context, m_prompter, dialogParent());
    dialog->showBrowserPairing(m_web != nullptr && m_web->server().isListening() ? m_web : nullptr);
    dialog->open();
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
    if (m_console)
        arrangeConsole(chosenScreen());
    else
        fitStage(chosenScreen());
    setKeyPreview(true);
    openConsoleBesideStage();
}

void StageWindow::showToolbarMode()
{
    m_toolbar->setVisible(!m_console);
    m_fullScreen = false;
    if (m_console)
        arrangeConsole(screen());
    else
        fitStage(screen());
    setKeyPreview(false);
    m_toolbar->takeKeyboard();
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
    const int index = ScreenChooser::choose(ScreenChooser::connectedScreens(),
                                            m_context.settings().stageScreen());
    const QList<QScreen *> screens = QGuiApplication::screens();
    return index >= 0 && index < screens.size() ? screens.at(index) : nullptr;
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
    if (m_console) {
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
    if (!m_console && operatorScreen(chosenScreen()))
        openConsole();
}

void StageWindow::fitStage(QScreen *target)
{
    if (!target)
        return;
    // Only the window moves: its widgets, timers and the draw stay as they are.
    if (QWindow *handle = windowHandle(); handle && handle->screen() != target)
        handle->setScreen(target);
    if (m_consoleDocked) {
        // Full screen or maximised, the stage would lie over the console beside it.
        if (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))
            showNormal();
        keepBesideConsole();
        return;
    }
    setGeometry(m_fullScreen ? target->geometry() : target->availableGeometry());
    if (m_fullScreen)
        showFullScreen();
    else
        showMaximized();
}

void StageWindow::keepBesideConsole()
{
    const QScreen *target = screen();
    if (!target)
        return;
    // The window manager's frame too stays out of the console's column.
    m_dockedFrame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    setGeometry(
        OperatorConsole::stageArea(target->availableGeometry()).marginsRemoved(m_dockedFrame));
}

void StageWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_consoleDocked && isVisible() && windowHandle() &&
        windowHandle()->frameMargins() != m_dockedFrame)
        keepBesideConsole();
}

QScreen *StageWindow::operatorScreen(QScreen *stageScreen) const
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const int index = ScreenChooser::operatorScreen(ScreenChooser::connectedScreens(),
                                                    int(screens.indexOf(stageScreen)));
    return index >= 0 && index < screens.size() ? screens.at(index) : nullptr;
}

void StageWindow::arrangeConsole(QScreen *stageScreen)
{
    if (!m_console || !stageScreen)
        return;
    QScreen *own = operatorScreen(stageScreen);
    m_consoleDocked = own == nullptr;
    const auto place = [this, own, stageScreen] {
        if (own)
            m_console->showOn(own);
        else
            m_console->dockBeside(stageScreen);
    };
    place();
    fitStage(stageScreen);
    m_console->refresh();
    m_console->show();
    // Once more now that the window has its frame: docked, the frame too stays in its column.
    place();
    m_console->raise();
    m_console->activateWindow();
    // The pointer is hidden on the audience's screen only: beside the console it is the
    // operator's.
    if (m_consoleDocked)
        unsetCursor();
    else
        setCursor(Qt::BlankCursor);
}

void StageWindow::fillScreenMenu(QMenu *menu)
{
    menu->clear();
    const QString saved = m_context.settings().stageScreen();
    for (const ScreenChooser::Choice &choice :
         ScreenChooser::choices(ScreenChooser::connectedScreens(), saved)) {
        const QString name = choice.name;
        QAction *item = menu->addAction(choice.caption, this, [this, name] { chooseScreen(name); });
        item->setCheckable(true);
        item->setChecked(name == saved);
        item->setEnabled(choice.connected);
    }
}

QString StageWindow::screenNotice() const
{
    return ScreenChooser::missingNotice(ScreenChooser::connectedScreens(),
                                        m_context.settings().stageScreen());
}

void StageWindow::openConsole()
{
    if (!m_console) {
        // A child window of the stage: the stage is modal, its own windows are not blocked.
        m_console = new OperatorConsole(*this, m_context.store());
        // Told by the console going away: by then it still counts as there.
        connect(m_console, &QObject::destroyed, this, [this] { consoleChanged(false); });
    }
    consoleChanged(true);
    arrangeConsole(screen());
}

OperatorConsole *StageWindow::console() const
{
    return m_console;
}

void StageWindow::consoleChanged(bool consoleOpen)
{
    // The controls live in the console while it is open: the audience sees only the stage.
    m_toolbar->setVisible(!consoleOpen && !m_fullScreen);
    if (consoleOpen)
        return;
    unsetCursor();
    const bool docked = std::exchange(m_consoleDocked, false);
    if (!isVisible())
        return;
    if (m_fullScreen) {
        // Without the console a full-screen stage leaves the operator no control on any
        // screen: its toolbar comes back.
        m_fullScreen = false;
        m_toolbar->show();
        fitStage(screen());
        setKeyPreview(false);
        m_toolbar->drawButton()->setFocus();
    } else if (docked) {
        // The room the console had goes back to the stage.
        fitStage(screen());
    }
}

QWidget *StageWindow::dialogParent()
{
    if (m_console && m_console->isVisible())
        return m_console;
    return this;
}

void StageWindow::placeForOperator(QWidget *window)
{
    // Over the console, inside its screen: not in front of the audience.
    if (!m_console || !m_console->isVisible())
        return;
    const QRect area = m_console->screen()->availableGeometry();
    QRect frame(QPoint(0, 0), window->sizeHint().expandedTo(window->size()).boundedTo(area.size()));
    frame.moveCenter(m_console->frameGeometry().center());
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() - frame.height() + 1));
    if (QWindow *handle = window->windowHandle(); handle && handle->screen() != m_console->screen())
        handle->setScreen(m_console->screen());
    window->move(frame.topLeft());
}

ConsoleModel::Pairing StageWindow::pairing() const
{
    ConsoleModel::Pairing pairing;
    pairing.phoneListening = m_remote && m_remote->server().isListening();
    pairing.phoneSender = m_phoneSender;
    pairing.phoneSeenAt = m_phoneSeenAt;
    pairing.browserOn = m_web && m_web->server().isListening();
    pairing.browserPages = m_web ? m_web->pairedPages() : 0;
    return pairing;
}

bool StageWindow::pressKey(QKeyEvent *event)
{
    return handleDrawKey(event);
}

void StageWindow::setScrollSpeed(int value)
{
    m_controller.choices().setScrollInterval(value);
}
