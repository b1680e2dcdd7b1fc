/*
 * Backs one test's program folder with a QTemporaryDir under the system temp path, and writes and
 * reads files in it by paths relative to that folder.
 */
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempProgramFolder::TempProgramFolder()
    : m_dir(QDir::tempPath() + QStringLiteral("/mvq-test-XXXXXX"))
{
    Q_ASSERT(m_dir.isValid());
}

void TempProgramFolder::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString path = filePath(relative);
    // mkpath creates every missing parent, so nested paths such as skins/Test/skin.ini work in a
    // fresh folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

QByteArray TempProgramFolder::readFile(const QString &relative) const
{
    QFile file(filePath(relative));
    // A missing or unreadable file reads as an empty QByteArray, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
