#pragma once

#include "app/Message.h"
#include "app/Settings.h"
#include "stage/DrawController.h"
#include "stage/PhotoDraw.h"
#include "stage/QtSoundPlayer.h"
#include "stage/SystemRandom.h"
#include "stage/TextDraw.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <array>

class AppContext;
class OptionsDialog;
class PhotoSlot;
class Prompter;
class QLabel;
class RemoteControl;
class QMenu;
class StageTitle;
class TitleBoard;
class StageToolbar;

// The maximised window the draw is shown on: the stage panel (background, photo slots, big
// label, titles) above the toolbar. It turns the operator's input into calls on its
// DrawController and renders what the controller and its model say.
class StageWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int slotCount = 6;

    StageWindow(AppContext &context, Prompter &prompter, QWidget *parent = nullptr);
    ~StageWindow() override;

    DrawController &controller() { return m_controller; }
    PhotoDraw &photoDraw() { return m_photoDraw; }
    StageToolbar *toolbar() const { return m_toolbar; }
    QLabel *bigLabel() const { return m_bigLabel; }
    PhotoSlot *photoSlot(int index) const { return m_slots[index]; }
    StageTitle *title(TitleId id) const;
    QMenu *stageMenu() const { return m_stageMenu; }
    QtSoundPlayer &soundPlayer() { return m_player; }
    quint16 udpServerPort() const { return m_udpPort; }
    bool needReloadSkin() const { return m_needReloadSkin; }
    // The options dialog opened from here, while it is open.
    OptionsDialog *optionsDialog() const;
    RemoteControl *remoteControl() const { return m_remote; }

    // The draw button, exactly as a click presses it (also the phone's press).
    void pressDrawButton();
    QString drawButtonCaption() const;

    // Resets the draw of the current mode (start screen's "Start a new lucky draw").
    void initDraw();
    // Re-reads every setting (after the options dialog was opened from here).
    void refreshDrawOption();
    // Shown photo slots for a count: 1..6.
    void layoutPhotoSlots(int count);

    // With key preview on, the stage sees Space and Enter before any of its controls.
    void setKeyPreview(bool on);
    bool keyPreview() const { return m_keyPreview; }

    // Screen modes: the whole screen without toolbar or border, or the window with its toolbar.
    void showFullScreenMode();
    void showToolbarMode();
    bool isFullScreenMode() const { return m_fullScreen; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildStage();
    void connectController();
    void connectToolbar();
    void connectModel();
    void applyBigLabelFont();
    void loadSettings();
    void loadBackground();
    void applySkin();
    void applyPhotoFill();
    void fillAwardLevels();
    void setUpWinnersBox();
    void sizeStage();
    void winnersBoxChanged(int value);
    bool handleDrawKey(QKeyEvent *event);
    void showMessages(const Messages &messages);
    void buildStageMenu();
    void startRemoteControl();
    template <typename Switch> void keepingAwardLevel(Switch switchMode);

    void openOptions();
    void initialization();
    void openWinners();
    void openHelp();
    void openAbout();
    void openConnect();

    QSize screenSize() const;

    AppContext &m_context;
    Prompter &m_prompter;
    DrawController m_controller;
    QtSoundPlayer m_player;
    SystemRandom m_random;
    PhotoDraw m_photoDraw;
    TextDraw m_textDraw;
    StageSettings m_settings;
    QColor m_bigLabelColor = Qt::black;
    quint16 m_udpPort = 0;

    QWidget *m_stagePanel = nullptr;
    QLabel *m_background = nullptr;
    std::array<PhotoSlot *, slotCount> m_slots{};
    QLabel *m_bigLabel = nullptr;
    TitleBoard *m_titles = nullptr;
    StageToolbar *m_toolbar = nullptr;
    QMenu *m_stageMenu = nullptr;
    RemoteControl *m_remote = nullptr;
    Messages m_startUpMessages;

    bool m_needReloadSkin = false;
    QPointer<OptionsDialog> m_options;
    bool m_refreshPending = false;
    bool m_keyPreview = false;
    bool m_fullScreen = false;
    bool m_shownOnce = false;
};
