#include "reports/OutputFileCheck.h"

#include "office/FileInUse.h"
#include "office/OfficeLockFile.h"
#include "reports/ReportMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {
bool writable(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}
} // namespace

Failure OutputFileCheck::beforeRun(const QString &outputPath, const QString &shownPath)
{
    const QFileInfo file(outputPath);
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    if (!QFileInfo(file.absolutePath()).isDir())
        return Failure::because(ReportMessages::outputFolderMissing(shownPath, folder));
    // The office writes the report and its lock file beside it: the folder must take new files.
    if (!writable(file.absolutePath()))
        return Failure::because(ReportMessages::outputFolderReadOnly(shownPath, folder));
    if (file.exists() && !writable(outputPath))
        return Failure::because(ReportMessages::outputFileReadOnly(shownPath));
    return {};
}

QString OutputFileCheck::afterSaveFailure(const QString &outputPath, const QString &shownPath,
                                          const QString &officeText)
{
    // The lock of a live office counts even when the file itself is gone for the moment
    // (another run replaces it).
    const QString lock = OfficeLockFile::pathFor(outputPath);
    if (FileInUse::check(outputPath) || (QFileInfo::exists(lock) && !OfficeLockFile::isStale(lock)))
        return ReportMessages::outputInUse(shownPath);
    // The office aborts a save (I/O error 0x11b) when another office holds the file, which may
    // have let it go again by the time we look.
    if (officeText.contains(QLatin1String("0x11b")))
        return ReportMessages::outputInUse(shownPath);
    if (const Failure problem = beforeRun(outputPath, shownPath))
        return problem.text();
    return ReportMessages::outputNotSaved(shownPath, officeText);
}
