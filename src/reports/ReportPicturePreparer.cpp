#include "reports/ReportPicturePreparer.h"

#include "base/ProgramFolder.h"
#include "reports/ReportTemplate.h"

#include <QDir>
#include <QSet>
#include <QThread>

namespace {
// How often a held preparer looks whether it may go on.
constexpr int pausePollMs = 50;
} // namespace

ReportPicturePreparer::ReportPicturePreparer(const ProgramFolder &folder)
    : m_programFolder(folder.path()), m_store(ReportPictureStore::in(folder))
{
    m_pool.setMaxThreadCount(1);
    m_pool.setThreadPriority(QThread::IdlePriority);
}

ReportPicturePreparer::~ReportPicturePreparer()
{
    m_stop->store(true);
    m_pool.waitForDone();
}

void ReportPicturePreparer::prepare(const QStringList &filenames)
{
    QStringList photos;
    QSet<QString> seen;
    for (const QString &filename : filenames) {
        const QString path = ReportTemplate::resolvePath(filename, m_programFolder);
        if (!path.isEmpty() && !seen.contains(path)) {
            seen.insert(path);
            photos.append(path);
        }
    }
    if (photos.isEmpty() || !m_store.isEnabled())
        return;
    m_pool.start([store = m_store, photos, stop = m_stop, paused = m_paused] {
        // A read-only program folder keeps no copies: none are made for nothing.
        if (!QDir().mkpath(store.folder()))
            return;
        // Read when the work begins, so that a report run meanwhile is followed.
        const QList<QSize> sizes = store.rememberedSizes();
        for (const QString &photo : photos) {
            for (const QSize &pixels : sizes) {
                while (paused->load() && !stop->load())
                    QThread::msleep(pausePollMs);
                if (stop->load())
                    return;
                store.fittedFile(photo, pixels);
            }
        }
        store.trim();
    });
}
