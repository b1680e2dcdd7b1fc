#pragma once

#include <QPixmap>
#include <QWidget>

// A photo slot's picture, a widget of its own placed where the picture shows. An opaque picture
// makes it an opaque widget, so that a tick paints the stage's background around the pictures
// and not under them as well. A voided winner's picture is dimmed and carries a mark.
class SlotPicture : public QWidget {
    Q_OBJECT

public:
    explicit SlotPicture(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }
    // Empty: the picture as it is.
    void setMark(const QString &mark);
    QString mark() const { return m_mark; }

    // The mark as a badge on the lower middle of `area`, below where a face is.
    static void paintMark(QPainter &painter, const QRect &area, const QString &mark);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    QString m_mark;
};
