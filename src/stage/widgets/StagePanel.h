#pragma once

#include <QPixmap>
#include <QWidget>

// The visible stage above the toolbar: it paints the background picture stretched over itself,
// scaled once per size rather than on every paint, so that scroll ticks stay cheap.
class StagePanel : public QWidget {
    Q_OBJECT

public:
    explicit StagePanel(QWidget *parent = nullptr);

    void setBackground(const QPixmap &picture);
    const QPixmap &background() const { return m_background; }

Q_SIGNALS:
    void resized(const QSize &size);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap m_background;
    QPixmap m_scaled;
};
