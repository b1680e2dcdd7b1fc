#include "stage/widgets/StageView.h"

#include "stage/DrawController.h"
#include "stage/PhotoSlotLayout.h"
#include "stage/widgets/PhotoSlot.h"
#include "stage/widgets/StagePanel.h"
#include "stage/widgets/StageTextView.h"

#include <QCoreApplication>

StageView::StageView(StagePanel *panel, DrawController &controller)
    : QObject(panel), m_panel(panel), m_controller(controller)
{
    for (int i = 0; i < slotCount; ++i) {
        m_slots[i] = new PhotoSlot(panel);
        m_slots[i]->setObjectName(QStringLiteral("photoSlot%1").arg(i + 1));
        m_slots[i]->hide();
    }
    m_stageText = new StageTextView(panel);
    m_stageText->setObjectName(QStringLiteral("stageText"));
    connectModel();
}

void StageView::connectModel()
{
    StageModel &model = m_controller.model();
    connect(&model, &StageModel::stageTextChanged, m_stageText, [this] {
        m_stageText->setLines(m_controller.model().stageLines(), m_controller.model().textFlow());
    });
    connect(&model, &StageModel::stageFontChanged, m_stageText, [this] {
        const StageModel &m = m_controller.model();
        m_stageText->setTextFont(m.stageFontName(), m.stageFontSize(), m.stageColor());
    });
    connect(&model, &StageModel::slotChanged, this,
            [this](int slot, const QImage &picture, const QString &name) {
                if (slot >= 0 && slot < slotCount)
                    m_slots[slot]->setCandidate(QPixmap::fromImage(picture), name);
            });
    connect(&model, &StageModel::slotCleared, this, [this](int slot) {
        if (slot >= 0 && slot < slotCount)
            m_slots[slot]->clearPicture();
    });
    connect(&model, &StageModel::pickFinished, this, &StageView::paintPick);
    connect(&model, &StageModel::voidedChanged, this, &StageView::showVoided);
}

// A voided winner is marked where they are: their photo, or their line in a text draw.
void StageView::showVoided()
{
    const StageModel &model = m_controller.model();
    const bool photos = m_controller.mode() == DrawMode::Photo;
    for (int i = 0; i < slotCount; ++i)
        m_slots[i]->setVoided(photos && model.isVoided(i));
    m_stageText->setVoidedLines(photos ? QList<int>() : model.voidedPlaces());
}

void StageView::paintPick()
{
    // Painted now, not at the next turn of the event loop: a stop handled before that paint
    // would record candidates nobody has seen. Only what the pick changed is painted (the
    // widgets asked for it), not the whole stage with its background.
    if (m_panel->isVisible())
        QCoreApplication::sendPostedEvents(m_panel->window(), QEvent::UpdateRequest);
}

void StageView::layOut(int count, bool congratulation)
{
    m_count = count;
    m_stageText->setGeometry(QRect(QPoint(0, 0), m_panel->size()));
    // The visible stage, never the whole screen: no slot or name may sit under the toolbar.
    const PhotoSlotLayout layout(count, m_panel->size(), congratulation);
    const QList<QRect> frames = layout.frames();
    for (int i = 0; i < slotCount; ++i) {
        const bool shown = i < frames.size();
        if (shown) {
            m_slots[i]->setGeometry(frames[i]);
            m_slots[i]->setNameStrip(layout.nameStrip(), layout.smallestName(),
                                     layout.largestName());
        }
        m_slots[i]->setVisible(shown);
    }
    m_stageText->setCongratulationArea(layout.congratulationArea());
    m_stageText->raise();
    // Pictures are decoded for the part of the frame they will fill.
    if (!frames.isEmpty())
        m_controller.model().setSlotBox(layout.pictureRect(frames.first().size()).size());
}

void StageView::setPhotoFill(bool fill)
{
    for (PhotoSlot *photoSlot : m_slots)
        photoSlot->setFill(fill);
    m_controller.model().setPhotoFill(fill);
}
