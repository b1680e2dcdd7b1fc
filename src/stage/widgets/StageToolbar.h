#pragma once

#include <QWidget>

class DrawButton;
class QAction;
class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;

// The strip under the stage: commands on the left, the draw button in the middle, the status
// label, speed slider, winners-per-draw box and award list on the right.
class StageToolbar : public QWidget {
    Q_OBJECT

public:
    static constexpr int toolbarHeight = 33;

    explicit StageToolbar(QWidget *parent = nullptr);

    DrawButton *drawButton() const { return m_drawButton; }
    QComboBox *awardList() const { return m_awardList; }
    QSlider *speedSlider() const { return m_speedSlider; }
    QSpinBox *winnersBox() const { return m_winnersBox; }
    QLabel *statusLabel() const { return m_statusLabel; }

    QAction *optionsAction() const { return m_options; }
    QAction *initializationAction() const { return m_initialization; }
    QAction *winnersAction() const { return m_winners; }
    QAction *helpAction() const { return m_help; }
    QAction *aboutAction() const { return m_about; }
    QAction *connectAction() const { return m_connect; }
    QAction *closeAction() const { return m_close; }

    // Centres the draw button for a screen of the given width.
    void placeDrawButton(int screenWidth);

private:
    QAction *addCommand(const QString &name, const QString &hint, int standardIcon);
    void buildRightSide();

    DrawButton *m_drawButton = nullptr;
    QComboBox *m_awardList = nullptr;
    QSlider *m_speedSlider = nullptr;
    QSpinBox *m_winnersBox = nullptr;
    QLabel *m_statusLabel = nullptr;
    QAction *m_options = nullptr;
    QAction *m_initialization = nullptr;
    QAction *m_winners = nullptr;
    QAction *m_help = nullptr;
    QAction *m_about = nullptr;
    QAction *m_connect = nullptr;
    QAction *m_close = nullptr;
};
