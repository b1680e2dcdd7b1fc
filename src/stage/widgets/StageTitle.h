#pragma once

#include "base/Settings.h"

#include <QLabel>

class QMenu;

// One of the three free-standing titles over the stage: the operator drags it into place and
// right-clicks it for its menu. It only reports; the stage writes the settings.
class StageTitle : public QLabel {
    Q_OBJECT

public:
    StageTitle(TitleId id, QWidget *parent = nullptr);

    TitleId id() const { return m_id; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // The font the operator chose. The label shows it smaller where the text is wider than the
    // stage, so that a long title (English ones are) is never cut off; the choice stays.
    void setChosenFont(const QFont &font);
    QFont chosenFont() const { return m_chosenFont; }
    // Sizes the label to its text in the chosen font, shrunk to fit `width` where needed.
    void fitWithin(int width);
    QMenu *menu() const { return m_menu; }

Q_SIGNALS:
    // A drag (or any click) has ended: the title's position is to be written.
    void placed(StageTitle *title);
    void fontRequested(StageTitle *title);
    void contentRequested(StageTitle *title);
    void hideRequested(StageTitle *title);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    TitleId m_id;
    QColor m_color;
    QFont m_chosenFont;
    QPoint m_anchor; // where in the label the last button went down
    QMenu *m_menu = nullptr;
};
