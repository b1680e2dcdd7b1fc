/*
 * Builds the stage's bottom strip: command buttons on the left, and on the right the status line,
 * the per-draw spin box, the scroll speed slider and the level list. The draw button floats in the
 * middle. bind ties the strip to a DrawController and its OperatorChoices both ways: choice
 * signals set the controls, and the controls write back to the choices. The status line shows one
 * of three things: a timed notice, the statistics line while the pointer is over the level list,
 * or the eligible line, which hides it when empty. m_statistics and the notice timer decide which
 * one shows.
 */
#include "stage/widgets/StageToolbar.h"

#include "stage/DrawController.h"
#include "stage/OperatorChoices.h"
#include "stage/widgets/DrawButton.h"
#include "stage/widgets/StatusLine.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

namespace {
// Sizes are in pixels, like the strip's fixed height.
QFont tahoma(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
} // namespace

StageToolbar::StageToolbar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stageToolbar"));
    // placeDrawButton centres the draw button vertically in this fixed height.
    setFixedHeight(toolbarHeight);
    setAutoFillBackground(true);
    // Lets the skin's style sheet paint the strip's gradient.
    setAttribute(Qt::WA_StyledBackground);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);

    // Options is both the split button's default action and the first item of its menu.
    m_options = addCommand(QStringLiteral("optionsAction"), tr("Options"),
                           QStyle::SP_FileDialogDetailedView);
    auto *optionsMenu = new QMenu(this);
    optionsMenu->addAction(m_options);
    m_initialization = optionsMenu->addAction(tr("Initialization"));
    m_initialization->setObjectName(QStringLiteral("initializationAction"));
    auto *optionsButton = new QToolButton(this);
    optionsButton->setObjectName(QStringLiteral("optionsButton"));
    optionsButton->setDefaultAction(m_options);
    optionsButton->setMenu(optionsMenu);
    // The button's main part triggers Options; its arrow opens the menu with Initialization.
    optionsButton->setPopupMode(QToolButton::MenuButtonPopup);
    // The tool buttons never take focus, so the keyboard stays where takeKeyboard put it.
    optionsButton->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(optionsButton);

    m_winners =
        addCommand(QStringLiteral("winnersAction"), tr("Winners"), QStyle::SP_FileDialogInfoView);
    m_help = addCommand(QStringLiteral("helpAction"), tr("Help"), QStyle::SP_DialogHelpButton);
    m_about =
        addCommand(QStringLiteral("aboutAction"), tr("About"), QStyle::SP_MessageBoxInformation);
    m_connect = addCommand(QStringLiteral("connectAction"), tr("Connect to an Android Phone"),
                           QStyle::SP_DriveNetIcon);
    m_close = addCommand(QStringLiteral("closeAction"), tr("Close this window."),
                         QStyle::SP_DialogCloseButton);
    // One tool button per command, in this order from the left.
    for (QAction *action : {m_winners, m_help, m_about, m_connect, m_close}) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    // The stretch pushes everything buildRightSide adds to the right edge. buildRightSide fetches
    // the row through layout(), so the layout must exist first.
    layout->addStretch(1);
    buildRightSide();

    // The draw button floats in the middle of the strip, outside the layout.
    m_drawButton = new DrawButton(this);
    m_drawButton->setObjectName(QStringLiteral("drawButton"));

    // Single shot: a notice lasts noticeMs, and then the eligible line comes back.
    m_noticeTimer.setSingleShot(true);
    m_noticeTimer.setInterval(noticeMs);
    connect(&m_noticeTimer, &QTimer::timeout, this, &StageToolbar::showEligibleLine);
    // Choosing a level or a number hands the keyboard back to the draw button.
    connect(m_awardList, &QComboBox::activated, this, &StageToolbar::takeKeyboard);
    connect(m_winnersBox, &QSpinBox::editingFinished, this, &StageToolbar::takeKeyboard);
    m_awardList->installEventFilter(this);
    // The list's popup takes the pointer's comings and goings while it is open.
    m_awardList->view()->window()->installEventFilter(this);
    m_winnersBox->installEventFilter(this);
}

QLabel *StageToolbar::statusLabel() const
{
    return m_statusLabel;
}

QAction *StageToolbar::addCommand(const QString &name, const QString &hint, int standardIcon)
{
    // The action is parented to the toolbar, which owns it.
    auto *action =
        new QAction(style()->standardIcon(QStyle::StandardPixmap(standardIcon)), hint, this);
    action->setObjectName(name);
    action->setToolTip(hint);
    return action;
}

void StageToolbar::buildRightSide()
{
    // Starts hidden; a notice, the statistics or an eligible line shows it.
    m_statusLabel = new StatusLine(tr("Press Enter Key to Start Drawing"), this);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setFixedWidth(statusWidth);
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setFont(tahoma(13, true));
    m_statusLabel->setVisible(false);

    m_winnersBox = new QSpinBox(this);
    m_winnersBox->setObjectName(QStringLiteral("winnersBox"));
    m_winnersBox->setFixedWidth(69);
    // 1 to 10 until bindChoices takes the range from the choices.
    m_winnersBox->setRange(1, 10);
    m_winnersBox->setValue(1);
    m_winnersBox->setToolTip(tr("Number of lottery winners per draw"));

    m_speedSlider = new QSlider(Qt::Horizontal, this);
    m_speedSlider->setObjectName(QStringLiteral("speedSlider"));
    m_speedSlider->setFixedWidth(89);
    m_speedSlider->setRange(OperatorChoices::fastestScroll, OperatorChoices::slowestScroll);
    // Starts at the fastest setting until bindChoices sets the chosen interval.
    m_speedSlider->setValue(OperatorChoices::fastestScroll);
    // Fewer milliseconds between picks to the right (and up, on the wheel and the keys): right
    // is faster, as on the console.
    m_speedSlider->setInvertedAppearance(true);
    // Inverted controls make the wheel and the up keys lower the value, that is, shorten the
    // interval.
    m_speedSlider->setInvertedControls(true);
    m_speedSlider->setFocusPolicy(Qt::NoFocus);
    m_speedSlider->setToolTip(tr("Photo scroll interval adjustment"));

    m_awardList = new QComboBox(this);
    m_awardList->setObjectName(QStringLiteral("awardList"));
    m_awardList->setEditable(false);
    m_awardList->setFixedWidth(173);
    m_awardList->setFont(tahoma(16, true));
    m_awardList->setToolTip(tr("This is Award Level. Please set it up and draw again."));
    m_awardList->setAccessibleName(tr("Award Level"));

    // The cast relies on the constructor's QHBoxLayout; these widgets follow the stretch, left to
    // right.
    auto *row = qobject_cast<QHBoxLayout *>(layout());
    row->addWidget(m_statusLabel);
    row->addWidget(m_winnersBox);
    row->addWidget(m_speedSlider);
    row->addWidget(m_awardList);
}

void StageToolbar::placeDrawButton(int screenWidth)
{
    // Vertically centred in the strip, and horizontally on the middle of screenWidth: a 1920
    // screen and a button 120 wide give left 900.
    const int top = (toolbarHeight - m_drawButton->height()) / 2;
    const int left = screenWidth / 2 - m_drawButton->width() / 2;
    m_drawButton->move(left, top);
    m_drawButton->raise();
    // The button's place bounds the status line's room.
    fitStatusLine();
}

void StageToolbar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitStatusLine();
}

void StageToolbar::fitStatusLine()
{
    // Everything between the draw button and the controls on the right.
    const auto *row = qobject_cast<QHBoxLayout *>(layout());
    const int spacing = row->spacing();
    // The three right-hand controls, the three spacings before and between them, and the right
    // margin.
    const int rightSide = m_winnersBox->width() + m_speedSlider->width() + m_awardList->width() +
                          3 * spacing + row->contentsMargins().right();
    // Taken from the toolbar's own width: 1920 wide with a 120 button gives 1020.
    const int buttonRight = width() / 2 - m_drawButton->width() / 2 + m_drawButton->width();
    const int gap = 6;
    // Example: the controls are 69 + 89 + 173 = 331, plus 6 for spacing and 2 for the margin,
    // giving 339. The room is then 1920 − 339 − 2 − 1020 − 6 = 553.
    const int room = width() - rightSide - spacing - buttonRight - gap;
    // Never below statusWidth, however little room is left.
    m_statusLabel->setFixedWidth(std::max(statusWidth, room));
}

void StageToolbar::bind(DrawController &controller)
{
    // The caption is set now and then follows captionChanged.
    m_drawButton->setText(controller.caption());
    m_drawButton->setToolTip(tr("After a draw, press V to void one of the winners just revealed."));
    connect(&controller, &DrawController::captionChanged, m_drawButton, &QPushButton::setText);
    connect(m_drawButton, &QPushButton::clicked, this, &StageToolbar::drawPressed);
    setStatusColor(controller.statusColor());
    // The controller's status text is dropped while an eligible line is set.
    connect(&controller, &DrawController::statusTextChanged, this, [this](const QString &text) {
        // The eligible count keeps the line while it shows.
        if (m_eligibleLine.isEmpty())
            setStatusText(text);
    });
    connect(&controller, &DrawController::statusColorChanged, this, &StageToolbar::setStatusColor);
    connect(&controller, &DrawController::eligibleLineChanged, this,
            &StageToolbar::setEligibleLine);
    connect(&controller, &DrawController::winnersBoxEnabledChanged, this,
            &StageToolbar::setPerDrawEnabled);
    connect(&controller, &DrawController::awardListEnabledChanged, this,
            &StageToolbar::setLevelChoiceEnabled);
    bindChoices(controller.choices());
}

void StageToolbar::bindChoices(OperatorChoices &choices)
{
    m_choices = &choices;
    showLevels();
    // Range and value are set before the write-back connections below, so these first settings
    // send nothing to the choices.
    m_winnersBox->setRange(choices.perDrawMinimum(), choices.perDrawMaximum());
    m_winnersBox->setValue(choices.perDraw());
    m_speedSlider->setValue(choices.scrollInterval());
    connect(&choices, &OperatorChoices::levelsChanged, this, &StageToolbar::showLevels);
    connect(&choices, &OperatorChoices::currentLevelChanged, this, &StageToolbar::showCurrentLevel);
    connect(&choices, &OperatorChoices::perDrawRangeChanged, m_winnersBox, &QSpinBox::setRange);
    connect(&choices, &OperatorChoices::perDrawChanged, m_winnersBox, &QSpinBox::setValue);
    connect(&choices, &OperatorChoices::scrollIntervalChanged, m_speedSlider, &QSlider::setValue);
    connect(m_awardList, &QComboBox::currentIndexChanged, this, &StageToolbar::levelPicked);
    connect(m_winnersBox, &QSpinBox::valueChanged, &choices, &OperatorChoices::setPerDraw);
    connect(m_speedSlider, &QSlider::valueChanged, &choices, &OperatorChoices::setScrollInterval);
}

// The list is rebuilt only when the names differ. The signal blocker keeps clear and addItems from
// reaching levelPicked.
void StageToolbar::showLevels()
{
    if (!m_choices)
        return;
    // Counts that changed leave the list (and an open popup) alone.
    const QStringList names = m_choices->levelNames();
    QStringList shown;
    for (int i = 0; i < m_awardList->count(); ++i)
        shown.append(m_awardList->itemText(i));
    if (names != shown) {
        const QSignalBlocker quiet(m_awardList);
        m_awardList->clear();
        m_awardList->addItems(names);
    }
    showCurrentLevel();
}

void StageToolbar::showCurrentLevel()
{
    if (!m_choices)
        return;
    {
        const QSignalBlocker quiet(m_awardList);
        // findText gives -1 for a level not in the list, which leaves nothing selected.
        m_awardList->setCurrentIndex(m_awardList->findText(m_choices->currentLevel()));
    }
    // The statistics depend on the level, so they are refreshed while they show.
    if (m_statistics)
        showStatistics();
}

void StageToolbar::levelPicked(int index)
{
    // Only a level of the list can be chosen: anything else (an emptied list) shows the choice
    // as it is again.
    if (!m_choices)
        return;
    // When chooseLevel refuses the name, the list goes back to the current choice.
    if (index < 0 || !m_choices->chooseLevel(m_awardList->itemText(index)))
        showCurrentLevel();
}

void StageToolbar::setStatusText(const QString &text)
{
    m_statusLabel->setText(text);
    // The tooltip carries the same text.
    m_statusLabel->setToolTip(text);
}

void StageToolbar::setStatusColor(const QColor &color)
{
    m_statusLabel->setTextColor(color);
}

void StageToolbar::showNotice(const QString &text)
{
    // A notice replaces the statistics; starting the timer again restarts a notice already
    // showing.
    m_statistics = false;
    setStatusText(text);
    m_statusLabel->setVisible(true);
    m_noticeTimer.start();
}

void StageToolbar::showStatistics()
{
    m_statistics = true;
    // Stopping the timer means that, once the statistics hide, the eligible line returns rather
    // than an older notice.
    m_noticeTimer.stop();
    setStatusText(m_choices ? m_choices->statisticsLine() : QString());
    m_statusLabel->setVisible(true);
}

void StageToolbar::hideStatistics()
{
    // A notice that came meanwhile stays for its time.
    if (!m_statistics)
        return;
    m_statistics = false;
    showEligibleLine();
}

void StageToolbar::setEligibleLine(const QString &line)
{
    m_eligibleLine = line;
    // While the statistics or a notice show, the line is only stored; it appears when they end.
    if (!m_statistics && !m_noticeTimer.isActive())
        showEligibleLine();
}

void StageToolbar::showEligibleLine()
{
    // An empty eligible line hides the label.
    if (m_eligibleLine.isEmpty()) {
        m_statusLabel->hide();
        return;
    }
    setStatusText(m_eligibleLine);
    m_statusLabel->show();
}

void StageToolbar::takeKeyboard()
{
    m_drawButton->setFocus();
}

void StageToolbar::setLevelChoiceEnabled(bool enabled)
{
    m_awardList->setEnabled(enabled);
}

void StageToolbar::setPerDrawEnabled(bool enabled)
{
    m_winnersBox->setEnabled(enabled);
}

bool StageToolbar::eventFilter(QObject *watched, QEvent *event)
{
    // The pointer entering and leaving the level list shows and hides the statistics.
    if (watched == m_awardList) {
        if (event->type() == QEvent::Enter)
            showStatistics();
        else if (event->type() == QEvent::Leave)
            hideStatistics();
    } else if (watched == m_awardList->view()->window()) {
        // A level chosen with the mouse: the pointer may be gone from the list by now, and no
        // Leave comes for it.
        if (event->type() == QEvent::Hide && m_statistics &&
            !m_awardList->rect().contains(m_awardList->mapFromGlobal(QCursor::pos())))
            hideStatistics();
    } else if (watched == m_winnersBox && winnersBoxKey(event)) {
        // The key is consumed and goes no further to the spin box.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool StageToolbar::winnersBoxKey(QEvent *event)
{
    // A disabled box lets its keys through.
    if (event->type() != QEvent::KeyPress || !m_winnersBox->isEnabled())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool drawKey =
        key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad modifier is ignored so that keypad Enter counts; with Ctrl, Shift or Alt the key
    // stays with the box.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!drawKey || !plain)
        return false;
    // The number typed so far counts, and the key is the draw button's, as everywhere on the
    // toolbar.
    m_winnersBox->interpretText();
    takeKeyboard();
    // Auto-repeats are still consumed but do not click, so holding Enter starts one draw only.
    if (!key->isAutoRepeat())
        m_drawButton->click();
    return true;
}
