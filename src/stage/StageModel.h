#pragma once

#include "stage/DrawBatch.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>

// What the stage shows of the draw, apart from the toolbar: the photo slots (picture and name)
// and the stage text (the text draw's lines, or the congratulation). The draws write it; the
// stage window renders it.
class StageModel : public QObject {
    Q_OBJECT

public:
    static constexpr int maxSlots = DrawBatch::mostPhotos;

    // How the stage text is laid out: one candidate per line (in columns when needed), or the
    // congratulation at the foot of the stage (long lines wrap between words and names).
    // Banner: a congratulation kept on one line, so that it covers as little of a full stage as
    // it can (a batch's names are on screen already). Winners: a text draw's revealed winners,
    // one per line; a few of them are shown large under their level's name.
    enum class TextFlow { Candidates, Congratulation, Banner, Winners };

    explicit StageModel(QObject *parent = nullptr);

    // --- the stage text ---------------------------------------------------------------------
    QStringList stageLines() const { return m_lines; }
    TextFlow textFlow() const { return m_flow; }
    // The level revealed winners won, shown above them; empty for any other text.
    QString stageHeading() const { return m_heading; }
    void setStageLines(const QStringList &lines, TextFlow flow, const QString &heading = QString());
    QString stageFontName() const { return m_fontName; }
    int stageFontSize() const { return m_fontSize; }
    QColor stageColor() const { return m_color; }
    void setStageFont(const QString &name, int pointSize, const QColor &color);

    // --- the photo slots ----------------------------------------------------------------------
    // The box every picture is decoded for, and whether pictures fill it.
    QSize slotBox() const { return m_slotBox; }
    void setSlotBox(const QSize &box) { m_slotBox = box; }
    bool photoFill() const { return m_photoFill; }
    void setPhotoFill(bool fill) { m_photoFill = fill; }
    // One slot (0-based) shows a candidate: the picture (null: none could be read, the slot
    // shows a plain tile) and the name under it.
    void setSlot(int slot, const QImage &picture, const QString &name);
    void clearSlot(int slot);
    void clearPhotoSlots();
    QString slotName(int slot) const;
    bool slotShown(int slot) const;

    // --- voided winners ----------------------------------------------------------------------
    // A winner on screen was voided: their slot (photos) or line (texts), 0-based, is marked
    // until the stage is cleared; nothing else on the stage moves.
    void markVoided(int place);
    void clearVoided();
    bool isVoided(int place) const { return m_voided.contains(place); }
    QList<int> voidedPlaces() const { return m_voided; }

    // The draw has put a whole pick (or the stop's winners) on the model: the stage paints it
    // now, before any further input is handled, so that what is recorded has been seen.
    void finishPick() { Q_EMIT pickFinished(); }

Q_SIGNALS:
    void stageTextChanged();
    void stageFontChanged();
    void slotChanged(int slot, const QImage &picture, const QString &name);
    void slotCleared(int slot);
    void pickFinished();
    void voidedChanged();

private:
    QStringList m_lines;
    TextFlow m_flow = TextFlow::Candidates;
    QString m_heading;
    QString m_fontName;
    int m_fontSize = 60;
    QColor m_color = Qt::black;
    QSize m_slotBox;
    bool m_photoFill = false;
    std::array<QString, maxSlots> m_slotNames;
    std::array<bool, maxSlots> m_slotShown{};
    QList<int> m_voided;
};
