#include "content/StaffPhotoMatch.h"

#include "content/PhotoImporter.h"
#include "store/PhotoEntryName.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// File names and cells are compared as a person would read them: case, blanks and the Unicode
// form a file system chose do not count.
QString matchKey(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C).simplified().toCaseFolded();
}

QString personKey(StaffPhotoMatch::By by, const CandidateFields &fields)
{
    return matchKey(by == StaffPhotoMatch::By::EmployeeId ? fields.id : fields.name);
}

// A person a picture of the folder may belong to: a row of the list, or an entry of the library
// the list does not change.
struct Person {
    int row = 0; // 0: in the library only
    bool toAdd = false;
};

class FolderMatcher {
public:
    FolderMatcher(StaffPhotoMatch &match, StaffPhotoMatch::By by) : m_match(match), m_by(by) {}

    void collect(const ImportPlan &plan, const QList<CandidateRecord> &library,
                 const QSet<qint64> &onList)
    {
        for (const ImportPlan::Row &row : plan.toAdd)
            addPerson(row.fields, {row.number, true});
        for (const QList<ImportPlan::Update> *updates : {&plan.toUpdate, &plan.keptWinners}) {
            for (const ImportPlan::Update &update : *updates)
                addPerson(update.row.fields, {update.row.number, false});
        }
        for (const CandidateRecord &record : library) {
            if (record.fields != CandidateFields{} && !onList.contains(record.entryId))
                addPerson(record.fields, {});
        }
    }

    void matchFolder(const QString &folder)
    {
        QStringList files = PhotoImporter::listFolderFiles(folder);
        std::sort(files.begin(), files.end());
        for (const QString &file : std::as_const(files))
            matchPicture(file);
        // Whoever is still waiting has no picture: none fits, or it fits several people.
        m_match.withoutPhoto.append(QList<int>(m_waiting.cbegin(), m_waiting.cend()));
    }

private:
    void addPerson(const CandidateFields &fields, const Person &person)
    {
        const QString key = personKey(m_by, fields);
        if (key.isEmpty()) {
            if (person.toAdd)
                m_match.withoutPhoto.append(person.row);
            return;
        }
        m_people[key].append(person);
        if (person.toAdd)
            m_waiting.insert(person.row);
    }

    void matchPicture(const QString &file)
    {
        const std::optional<PhotoSkipReason> skip = PhotoImporter::skipReasonOfName(file);
        // Only what the import can take is a picture; one whose name it refuses fits nobody.
        if (skip && skip != PhotoSkipReason::DottedName)
            return;
        const QString key = matchKey(PhotoEntryName::fromPath(file));
        const auto people = m_people.constFind(key);
        if (skip || people == m_people.cend() || m_taken.contains(key)) {
            m_match.unusedPictures.append(file);
            return;
        }
        m_taken.insert(key);
        if (people->size() > 1) {
            StaffPhotoMatch::Ambiguous ambiguous{file, int(people->size()), {}};
            for (const Person &person : *people) {
                if (person.row > 0)
                    ambiguous.rows.append(person.row);
            }
            std::sort(ambiguous.rows.begin(), ambiguous.rows.end());
            m_match.ambiguous.append(ambiguous);
            return;
        }
        const Person &person = people->first();
        if (person.toAdd) {
            m_match.pictures.append({person.row, file});
            m_waiting.remove(person.row);
        }
    }

    StaffPhotoMatch &m_match;
    StaffPhotoMatch::By m_by;
    QHash<QString, QList<Person>> m_people;
    QSet<QString> m_taken;
    QSet<int> m_waiting; // rows to add still without a picture
};

// A photo cell as a path: absolute as it stands, else under the folder. Lists made on Windows
// write their folders with backslashes.
QString cellPath(const QString &cell, const QString &folder)
{
    const QString name =
        QDir::cleanPath(QString(cell).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return QDir::isAbsolutePath(name) ? name : QDir(folder).filePath(name);
}

void matchColumn(StaffPhotoMatch &match, const ImportPlan &plan, const QString &folder)
{
    for (const ImportPlan::Row &row : plan.toAdd) {
        if (row.photo.isEmpty()) {
            match.withoutPhoto.append(row.number);
            continue;
        }
        const QString path = cellPath(row.photo, folder);
        if (QFileInfo(path).isFile())
            match.pictures.append({row.number, path});
        else
            match.missingFiles.append({row.number, row.photo});
    }
}

} // namespace

QString StaffPhotoMatch::fileOf(int row) const
{
    const auto found =
        std::lower_bound(pictures.cbegin(), pictures.cend(), row,
                         [](const Picture &p, int number) { return p.row < number; });
    return found != pictures.cend() && found->row == row ? found->file : QString();
}

QStringList StaffPhotoMatch::files() const
{
    QStringList files;
    QSet<QString> seen;
    for (const Picture &picture : pictures) {
        if (!seen.contains(picture.file)) {
            seen.insert(picture.file);
            files.append(picture.file);
        }
    }
    return files;
}

int StaffPhotoMatch::rowsWithoutPicture() const
{
    return int(withoutPhoto.size() + missingFiles.size());
}

StaffPhotoMatch StaffPhotoMatch::match(const ImportPlan &plan, const Source &source,
                                       const QList<CandidateRecord> &library)
{
    // The entries the list changes; the others it leaves as they are.
    QSet<qint64> onList;
    for (const QList<ImportPlan::Update> *updates : {&plan.toUpdate, &plan.keptWinners}) {
        for (const ImportPlan::Update &update : *updates)
            onList.insert(update.key);
    }
    StaffPhotoMatch match;
    match.source = source;
    match.unlistedPhotos =
        int(std::count_if(library.cbegin(), library.cend(), [&](const CandidateRecord &record) {
            return record.fields == CandidateFields{} && !onList.contains(record.entryId);
        }));
    if (source.by == By::PhotoColumn) {
        matchColumn(match, plan, source.folder);
    } else {
        FolderMatcher matcher(match, source.by);
        matcher.collect(plan, library, onList);
        match.folderMissing = !QFileInfo(source.folder).isDir();
        matcher.matchFolder(source.folder);
    }
    const auto byRow = [](const auto &a, const auto &b) { return a.row < b.row; };
    std::sort(match.pictures.begin(), match.pictures.end(), byRow);
    std::sort(match.withoutPhoto.begin(), match.withoutPhoto.end());
    return match;
}
