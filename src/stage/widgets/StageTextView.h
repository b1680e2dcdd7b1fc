#pragma once

#include "stage/StageModel.h"
#include "stage/StageTextLayout.h"
#include "stage/widgets/OutlinedText.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QRegion>
#include <QWidget>

// The stage text: the text draw's lines or the congratulation, laid out to fit the visible
// stage and drawn with an outline so that it reads over any picture. The configured size is
// for a stage 1080 pixels high and grows and shrinks with the stage, so that every screen
// shows the same picture. A change repaints only where lines were and are, not the whole stage
// under this overlay.
class StageTextView : public QWidget {
    Q_OBJECT

public:
    explicit StageTextView(QWidget *parent = nullptr);

    // `heading`: the level of revealed winners, shown above a few of them.
    void setLines(const QStringList &lines, StageModel::TextFlow flow,
                  const QString &heading = QString());
    void setTextFont(const QString &family, int pointSize, const QColor &color);
    // Where the congratulation goes, in this widget's coordinates; empty: anywhere on the stage.
    void setCongratulationArea(const QRect &area);
    // The lines (0-based) of voided winners: greyed and tagged, where they are.
    void setVoidedLines(const QList<int> &lines);
    // Pixels at the top of the stage the text leaves free (the prize's band).
    void setReservedTop(int pixels);

    QStringList lines() const { return m_lines; }
    // The layout as last drawn, in this widget's coordinates.
    const StageTextLayout::Result &layout() const { return m_layout; }
    QColor color() const { return m_color; }
    QRect congratulationArea() const { return m_congratulationArea; }
    QList<int> voidedLines() const { return m_voided; }
    // Where the tag of a voided line lies; null when the line is not voided.
    QRect voidTagRect(int line) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void makeImages();
    void makeVoidTag(qsizetype line, const OutlinedText::Style &lineStyle);

    QStringList m_lines;
    StageModel::TextFlow m_flow = StageModel::TextFlow::Candidates;
    QString m_heading;
    int m_reservedTop = 0;
    OutlinedText m_headingImage;
    QFont m_font;
    QColor m_color = Qt::black;
    StageTextLayout::Result m_layout;
    QRect m_congratulationArea;
    QList<int> m_voided;
    QList<OutlinedText> m_images;          // the layout's lines, made once per layout
    QHash<qsizetype, OutlinedText> m_tags; // the voided lines' tags, by line
    QRegion m_drawn;                       // where they lie
    qreal m_imageRatio = 1;                // the device pixel ratio they were made for
};
