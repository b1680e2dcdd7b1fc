#pragma once

#include <QPixmap>
#include <QWidget>

// A photo slot's picture, a widget of its own placed where the picture shows. An opaque picture
// makes it an opaque widget, so that a tick paints the stage's background around the pictures
// and not under them as well.
class SlotPicture : public QWidget {
    Q_OBJECT

public:
    explicit SlotPicture(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
