#include "app/widgets/OperatorConsole.h"

#include "app/widgets/StageWindow.h"
#include "base/widgets/AppIcon.h"
#include "stage/widgets/StagePanel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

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

QGroupBox *group(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    new QVBoxLayout(box);
    return box;
}
} // namespace

OperatorConsole::OperatorConsole(StageWindow &stage, DrawStore &store)
    : QWidget(&stage, Qt::Window), m_stage(stage), m_model(stage.controller(), store)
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
    // The stage's keys work wherever the focus is in the console.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    refresh();
}

void OperatorConsole::build()
{
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(makeControls(), 2);
    layout->addWidget(makeViews(), 3);
}

QWidget *OperatorConsole::makeControls()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    m_action = new QPushButton(column);
    m_action->setObjectName(QStringLiteral("consoleAction"));
    m_action->setMinimumHeight(90);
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
    layout->addWidget(m_status);

    QGroupBox *levels = group(tr("Award levels: winners / quota"), column);
    m_levels = new QListWidget(levels);
    m_levels->setObjectName(QStringLiteral("consoleLevels"));
    connect(m_levels, &QListWidget::currentRowChanged, this, &OperatorConsole::levelChosen);
    levels->layout()->addWidget(m_levels);
    layout->addWidget(levels, 1);

    auto *form = new QFormLayout;
    m_perDraw = new QSpinBox(column);
    m_perDraw->setObjectName(QStringLiteral("consolePerDraw"));
    connect(m_perDraw, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_showing)
            return;
        if (std::optional<QString> refusal = m_stage.choosePerDraw(value))
            m_status->setText(*refusal);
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
            m_stage.setScrollSpeed(value);
    });
    m_speedText = new QLabel(column);
    speedRow->addWidget(m_speed, 1);
    speedRow->addWidget(m_speedText);
    form->addRow(tr("Speed"), speedRow);
    m_pool = new QLabel(column);
    m_pool->setObjectName(QStringLiteral("consolePool"));
    form->addRow(tr("Left in the pool"), m_pool);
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
    layout->addWidget(m_thumbnail, 0, Qt::AlignHCenter);

    QGroupBox *revealed = group(tr("Winners just revealed"), column);
    m_revealed = new QListWidget(revealed);
    m_revealed->setObjectName(QStringLiteral("consoleRevealed"));
    m_void = new QPushButton(tr("Void"), revealed);
    m_void->setObjectName(QStringLiteral("consoleVoid"));
    connect(m_void, &QPushButton::clicked, this, [this] { m_stage.voidRevealed(); });
    revealed->layout()->addWidget(m_revealed);
    revealed->layout()->addWidget(m_void);
    layout->addWidget(revealed, 1);

    QGroupBox *phones = group(tr("Phones"), column);
    m_pairing = new QLabel(phones);
    m_pairing->setObjectName(QStringLiteral("consolePairing"));
    phones->layout()->addWidget(m_pairing);
    layout->addWidget(phones);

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
    DrawController &controller = m_stage.controller();
    const auto soon = [this] { m_refreshSoon.start(); };
    connect(&controller, &DrawController::stateChanged, this, soon);
    connect(&controller, &DrawController::poolChanged, this, soon);
    connect(&controller, &DrawController::drawStopped, this, soon);
    connect(&controller, &DrawController::awardListEnabledChanged, this, soon);
    connect(&controller, &DrawController::winnersBoxEnabledChanged, this, soon);
    connect(&controller, &DrawController::statusTextChanged, m_status, &QLabel::setText);
    connect(&m_stage, &StageWindow::noticeShown, m_status, &QLabel::setText);
    connect(&m_stage, &StageWindow::operatorStateChanged, this, soon);
    const OperatorChoices &choices = controller.choices();
    connect(&choices, &OperatorChoices::levelsChanged, this, soon);
    connect(&choices, &OperatorChoices::currentLevelChanged, this, soon);
    connect(&choices, &OperatorChoices::perDrawChanged, this, soon);
    connect(&choices, &OperatorChoices::perDrawRangeChanged, this, soon);
    connect(&choices, &OperatorChoices::scrollIntervalChanged, this, soon);
}

void OperatorConsole::refresh()
{
    m_model.setPairing(m_stage.pairing());
    m_model.refresh();
    showModel();
}

void OperatorConsole::showModel()
{
    m_showing = true;
    const DrawController &controller = m_stage.controller();
    m_action->setText(m_model.action());
    showLevels();

    const OperatorChoices &choices = controller.choices();
    m_perDraw->setRange(choices.perDrawMinimum(), choices.perDrawMaximum());
    m_perDraw->setValue(choices.perDraw());
    m_perDraw->setEnabled(controller.winnersBoxEnabled() && m_model.levelChoiceOpen());
    m_speed->setRange(OperatorChoices::fastestScroll, OperatorChoices::slowestScroll);
    m_speed->setValue(choices.scrollInterval());
    m_speedText->setText(tr("%1 ms").arg(choices.scrollInterval()));
    m_pool->setText(QString::number(m_model.poolRemaining()));

    m_revealed->clear();
    const QStringList revealed = m_model.revealedNames();
    for (qsizetype i = 0; i < revealed.size(); ++i)
        m_revealed->addItem(QStringLiteral("%1  %2").arg(i + 1).arg(revealed.at(i)));
    m_void->setEnabled(!revealed.isEmpty());

    m_pairing->setText(ConsoleModel::pairingText(m_model.pairing()));
    m_journal->clear();
    m_journal->addItems(m_model.journalLines());
    m_journal->scrollToBottom();
    m_showing = false;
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
    m_levels->setEnabled(m_model.levelChoiceOpen() && m_stage.controller().awardListEnabled());
}

void OperatorConsole::levelChosen(int row)
{
    if (m_showing || row < 0 || row >= m_model.levels().size())
        return;
    if (std::optional<QString> refusal = m_stage.chooseLevel(m_model.levels().at(row).name))
        m_status->setText(*refusal);
    m_refreshSoon.start();
}

void OperatorConsole::placeBeside(QScreen *stageScreen)
{
    QScreen *target = QGuiApplication::primaryScreen();
    if (target == stageScreen) {
        for (QScreen *other : QGuiApplication::screens()) {
            if (other != stageScreen) {
                target = other;
                break;
            }
        }
    }
    if (!target)
        return;
    const QRect area = target->availableGeometry();
    const QSize size = QSize(1100, 720).boundedTo(area.size());
    setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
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
    QWidget *panel = m_stage.stagePanel();
    if (panel->width() <= 0 || panel->height() <= 0)
        return;
    const QSize size = panel->size().scaled(thumbnailBox, Qt::KeepAspectRatio);
    // The pixels already on the screen, as the audience sees them: the stage paints nothing
    // more for the console.
    QPixmap picture;
    if (QScreen *screen = m_stage.screen(); screen && m_stage.isVisible()) {
        const QRect area(panel->mapTo(&m_stage, QPoint(0, 0)), panel->size());
        picture =
            screen->grabWindow(m_stage.winId(), area.x(), area.y(), area.width(), area.height());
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
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isStageKey(key) && !key->isAutoRepeat() && m_stage.pressKey(key))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
