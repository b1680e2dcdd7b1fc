#include "base/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// Relative paths may be written with backslashes, as in ".\background\1.jpg"; QDir converts
// those only on Windows, so they become forward slashes here on every system.
QString withForwardSlashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString withOneTrailingSeparator(QString path)
{
    path = QDir::fromNativeSeparators(path);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}
} // namespace

ProgramFolder::ProgramFolder(const QString &path) : m_path(withOneTrailingSeparator(path))
{
}

ProgramFolder ProgramFolder::ofExecutable()
{
    return ProgramFolder(QCoreApplication::applicationDirPath());
}

QString ProgramFolder::filePath(const QString &relative) const
{
    QString rel = withForwardSlashes(relative);
    // Paths written as ".\name" or "./name" mean "inside the program folder".
    if (rel.startsWith(QLatin1String("./")))
        rel.remove(0, 2);
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return m_path + rel;
}

QString ProgramFolder::resolve(const QString &configured) const
{
    const QString path = withForwardSlashes(configured);
    return path.startsWith(QLatin1String("./")) ? filePath(path) : configured;
}

QString ProgramFolder::toConfigured(const QString &path) const
{
    const QString resolved = resolve(path);
    if (!QDir::isAbsolutePath(resolved))
        return path;
    const QString absolute = QDir::cleanPath(resolved);
    const QString folder = QDir::cleanPath(m_path);
    if (!absolute.startsWith(folder + QLatin1Char('/')))
        return path;
    QString relative = absolute.mid(folder.size() + 1);
    return QStringLiteral(".\\") + relative.replace(QLatin1Char('/'), QLatin1Char('\\'));
}
