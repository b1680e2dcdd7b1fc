#include "app/widgets/ReportPictureFeed.h"

#include "context/AppContext.h"
#include "stage/DrawController.h"
#include "stage/PhotoDraw.h"
#include "store/WinnerStore.h"

#include <QTimer>

ReportPictureFeed::ReportPictureFeed(AppContext &context, DrawController &controller,
                                     PhotoDraw &photoDraw, QObject *parent)
    : QObject(parent), m_context(context), m_controller(controller), m_photoDraw(photoDraw),
      m_preparer(context.folder())
{
    // After a reset (right after the stage opens) there are none; after a restart, the
    // evening's so far.
    QTimer::singleShot(0, this, &ReportPictureFeed::prepareRecorded);
    connect(&controller, &DrawController::drawStopped, this, &ReportPictureFeed::prepareRevealed);
    connect(&controller, &DrawController::stateChanged, this, [this](DrawController::State state) {
        m_preparer.setPaused(state == DrawController::State::Scrolling);
    });
}

void ReportPictureFeed::prepareRevealed()
{
    if (m_controller.mode() != DrawMode::Photo)
        return;
    QStringList photos;
    const qsizetype winners =
        std::min<qsizetype>(m_controller.revealedWinners().size(), PhotoDraw::slotCount);
    for (int slot = 0; slot < winners; ++slot)
        photos.append(m_photoDraw.slotFilename(slot));
    m_preparer.prepare(photos);
}

void ReportPictureFeed::prepareRecorded()
{
    const StoreResult<QList<PhotoWinner>> winners = m_context.store().winners().photoWinners();
    if (!winners.ok())
        return;
    QStringList photos;
    for (const PhotoWinner &winner : winners.value())
        photos.append(winner.filename);
    m_preparer.prepare(photos);
}
