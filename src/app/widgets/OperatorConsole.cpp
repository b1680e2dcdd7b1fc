#include "app/widgets/OperatorConsole.h"

#include "base/widgets/AppIcon.h"
#include "stage/DrawController.h"
#include "stage/OperatorRequests.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// The keys the stage's key rules know; everything else stays with the console's controls.
bool isStageKey(const QKeyEvent *event)
{
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_V:
        return true;
    default:
        return false;
    }
}

// The console's screen follows its geometry; set it first, so that the window is laid out for
// the screen it goes to.
void moveToScreen(QWidget *window, QScreen *screen)
{
    if (QWindow *handle = window->windowHandle(); handle && handle->screen() != screen)
        handle->setScreen(screen);
}

QGroupBox *group(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    new QVBoxLayout(box);
    return box;
}
} // namespace

OperatorConsole::OperatorConsole(ConsoleStage &stage, DrawController &controller, DrawStore &store,
                                 QWidget *parent)
    : QWidget(parent, Qt::Window), m_stage(stage), m_controller(controller),
      m_model(controller, store)
{
    setObjectName(QStringLiteral("operatorConsole"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(AppIcon::icon());
    setWindowTitle(tr("Console"));
    build();
    m_thumbnailTimer.setInterval(thumbnailMs);
    connect(&m_thumbnailTimer, &QTimer::timeout, this, &OperatorConsole::takeThumbnail);
    // A burst of changes (a stop changes the state, the pool and the counts) reads once.
    m_refreshSoon.setSingleShot(true);
    m_refreshSoon.setInterval(0);
    connect(&m_refreshSoon, &QTimer::timeout, this, &OperatorConsole::refresh);
    connectStage();
    // The stage's keys work wherever the focus is in the console, though not in its menus,
    // where Enter picks the item.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>()) {
        if (!qobject_cast<QMenu *>(child))
            child->installEventFilter(this);
    }
    refresh();
}

void OperatorConsole::build()
{
    auto *layout = new QVBoxLayout(this);
    makeMenus();
    layout->setMenuBar(m_menuBar);
    m_screenNotice = new QLabel(this);
    m_screenNotice->setObjectName(QStringLiteral("consoleScreenNotice"));
    m_screenNotice->setWordWrap(true);
    m_screenNotice->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    m_screenNotice->hide();
    layout->addWidget(m_screenNotice);
    m_columns = new QBoxLayout(QBoxLayout::LeftToRight);
    m_columns->addWidget(makeControls(), 2);
    m_columns->addWidget(makeViews(), 3);
    layout->addLayout(m_columns, 1);
}

void OperatorConsole::makeMenus()
{
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("consoleMenuBar"));
    using Command = ConsoleStage::Command;
    const auto command = [this](QMenu *menu, const char *name, const QString &text, Command run) {
        QAction *action = menu->addAction(text, this, [this, run] { m_stage.run(run); });
        action->setObjectName(QLatin1String(name));
        return action;
    };

    QMenu *draw = m_menuBar->addMenu(tr("&Draw"));
    command(draw, "consoleWinners", tr("Winners…"), Command::Winners);
    command(draw, "consoleAuditSheet", tr("Audit sheet…"), Command::AuditSheet);
    draw->addSeparator();
    command(draw, "consoleOptions", tr("Options…"), Command::Options);
    command(draw, "consoleInitialization", tr("Initialization…"), Command::Initialization);
    draw->addSeparator();
    command(draw, "consoleConnect", tr("Connect to an Android Phone…"), Command::Connect);
    command(draw, "consoleCheckin", tr("Check-in…"), Command::Checkin);

    QMenu *stage = m_menuBar->addMenu(tr("&Stage"));
    m_fullScreen = stage->addAction(tr("Full Screen"), this, [this](bool on) {
        m_stage.run(on ? Command::FullScreen : Command::LeaveFullScreen);
    });
    m_fullScreen->setObjectName(QStringLiteral("consoleFullScreen"));
    m_fullScreen->setCheckable(true);
    m_screenMenu = stage->addMenu(tr("Show the stage on"));
    m_screenMenu->setObjectName(QStringLiteral("consoleScreenMenu"));
    connect(m_screenMenu, &QMenu::aboutToShow, this,
            [this] { m_stage.fillScreenMenu(m_screenMenu); });
    connect(stage, &QMenu::aboutToShow, this,
            [this] { m_fullScreen->setChecked(m_stage.isFullScreenMode()); });
    m_stage.fillScreenMenu(m_screenMenu);
    stage->addSeparator();
    command(stage, "consoleShowTitle", tr("Show Title"), Command::ShowTitle);
    command(stage, "consoleShowSubtitle1", tr("Show Subtitle 1"), Command::ShowSubtitle1);
    command(stage, "consoleShowSubtitle2", tr("Show Subtitle 2"), Command::ShowSubtitle2);

    QMenu *help = m_menuBar->addMenu(tr("&Help"));
    command(help, "consoleHelp", tr("Help"), Command::Help);
    command(help, "consoleAbout", tr("About"), Command::About);
}

QWidget *OperatorConsole::makeControls()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    m_controls = layout;

    m_action = new QPushButton(column);
    m_action->setObjectName(QStringLiteral("consoleAction"));
    m_action->setMinimumHeight(actionHeight);
    QFont big = m_action->font();
    big.setPointSize(std::max(big.pointSize(), 9) * 2 + 6);
    big.setBold(true);
    m_action->setFont(big);
    m_action->setToolTip(
        tr("Space and Enter act as on the stage; after a draw, V voids a winner."));
    connect(m_action, &QPushButton::clicked, this, [this] { m_stage.pressDrawButton(); });
    layout->addWidget(m_action);

    m_status = new QLabel(column);
    m_status->setObjectName(QStringLiteral("consoleStatus"));
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Of fixed height: a text that wraps to another line must not move the level list under the
    // operator's pointer.
    m_status->setFixedHeight(m_status->fontMetrics().lineSpacing() * statusLines);
    layout->addWidget(m_status);

    QGroupBox *levels = group(tr("Award levels: winners / quota"), column);
    m_levels = new QListWidget(levels);
    m_levels->setObjectName(QStringLiteral("consoleLevels"));
    connect(m_levels, &QListWidget::currentRowChanged, this, &OperatorConsole::levelChosen);
    levels->layout()->addWidget(m_levels);
    m_prize = new QWidget(levels);
    auto *prizeRow = new QHBoxLayout(m_prize);
    prizeRow->setContentsMargins(0, 0, 0, 0);
    m_prizePicture = new QLabel(m_prize);
    m_prizePicture->setObjectName(QStringLiteral("consolePrizePicture"));
    m_prizePicture->setFixedSize(prizePictureBox);
    m_prizePicture->setAlignment(Qt::AlignCenter);
    m_prizeText = new QLabel(m_prize);
    m_prizeText->setObjectName(QStringLiteral("consolePrize"));
    m_prizeText->setWordWrap(true);
    // A description is the operator's text, never mark-up.
    m_prizeText->setTextFormat(Qt::PlainText);
    prizeRow->addWidget(m_prizePicture);
    prizeRow->addWidget(m_prizeText, 1);
    m_prize->hide();
    levels->layout()->addWidget(m_prize);
    layout->addWidget(levels, 1);
    m_levelsGroup = levels;

    auto *form = new QFormLayout;
    m_perDraw = new QSpinBox(column);
    m_perDraw->setObjectName(QStringLiteral("consolePerDraw"));
    connect(m_perDraw, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_showing)
            return;
        if (const Refusal refusal = OperatorRequests(m_controller).choosePerDraw(value))
            m_status->setText(refusal.reason());
    });
    form->addRow(tr("Winners per draw"), m_perDraw);
    auto *speedRow = new QHBoxLayout;
    m_speed = new QSlider(Qt::Horizontal, column);
    m_speed->setObjectName(QStringLiteral("consoleSpeed"));
    // Fewer milliseconds between picks, faster, to the right and up: as on the stage's toolbar.
    m_speed->setInvertedAppearance(true);
    m_speed->setInvertedControls(true);
    // The column is as wide as its captions, which are short in Chinese: keep the slider usable.
    m_speed->setMinimumWidth(100);
    connect(m_speed, &QSlider::valueChanged, this, [this](int value) {
        if (!m_showing)
            m_controller.choices().setScrollInterval(value);
    });
    m_speedText = new QLabel(column);
    speedRow->addWidget(m_speed, 1);
    speedRow->addWidget(m_speedText);
    form->addRow(tr("Speed"), speedRow);
    m_pool = new QLabel(column);
    m_pool->setObjectName(QStringLiteral("consolePool"));
    m_eligible = new QLabel(column);
    m_eligible->setObjectName(QStringLiteral("consoleEligible"));
    // On the pool's row: the console must fit a laptop's screen beside the stage.
    auto *poolRow = new QHBoxLayout;
    poolRow->addWidget(m_pool);
    poolRow->addWidget(m_eligible, 1);
    form->addRow(tr("Left in the pool"), poolRow);
    layout->addLayout(form);
    return column;
}

QWidget *OperatorConsole::makeViews()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    m_thumbnail = new QLabel(column);
    m_thumbnail->setObjectName(QStringLiteral("consoleThumbnail"));
    m_thumbnail->setFixedSize(thumbnailBox);
    m_thumbnail->setAlignment(Qt::AlignCenter);
    m_thumbnail->setStyleSheet(QStringLiteral("background: black;"));
    m_pictureRow = new QHBoxLayout;
    m_pictureRow->addWidget(m_thumbnail, 0, Qt::AlignHCenter);
    layout->addLayout(m_pictureRow);
    m_views = layout;

    QGroupBox *revealed = group(tr("Winners just revealed"), column);
    m_revealed = new QListWidget(revealed);
    m_revealed->setObjectName(QStringLiteral("consoleRevealed"));
    m_void = new QPushButton(tr("Void"), revealed);
    m_void->setObjectName(QStringLiteral("consoleVoid"));
    m_void->setToolTip(
        tr("Voids the winner selected in the list; with none selected, asks which."));
    connect(m_void, &QPushButton::clicked, this,
            [this] { m_stage.voidRevealed(selectedWinner()); });
    revealed->layout()->addWidget(m_revealed);
    revealed->layout()->addWidget(m_void);
    layout->addWidget(revealed, 1);
    m_revealedGroup = revealed;

    m_phones = group(tr("Phones"), column);
    m_pairing = new QLabel(m_phones);
    m_pairing->setObjectName(QStringLiteral("consolePairing"));
    m_phones->layout()->addWidget(m_pairing);
    m_phoneHint = new QLabel(m_phones);
    m_phoneHint->setObjectName(QStringLiteral("consolePhoneHint"));
    m_phoneHint->setWordWrap(true);
    m_phoneHint->hide();
    m_phones->layout()->addWidget(m_phoneHint);
    m_checkin = new QLabel(m_phones);
    m_checkin->setObjectName(QStringLiteral("consoleCheckin"));
    m_checkin->setTextFormat(Qt::PlainText); // a guest's name, never mark-up
    m_checkin->hide();
    m_phones->layout()->addWidget(m_checkin);
    layout->addWidget(m_phones);

    QGroupBox *journal = group(tr("Journal"), column);
    m_journal = new QListWidget(journal);
    m_journal->setObjectName(QStringLiteral("consoleJournal"));
    m_journal->setFocusPolicy(Qt::NoFocus);
    journal->layout()->addWidget(m_journal);
    layout->addWidget(journal, 1);
    return column;
}

void OperatorConsole::connectStage()
{
    const DrawController &controller = m_controller;
    const auto soon = [this] { refreshSoon(); };
    connect(&controller, &DrawController::stateChanged, this, soon);
    connect(&controller, &DrawController::poolChanged, this, soon);
    connect(&controller, &DrawController::drawStopped, this, soon);
    connect(&controller, &DrawController::awardListEnabledChanged, this, soon);
    connect(&controller, &DrawController::winnersBoxEnabledChanged, this, soon);
    connect(&controller, &DrawController::statusTextChanged, this, &OperatorConsole::showStatus);
    const OperatorChoices &choices = controller.choices();
    connect(&choices, &OperatorChoices::levelsChanged, this, soon);
    connect(&choices, &OperatorChoices::currentLevelChanged, this, soon);
    connect(&choices, &OperatorChoices::perDrawChanged, this, soon);
    connect(&choices, &OperatorChoices::perDrawRangeChanged, this, soon);
    connect(&choices, &OperatorChoices::scrollIntervalChanged, this, soon);
}

void OperatorConsole::showStatus(const QString &text)
{
    m_status->setText(text);
    m_status->setToolTip(text);
}

void OperatorConsole::refreshSoon()
{
    m_refreshSoon.start();
}

void OperatorConsole::refresh()
{
    m_model.setPairing(m_stage.pairing());
    m_model.refresh();
    showModel();
    fitLevelList();
    const QString notice = m_stage.screenNotice();
    m_screenNotice->setText(notice);
    m_screenNotice->setVisible(!notice.isEmpty());
}

void OperatorConsole::showModel()
{
    m_showing = true;
    const DrawController &controller = m_controller;
    m_action->setText(m_model.action());
    showLevels();
    showPrize();

    const OperatorChoices &choices = controller.choices();
    m_perDraw->setRange(choices.perDrawMinimum(), choices.perDrawMaximum());
    m_perDraw->setValue(choices.perDraw());
    m_perDraw->setEnabled(controller.winnersBoxEnabled() && m_model.levelChoiceOpen());
    m_speed->setRange(OperatorChoices::fastestScroll, OperatorChoices::slowestScroll);
    m_speed->setValue(choices.scrollInterval());
    m_speedText->setText(tr("%1 ms").arg(choices.scrollInterval()));
    m_pool->setText(QString::number(m_model.poolRemaining()));
    m_eligible->setText(m_model.eligibleText());

    showRevealed();

    m_pairing->setText(ConsoleModel::pairingText(m_model.pairing()));
    const QString hint = ConsoleModel::phoneAppHint(m_model.pairing());
    m_phoneHint->setText(hint);
    m_phoneHint->setVisible(!hint.isEmpty());
    const QString checkin = ConsoleModel::checkinText(m_model.checkin());
    m_checkin->setText(checkin);
    m_checkin->setVisible(!checkin.isEmpty());
    m_journal->clear();
    m_journal->addItems(m_model.journalLines());
    m_journal->scrollToBottom();
    m_showing = false;
}

void OperatorConsole::showRevealed()
{
    // The operator's selection stays while the same winners are shown.
    const QStringList names = m_model.revealedNames();
    const bool same = names == m_revealedShown;
    const int kept = same ? selectedWinner().value_or(-1) : -1;
    m_revealedShown = names;
    const QList<bool> &voided = m_model.revealedVoided();
    m_revealed->clear();
    for (int i = 0; i < names.size(); ++i) {
        const bool isVoid = voided.value(i, false);
        auto *item =
            new QListWidgetItem(ConsoleModel::revealedText(i + 1, names.at(i), isVoid), m_revealed);
        if (isVoid) {
            // Grey and out of reach: a voided winner is not voided twice.
            item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
            item->setForeground(QColor(Qt::gray));
        }
    }
    if (kept >= 0 && !voided.value(kept, false))
        m_revealed->setCurrentRow(kept);
    m_void->setEnabled(!names.isEmpty() && voided.count(false) > 0);
}

std::optional<int> OperatorConsole::selectedWinner() const
{
    const QList<QListWidgetItem *> selected = m_revealed->selectedItems();
    if (selected.isEmpty() || !(selected.constFirst()->flags() & Qt::ItemIsEnabled))
        return std::nullopt;
    return m_revealed->row(selected.constFirst());
}

void OperatorConsole::fitLevelList()
{
    if (!m_docked) {
        m_levels->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    const int rows = std::clamp(m_levels->count(), 3, dockedLevelRows);
    const int row =
        m_levels->count() > 0 ? m_levels->sizeHintForRow(0) : m_levels->fontMetrics().lineSpacing();
    m_levels->setMaximumHeight(rows * row + 2 * m_levels->frameWidth());
}

void OperatorConsole::showLevels()
{
    m_levels->clear();
    const QString current = m_model.currentLevel();
    for (const ConsoleModel::Level &level : m_model.levels()) {
        m_levels->addItem(ConsoleModel::levelText(level));
        if (level.name == current)
            m_levels->setCurrentRow(m_levels->count() - 1);
    }
    m_levels->setEnabled(m_model.levelChoiceOpen() && m_controller.awardListEnabled());
}

void OperatorConsole::showPrize()
{
    const AwardLevelStore::LevelSettings prize = m_model.currentSettings();
    const QString description = prize.description.trimmed();
    if (prize.picture != m_prizePath) {
        m_prizePath = prize.picture;
        // A picture that cannot be read leaves no empty box.
        const QImage picture(prize.picture.isEmpty() ? QString()
                                                     : m_stage.picturePath(prize.picture));
        m_prizePicture->setPixmap(picture.isNull() ? QPixmap()
                                                   : QPixmap::fromImage(picture.scaled(
                                                         prizePictureBox, Qt::KeepAspectRatio,
                                                         Qt::SmoothTransformation)));
        m_prizePicture->setVisible(!picture.isNull());
    }
    m_prizeText->setText(description);
    m_prizeText->setVisible(!description.isEmpty());
    m_prize->setVisible(!description.isEmpty() || m_prizePicture->isVisibleTo(m_prize));
}

void OperatorConsole::levelChosen(int row)
{
    if (m_showing || row < 0 || row >= m_model.levels().size())
        return;
    if (const Refusal refusal =
            OperatorRequests(m_controller).chooseLevel(m_model.levels().at(row).name))
        m_status->setText(refusal.reason());
    m_refreshSoon.start();
}

QRect OperatorConsole::dockArea(const QRect &screenArea)
{
    // About a third of the screen: room for the controls, most of it for the stage.
    const int width =
        std::min(std::clamp(screenArea.width() / 3, 400, 600), screenArea.width() / 2);
    return QRect(screenArea.right() - width + 1, screenArea.top(), width, screenArea.height());
}

QRect OperatorConsole::stageArea(const QRect &screenArea)
{
    QRect area = screenArea;
    area.setRight(dockArea(screenArea).left() - 1);
    return area;
}

void OperatorConsole::showOn(QScreen *screen)
{
    setDocked(false);
    moveToScreen(this, screen);
    // The operator's own screen is the console's: all of it, so that long lists of winners and
    // levels show without scrolling.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    setGeometry(screen->availableGeometry().marginsRemoved(frame));
}

void OperatorConsole::dockBeside(QScreen *stageScreen)
{
    setDocked(true);
    moveToScreen(this, stageScreen);
    m_dockArea = dockArea(stageScreen->availableGeometry());
    keepInDock();
}

void OperatorConsole::placeOver(QWidget *window) const
{
    const QRect area = screen()->availableGeometry();
    QRect frame(QPoint(0, 0), window->sizeHint().expandedTo(window->size()).boundedTo(area.size()));
    frame.moveCenter(frameGeometry().center());
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() - frame.height() + 1));
    moveToScreen(window, screen());
    window->move(frame.topLeft());
}

void OperatorConsole::keepInDock()
{
    // The frame too stays in the column.
    m_dockFrame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    setGeometry(m_dockArea.marginsRemoved(m_dockFrame));
}

void OperatorConsole::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    keepFramedInDock();
}

void OperatorConsole::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Some window managers frame the window without moving it; by its activation they have.
    if (event->type() == QEvent::ActivationChange)
        keepFramedInDock();
}

void OperatorConsole::keepFramedInDock()
{
    // A window manager frames the window after it was placed: placed again inside the frame.
    if (m_docked && isVisible() && windowHandle() && windowHandle()->frameMargins() != m_dockFrame)
        keepInDock();
}

void OperatorConsole::setDocked(bool docked)
{
    if (docked == m_docked)
        return;
    m_docked = docked;
    // Docked, the column is narrow and no taller than the screen: the views go under the
    // controls, the big button is lower and the phones sit beside a smaller picture.
    const int margin = docked ? 6 : style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    layout()->setContentsMargins(margin, margin, margin, margin);
    const int spacing = docked ? 4 : -1; // -1: the style's
    for (QBoxLayout *box : {m_columns, m_controls, m_views})
        box->setSpacing(spacing);
    m_action->setMinimumHeight(docked ? dockedActionHeight : actionHeight);
    m_thumbnailBox = docked ? dockedThumbnailBox : thumbnailBox;
    m_thumbnail->setFixedSize(m_thumbnailBox);
    m_pictureRow->setAlignment(m_thumbnail, docked ? Qt::AlignLeft : Qt::AlignHCenter);
    m_views->removeWidget(m_phones);
    m_pictureRow->removeWidget(m_phones);
    if (docked)
        m_pictureRow->addWidget(m_phones, 1);
    else
        m_views->insertWidget(2, m_phones);
    m_columns->setDirection(docked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Docked, the height goes to the winners just revealed; the levels take what they need.
    m_columns->setStretch(0, docked ? 0 : 2);
    m_controls->setStretchFactor(m_levelsGroup, docked ? 0 : 1);
    m_views->setStretchFactor(m_revealedGroup, docked ? 2 : 1);
    fitLevelList();
    // The window's least size follows now, not at the next turn of the event loop: the geometry
    // set next must not be held to the old layout's.
    layout()->activate();
}

void OperatorConsole::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    takeThumbnail();
    m_thumbnailTimer.start();
}

void OperatorConsole::hideEvent(QHideEvent *event)
{
    // Nothing is taken from the stage while nobody looks at the console.
    m_thumbnailTimer.stop();
    QWidget::hideEvent(event);
}

void OperatorConsole::takeThumbnail()
{
    QWidget *panel = m_stage.audienceView();
    QWidget *stage = panel->window();
    if (panel->width() <= 0 || panel->height() <= 0)
        return;
    const QSize size = panel->size().scaled(m_thumbnailBox, Qt::KeepAspectRatio);
    // On a screen of its own, the pixels already on the screen, as the audience sees them: the
    // stage paints nothing more for the console. On the stage's screen those pixels may be the
    // console's own, lying over the stage: the stage paints its picture instead.
    QPixmap picture;
    if (QScreen *screen = stage->screen();
        screen && stage->isVisible() && screen != this->screen()) {
        const QRect area(panel->mapTo(stage, QPoint(0, 0)), panel->size());
        picture =
            screen->grabWindow(stage->winId(), area.x(), area.y(), area.width(), area.height());
    }
    if (!picture.isNull()) {
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        // A platform that cannot read the screen back: the stage painted into the small
        // picture instead.
        picture = QPixmap(size);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        painter.scale(double(size.width()) / panel->width(),
                      double(size.height()) / panel->height());
        panel->render(&painter);
    }
    m_thumbnail->setPixmap(picture);
    ++m_thumbnailCount;
}

bool OperatorConsole::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_status && event->type() == QEvent::FontChange)
        m_status->setFixedHeight(m_status->fontMetrics().lineSpacing() * statusLines);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isStageKey(key) && !key->isAutoRepeat() && m_stage.pressKey(key))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
