/*
 * Runs the photo winners export from a window. It checks that the template exists, asks where to
 * save, and builds the report request and query. It then starts ReportRunner and waits in a local
 * event loop while a progress dialog is shown. When the runner finishes, its messages are shown
 * and the chosen file is opened.
 */
#include "reports/widgets/PhotoWinnersExport.h"

#include "base/AppInfo.h"
#include "base/widgets/BusyCursor.h"
#include "base/widgets/Prompter.h"
#include "context/AppContext.h"
#include "reports/PhotoReport.h"
#include "reports/ReportRunner.h"
#include "reports/ReportSource.h"
#include "reports/widgets/ReportProgressDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QUrl>
#include <optional>

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("PhotoWinnersExport", text);
}
} // namespace

PhotoWinnersExport::PhotoWinnersExport(AppContext &context, Prompter &prompter)
    : m_context(context), m_prompter(prompter)
{
}

void PhotoWinnersExport::run(QWidget *parent, bool withVoided)
{
    // Checked first, so the operator is not asked for a save location when the template is absent.
    if (!QFileInfo::exists(PhotoReport::templatePath(m_context))) {
        m_prompter.show(parent, Message::plain(tr("No export template md.xls was found. Please "
                                                  "confirm the integrity of the system.")));
        return;
    }
    const std::optional<QString> chosen = m_prompter.saveFileName(
        parent, tr("Save file"), QDir(AppInfo::desktopFolder()).filePath("winners.xls"),
        tr("All files (*)"));
    if (!chosen) {
        m_prompter.show(parent, Message::plain(tr("Cannot select Save Location!")));
        return;
    }
    // The hourglass stays up for the whole run, also before (or without) the progress dialog.
    std::optional<BusyCursor> busy(std::in_place);
    const ReportRequest request = PhotoReport::request(m_context, *chosen, withVoided);
    const ReportQuery query = ReportSource::query(m_context.store(), request.sqlText);

    // The office works on its own thread; this loop keeps the window painting meanwhile.
    ReportRunner runner(m_context.folder());
    ReportProgressDialog progress(runner, parent);
    ReportOutcome outcome;
    QEventLoop loop;
    // The lambda copies the outcome and ends the loop, so loop.exec below returns only after
    // finished is emitted.
    QObject::connect(&runner, &ReportRunner::finished, &loop, [&](const ReportOutcome &result) {
        outcome = result;
        loop.quit();
    });
    runner.start(request, query);
    loop.exec();
    progress.hide();
    // The cursor is restored before the messages, so the prompts do not appear under an hourglass.
    busy.reset();
    m_prompter.showAll(parent, outcome.messages);
    m_prompter.openUrl(QUrl::fromLocalFile(*chosen));
}
