#pragma once

#include "reports/ReportPictureStore.h"

#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <memory>

class ProgramFolder;

// Makes the report's fitted copies of winners' photos ahead of the report, for the picture cell
// sizes the last photo report used, on one background thread that runs only when nothing else
// wants the processor (idle priority; on Linux the lower normal priorities all run alike): while
// the winners are drawn, the stage's tick comes first. Copies already made are
// skipped, so handing the same winners again costs little.
class ReportPicturePreparer {
public:
    explicit ReportPicturePreparer(const ProgramFolder &folder);
    // Stops after the copy in hand.
    ~ReportPicturePreparer();
    ReportPicturePreparer(const ReportPicturePreparer &) = delete;
    ReportPicturePreparer &operator=(const ReportPicturePreparer &) = delete;

    // Queues the photos of winners as the database holds their paths (resolved as the report
    // resolves them) and returns at once.
    void prepare(const QStringList &filenames);
    // Holds the work while the candidates scroll, whose tick must not share the processor: the
    // copy in hand is finished, the rest waits until the hold is lifted.
    void setPaused(bool paused) { m_paused->store(paused); }
    // Waits until every queued photo has its copies; false on timeout.
    bool waitForDone(int msecs = -1) { return m_pool.waitForDone(msecs); }

    const ReportPictureStore &store() const { return m_store; }

private:
    QString m_programFolder;
    ReportPictureStore m_store;
    QThreadPool m_pool;
    std::shared_ptr<std::atomic_bool> m_stop = std::make_shared<std::atomic_bool>(false);
    std::shared_ptr<std::atomic_bool> m_paused = std::make_shared<std::atomic_bool>(false);
};
