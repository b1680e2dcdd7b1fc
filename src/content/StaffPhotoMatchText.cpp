/*
 * Turns a StaffPhotoMatch and a StaffPhotoImport result into translated lines of text.
 * checkLines() gives one line per non-empty finding in a fixed order: a missing folder, rows with
 * a photo, rows without one, photo files not found, each ambiguous picture, pictures fitting
 * nobody, then untouched library photos. summaryLines() reports only the rows left out by the
 * write. Row numbers are shortened by ImportPlanText::rowList and file names by fileList().
 */
#include "content/StaffPhotoMatchText.h"

#include "content/ImportPlanText.h"

#include <QDir>
#include <QFileInfo>

QStringList StaffPhotoMatchText::checkLines(const StaffPhotoMatch &match)
{
    QStringList lines;
    // The folder is shown with the platform's own separators.
    if (match.folderMissing)
        lines.append(tr("Photo folder does not exist: %1")
                         .arg(QDir::toNativeSeparators(match.source.folder)));
    if (!match.pictures.isEmpty())
        lines.append(tr("%n with a photo", nullptr, int(match.pictures.size())));
    if (!match.withoutPhoto.isEmpty())
        lines.append(withoutPhotoLine(match.withoutPhoto));
    if (!match.missingFiles.isEmpty()) {
        // Each missing file is named as its cell has it, followed by its row.
        QStringList named;
        for (const StaffPhotoMatch::MissingFile &missing : match.missingFiles)
            //: A photo file the list names and its row.
            named.append(tr("%1 (row %2)").arg(missing.name).arg(missing.row));
        lines.append(
            tr("%n photo file(s) not found, not added: %1", nullptr, int(match.missingFiles.size()))
                .arg(fileList(named)));
    }
    for (const StaffPhotoMatch::Ambiguous &ambiguous : match.ambiguous)
        lines.append(ambiguousLine(ambiguous));
    if (!match.unusedPictures.isEmpty()) {
        QStringList named;
        // Only the file name is shown, without its folder.
        for (const QString &file : match.unusedPictures)
            named.append(QFileInfo(file).fileName());
        lines.append(tr("%n picture(s) in the folder fit nobody on the list: %1", nullptr,
                        int(match.unusedPictures.size()))
                         .arg(fileList(named)));
    }
    if (match.unlistedPhotos > 0)
        lines.append(tr("%n photo(s) of the library are on no list and stay as they are", nullptr,
                        match.unlistedPhotos));
    return lines;
}

// Only notAdded is reported, so a write that left no row out gives no lines.
QStringList StaffPhotoMatchText::summaryLines(const StaffPhotoImport::Result &result)
{
    QStringList lines;
    if (!result.notAdded.isEmpty())
        lines.append(withoutPhotoLine(result.notAdded));
    return lines;
}

QString StaffPhotoMatchText::withoutPhotoLine(const QList<int> &rows)
{
    return tr("%n without a photo, not added (row(s) %1)", nullptr, int(rows.size()))
        .arg(ImportPlanText::rowList(rows));
}

QString StaffPhotoMatchText::fileList(const QStringList &files)
{
    // With filesNamed at 10, ten files or fewer are all named; twelve give the first ten and a
    // trailing ", …".
    if (files.size() <= filesNamed)
        return files.join(tr(", "));
    return files.mid(0, filesNamed).join(tr(", ")) + tr(", …");
}

QString StaffPhotoMatchText::ambiguousLine(const StaffPhotoMatch::Ambiguous &ambiguous)
{
    const QString file = QFileInfo(ambiguous.file).fileName();
    // The rows are empty when every person the picture fits is only in the library, so no row list
    // is shown.
    if (ambiguous.rows.isEmpty())
        //: %1 a picture's file name; it is given to nobody.
        return tr("%1 fits %n people, not used", nullptr, ambiguous.people).arg(file);
    //: %1 a picture's file name, %2 the rows of the people it fits; it is given to nobody.
    return tr("%1 fits %n people, not used (rows %2)", nullptr, ambiguous.people)
        .arg(file, ImportPlanText::rowList(ambiguous.rows));
}
