#pragma once

#include "stage/widgets/OutlinedText.h"
#include "stage/widgets/SlotPicture.h"

#include <QPixmap>
#include <QWidget>

// One photo frame of the stage: the picture centred above the candidate's name, either filling
// its part of the frame or keeping its proportions. A candidate whose picture could not be
// read shows as a plain tile with the name.
class PhotoSlot : public QWidget {
    Q_OBJECT

public:
    explicit PhotoSlot(QWidget *parent = nullptr);

    void setCandidate(const QPixmap &picture, const QString &name);
    void clearPicture();
    bool hasPicture() const { return !picture().isNull(); }
    bool isShowingCandidate() const { return m_shown; }
    const QPixmap &picture() const { return m_picture->picture(); }
    QString name() const { return m_name; }
    // Where the name is drawn, in this widget's coordinates.
    QRect nameRect() const;
    QRect pictureRect() const;

    // On: stretch to the frame; off: keep the picture's proportions.
    void setFill(bool fill);
    bool fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void makeName();
    void paintTile(QPainter &painter);
    void placePicture();

    SlotPicture *m_picture;
    QString m_name;
    OutlinedText m_nameImage; // made when the name or the size changes, not on every paint
    qreal m_nameRatio = 0;    // the device pixel ratio it was made for
    bool m_shown = false;
    bool m_fill = false;
};
