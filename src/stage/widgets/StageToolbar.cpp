#include "stage/widgets/StageToolbar.h"

#include "stage/widgets/DrawButton.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

namespace {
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
    setFixedHeight(toolbarHeight);
    setAutoFillBackground(true);
    // Lets the skin's style sheet paint the strip's gradient.
    setAttribute(Qt::WA_StyledBackground);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);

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
    optionsButton->setPopupMode(QToolButton::MenuButtonPopup);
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
    for (QAction *action : {m_winners, m_help, m_about, m_connect, m_close}) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    buildRightSide();

    // The draw button floats in the middle of the strip, outside the layout.
    m_drawButton = new DrawButton(this);
    m_drawButton->setObjectName(QStringLiteral("drawButton"));
}

QAction *StageToolbar::addCommand(const QString &name, const QString &hint, int standardIcon)
{
    auto *action =
        new QAction(style()->standardIcon(QStyle::StandardPixmap(standardIcon)), hint, this);
    action->setObjectName(name);
    action->setToolTip(hint);
    return action;
}

void StageToolbar::buildRightSide()
{
    m_statusLabel = new QLabel(tr("Press Enter Key to Start Drawing"), this);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setFixedWidth(216);
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setFont(tahoma(13, true));
    m_statusLabel->setVisible(false);

    m_winnersBox = new QSpinBox(this);
    m_winnersBox->setObjectName(QStringLiteral("winnersBox"));
    m_winnersBox->setFixedWidth(69);
    m_winnersBox->setRange(1, 10);
    m_winnersBox->setValue(1);
    m_winnersBox->setToolTip(tr("Number of lottery winners per draw"));

    m_speedSlider = new QSlider(Qt::Horizontal, this);
    m_speedSlider->setObjectName(QStringLiteral("speedSlider"));
    m_speedSlider->setFixedWidth(89);
    m_speedSlider->setRange(10, 1000);
    m_speedSlider->setValue(10);
    // Fewer milliseconds between picks to the right (and up, on the wheel and the keys): right
    // is faster, as on the console.
    m_speedSlider->setInvertedAppearance(true);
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

    auto *row = qobject_cast<QHBoxLayout *>(layout());
    row->addWidget(m_statusLabel);
    row->addWidget(m_winnersBox);
    row->addWidget(m_speedSlider);
    row->addWidget(m_awardList);
}

void StageToolbar::placeDrawButton(int screenWidth)
{
    const int top = (toolbarHeight - m_drawButton->height()) / 2;
    const int left = screenWidth / 2 - m_drawButton->width() / 2;
    m_drawButton->move(left, top);
    m_drawButton->raise();
}
