#pragma once

#include "stage/ConsoleModel.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QScreen;
class QSlider;
class QSpinBox;
class DrawStore;
class StageWindow;

// The operator's window beside the projected stage: the draw's next action as a large button,
// the award levels with their winners and quotas, winners per draw, speed, the pool left, the
// winners just revealed (with void), a live thumbnail of the stage, the phones and the last
// journal rows. It draws nothing itself: every input takes the stage's own path, and Space,
// Enter and V act as on the stage.
class OperatorConsole : public QWidget {
    Q_OBJECT

public:
    // How often the thumbnail is taken while the console is shown.
    static constexpr int thumbnailMs = 250;
    static constexpr QSize thumbnailBox{480, 270};

    OperatorConsole(StageWindow &stage, DrawStore &store);

    const ConsoleModel &model() const { return m_model; }
    QPushButton *actionButton() const { return m_action; }
    QListWidget *levelList() const { return m_levels; }
    QSpinBox *perDrawBox() const { return m_perDraw; }
    QSlider *speedSlider() const { return m_speed; }
    QLabel *poolLabel() const { return m_pool; }
    QListWidget *revealedList() const { return m_revealed; }
    QPushButton *voidButton() const { return m_void; }
    QLabel *thumbnail() const { return m_thumbnail; }
    QLabel *pairingLabel() const { return m_pairing; }
    QListWidget *journalList() const { return m_journal; }
    // Thumbnails taken so far.
    int thumbnailCount() const { return m_thumbnailCount; }

    // Reads the stage again and shows it.
    void refresh();
    // On a screen other than the stage's when there is one.
    void placeBeside(QScreen *stageScreen);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *makeControls();
    QWidget *makeViews();
    void connectStage();
    void showModel();
    void showLevels();
    void levelChosen(int row);
    void takeThumbnail();

    StageWindow &m_stage;
    ConsoleModel m_model;
    QTimer m_thumbnailTimer;
    QTimer m_refreshSoon;
    int m_thumbnailCount = 0;
    bool m_showing = false; // the console fills its widgets: their signals are not the operator's

    QPushButton *m_action = nullptr;
    QLabel *m_status = nullptr;
    QListWidget *m_levels = nullptr;
    QSpinBox *m_perDraw = nullptr;
    QSlider *m_speed = nullptr;
    QLabel *m_speedText = nullptr;
    QLabel *m_pool = nullptr;
    QListWidget *m_revealed = nullptr;
    QPushButton *m_void = nullptr;
    QLabel *m_thumbnail = nullptr;
    QLabel *m_pairing = nullptr;
    QListWidget *m_journal = nullptr;
};
