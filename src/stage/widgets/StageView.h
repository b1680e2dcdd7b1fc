#pragma once

#include "stage/DrawBatch.h"

#include <QObject>
#include <array>

class DrawController;
class PhotoSlot;
class StagePanel;
class StageTextView;

// What the audience sees of the draw on the stage panel: the photo slots and the stage text,
// kept as the draw's model says (candidates, winners, voided marks), and laid out inside the
// visible stage, with a band of its own for the congratulation below the photos.
class StageView : public QObject {
    Q_OBJECT

public:
    static constexpr int slotCount = DrawBatch::mostPhotos;

    StageView(StagePanel *panel, DrawController &controller);

    PhotoSlot *photoSlot(int index) const { return m_slots[index]; }
    StageTextView *stageText() const { return m_stageText; }

    // Shows `count` photo slots (1..slotCount) over the panel as it is now.
    void layOut(int count, bool congratulation);
    int slotsLaidOut() const { return m_count; }
    // Photos fill their frames (cut to fit) instead of showing whole.
    void setPhotoFill(bool fill);

private:
    void connectModel();
    void showVoided();
    void paintPick();

    StagePanel *m_panel;
    DrawController &m_controller;
    std::array<PhotoSlot *, slotCount> m_slots{};
    StageTextView *m_stageText = nullptr;
    int m_count = 1;
};
