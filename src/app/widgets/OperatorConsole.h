#pragma once

#include "app/widgets/ConsoleStage.h"
#include "stage/ConsoleModel.h"

#include <QTimer>
#include <QWidget>
#include <optional>

class QAction;
class QBoxLayout;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QScreen;
class QSlider;
class QSpinBox;
class DrawController;
class DrawStore;

// The operator's window beside the projected stage: the draw's next action as a large button,
// the award levels with their winners and quotas, winners per draw, speed, the pool left, the
// winners just revealed (with void), a live thumbnail of the stage, the phones and the last
// journal rows; its menus hold the stage's other commands, so that no menu opens in front of
// the audience. It draws nothing itself: the choices go to the draw's model, every other input
// takes the stage's own path, and Space, Enter and V act as on the stage. On a screen of its own it
// lays its controls beside its views; docked beside the stage on the stage's screen, it is a narrow
// column at the right.
class OperatorConsole : public QWidget {
    Q_OBJECT

public:
    // How often the thumbnail is taken while the console is shown.
    static constexpr int thumbnailMs = 250;
    static constexpr QSize thumbnailBox{480, 270};
    static constexpr QSize dockedThumbnailBox{208, 117};
    static constexpr int actionHeight = 90;
    static constexpr int dockedActionHeight = 60;
    // Docked, the level list is as tall as this many levels at most; more scroll.
    static constexpr int dockedLevelRows = 6;
    // The status line keeps the height of this many lines, so that nothing below it moves.
    static constexpr int statusLines = 3;
    // The prize's picture beside its description.
    static constexpr QSize prizePictureBox{64, 48};

    // The column of a screen's area the console takes when docked, and what the stage keeps.
    static QRect dockArea(const QRect &screenArea);
    static QRect stageArea(const QRect &screenArea);

    // A window of its own, though the stage's child (`parent`).
    OperatorConsole(ConsoleStage &stage, DrawController &controller, DrawStore &store,
                    QWidget *parent);

    const ConsoleModel &model() const { return m_model; }
    QPushButton *actionButton() const { return m_action; }
    QListWidget *levelList() const { return m_levels; }
    // The chosen level's prize: its description, and its picture small beside it.
    QLabel *prizeText() const { return m_prizeText; }
    QLabel *prizePicture() const { return m_prizePicture; }
    QSpinBox *perDrawBox() const { return m_perDraw; }
    QSlider *speedSlider() const { return m_speed; }
    QLabel *poolLabel() const { return m_pool; }
    QLabel *eligibleLabel() const { return m_eligible; }
    QLabel *statusLabel() const { return m_status; }
    QLabel *screenNoticeLabel() const { return m_screenNotice; }
    QMenuBar *menuBar() const { return m_menuBar; }
    QListWidget *revealedList() const { return m_revealed; }
    QPushButton *voidButton() const { return m_void; }
    QLabel *thumbnail() const { return m_thumbnail; }
    QLabel *pairingLabel() const { return m_pairing; }
    QLabel *phoneHintLabel() const { return m_phoneHint; }
    // Who is present, once check-in is used.
    QLabel *checkinLabel() const { return m_checkin; }
    QListWidget *journalList() const { return m_journal; }
    // Thumbnails taken so far.
    int thumbnailCount() const { return m_thumbnailCount; }

    // Reads the stage again and shows it.
    void refresh();
    // Reads it once for a burst of changes: what the draw's own signals do not tell (a phone
    // was heard, a winner was voided).
    void refreshSoon();
    // A notice the stage showed.
    void showStatus(const QString &text);
    // Centred on the operator's own screen.
    void showOn(QScreen *screen);
    // Docked at the right edge of the stage's screen.
    void dockBeside(QScreen *stageScreen);
    bool isDocked() const { return m_docked; }
    // Moves a window of the operator's over the console, inside the console's screen.
    void placeOver(QWidget *window) const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void makeMenus();
    QWidget *makeControls();
    QWidget *makeViews();
    void setDocked(bool docked);
    void fitLevelList();
    void keepInDock();
    void keepFramedInDock();
    void showRevealed();
    std::optional<int> selectedWinner() const;
    void connectStage();
    void showModel();
    void showLevels();
    void showPrize();
    void levelChosen(int row);
    void takeThumbnail();

    ConsoleStage &m_stage;
    DrawController &m_controller;
    ConsoleModel m_model;
    QTimer m_thumbnailTimer;
    QTimer m_refreshSoon;
    int m_thumbnailCount = 0;
    bool m_showing = false; // the console fills its widgets: their signals are not the operator's
    bool m_docked = false;
    QRect m_dockArea;
    QMargins m_dockFrame; // the window manager's frame when the console was last docked
    QSize m_thumbnailBox = thumbnailBox;
    QStringList m_revealedShown; // the names in the revealed list, for keeping its selection

    QBoxLayout *m_columns = nullptr;
    QBoxLayout *m_controls = nullptr;
    QBoxLayout *m_views = nullptr;
    QBoxLayout *m_pictureRow = nullptr;
    QWidget *m_phones = nullptr;
    QWidget *m_levelsGroup = nullptr;
    QWidget *m_revealedGroup = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QAction *m_fullScreen = nullptr;
    QMenu *m_screenMenu = nullptr;
    QLabel *m_screenNotice = nullptr;
    QPushButton *m_action = nullptr;
    QLabel *m_status = nullptr;
    QListWidget *m_levels = nullptr;
    QWidget *m_prize = nullptr;
    QLabel *m_prizePicture = nullptr;
    QLabel *m_prizeText = nullptr;
    QString m_prizePath; // the picture shown, as the settings name it
    QSpinBox *m_perDraw = nullptr;
    QSlider *m_speed = nullptr;
    QLabel *m_speedText = nullptr;
    QLabel *m_pool = nullptr;
    QLabel *m_eligible = nullptr; // "Eligible now: 143 of 300"
    QListWidget *m_revealed = nullptr;
    QPushButton *m_void = nullptr;
    QLabel *m_thumbnail = nullptr;
    QLabel *m_pairing = nullptr;
    QLabel *m_phoneHint = nullptr;
    QLabel *m_checkin = nullptr;
    QListWidget *m_journal = nullptr;
};
