#include "content/PhotoCopyNamer.h"

#include <QFile>

namespace {
// Far more than any folder of photos will have under one name; a bound keeps a broken folder
// from looping forever.
constexpr int maxCandidates = 100000;
} // namespace

QString PhotoCopyNamer::candidate(const QString &baseName, int n)
{
    if (n <= 1)
        return baseName + QStringLiteral(".jpg");
    return baseName + QLatin1Char('_') + QString::number(n) + QStringLiteral(".jpg");
}

QString PhotoCopyNamer::moveIntoPlace(const QString &writtenFile, const QString &folder,
                                      const QString &baseName)
{
    for (int n = 1; n <= maxCandidates; ++n) {
        QString target = folder + candidate(baseName, n);
        if (QFile::exists(target))
            continue;
        // QFile::rename refuses to replace an existing file, also one created since the check.
        if (QFile::rename(writtenFile, target))
            return target;
        // Not a name taken meanwhile: the move itself cannot be done.
        if (!QFile::exists(target) || !QFile::exists(writtenFile))
            break;
    }
    QFile::remove(writtenFile);
    return {};
}
