#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class DrawButton;
class DrawController;
class OperatorChoices;
class QAction;
class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;
class StatusLine;

// The strip under the stage: commands on the left, the draw button in the middle, the status
// line, speed slider, winners-per-draw box and award list on the right. The draw button shows
// the draw's next step; the three controls show the operator's choices and write the
// operator's changes into them; the status line shows the draw's status, the chosen level's
// winners while the pointer rests on the award list, and notices.
class StageToolbar : public QWidget {
    Q_OBJECT

public:
    static constexpr int toolbarHeight = 33;
    // The status line's narrowest width; it takes what room the draw button leaves beside it.
    static constexpr int statusWidth = 216;
    // How long a notice stays in the status line.
    static constexpr int noticeMs = 8000;

    explicit StageToolbar(QWidget *parent = nullptr);

    DrawButton *drawButton() const { return m_drawButton; }
    QComboBox *awardList() const { return m_awardList; }
    QSlider *speedSlider() const { return m_speedSlider; }
    QSpinBox *winnersBox() const { return m_winnersBox; }
    QLabel *statusLabel() const;
    StatusLine *statusLine() const { return m_statusLabel; }

    QAction *optionsAction() const { return m_options; }
    QAction *initializationAction() const { return m_initialization; }
    QAction *winnersAction() const { return m_winners; }
    QAction *helpAction() const { return m_help; }
    QAction *aboutAction() const { return m_about; }
    QAction *connectAction() const { return m_connect; }
    QAction *closeAction() const { return m_close; }

    // Centres the draw button for a screen of the given width.
    void placeDrawButton(int screenWidth);

    // Shows the draw's step, status and choices, and hands the operator's changes of the choices
    // to it from now on; a press of the draw button is drawPressed().
    void bind(DrawController &controller);
    // The draw's status text and its blinking colour; seen when the line is shown.
    void setStatusText(const QString &text);
    void setStatusColor(const QColor &color);
    // Shows a text in the status line for a while (the whole of it in the tooltip).
    void showNotice(const QString &text);
    // Between notices and the statistics, the line shows who may win a level with a rule
    // ("Eligible now: 143 of 300"); empty: it is hidden then.
    void setEligibleLine(const QString &line);
    // Gives the keyboard to the draw button, where Space and Enter press it.
    void takeKeyboard();
    // The choices are closed while the candidates scroll.
    void setLevelChoiceEnabled(bool enabled);
    void setPerDrawEnabled(bool enabled);

Q_SIGNALS:
    void drawPressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QAction *addCommand(const QString &name, const QString &hint, int standardIcon);
    void buildRightSide();
    void bindChoices(OperatorChoices &choices);
    void fitStatusLine();
    void showLevels();
    void showCurrentLevel();
    void levelPicked(int index);
    void showStatistics();
    void hideStatistics();
    void showEligibleLine();
    bool winnersBoxKey(QEvent *event);

    DrawButton *m_drawButton = nullptr;
    QComboBox *m_awardList = nullptr;
    QSlider *m_speedSlider = nullptr;
    QSpinBox *m_winnersBox = nullptr;
    StatusLine *m_statusLabel = nullptr;
    QPointer<OperatorChoices> m_choices; // gone before the toolbar when the stage closes
    QTimer m_noticeTimer;
    bool m_statistics = false; // the line shows the chosen level's winners
    QString m_eligibleLine;
    QAction *m_options = nullptr;
    QAction *m_initialization = nullptr;
    QAction *m_winners = nullptr;
    QAction *m_help = nullptr;
    QAction *m_about = nullptr;
    QAction *m_connect = nullptr;
    QAction *m_close = nullptr;
};
