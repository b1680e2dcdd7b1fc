#pragma once

#include "stage/StageModel.h"
#include "stage/StageTextLayout.h"

#include <QColor>
#include <QList>
#include <QStaticText>
#include <QWidget>

// The stage text: the text draw's lines or the congratulation, laid out to fit the visible
// stage and drawn with an outline so that it reads over any picture.
class StageTextView : public QWidget {
    Q_OBJECT

public:
    explicit StageTextView(QWidget *parent = nullptr);

    void setLines(const QStringList &lines, StageModel::TextFlow flow);
    void setTextFont(const QString &family, int pointSize, const QColor &color);

    QStringList lines() const { return m_lines; }
    // The layout as last drawn, in this widget's coordinates.
    const StageTextLayout::Result &layout() const { return m_layout; }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void paintBatch(QPainter &painter);

    QStringList m_lines;
    StageModel::TextFlow m_flow = StageModel::TextFlow::Candidates;
    QFont m_font;
    QColor m_color = Qt::black;
    StageTextLayout::Result m_layout;
    QList<QStaticText> m_batchLines; // a batch's lines, shaped once per layout
};
