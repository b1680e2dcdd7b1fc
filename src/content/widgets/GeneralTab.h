#pragma once

#include "base/DrawMode.h"
#include "base/ProgramFolder.h"

#include <QWidget>
#include <array>

class CatalogueChoice;
class Prompter;
class PreviewPlayer;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QToolButton;
struct DialogSettings;

// The options dialog's "General options" tab: draw mode, skin, language, the three stage titles,
// the stage's screen, whether the stage masks names, and the catalogue of background pictures
// and sounds with their custom files.
class GeneralTab : public QWidget {
    Q_OBJECT

public:
    GeneralTab(const ProgramFolder &folder, Prompter &prompter, PreviewPlayer &player,
               QWidget *parent = nullptr);

    // Shows the settings read from the configuration file.
    void load(const DialogSettings &settings);
    // Puts the shown choices, with the media paths they stand for, into `settings`.
    void store(DialogSettings &settings) const;

    DrawMode mode() const;

    // "Show the stage on": the saved screen name selects its item; empty is "Automatic".
    void setStageScreen(const QString &name);
    QString stageScreen() const;
    QComboBox *stageScreenBox() const { return m_stageScreen; }
    // Names and phone numbers partly hidden on the stage and the phone pages.
    void setMaskNames(bool on);
    bool maskNames() const;
    QCheckBox *maskNamesBox() const { return m_maskNames; }

    CatalogueChoice *modeChoice() const { return m_mode; }
    CatalogueChoice *skinChoice() const { return m_skin; }
    CatalogueChoice *languageChoice() const { return m_language; }
    CatalogueChoice *pictureChoice() const { return m_pictures; }
    CatalogueChoice *scrollSoundChoice() const { return m_scrollSounds; }
    CatalogueChoice *resultSoundChoice() const { return m_resultSounds; }
    QCheckBox *titleVisibleBox(int title) const { return m_titleVisible.at(size_t(title)); }
    QLineEdit *titleContentBox(int title) const { return m_titleContent.at(size_t(title)); }
    QLineEdit *customPictureBox() const { return m_customPicture; }
    QLineEdit *customScrollSoundBox() const { return m_customScrollSound; }
    QLineEdit *customResultSoundBox() const { return m_customResultSound; }

    void chooseCustomPicture();
    void chooseCustomScrollSound();
    void chooseCustomResultSound();

private:
    QWidget *makeModeAndSkin();
    QWidget *makeTitles();
    void addStageScreen(QGridLayout *titles);
    void addMaskNames(QGridLayout *titles);
    void makeCatalogue(QLayout *layout);
    void scrollSoundClicked(int position);
    void resultSoundClicked(int position);

    ProgramFolder m_folder;
    Prompter &m_prompter;
    PreviewPlayer &m_player;
    CatalogueChoice *m_mode = nullptr;
    CatalogueChoice *m_skin = nullptr;
    QComboBox *m_stageScreen = nullptr;
    QCheckBox *m_maskNames = nullptr;
    CatalogueChoice *m_language = nullptr;
    std::array<QCheckBox *, 3> m_titleVisible{};
    std::array<QLineEdit *, 3> m_titleContent{};
    CatalogueChoice *m_pictures = nullptr;
    CatalogueChoice *m_scrollSounds = nullptr;
    CatalogueChoice *m_resultSounds = nullptr;
    QLineEdit *m_customPicture = nullptr;
    QLineEdit *m_customScrollSound = nullptr;
    QLineEdit *m_customResultSound = nullptr;
};
