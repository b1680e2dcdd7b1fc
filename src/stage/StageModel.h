#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

// What the stage shows of the draw, apart from the toolbar: the names line (the window's
// caption), the photo slots' pictures and the big label. The draws write it; the stage window
// renders it.
class StageModel : public QObject {
    Q_OBJECT

public:
    explicit StageModel(QObject *parent = nullptr);

    QString namesLine() const { return m_namesLine; }
    void setNamesLine(const QString &line);

    // The big label: its text (lines joined by CR), where the text sits, and its font.
    QString bigLabelText() const { return m_bigLabelText; }
    void setBigLabelText(const QString &text);
    bool bigLabelAtBottom() const { return m_bigLabelAtBottom; }
    void setBigLabelAtBottom(bool atBottom);
    QString bigLabelFontName() const { return m_fontName; }
    int bigLabelFontSize() const { return m_fontSize; }
    QColor bigLabelColor() const { return m_color; }
    void setBigLabelFont(const QString &name, int pointSize, const QColor &color);

    // The photo slots: the frame every shown slot has, whether pictures fill it, and the
    // picture each slot shows (0-based).
    QSize slotBox() const { return m_slotBox; }
    void setSlotBox(const QSize &box) { m_slotBox = box; }
    bool photoFill() const { return m_photoFill; }
    void setPhotoFill(bool fill) { m_photoFill = fill; }
    void setSlotPicture(int slot, const QImage &picture);
    void clearPhotoSlots();

Q_SIGNALS:
    void namesLineChanged(const QString &line);
    void bigLabelTextChanged(const QString &text);
    void bigLabelPlacementChanged(bool atBottom);
    void bigLabelFontChanged();
    void slotPictureChanged(int slot, const QImage &picture);
    void photoSlotsCleared();

private:
    QString m_namesLine;
    QString m_bigLabelText;
    bool m_bigLabelAtBottom = false;
    QString m_fontName;
    int m_fontSize = 60;
    QColor m_color = Qt::black;
    QSize m_slotBox;
    bool m_photoFill = false;
};
