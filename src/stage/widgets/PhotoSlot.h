#pragma once

#include <QPixmap>
#include <QWidget>

// One photo frame of the stage: the picture centred in the frame, either filling it or keeping
// its proportions.
class PhotoSlot : public QWidget {
    Q_OBJECT

public:
    explicit PhotoSlot(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    void clearPicture();
    bool hasPicture() const { return !m_picture.isNull(); }
    const QPixmap &picture() const { return m_picture; }

    // On: stretch to the frame; off: keep the picture's proportions.
    void setFill(bool fill);
    bool fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    bool m_fill = false;
};
