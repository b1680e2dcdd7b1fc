#pragma once

#include "reports/ReportPicturePreparer.h"

#include <QObject>

class AppContext;
class DrawController;
class PhotoDraw;

// The winners' report pictures are made in the background while the draw goes on, so that the
// report after the draw finds them made: the evening's winners so far when the stage opens,
// then each stop's. The copies wait while the candidates scroll: the tick has the processor to
// itself.
class ReportPictureFeed : public QObject {
    Q_OBJECT

public:
    ReportPictureFeed(AppContext &context, DrawController &controller, PhotoDraw &photoDraw,
                      QObject *parent = nullptr);

    ReportPicturePreparer &preparer() { return m_preparer; }

private:
    void prepareRevealed();
    void prepareRecorded();

    AppContext &m_context;
    DrawController &m_controller;
    PhotoDraw &m_photoDraw;
    ReportPicturePreparer m_preparer;
};
