#pragma once

#include "stage/widgets/OutlinedText.h"
#include "stage/widgets/SlotPicture.h"

#include <QList>
#include <QPixmap>
#include <QWidget>
#include <limits>

// One photo frame of the stage: the picture centred above the candidate's name, either filling
// its part of the frame or keeping its proportions. A candidate whose picture could not be
// read shows as a plain tile with the name. A name too long for one line at a readable size
// takes two.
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
    // The strip under the picture that carries the name, the smallest pixel size a name takes
    // before it goes to two lines, and the largest it takes (the strip allowing).
    void setNameStrip(int height, int smallestName,
                      int largestName = std::numeric_limits<int>::max());
    // Where the name is drawn, in this widget's coordinates.
    QRect nameRect() const;
    QRect pictureRect() const;
    // The name as drawn: its pixel size and where each of its lines lies.
    int namePixelSize() const { return m_namePixelSize; }
    QList<QRect> nameLineRects() const;

    // On: stretch to the frame; off: keep the picture's proportions.
    void setFill(bool fill);
    bool fill() const { return m_fill; }

    // A voided winner stays where they were, dimmed and marked, until the stage is cleared.
    void setVoided(bool voided);
    bool isVoided() const { return m_voided; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void makeName();
    void paintTile(QPainter &painter);
    void placePicture();
    int stripHeight() const;
    QString voidMark() const;

    // What the lines' vertical placement was learnt for.
    struct NameShift {
        int pixelSize = 0;
        int lines = 0;
        int strip = 0;
        qreal ratio = 0;
        bool operator==(const NameShift &) const = default;
    };

    SlotPicture *m_picture;
    QString m_name;
    QList<OutlinedText> m_nameImages; // made when the name or the size changes, not every paint
    qreal m_nameRatio = 0;            // the device pixel ratio they were made for
    int m_namePixelSize = 0;
    NameShift m_nameShiftFor;
    int m_nameShift = 0;
    int m_strip = 0; // 0: not set
    int m_smallestName = 8;
    int m_largestName = std::numeric_limits<int>::max();
    bool m_shown = false;
    bool m_fill = false;
    bool m_voided = false;
};
