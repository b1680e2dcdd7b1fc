/*
 * Implements the import-photos command line command: importPhotos reads the arguments by hand into
 * a folder and PhotoImportOptions, then runs a PhotoImportRun to its end before returning. It
 * prints the counts to out, and sends the preset query error, skipped files and import errors to
 * err. It returns 2 for a malformed command and 1 when the folder is missing or any file failed.
 * Skips alone still return 0.
 */
#include "content/PhotoCommands.h"

#include "content/PhotoImportRun.h"
#include "context/AppContext.h"
#include "context/StoreMessages.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextStream>

namespace {
constexpr int usageError = 2;

std::optional<QSize> parseSize(const QString &text)
{
    // Each side takes 1 to 5 digits, joined by x, X or *: "800*600" gives 800 by 600, while
    // "0x768" matches but is then refused by the check below.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[xX*](\\d{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.width() < 1 || size.height() < 1)
        return std::nullopt;
    return size;
}
} // namespace

QList<CliCommand> PhotoCommands::all()
{
    return {{QStringLiteral("import-photos"),
             QStringLiteral("FOLDER [--no-compress] [--size WxH] [--quality Q]"),
             tr("import every picture directly in FOLDER into the photo library (copies "
                "scaled into WxH, default 1024x768, JPEG quality Q from 10 to 90, default 80)"),
             &PhotoCommands::importPhotos}};
}

int PhotoCommands::importPhotos(const QStringList &arguments, AppContext &context, QTextStream &out,
                                QTextStream &err)
{
    PhotoImportOptions options;
    QString folder;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--no-compress")) {
            options.compress = false;
        } else if (argument == QLatin1String("--size") && i + 1 < arguments.size()) {
            const std::optional<QSize> size = parseSize(arguments.at(++i));
            if (!size) {
                err << tr("--size wants WIDTHxHEIGHT, e.g. 1024x768") << '\n';
                return usageError;
            }
            options.maxWidth = size->width();
            options.maxHeight = size->height();
        } else if (argument == QLatin1String("--quality") && i + 1 < arguments.size()) {
            bool ok = false;
            const int quality = arguments.at(++i).toInt(&ok);
            // The bounds come from PhotoImportOptions; a value that is not a number fails the
            // conversion and is refused as well.
            if (!ok || quality < PhotoImportOptions::minQuality ||
                quality > PhotoImportOptions::maxQuality) {
                err << tr("--quality wants a whole number from 10 to 90") << '\n';
                return usageError;
            }
            options.quality = quality;
        } else if (argument.startsWith(QLatin1String("--")) || !folder.isEmpty()) {
            err << tr("unexpected argument: ") << argument << '\n';
            return usageError;
        } else {
            folder = argument;
        }
    }
    if (folder.isEmpty()) {
        err << tr("import-photos needs the folder to import") << '\n';
        return usageError;
    }

    // A folder named on the command line is the shell's: relative to the working folder.
    PhotoImportRun run(context.store(), context.folder(), QDir(folder).absolutePath(), options);
    const PhotoImportOutcome outcome = run.runToEnd();
    // A failed preset query is reported, but the import still runs.
    if (outcome.presetQueryError)
        err << StoreMessages::queryResult(*outcome.presetQueryError) << '\n';
    // A missing folder ends the command before any counts are printed.
    if (outcome.status == PhotoImportOutcome::Status::FolderMissing) {
        err << outcome.closingMessage() << '\n';
        return 1;
    }
    // An empty folder ends as nothing to import, which prints "0 of 0" and returns 0.
    out << tr("Imported %1 of %2 files; there are %3 photos")
               .arg(outcome.imported)
               .arg(outcome.listed)
               .arg(outcome.photoCount)
        << '\n';
    // Every file left out is named; skipping alone is no failure.
    for (const PhotoImportOutcome::SkippedFile &file : outcome.skipped)
        err << PhotoImporter::skippedLine(QDir::toNativeSeparators(file.path), file.reason) << '\n';
    // Any failed file makes the exit code 1. The error line either points to error.txt or says why
    // that file could not be written.
    if (!outcome.errors.isEmpty()) {
        err << outcome.closingMessage() << ' ';
        if (outcome.errorFile.isEmpty())
            err << tr("(error.txt could not be written: %1)").arg(outcome.errorFileProblem);
        else
            err << tr("%n error(s), see %1", nullptr, int(outcome.errors.size()))
                       .arg(QDir::toNativeSeparators(outcome.errorFile));
        err << '\n';
        return 1;
    }
    // Skipped files are also lines of the error log, so an empty errorFile after skips means the
    // log could not be written; the exit code stays 0.
    if (!outcome.skipped.isEmpty() && outcome.errorFile.isEmpty())
        err << tr("(error.txt could not be written: %1)").arg(outcome.errorFileProblem) << '\n';
    return 0;
}
