/*
 * Builds the general options tab and moves its state to and from DialogSettings. The constructor
 * stacks three parts: a row with the mode, skin and language choices; a grid with the three
 * titles, the stage screen and the masking box; and the picture and sound catalogue choices, each
 * with a row for a custom file. load selects the stored positions and fills a custom box only when
 * its list stands on the custom item. store writes the positions and the paths that Catalogue
 * derives from each position and custom box. Clicking a sound item or a play button previews it
 * through the player, and the choose methods may switch a list to its custom item.
 */
#include "content/widgets/GeneralTab.h"

#include "base/AppInfo.h"
#include "base/Language.h"
#include "base/Message.h"
#include "base/ScreenChooser.h"
#include "base/Settings.h"
#include "base/widgets/Prompter.h"
#include "content/Catalogue.h"
#include "content/PreviewPlayer.h"
#include "content/widgets/CatalogueChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Makes the compact buttons of the custom rows: name becomes the object name, text the face and
// hint the tool tip.
QToolButton *smallButton(const QString &name, const QString &text, const QString &hint,
                         QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

// A stored position selects its item; a missing or unknown one selects the first.
void selectPosition(CatalogueChoice *choice, std::optional<int> position)
{
    // value_or(0) turns an absent stored position into position 0.
    choice->setCurrentIndex(position.value_or(0));
}
} // namespace

GeneralTab::GeneralTab(const ProgramFolder &folder, Prompter &prompter, PreviewPlayer &player,
                       QWidget *parent)
    : QWidget(parent), m_folder(folder), m_prompter(prompter), m_player(player)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    // The first two parts come back as finished widgets. makeCatalogue instead adds its three
    // choices to this layout itself.
    layout->addWidget(makeModeAndSkin());
    layout->addWidget(makeTitles());
    makeCatalogue(layout);
    // The stretch takes the spare height, so the groups stay packed at the top of the tab.
    layout->addStretch(1);
}

QWidget *GeneralTab::makeModeAndSkin()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Position 0 is Photo and position 1 is Text; load, store and mode() all depend on this order.
    m_mode = new CatalogueChoice(tr("Lucky Draw Mode"), {tr("Photo"), tr("Text")}, 2, row);
    m_mode->setObjectName(QStringLiteral("modeChoice"));
    // The column count equals the number of skins, so every skin sits on a single row.
    m_skin = new CatalogueChoice(tr("Skin"), Settings::skinNames(), Settings::skinCount(), row);
    m_skin->setObjectName(QStringLiteral("skinChoice"));
    m_language = new CatalogueChoice(tr("Language"), Language::captions(), 3, row);
    m_language->setObjectName(QStringLiteral("languageChoice"));
    m_language->setToolTip(tr("The program speaks the chosen language from its next start."));
    // The choice stands on System until load selects the stored language.
    m_language->setCurrentIndex(int(Language::Choice::System));
    layout->addWidget(m_mode, 1);
    // The stretch factors 1, 3 and 1 give the skin group three times the width of each of its
    // neighbours.
    layout->addWidget(m_skin, 3);
    layout->addWidget(m_language, 1);
    return row;
}

QWidget *GeneralTab::makeTitles()
{
    // A line each, the subtitles as wide as the tab (an organiser's department shows whole);
    // the stage's screen shares the main title's line.
    auto *row = new QWidget(this);
    auto *layout = new QGridLayout(row);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setVerticalSpacing(2);
    const QStringList captions = {tr("Title"), tr("Subtitle 1"), tr("Subtitle 2")};
    const QString hint =
        tr("Tip: Hold down the left mouse button in the main window of the lottery and drag to "
           "adjust the position; right mouse button can pop up the font and other settings menu;");
    // Index i also numbers the object names, from titleVisible0 to titleVisible2 and from
    // titleContent0 to titleContent2.
    for (size_t i = 0; i < 3; ++i) {
        m_titleVisible[i] = new QCheckBox(captions[int(i)], row);
        m_titleVisible[i]->setObjectName(QStringLiteral("titleVisible%1").arg(i));
        m_titleContent[i] = new QLineEdit(row);
        m_titleContent[i]->setObjectName(QStringLiteral("titleContent%1").arg(i));
        m_titleContent[i]->setToolTip(hint);
        layout->addWidget(m_titleVisible[i], int(i), 0);
        // Row 0's box covers only column 1, which leaves columns 2 and 3 free for the stage screen
        // label and box. Rows 1 and 2 span columns 1 to 3.
        layout->addWidget(m_titleContent[i], int(i), 1, 1, i == 0 ? 1 : 3);
    }
    addStageScreen(layout);
    addMaskNames(layout);
    // Only column 1 takes spare width, so the title boxes grow and the captions do not.
    layout->setColumnStretch(1, 1);
    return row;
}

void GeneralTab::addStageScreen(QGridLayout *titles)
{
    m_stageScreen = new QComboBox(this);
    m_stageScreen->setObjectName(QStringLiteral("stageScreen"));
    auto *label = new QLabel(tr("Show the stage on"), this);
    label->setBuddy(m_stageScreen);
    titles->addWidget(label, 0, 2);
    titles->addWidget(m_stageScreen, 0, 3);
    // Fills the box for an empty name, so it has items before load passes the saved name.
    setStageScreen(QString());
}

void GeneralTab::addMaskNames(QGridLayout *titles)
{
    // Under the titles: like them, it is what the audience reads on the stage.
    m_maskNames =
        new QCheckBox(tr("Mask names and phone numbers on the stage and phone pages"), this);
    m_maskNames->setObjectName(QStringLiteral("maskNames"));
    m_maskNames->setToolTip(tr("Candidates from a staff list show there as J*** S**** or "
                               "138****5678; winners lists, exports and reports keep the full "
                               "names."));
    // The masking box takes row 3 across all four columns, under the last subtitle.
    titles->addWidget(m_maskNames, 3, 0, 1, 4);
}

void GeneralTab::setMaskNames(bool on)
{
    m_maskNames->setChecked(on);
}

bool GeneralTab::maskNames() const
{
    return m_maskNames->isChecked();
}

void GeneralTab::setStageScreen(const QString &name)
{
    // Clearing first keeps repeated calls from piling up duplicate items.
    m_stageScreen->clear();
    // Each choice shows its caption and keeps its name as item data. The requested name is also
    // passed to ScreenChooser::choices.
    for (const ScreenChooser::Choice &choice :
         ScreenChooser::choices(ScreenChooser::connectedScreens(), name))
        m_stageScreen->addItem(choice.caption, choice.name);
    // findData returns -1 when no item carries the name, and std::max turns that into the first
    // item.
    m_stageScreen->setCurrentIndex(std::max(0, m_stageScreen->findData(name)));
}

QString GeneralTab::stageScreen() const
{
    // Returns the selected item's data, which is the screen name, not the caption the operator
    // sees.
    return m_stageScreen->currentData().toString();
}

void GeneralTab::makeCatalogue(QLayout *layout)
{
    m_pictures =
        new CatalogueChoice(tr("Draw Background Pictures"), Catalogue::pictureCaptions(), 7, this);
    m_pictures->setObjectName(QStringLiteral("pictureChoice"));
    m_scrollSounds = new CatalogueChoice(tr("Background sounds in the lucky draw"),
                                         Catalogue::scrollSoundCaptions(), 7, this);
    m_scrollSounds->setObjectName(QStringLiteral("scrollSoundChoice"));
    m_resultSounds = new CatalogueChoice(tr("Background sound when the lucky draw results appear"),
                                         Catalogue::resultSoundCaptions(), 9, this);
    m_resultSounds->setObjectName(QStringLiteral("resultSoundChoice"));

    m_customPicture = new QLineEdit(this);
    m_customPicture->setObjectName(QStringLiteral("customPicture"));
    // The picture and scroll sound boxes are read-only, so only their choose buttons fill them.
    m_customPicture->setReadOnly(true);
    m_customScrollSound = new QLineEdit(this);
    m_customScrollSound->setObjectName(QStringLiteral("customScrollSound"));
    m_customScrollSound->setReadOnly(true);
    // The result sound's box may also be typed into; typing does not select "Custom".
    m_customResultSound = new QLineEdit(this);
    m_customResultSound->setObjectName(QStringLiteral("customResultSound"));

    auto *pictureButton = smallButton(QStringLiteral("choosePicture"), QStringLiteral("..."),
                                      tr("Select Background Image"), this);
    auto *scrollButton = smallButton(QStringLiteral("chooseScrollSound"), QStringLiteral("..."),
                                     tr("Select Background Sound"), this);
    auto *scrollPlay =
        smallButton(QStringLiteral("playScrollSound"), QStringLiteral("\u25B6"), tr("Play"), this);
    auto *resultButton = smallButton(QStringLiteral("chooseResultSound"), QStringLiteral("..."),
                                     tr("Select Background Sound"), this);
    auto *resultPlay =
        smallButton(QStringLiteral("playResultSound"), QStringLiteral("\u25B6"), tr("Play"), this);

    // The custom file sits on its own line under the choice's items.
    const auto addCustomRow = [](CatalogueChoice *choice, const QString &caption, QLineEdit *box,
                                 const QList<QToolButton *> &buttons) {
        // The 2-pixel top margin sets the custom row slightly apart from the items above it.
        auto *line = new QHBoxLayout;
        line->setContentsMargins(0, 2, 0, 0);
        auto *label = new QLabel(caption, choice);
        label->setBuddy(box);
        line->addWidget(label);
        line->addWidget(box, 1);
        for (QToolButton *button : buttons)
            line->addWidget(button);
        // The choice owns the row from here and keeps it below the items when the columns are laid
        // out again.
        choice->addRowBelow(line);
    };
    addCustomRow(m_pictures, tr("Custom Background Pictures"), m_customPicture, {pictureButton});
    addCustomRow(m_scrollSounds, tr("Custom Background Sound"), m_customScrollSound,
                 {scrollButton, scrollPlay});
    addCustomRow(m_resultSounds, tr("Custom Background Sound"), m_customResultSound,
                 {resultButton, resultPlay});
    layout->addWidget(m_pictures);
    layout->addWidget(m_scrollSounds);
    layout->addWidget(m_resultSounds);

    // Tab walks each list, then its custom file and buttons, before the next list.
    const auto chainAfter = [](CatalogueChoice *choice, const QList<QWidget *> &next) {
        // Each chain starts at the choice's last radio button, so Tab goes from the items to the
        // custom box and then to its buttons.
        QWidget *previous = choice->button(choice->count() - 1);
        for (QWidget *widget : next) {
            QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
        return previous;
    };
    QWidget *last = chainAfter(m_pictures, {m_customPicture, pictureButton});
    // Links each list's first item to the previous list's last button, so Tab moves from one group
    // to the next in page order.
    QWidget::setTabOrder(last, m_scrollSounds->button(0));
    last = chainAfter(m_scrollSounds, {m_customScrollSound, scrollButton, scrollPlay});
    QWidget::setTabOrder(last, m_resultSounds->button(0));
    chainAfter(m_resultSounds, {m_customResultSound, resultButton, resultPlay});

    // Only the two sound lists preview on a click; picking a picture item does nothing more than
    // select it.
    connect(m_scrollSounds, &CatalogueChoice::itemClicked, this, &GeneralTab::scrollSoundClicked);
    connect(m_resultSounds, &CatalogueChoice::itemClicked, this, &GeneralTab::resultSoundClicked);
    connect(pictureButton, &QToolButton::clicked, this, &GeneralTab::chooseCustomPicture);
    connect(scrollButton, &QToolButton::clicked, this, &GeneralTab::chooseCustomScrollSound);
    connect(resultButton, &QToolButton::clicked, this, &GeneralTab::chooseCustomResultSound);
    // The play buttons preview the custom box's file, resolved against the program folder,
    // whichever item the list has selected.
    connect(scrollPlay, &QToolButton::clicked, this,
            [this] { m_player.previewSound(m_folder.resolve(m_customScrollSound->text())); });
    connect(resultPlay, &QToolButton::clicked, this,
            [this] { m_player.previewSound(m_folder.resolve(m_customResultSound->text())); });
}

void GeneralTab::load(const DialogSettings &s)
{
    // Any mode other than Text selects Photo.
    m_mode->setCurrentIndex(s.mode == DrawMode::Text ? 1 : 0);
    // The skin is stored as a plain position in the skin list.
    m_skin->setCurrentIndex(s.skin);
    m_language->setCurrentIndex(int(s.language));
    for (size_t i = 0; i < 3; ++i) {
        m_titleVisible[i]->setChecked(s.titles[i].visible);
        m_titleContent[i]->setText(s.titles[i].content);
        // A title longer than its box shows its beginning, not its end.
        m_titleContent[i]->setCursorPosition(0);
    }
    selectPosition(m_scrollSounds, s.scrollSoundChoice);
    selectPosition(m_resultSounds, s.resultSoundChoice);
    selectPosition(m_pictures, s.backgroundChoice);
    // The stored path fills a custom box only when its list stands on "Custom"; built-in paths
    // are always worked out anew from the position.
    if (s.backgroundChoiceText == QString::number(Catalogue::customPicture))
        m_customPicture->setText(s.background);
    if (s.resultSoundChoiceText == QString::number(Catalogue::customResultSound))
        m_customResultSound->setText(s.resultSound);
    if (s.scrollSoundChoiceText == QString::number(Catalogue::customScrollSound))
        m_customScrollSound->setText(s.scrollSound);
}

void GeneralTab::store(DialogSettings &s) const
{
    s.mode = mode();
    s.skin = m_skin->currentIndex();
    // The language position is cast straight to Language::Choice, so the caption order must follow
    // the enum's values.
    s.language = Language::Choice(m_language->currentIndex());
    for (size_t i = 0; i < 3; ++i) {
        s.titles[i].visible = m_titleVisible[i]->isChecked();
        s.titles[i].content = m_titleContent[i]->text();
    }
    // These assignments give the optionals values, which makes the dereferences below always
    // valid.
    s.backgroundChoice = m_pictures->currentIndex();
    s.scrollSoundChoice = m_scrollSounds->currentIndex();
    s.resultSoundChoice = m_resultSounds->currentIndex();
    // Files inside the program folder are written relative to it, so that a copied or moved
    // program folder keeps its background and sounds.
    s.background = m_folder.toConfigured(
        Catalogue::backgroundPicturePath(m_folder, *s.backgroundChoice, m_customPicture->text()));
    s.scrollSound = m_folder.toConfigured(
        Catalogue::drawSoundPath(m_folder, *s.scrollSoundChoice, m_customScrollSound->text()));
    s.resultSound = m_folder.toConfigured(
        Catalogue::resultSoundPath(m_folder, *s.resultSoundChoice, m_customResultSound->text()));
}

DrawMode GeneralTab::mode() const
{
    // Only position 1 counts as Text; every other position gives Photo.
    return m_mode->currentIndex() == 1 ? DrawMode::Text : DrawMode::Photo;
}

void GeneralTab::scrollSoundClicked(int position)
{
    // "none" gives an empty path, which leaves a playing preview alone.
    m_player.previewSound(m_folder.resolve(
        Catalogue::drawSoundPath(m_folder, position, m_customScrollSound->text())));
}

void GeneralTab::resultSoundClicked(int position)
{
    // As with the scroll sound, the path that Catalogue gives for the clicked position is resolved
    // against the program folder before it plays.
    m_player.previewSound(m_folder.resolve(
        Catalogue::resultSoundPath(m_folder, position, m_customResultSound->text())));
}

void GeneralTab::chooseCustomPicture()
{
    // The picker opens on the desktop and offers JPG, BMP, EMF and WMF files, with a combined
    // filter first.
    const std::optional<QString> file =
        m_prompter.openFileName(this, tr("Open picture"), AppInfo::desktopFolder(),
                                tr("All (*.jpg *.bmp *.emf *.wmf);;JPG(*.jpg);;Bitmaps (*.bmp);;"
                                   "Enhanced Metafiles (*.emf);;Metafiles (*.wmf)"));
    if (!file)
        return;
    // The box takes the chosen path even when it is not a file. Only an existing file switches the
    // list to Custom and shows the notice.
    m_customPicture->setText(*file);
    // The check uses the path as chosen. chooseCustomScrollSound instead resolves its box's text
    // against the program folder.
    if (QFileInfo(*file).isFile()) {
        m_pictures->setCurrentIndex(Catalogue::customPicture);
        m_prompter.show(
            this, Message::information(tr("The system will use a custom background picture!")));
    }
}

void GeneralTab::chooseCustomScrollSound()
{
    const std::optional<QString> file = m_prompter.openFileName(
        this, tr("Open file"), AppInfo::desktopFolder(), tr("All files (*)"));
    if (file)
        m_customScrollSound->setText(*file);
    // Even a cancelled chooser confirms a custom sound that is already in place.
    if (QFileInfo(m_folder.resolve(m_customScrollSound->text())).isFile()) {
        m_prompter.show(this,
                        Message::information(tr("The system will use custom background sound")));
        // The notice is shown before the list moves to the custom item.
        m_scrollSounds->setCurrentIndex(Catalogue::customScrollSound);
    }
}

void GeneralTab::chooseCustomResultSound()
{
    const std::optional<QString> file = m_prompter.openFileName(
        this, tr("Open file"), AppInfo::desktopFolder(), tr("All files (*)"));
    // A cancelled chooser or a path that is not a file leaves the box and the list unchanged.
    if (!file || !QFileInfo(*file).isFile())
        return;
    m_customResultSound->setText(*file);
    m_prompter.show(this, Message::information(tr("The system will use custom background sound")));
    m_resultSounds->setCurrentIndex(Catalogue::customResultSound);
}
