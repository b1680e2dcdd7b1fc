#include "app/widgets/StartScreen.h"

#include "app/widgets/AboutBox.h"
#include "app/widgets/OptionsDialog.h"
#include "app/widgets/StageWindow.h"
#include "base/AppInfo.h"
#include "base/Language.h"
#include "base/Manual.h"
#include "base/Skin.h"
#include "base/widgets/AppIcon.h"
#include "base/widgets/Prompter.h"
#include "base/widgets/SkinApplier.h"
#include "context/AppContext.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int clientWidth = 634;
constexpr int clientHeight = 358;
constexpr int menuHeight = 22;
constexpr int buttonLeft = 121;
constexpr int buttonWidth = 399;
constexpr int buttonHeight = 66;
} // namespace

StartScreen::StartScreen(AppContext &context, Prompter &prompter, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), m_context(context),
      m_prompter(prompter)
{
    setObjectName(QStringLiteral("startScreen"));
    setWindowIcon(AppIcon::icon());
    setFixedSize(clientWidth, clientHeight);

    if (StoreStatus opened = m_context.openDatabase(); !opened.ok())
        m_startUpMessages.append(Message::error(opened.error().reason));
    if (std::optional<int> skin = m_context.settings().startSkin())
        m_context.setSkin(*skin);
    else
        m_startUpMessages.append(Message::plain(tr("Read Ini File Failure!")));

    // The options dialog may change the skin choice while the start screen waits behind it.
    connect(&m_context.settings(), &Settings::changed, this, [this](const QString &key) {
        if (key == Settings::skinName())
            applySkin();
    });

    buildMenu();
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("startPicture"));
    picture->setGeometry(0, menuHeight, clientWidth, clientHeight - menuHeight);
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap(m_context.folder().startPicture()));

    addButton(QStringLiteral("customizeButton"), tr("Customize your lucky draw   "),
              tr("Used for setting background image, music, importing lottery photos, etc."), 86);
    addButton(QStringLiteral("newDrawButton"), tr("Start a new lucky draw        "),
              tr("Start a new raffle"), 157);
    addButton(QStringLiteral("continueButton"), tr("Continue the last lucky draw"),
              tr("Continue the last unfinished lottery draw"), 228);
    connect(findChild<QPushButton *>(QStringLiteral("customizeButton")), &QPushButton::clicked,
            this, &StartScreen::customize);
    connect(findChild<QPushButton *>(QStringLiteral("newDrawButton")), &QPushButton::clicked, this,
            &StartScreen::startNewDraw);
    connect(findChild<QPushButton *>(QStringLiteral("continueButton")), &QPushButton::clicked, this,
            &StartScreen::continueLastDraw);

    setWindowTitle(captionText());
    if (const QScreen *current = screen())
        move(current->availableGeometry().center() - rect().center());
}

QPushButton *StartScreen::addButton(const QString &name, const QString &caption,
                                    const QString &hint, int top)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setToolTip(hint);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(24);
    button->setFont(font);
    button->setGeometry(buttonLeft, menuHeight + top, buttonWidth, buttonHeight);
    return button;
}

void StartScreen::buildMenu()
{
    auto *menuBar = new QMenuBar(this);
    menuBar->setGeometry(0, 0, clientWidth, menuHeight);
    QMenu *help = menuBar->addMenu(tr("Help"));
    QAction *instructions = help->addAction(tr("Instructions"));
    instructions->setObjectName(QStringLiteral("instructionsAction"));
    connect(instructions, &QAction::triggered, this, &StartScreen::openInstructions);
    QAction *about = help->addAction(tr("About"));
    about->setObjectName(QStringLiteral("aboutAction"));
    connect(about, &QAction::triggered, this, &StartScreen::showAbout);
    QAction *exit = menuBar->addAction(tr("Exit"));
    exit->setObjectName(QStringLiteral("exitAction"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

void StartScreen::reportStartUp()
{
    const Messages messages = std::exchange(m_startUpMessages, {});
    m_prompter.showAll(this, messages);
}

QString StartScreen::captionText() const
{
    return AppInfo::applicationTitle() + QStringLiteral(" [Ver") + AppInfo::versionText() +
           QStringLiteral("]");
}

void StartScreen::showEvent(QShowEvent *event)
{
    applySkin();
    setWindowTitle(captionText());
    QWidget::showEvent(event);
}

void StartScreen::applySkin()
{
    SkinApplier::apply(this, Skin::load(m_context.currentSkinFile()));
}

void StartScreen::customize()
{
    auto *options = new OptionsDialog(m_context, m_prompter);
    m_options = options;
    hide();
    connect(options, &QObject::destroyed, this, &QWidget::show);
    options->setWindowModality(Qt::ApplicationModal);
    options->show();
}

void StartScreen::startNewDraw()
{
    const QString question =
        tr("A new lucky draw is about to start. All the winning information will be cleared!") +
        QLatin1Char('\n') + tr("Do you want to continue?");
    if (!m_prompter.confirm(this, question))
        return;
    openStage(true);
}

void StartScreen::continueLastDraw()
{
    openStage(false);
}

void StartScreen::openStage(bool reset)
{
    auto *stage = new StageWindow(m_context, m_prompter);
    m_stage = stage;
    hide();
    if (reset)
        stage->initDraw();
    connect(stage, &QObject::destroyed, this, [this] {
        applySkin();
        show();
    });
    stage->setWindowModality(Qt::ApplicationModal);
    stage->showOnChosenScreen();
}

void StartScreen::openInstructions()
{
    const QString help = Manual::path(m_context.folder(), Language::current());
    if (!QFileInfo::exists(help)) {
        m_prompter.show(this, Message::plain(tr("No help file found!")));
        return;
    }
    m_prompter.openUrl(QUrl::fromLocalFile(help));
}

void StartScreen::showAbout()
{
    auto *about = new AboutBox(m_context, m_prompter, this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->open();
}

OptionsDialog *StartScreen::options() const
{
    return m_options;
}
