#include "store/PhotoEntryName.h"

#include <QFileInfo>

QString PhotoEntryName::fromPath(const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}
