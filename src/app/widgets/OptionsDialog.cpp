#include "app/widgets/OptionsDialog.h"

#include "base/Message.h"
#include "base/Skin.h"
#include "base/widgets/Prompter.h"
#include "base/widgets/SkinApplier.h"
#include "content/PreviewPlayer.h"
#include "content/widgets/AwardLevelsTab.h"
#include "content/widgets/CatalogueChoice.h"
#include "content/widgets/FontTab.h"
#include "content/widgets/GeneralTab.h"
#include "content/widgets/PhotoLibraryPanel.h"
#include "content/widgets/PhotoOptionsTab.h"
#include "content/widgets/PhotoPresetDialog.h"
#include "content/widgets/TextEntriesPanel.h"
#include "content/widgets/TextPresetDialog.h"
#include "context/AppContext.h"
#include "remote/widgets/PhoneTab.h"
#include "store/CheckinStore.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int clientWidth = 832;
constexpr int clientHeight = 594;
// At most this large however long the captions: a 1366×768 screen keeps room around it.
constexpr int widestWidth = 900;
constexpr int tallestHeight = 660;
// The lists of choices keep at least this many columns, so that they stay short enough.
constexpr int minimumChoiceColumns = 4;
} // namespace

OptionsDialog::OptionsDialog(AppContext &context, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_context(context), m_prompter(prompter), m_player(new PreviewPlayer(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // A title bar without minimise, maximise or close buttons: the dialog ends by its own two.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(tr("Options(Tip: Your choice will only take effect if you click the "
                      "\"Apply\" button!)"));
    setObjectName(QStringLiteral("optionsDialog"));
    setFixedSize(clientWidth, clientHeight);

    m_tabs = new QTabWidget(this);
    m_general = new GeneralTab(context.folder(), prompter, *m_player, m_tabs);
    m_photo = new PhotoOptionsTab(context, prompter, m_tabs);
    m_text = new TextEntriesPanel(context, prompter, m_tabs);
    m_text->setObjectName(QStringLiteral("textEntries"));
    m_font = new FontTab(prompter, m_tabs);
    m_awardLevels = new AwardLevelsTab(context.store(), prompter, m_tabs);
    m_awardLevels->setPresentCount([this]() -> std::optional<qint64> {
        // Of the mode the dialog shows now, applied or not, as its presets are.
        const PoolKind pool =
            m_general->mode() == DrawMode::Text ? PoolKind::Texts : PoolKind::Photos;
        const StoreResult<qint64> count = CheckinStore(m_context.store()).presentCount(pool);
        return count.ok() ? std::optional<qint64>(count.value()) : std::nullopt;
    });
    m_phone = new PhoneTab(context.settings(), prompter, m_tabs);
    m_tabs->addTab(m_general, tr("General options"));
    m_tabs->addTab(m_photo, tr("Photo Draw Options"));
    m_tabs->addTab(m_text, tr("Text Draw Options"));
    m_tabs->addTab(m_font, tr("Font settings"));
    m_tabs->addTab(m_awardLevels, tr("Award Level Settings"));
    m_tabs->addTab(m_phone, tr("Draw with your mobile phone"));

    auto *applyButton = new QPushButton(tr("&Apply"), this);
    applyButton->setObjectName(QStringLiteral("applyButton"));
    applyButton->setToolTip(tr("Click this button and your settings will take effect."));
    applyButton->setAutoDefault(false);
    auto *cancelButton = new QPushButton(tr("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setToolTip(tr("The settings you have made will not take effect."));
    cancelButton->setAutoDefault(false);
    connect(applyButton, &QPushButton::clicked, this, [this] { apply(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *strip = new QHBoxLayout;
    strip->addStretch(1);
    strip->addWidget(applyButton);
    strip->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(strip);

    // Whichever control has the focus, and with any modifier, F2 reaches the dialog first.
    qApp->installEventFilter(this);

    SkinApplier::apply(this, Skin::load(context.currentSkinFile()));
    load();
    fitToWindow();
    if (const QScreen *current = screen())
        move(current->availableGeometry().center() - rect().center());
}

void OptionsDialog::fitToWindow()
{
    // Fonts differ in width from one desktop to the next, and English captions are longer than
    // Chinese ones. Where the screen has room, the window grows wider, but no wider than leaves
    // a laptop's screen room around it; the long lists of choices then take fewer columns (more
    // rows, and a little more height) until every caption shows whole; what still does not fit
    // gets a slightly smaller font.
    layout()->activate();
    QTabBar *bar = m_tabs->tabBar();
    // What the window has around a tab's page; the page follows the window's size, which a
    // hidden window's layout does not pass on to the tabs until it is shown.
    const QSize around = size() - m_tabs->size() + QSize(8, 8);
    const auto page = [&] { return size() - around - QSize(0, bar->sizeHint().height()); };
    const QScreen *current = screen();
    const QRect room = current ? current->availableGeometry() : QRect();
    const int neededWidth = width() + m_general->minimumSizeHint().width() - page().width();
    const int roomWidth = std::min(widestWidth, room.width() - 20);
    if (neededWidth > width() && roomWidth > width())
        setFixedWidth(std::min(neededWidth, roomWidth));

    const QList<CatalogueChoice *> choices = {
        m_general->pictureChoice(), m_general->scrollSoundChoice(), m_general->resultSoundChoice()};
    for (CatalogueChoice *choice : choices) {
        while (choice->columns() > minimumChoiceColumns &&
               choice->minimumSizeHint().width() > page().width() - 12)
            choice->setColumns(choice->columns() - 1);
    }
    const int neededHeight = height() + m_general->minimumSizeHint().height() - page().height();
    const int roomHeight = std::min(tallestHeight, room.height() - 60);
    if (neededHeight > height() && roomHeight > height())
        setFixedHeight(std::min(neededHeight, roomHeight));

    constexpr qreal smallestPointSize = 7.0;
    const auto shrinkUntil = [](QWidget *widget, const auto &fits) {
        QFont font = widget->font();
        while (!fits() && font.pointSizeF() > smallestPointSize) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
            widget->setFont(font);
        }
    };
    shrinkUntil(bar, [&] { return bar->sizeHint().width() <= width() - around.width() + 4; });
    // The long lists of choices first, so that the rest keeps its size; they all take the
    // size the widest of them needs, which keeps them alike.
    QFont choiceFont = font();
    for (CatalogueChoice *choice : choices) {
        shrinkUntil(choice,
                    [&] { return choice->minimumSizeHint().width() <= page().width() - 12; });
        if (choice->font().pointSizeF() < choiceFont.pointSizeF())
            choiceFont = choice->font();
    }
    for (CatalogueChoice *choice : choices)
        choice->setFont(choiceFont);
    for (int i = 0; i < m_tabs->count(); ++i) {
        QWidget *tab = m_tabs->widget(i);
        shrinkUntil(tab, [&] {
            const QSize needed = tab->minimumSizeHint();
            return needed.width() <= page().width() && needed.height() <= page().height();
        });
    }
}

void OptionsDialog::placeBelowTopOf(QWidget *stage)
{
    // Centred across the stage, 10 pixels below its top edge.
    const QPoint topLeft = stage->mapToGlobal(QPoint(0, 0));
    move(topLeft.x() + std::max(0, (stage->width() - frameGeometry().width()) / 2),
         topLeft.y() + 10);
}

void OptionsDialog::load()
{
    Settings &settings = m_context.settings();
    // Without a configuration file every control keeps its designed state.
    if (!settings.exists())
        return;
    const DialogSettings s = settings.readDialogSettings();
    m_general->load(s);
    m_general->setStageScreen(settings.stageScreen());
    m_general->setMaskNames(settings.maskNames());
    m_photo->load(s);
    m_font->load(s);
    m_context.shared().photoNumber = s.photoNumber;
}

bool OptionsDialog::apply()
{
    if (!m_phone->validateUdpPort())
        return false;
    // A level name the grid refuses keeps the dialog open, with nothing written, so the edit
    // is not lost.
    if (!m_awardLevels->post())
        return false;
    m_text->postPendingEdit();
    m_photo->library()->postPendingEdit();

    DialogSettings s;
    m_general->store(s);
    m_photo->store(s);
    m_font->store(s);
    // The phone tab has already written every valid port it was given.
    s.udpPort = m_context.settings().pairingPortText().toInt();

    QString error;
    // The screen and the mask are written only when they changed: "Automatic" and no mask need
    // no line in the file.
    const QString screen = m_general->stageScreen();
    const bool screenChanged = screen != m_context.settings().stageScreen();
    const bool mask = m_general->maskNames();
    const bool maskChanged = mask != m_context.settings().maskNames();
    if (!m_context.settings().applyDialogSettings(s, &error) ||
        (screenChanged && !m_context.settings().saveStageScreen(screen, &error)) ||
        (maskChanged && !m_context.settings().saveMaskNames(mask, &error))) {
        m_prompter.show(this, Message::error(error));
        return false;
    }
    if (!saveLanguage(s.language))
        return false;
    m_context.shared().photoNumber = s.photoNumber;
    m_context.setSkin(s.skin);
    Q_EMIT settingsApplied();
    accept();
    return true;
}

// Written only when it changed, so a file that never chose a language keeps following the
// system. The windows are built in the language of the start, so the change waits for the next.
bool OptionsDialog::saveLanguage(Language::Choice language)
{
    Settings &settings = m_context.settings();
    if (settings.language() == language)
        return true;
    QString error;
    if (!settings.saveLanguage(language, &error)) {
        m_prompter.show(this, Message::error(error));
        return false;
    }
    m_prompter.show(this, Message::information(tr("The new language takes effect the next time "
                                                  "the program starts.")));
    return true;
}

void OptionsDialog::showEvent(QShowEvent *event)
{
    m_player->stop();
    QDialog::showEvent(event);
}

bool OptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const auto *widget = qobject_cast<QWidget *>(watched);
        // Only presses meant for this window: a preset dialog over it gets its own keys.
        if (key->key() == Qt::Key_F2 && widget != nullptr && widget->window() == this) {
            if (!key->isAutoRepeat())
                openPresets();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OptionsDialog::openPresets()
{
    // By the mode the dialog shows now, applied or not.
    QDialog *presets = nullptr;
    if (m_general->mode() == DrawMode::Text)
        presets = new TextPresetDialog(m_context, m_prompter, this);
    else
        presets = new PhotoPresetDialog(m_context, m_prompter, this);
    presets->setAttribute(Qt::WA_DeleteOnClose);
    // The grids of this dialog show the entries a preset removes.
    connect(static_cast<PresetDialogBase *>(presets), &PresetDialogBase::entriesChanged, this,
            [this] {
                m_photo->library()->reloadEntries();
                m_text->reloadEntries();
            });
    m_presets = presets;
    // Modal over this dialog only.
    presets->open();
}
