#pragma once

#include "base/Settings.h"
#include "stage/widgets/OutlinedText.h"

#include <QLabel>

class QMenu;

// One of the three free-standing titles over the stage: the operator drags it into place and
// right-clicks it for its menu. It only reports; the stage writes the settings. Its letters
// have an outline, so that a title reads on light and dark pictures alike.
class StageTitle : public QLabel {
    Q_OBJECT

public:
    StageTitle(TitleId id, QWidget *parent = nullptr);

    TitleId id() const { return m_id; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // The font the operator chose, its size for a stage 1080 pixels high. The label shows it in
    // proportion to the stage, and smaller where the text is wider than the stage, so that a
    // long title (English ones are) is never cut off; the choice stays.
    void setChosenFont(const QFont &font);
    QFont chosenFont() const { return m_chosenFont; }
    // Sizes the label to its text in the chosen font as a stage of this size shows it.
    void fitWithin(const QSize &stage);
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
    void paintEvent(QPaintEvent *event) override;

private:
    struct Drawn {
        QString text;
        QFont font;
        QColor color;
        QSize size;
        qreal ratio = 0;
        bool operator==(const Drawn &) const = default;
    };
    void sizeToText(const QFont &shown);

    TitleId m_id;
    QColor m_color;
    QFont m_chosenFont;
    QPoint m_anchor; // where in the label the last button went down
    QMenu *m_menu = nullptr;
    OutlinedText m_image; // the text as last drawn, made again when anything in m_drawn changes
    Drawn m_drawn;
};
