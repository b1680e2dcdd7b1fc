#pragma once

#include <QObject>
#include <QString>

// What the stage shows of the draw, apart from the toolbar: the names line (the window's
// caption) and the big label. The draws write it; the stage window renders it.
class StageModel : public QObject {
    Q_OBJECT

public:
    explicit StageModel(QObject *parent = nullptr);

    QString namesLine() const { return m_namesLine; }
    void setNamesLine(const QString &line);

    QString bigLabelText() const { return m_bigLabelText; }
    void setBigLabelText(const QString &text);

    // The big label's text sits at the vertical centre, or at the bottom (congratulation).
    bool bigLabelAtBottom() const { return m_bigLabelAtBottom; }
    void setBigLabelAtBottom(bool atBottom);

Q_SIGNALS:
    void namesLineChanged(const QString &line);
    void bigLabelTextChanged(const QString &text);
    void bigLabelPlacementChanged(bool atBottom);
    // The photo slots lose their pictures.
    void photoSlotsCleared();

public:
    void clearPhotoSlots() { Q_EMIT photoSlotsCleared(); }

private:
    QString m_namesLine;
    QString m_bigLabelText;
    bool m_bigLabelAtBottom = false;
};
