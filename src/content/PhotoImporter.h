#pragma once

#include "base/ProgramFolder.h"
#include "content/EntryEdits.h"
#include "store/StoreResult.h"

#include <QCoreApplication>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

class DrawStore;

// How an import treats large pictures: the choices of the photo tab (not kept between
// openings of the options dialog) or of the command line.
struct PhotoImportOptions {
    bool compress = true;
    int maxWidth = 1024;
    int maxHeight = 768;
    int quality = 80; // JPEG quality of the copies, 10 to 90

    static constexpr int defaultSizeIndex = 3;
    static constexpr int minQuality = 10;
    static constexpr int maxQuality = 90;
    // The size list's items, in order.
    static QStringList sizeItems();
    // The box of the size list's item at this position; any other position gives 800 x 600.
    static QSize boxForSizeIndex(int index);
};

// Why an import leaves a file of the folder out without trying to read it as a picture.
enum class PhotoSkipReason {
    NotAFile,    // vanished meanwhile, or a link to nothing
    Hidden,      // a name starting with "."
    DottedName,  // a picture's extension after a name that holds a dot
    NotAPicture, // no JPG, JPEG, PNG or BMP extension
    Preset,      // the picture of a preset winner
};

// What the half of a photo's import that needs no database found out about one file. It runs on
// worker threads: it reads, hashes, decodes and writes files, nothing else.
struct PhotoFileReading {
    enum class Kind { Skipped, Failed, Ready };
    Kind kind = Kind::Skipped;
    PhotoSkipReason skipReason = PhotoSkipReason::NotAFile; // when Skipped
    QString path;
    QString name;        // entry name: the file name up to its first "."
    QString md5;         // of the source file
    QString writtenCopy; // a finished copy still under its temporary name; empty: none
    QString error;       // the error list's line when Failed
};

// What a worker needs to read one file; copied to every worker, read only.
struct PhotoReadSettings {
    PhotoImportOptions options;
    QString copyFolder;    // the copies folder, ending in a separator
    QString temporaryStem; // copies are written as copyFolder + stem + unique part + ".part"
    QSet<QString> presetMd5s;
};

// The photo library's file work: which files an import takes, their MD5, their compressed
// copies, emptying the library and deleting one entry with its copy.
class PhotoImporter {
    Q_DECLARE_TR_FUNCTIONS(PhotoImporter)

public:
    // How scaling one picture ended. NoFolder: the copies folder cannot be used, so nothing
    // was decoded.
    enum class ScaleOutcome { Fits, Written, DecodeFailed, WriteFailed, NoFolder };

    PhotoImporter(DrawStore &store, const ProgramFolder &folder);

    // The copies folder: TempPhoto in the program folder, ending in a separator.
    QString tempPhotoFolder() const;
    QString errorFile() const;
    // The folder box's text as a folder: a text beginning with "." is taken relative to the
    // program folder (its first two characters stand for it).
    QString resolveFolderText(const QString &text) const;
    // Whether the file lies directly in the copies folder (an exact, case-sensitive test on the
    // text of its folder part): only such files are ever deleted.
    bool isCopyPath(const QString &filename) const;

    // Every file directly in the folder (hidden and system ones too), as full paths, in the
    // order the file system lists them. Subfolders are not entered.
    static QStringList listFolderFiles(const QString &folder);
    // The file name's text after its first "." is JPG, JPEG, PNG or BMP (any case).
    static bool hasImageExtension(const QString &path);
    // Why the file's name alone keeps it out of the library, if it does: a hidden file, a
    // picture whose name holds a dot before the extension, any other type.
    static std::optional<PhotoSkipReason> skipReasonOfName(const QString &path);
    // A JPEG-named file that does not decode as JPEG. Other files always give false.
    static bool isUnreadableJpeg(const QString &path);
    // 32 upper-case hexadecimal digits; nullopt (and the reason) when the file cannot be read.
    static std::optional<QString> fileMd5Hex(const QString &path, QString *error = nullptr);
    // Decodes the source upright and, when it does not fit the box, writes a JPEG of the size
    // FitInBox gives to `target` (replacing any file there).
    static ScaleOutcome scaleImageToJpeg(const QString &source, const QString &target, int maxWidth,
                                         int maxHeight, int quality);
    // Writes the compressed copy of the source under a temporary name in the copies folder
    // (created when missing); the path written, or empty when no copy was made.
    static QString compressPhoto(const QString &source, const PhotoReadSettings &settings,
                                 ScaleOutcome *outcome = nullptr);
    // Everything a photo's import does before the database: safe to run on any thread.
    static PhotoFileReading readPhotoFile(const QString &path, const PhotoReadSettings &settings);

    // The error line of a JPEG-named file that does not decode.
    static QString badFormatLine(const QString &path);
    // The error line of a file that could not be read or stored.
    static QString failureLine(const QString &path, const QString &reason);
    // Why a file was skipped, in a few words, and its line in the error list.
    static QString skipReasonText(PhotoSkipReason reason);
    static QString skippedLine(const QString &path, PhotoSkipReason reason);

    // Deletes the copies of every entry, then every entry (winners too). Stops before deleting
    // rows when the copies cannot be listed.
    StoreStatus emptyPhotos();
    // Removes one entry, journaled, and, when it has one, its compressed copy (never a source
    // file). A winner is refused (see EntryEdits).
    EntryEdits::Outcome deletePhotoEntry(qint64 id);

private:
    DrawStore &m_store;
    ProgramFolder m_folder;
};
