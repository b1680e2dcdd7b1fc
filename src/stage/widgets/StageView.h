#pragma once

#include "stage/DrawBatch.h"
#include "stage/PrizeLayout.h"

#include <QObject>
#include <array>
#include <functional>

class DrawController;
class PhotoSlot;
class PrizeView;
class StagePanel;
class StageTextView;

// What the audience sees of the draw on the stage panel: the photo slots and the stage text,
// kept as the draw's model says (candidates, winners, voided marks), and laid out inside the
// visible stage, with a band of its own for the congratulation below the photos; and the prize
// of the level being drawn, with a band at the top kept free for it while a draw runs.
class StageView : public QObject {
    Q_OBJECT

public:
    static constexpr int slotCount = DrawBatch::mostPhotos;

    StageView(StagePanel *panel, DrawController &controller);

    PhotoSlot *photoSlot(int index) const { return m_slots[index]; }
    StageTextView *stageText() const { return m_stageText; }
    PrizeView *prizeView() const { return m_prize; }
    // How a prize's picture path becomes a file (relative to the program folder).
    void setPictureResolver(std::function<QString(const QString &)> resolve);
    // Widgets the announced prize keeps clear of where the stage has room (the event's titles):
    // followed as they move, show and hide.
    void keepClearOf(const QList<QWidget *> &widgets);

    // Shows `count` photo slots (1..slotCount) over the panel as it is now.
    void layOut(int count, bool congratulation);
    int slotsLaidOut() const { return m_count; }
    // Photos fill their frames (cut to fit) instead of showing whole.
    void setPhotoFill(bool fill);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectModel();
    void showVoided();
    void paintPick();
    void showPrize();
    void followPhase();
    PrizeLayout::Phase prizePhase() const;
    void placeAnnouncement();

    StagePanel *m_panel;
    DrawController &m_controller;
    std::array<PhotoSlot *, slotCount> m_slots{};
    StageTextView *m_stageText = nullptr;
    PrizeView *m_prize = nullptr;
    std::function<QString(const QString &)> m_resolve;
    QList<QWidget *> m_keepClear;
    QString m_prizeLevel;   // whose prize is shown
    QString m_prizePicture; // its picture's path, as read
    int m_count = 1;
    bool m_congratulation = false;
};
