#pragma once

#include <QString>

// The folder the program keeps its files in: the executable's own folder for the shipped
// program, a temporary folder in tests. Every file the program keeps is found through it.
class ProgramFolder {
public:
    explicit ProgramFolder(const QString &path);

    // The running executable's folder.
    static ProgramFolder ofExecutable();

    // The folder, ending in exactly one separator.
    QString path() const { return m_path; }
    // A file or folder inside it; `relative` may use either kind of separator.
    QString filePath(const QString &relative) const;

    // A path as the settings hold it: one written relative (".\\name" or "./name") lies in
    // this folder, any other is taken as it stands.
    QString resolve(const QString &configured) const;
    // The other way: a path inside this folder as the settings write it, ".\sub\file" (as in
    // the shipped prize.ini), so that the folder can be copied or moved with its settings; any
    // other path as it stands.
    QString toConfigured(const QString &path) const;

    QString databaseFile() const { return filePath(QStringLiteral("db.sqlite")); }
    QString iniFile() const { return filePath(QStringLiteral("prize.ini")); }
    // The manual in English and in Chinese; Manual::path() picks the one to open.
    QString helpFile() const { return filePath(QStringLiteral("help.html")); }
    QString chineseHelpFile() const { return filePath(QStringLiteral("help.zh_CN.html")); }
    QString fallbackBackground() const { return filePath(QStringLiteral("bg.jpg")); }
    QString startPicture() const { return filePath(QStringLiteral("start.jpg")); }

private:
    QString m_path;
};
