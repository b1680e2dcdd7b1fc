#pragma once

#include "base/DrawMode.h"
#include "base/Language.h"

#include <QDialog>
#include <QPointer>

class AppContext;
class AwardLevelsTab;
class FontTab;
class GeneralTab;
class PhoneTab;
class PhotoOptionsTab;
class PreviewPlayer;
class Prompter;
class QPushButton;
class QTabWidget;
class TextEntriesPanel;

// Every setting of the draw in one window. Configuration-file settings are loaded when the
// dialog is created and written only by "&Apply"; database content (award levels, photos,
// texts) is changed at once by its tab. The dialog deletes itself when it closes.
class OptionsDialog : public QDialog {
    Q_OBJECT

public:
    OptionsDialog(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    GeneralTab *generalTab() const { return m_general; }
    PhotoOptionsTab *photoTab() const { return m_photo; }
    TextEntriesPanel *textTab() const { return m_text; }
    FontTab *fontTab() const { return m_font; }
    AwardLevelsTab *awardLevelsTab() const { return m_awardLevels; }
    PhoneTab *phoneTab() const { return m_phone; }
    PreviewPlayer *previewPlayer() const { return m_player; }
    // The preset dialog F2 opened, while it is open.
    QDialog *presetDialog() const { return m_presets; }

    // Writes the settings and closes; false (dialog left open) when a check refused them.
    bool apply();

    // Where the stage shows it: a child of the stage, 10 pixels below the stage's top.
    void placeBelowTopOf(QWidget *stage);

Q_SIGNALS:
    // Apply has written the settings: whoever shows the draw takes them up now.
    void settingsApplied();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    bool saveLanguage(Language::Choice language);
    void fitToWindow();
    // F2: the preset dialog for the mode the dialog currently shows.
    void openPresets();

    AppContext &m_context;
    Prompter &m_prompter;
    PreviewPlayer *m_player = nullptr;
    QTabWidget *m_tabs = nullptr;
    GeneralTab *m_general = nullptr;
    PhotoOptionsTab *m_photo = nullptr;
    TextEntriesPanel *m_text = nullptr;
    FontTab *m_font = nullptr;
    AwardLevelsTab *m_awardLevels = nullptr;
    PhoneTab *m_phone = nullptr;
    QPointer<QDialog> m_presets;
};
