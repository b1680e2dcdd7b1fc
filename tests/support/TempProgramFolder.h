#pragma once

#include "base/ProgramFolder.h"

#include <QTemporaryDir>

// A fresh, empty program folder for one test; removed when it goes out of scope.
class TempProgramFolder {
public:
    TempProgramFolder();

    ProgramFolder folder() const { return ProgramFolder(m_dir.path()); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &relative) const { return folder().filePath(relative); }

    // Writes a file (folders created as needed) with the given bytes.
    void writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};
