#include "office/OfficeLockFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>
#include <pwd.h>
#include <sys/stat.h>

namespace {
// The fields are separated by "," and may escape "," ";" and "\" with a backslash.
QStringList splitFields(const QString &line)
{
    QStringList fields;
    QString field;
    for (qsizetype index = 0; index < line.size(); ++index) {
        const QChar c = line.at(index);
        if (c == u'\\' && index + 1 < line.size()) {
            field += line.at(++index);
        } else if (c == u',') {
            fields.append(field);
            field.clear();
        } else if (c == u';') {
            break;
        } else {
            field += c;
        }
    }
    fields.append(field);
    return fields;
}

bool sameHost(const QString &lockHost)
{
    const QString here = QSysInfo::machineHostName();
    if (lockHost.compare(here, Qt::CaseInsensitive) == 0)
        return true;
    // One side may carry the domain and the other not.
    const QString shortLock = lockHost.section(u'.', 0, 0);
    const QString shortHere = here.section(u'.', 0, 0);
    return !shortLock.isEmpty() && shortLock.compare(shortHere, Qt::CaseInsensitive) == 0 &&
           (!lockHost.contains(u'.') || !here.contains(u'.'));
}

QString profileFolder(const QString &url)
{
    return QDir::cleanPath(QUrl(url).toLocalFile());
}
} // namespace

QString OfficeLockFile::pathFor(const QString &document)
{
    const QFileInfo info(document);
    return info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + QLatin1Char('#');
}

std::optional<OfficeLockFile::Owner> OfficeLockFile::parse(const QByteArray &content)
{
    const QString line = QString::fromUtf8(content).section(u'\n', 0, 0).trimmed();
    if (!line.endsWith(u';'))
        return std::nullopt; // missing or still being written
    const QStringList fields = splitFields(line);
    if (fields.size() < 5 || fields.at(2).isEmpty())
        return std::nullopt;
    return Owner{fields.at(0), fields.at(1), fields.at(2), fields.at(3), fields.at(4)};
}

bool OfficeLockFile::isStale(const QString &lockPath)
{
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<Owner> owner = parse(file.read(4096));
    if (!owner || !sameHost(owner->host))
        return false;
    return !officeRunsFor(*owner);
}

// An office process counts unless it is known to be someone else's: another user's, or one
// started with a profile other than the lock's. One with the default profile may be the owner.
bool OfficeLockFile::officeRunsFor(const Owner &owner)
{
    std::optional<uid_t> ownerUid;
    if (const passwd *entry = getpwnam(owner.systemUser.toLocal8Bit().constData()))
        ownerUid = entry->pw_uid;
    const QString ownerProfile = profileFolder(owner.profileUrl);
    const QStringList processes =
        QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : processes) {
        bool isNumber = false;
        pid.toInt(&isNumber);
        if (!isNumber)
            continue;
        const QString folder = QStringLiteral("/proc/") + pid;
        QFile comm(folder + QStringLiteral("/comm"));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "soffice.bin")
            continue;
        struct stat info = {};
        if (ownerUid && ::stat(QFile::encodeName(folder).constData(), &info) == 0 &&
            info.st_uid != *ownerUid)
            continue;
        QFile commandLine(folder + QStringLiteral("/cmdline"));
        if (!commandLine.open(QIODevice::ReadOnly))
            return true;
        QString profile;
        for (const QByteArray &argument : commandLine.readAll().split('\0')) {
            static const QByteArray option = "-env:UserInstallation=";
            if (argument.startsWith(option))
                profile = profileFolder(QString::fromUtf8(argument.mid(option.size())));
        }
        if (profile.isEmpty() || profile == ownerProfile)
            return true;
    }
    return false;
}
