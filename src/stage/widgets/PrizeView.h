#pragma once

#include "stage/PrizeLayout.h"
#include "stage/widgets/OutlinedText.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

// The chosen level's prize on the stage: its picture and description, where PrizeLayout puts
// them for the stage's size and the draw's phase. The widget covers only what it shows, so that
// the scroll's repaints elsewhere never pass through it.
class PrizeView : public QWidget {
    Q_OBJECT

public:
    explicit PrizeView(QWidget *parent = nullptr);

    // A null picture or an empty description shows nothing of it.
    void setPrize(const QImage &picture, const QString &description);
    void setLook(const QString &fontFamily, const QColor &color);
    void setPhase(PrizeLayout::Phase phase);
    void setStageSize(const QSize &stage);
    // Where the announced prize goes (empty: the middle of the whole stage).
    void setAnnounceArea(const QRect &area);

    bool hasPrize() const { return !m_picture.isNull() || !m_description.isEmpty(); }
    PrizeLayout::Phase phase() const { return m_phase; }
    QString description() const { return m_description; }
    // As last laid out, in the stage's coordinates.
    const PrizeLayout::Result &layout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();

    QImage m_picture;
    QString m_description;
    QFont m_font;
    QColor m_color = Qt::black;
    PrizeLayout::Phase m_phase = PrizeLayout::Phase::Announce;
    QSize m_stage;
    QRect m_announceArea;
    PrizeLayout::Result m_layout;
    QPixmap m_scaled; // the picture at its shown size
    OutlinedText m_text;
    qreal m_ratio = 1;
};
