#include "content/StaffCommands.h"

#include "base/ShownText.h"
#include "content/ColumnMapping.h"
#include "content/ImportPlanText.h"
#include "content/SheetImport.h"
#include "content/StaffListFile.h"
#include "content/StaffPhotoImport.h"
#include "content/StaffPhotoMatchText.h"
#include "context/AppContext.h"
#include "context/StoreMessages.h"
#include "office/OfficeProcess.h"
#include "store/CandidateStore.h"
#include "store/CheckinStore.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTextStream>

namespace {

int usageError(QTextStream &err, const QString &text)
{
    err << text << '\n';
    return 2;
}

// What `import-sheet` was asked to do.
struct SheetRequest {
    QString file;
    QString sheet;
    QString columns;
    bool noHeader = false;
    QString encoding;
    QString showAs = QStringLiteral("{name}");
    bool dryRun = false;
    PoolKind pool = PoolKind::Texts;
    QString photos; // the pictures' folder
    QString match;  // "id" or "name": pictures in that folder named after the person
};

const QString importUsage =
    QStringLiteral("FILE [--sheet NAME] [--columns name=B,id=A,group=C,phone=D,photo=E] "
                   "[--no-header] [--encoding NAME] [--show-as PATTERN] [--mode text|photo] "
                   "[--photos FOLDER] [--match id|name] [--dry-run]");

std::optional<SheetRequest> parseSheetRequest(const QStringList &arguments, QString *error)
{
    QCommandLineParser parser;
    const QCommandLineOption sheet(QStringLiteral("sheet"), {}, QStringLiteral("NAME"));
    const QCommandLineOption columns(QStringLiteral("columns"), {}, QStringLiteral("MAP"));
    const QCommandLineOption noHeader(QStringLiteral("no-header"));
    const QCommandLineOption encoding(QStringLiteral("encoding"), {}, QStringLiteral("NAME"));
    const QCommandLineOption showAs(QStringLiteral("show-as"), {}, QStringLiteral("PATTERN"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"));
    const QCommandLineOption mode(QStringLiteral("mode"), {}, QStringLiteral("MODE"));
    const QCommandLineOption photos(QStringLiteral("photos"), {}, QStringLiteral("FOLDER"));
    const QCommandLineOption match(QStringLiteral("match"), {}, QStringLiteral("BY"));
    parser.addOptions({sheet, columns, noHeader, encoding, showAs, dryRun, mode, photos, match});
    parser.addPositionalArgument(QStringLiteral("FILE"), {});
    if (!parser.parse(QStringList{QStringLiteral("import-sheet")} + arguments) ||
        parser.positionalArguments().size() != 1) {
        *error = parser.errorText();
        return std::nullopt;
    }
    SheetRequest request;
    request.file = parser.positionalArguments().constFirst();
    request.sheet = parser.value(sheet);
    request.columns = parser.value(columns);
    request.noHeader = parser.isSet(noHeader);
    request.encoding = parser.value(encoding);
    if (parser.isSet(showAs))
        request.showAs = parser.value(showAs);
    request.dryRun = parser.isSet(dryRun);
    const QString modeText = parser.value(mode);
    if (!modeText.isEmpty() && modeText != QLatin1String("text") &&
        modeText != QLatin1String("photo")) {
        *error = StaffCommands::tr("unknown mode %1: use text or photo").arg(modeText);
        return std::nullopt;
    }
    request.pool = modeText == QLatin1String("photo") ? PoolKind::Photos : PoolKind::Texts;
    request.photos = parser.value(photos);
    request.match = parser.value(match);
    if (!request.match.isEmpty() && request.match != QLatin1String("id") &&
        request.match != QLatin1String("name")) {
        *error = StaffCommands::tr("--match wants id or name");
        return std::nullopt;
    }
    if (!request.match.isEmpty() && request.photos.isEmpty()) {
        *error = StaffCommands::tr("--match needs --photos FOLDER");
        return std::nullopt;
    }
    if (request.pool == PoolKind::Texts && !request.photos.isEmpty()) {
        *error = StaffCommands::tr("--photos is for --mode photo");
        return std::nullopt;
    }
    return request;
}

// The rows of the file as asked, and the line that says how they were read.
Failure readRows(StaffListFile &file, const SheetRequest &request, QString *howRead)
{
    if (Failure opened = file.open(request.file))
        return opened;
    const QString name = QFileInfo(request.file).fileName();
    if (file.isWorkbook()) {
        if (Failure read = file.readSheet(request.sheet))
            return read;
        const QString sheet =
            request.sheet.isEmpty() ? file.sheets().value(file.activeSheet()) : request.sheet;
        *howRead = StaffCommands::tr("%1, sheet %2").arg(name, sheet);
        return {};
    }
    if (Failure read = file.readText({request.encoding, std::nullopt}))
        return read;
    const DelimitedText::Table &table = file.textTable();
    const QString delimiter = table.delimiter.isNull()               ? StaffCommands::tr("none")
                              : table.delimiter == QLatin1Char('\t') ? StaffCommands::tr("tab")
                                                                     : QString(table.delimiter);
    *howRead =
        StaffCommands::tr("%1, encoding %2, delimiter %3").arg(name, table.encoding, delimiter);
    return {};
}

// The columns given, or worked out from the rows; nullopt with a message for a bad --columns.
std::optional<ColumnMapping> mappingFor(const SheetRequest &request, const QList<QStringList> &rows,
                                        QString *error)
{
    if (request.columns.isEmpty()) {
        return request.noHeader ? ColumnMapping::detect(rows, false) : ColumnMapping::detect(rows);
    }
    std::optional<ColumnMapping> given = ColumnMapping::fromText(request.columns, error);
    if (given)
        given->setHeader(!request.noHeader && ColumnMapping::firstRowIsHeader(rows));
    return given;
}

// Where the pictures of a photo-mode import come from: the photo column's names (from the list's
// folder or --photos), or the pictures of --photos named after the id or the name.
std::optional<StaffPhotoMatch::Source> photoSource(const SheetRequest &request,
                                                   const ColumnMapping &columns)
{
    if (!request.match.isEmpty()) {
        return StaffPhotoMatch::Source{request.match == QLatin1String("id")
                                           ? StaffPhotoMatch::By::EmployeeId
                                           : StaffPhotoMatch::By::Name,
                                       request.photos};
    }
    if (!columns.has(ColumnRole::PhotoFile))
        return std::nullopt;
    return StaffPhotoMatch::Source{StaffPhotoMatch::By::PhotoColumn,
                                   request.photos.isEmpty() ? QFileInfo(request.file).absolutePath()
                                                            : request.photos};
}

void printLines(QTextStream &out, const QStringList &lines)
{
    for (const QString &line : lines)
        out << line << '\n';
}

// The photo pool's side: the pictures matched, the check's second half, and the write.
int importPhotoSheet(const SheetRequest &request, const ImportPlan &plan, const Failure &noSource,
                     AppContext &context, const SheetImport::Source &source, QTextStream &out,
                     QTextStream &err)
{
    const std::optional<StaffPhotoMatch::Source> pictures = photoSource(request, plan.columns);
    if (!pictures) {
        err << noSource.text() << '\n';
        return 1;
    }
    StaffPhotoImport import(context.store(), context.folder());
    const StoreResult<StaffPhotoMatch> match = import.match(plan, *pictures);
    if (!match) {
        err << StoreMessages::runQuery(match.error()).constFirst().text << '\n';
        return 1;
    }
    printLines(out,
               ImportPlanText::checkLines(plan) + StaffPhotoMatchText::checkLines(match.value()));
    if (request.dryRun) {
        out << StaffCommands::tr("Dry run: nothing written.") << '\n';
        return 0;
    }
    const StaffPhotoImport::Result result =
        import.runToEnd(plan, match.value(), ShownText(request.showAs), source);
    if (result.ending != StaffPhotoImport::Result::Ending::Written) {
        if (result.error)
            err << StoreMessages::direct(*result.error).constFirst().text << '\n';
        return 1;
    }
    printLines(out, ImportPlanText::summaryLines(result.written) +
                        StaffPhotoMatchText::summaryLines(result));
    if (!result.photos.errors.isEmpty() || !result.photos.skipped.isEmpty())
        out << result.photos.skippedSummary() << '\n';
    return result.photos.errors.isEmpty() ? 0 : 1;
}

int importSheet(const QStringList &arguments, AppContext &context, QTextStream &out,
                QTextStream &err)
{
    QString error;
    const std::optional<SheetRequest> request = parseSheetRequest(arguments, &error);
    if (!request) {
        err << error << '\n';
        return usageError(err, StaffCommands::tr("usage: import-sheet %1").arg(importUsage));
    }
    OfficeProcess office;
    StaffListFile file(office);
    QString howRead;
    if (Failure read = readRows(file, *request, &howRead)) {
        err << read.text() << '\n';
        return 1;
    }
    const std::optional<ColumnMapping> columns = mappingFor(*request, file.rows(), &error);
    if (!columns)
        return usageError(err, error);
    out << howRead << '\n';
    out << StaffCommands::tr("Columns: %1").arg(columns->toText())
        << (columns->header() ? StaffCommands::tr(" (first row is a header)") : QString()) << '\n';
    if (!columns->has(ColumnRole::Name)) {
        err << StaffCommands::tr("No column holds the names: name one with --columns.") << '\n';
        return 1;
    }
    SheetImport import(context.store());
    const StoreResult<QList<ImportPlan::Existing>> existing = import.existing(request->pool);
    if (!existing) {
        err << StoreMessages::runQuery(existing.error()).constFirst().text << '\n';
        return 1;
    }
    const ImportPlan plan = ImportPlan::check(file.rows(), *columns, existing.value());
    const SheetImport::Source source{QFileInfo(request->file).fileName(), file.sha256()};
    if (request->pool == PoolKind::Photos) {
        const Failure noSource = Failure::because(
            StaffCommands::tr("In photo mode, name the pictures: a photo column (--columns "
                              "…,photo=E) or --photos FOLDER --match id|name."));
        return importPhotoSheet(*request, plan, noSource, context, source, out, err);
    }
    printLines(out, ImportPlanText::checkLines(plan));
    if (request->dryRun) {
        out << StaffCommands::tr("Dry run: nothing written.") << '\n';
        return 0;
    }
    const StoreResult<SheetImport::Ending> written =
        import.writeTexts(plan, ShownText(request->showAs), source);
    if (!written) {
        err << StoreMessages::direct(written.error()).constFirst().text << '\n';
        return 1;
    }
    out << ImportPlanText::summaryLines(plan).join(QLatin1Char('\n')) << '\n';
    return 0;
}

std::optional<PoolKind> poolOf(const QString &mode)
{
    if (mode == QLatin1String("text"))
        return PoolKind::Texts;
    if (mode == QLatin1String("photo"))
        return PoolKind::Photos;
    return std::nullopt;
}

QJsonObject candidateObject(const CandidateRecord &record)
{
    QJsonObject object{{QStringLiteral("shown"), record.shown},
                       {QStringLiteral("id"), record.fields.id},
                       {QStringLiteral("name"), record.fields.name},
                       {QStringLiteral("group"), record.fields.group},
                       {QStringLiteral("phone"), record.fields.phone},
                       {QStringLiteral("won"), record.won}};
    if (record.won)
        object.insert(QStringLiteral("level"), record.level);
    return object;
}

int printCandidates(const QStringList &arguments, AppContext &context, QTextStream &out,
                    QTextStream &err)
{
    QCommandLineParser parser;
    const QCommandLineOption mode(QStringLiteral("mode"), {}, QStringLiteral("MODE"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption present(QStringLiteral("present"));
    parser.addOptions({mode, json, present});
    const auto usage = [&err] {
        return usageError(
            err, StaffCommands::tr("usage: candidates [--mode text|photo] [--present] [--json]"));
    };
    if (!parser.parse(QStringList{QStringLiteral("candidates")} + arguments) ||
        !parser.positionalArguments().isEmpty())
        return usage();
    // Without --mode the draw mode of the configuration decides, as for the winners.
    std::optional<PoolKind> pool = context.settings().readStageSettings().mode == DrawMode::Photo
                                       ? PoolKind::Photos
                                       : PoolKind::Texts;
    if (parser.isSet(mode) && !(pool = poolOf(parser.value(mode))))
        return usage();
    StoreResult<QList<CandidateRecord>> records = CandidateStore(context.store()).candidates(*pool);
    if (!records) {
        err << StoreMessages::runQuery(records.error()).constFirst().text << '\n';
        return 1;
    }
    if (parser.isSet(present)) {
        const StoreResult<QList<CheckinPerson>> arrivals =
            CheckinStore(context.store()).arrivals(*pool);
        if (!arrivals) {
            err << StoreMessages::runQuery(arrivals.error()).constFirst().text << '\n';
            return 1;
        }
        QSet<qint64> here;
        for (const CheckinPerson &person : arrivals.value())
            here.insert(person.entryId);
        records.value().removeIf(
            [&here](const CandidateRecord &record) { return !here.contains(record.entryId); });
    }
    if (parser.isSet(json)) {
        // One object per line, so that a script can read them as they come.
        for (const CandidateRecord &record : records.value())
            out << QJsonDocument(candidateObject(record)).toJson(QJsonDocument::Compact) << '\n';
        return 0;
    }
    for (const CandidateRecord &record : records.value()) {
        // An entry no list named has only what it shows: that is its name.
        const QString name = record.fields.name.isEmpty() ? record.shown : record.fields.name;
        out << record.fields.id << '\t' << name << '\t' << record.fields.group << '\t'
            << record.level << '\n';
    }
    return 0;
}

} // namespace

QList<CliCommand> StaffCommands::all()
{
    return {
        {QStringLiteral("import-sheet"), importUsage,
         tr("check a staff list (.xlsx, .xls, .ods, .csv or .txt) and add its people as text "
            "entries (or with --mode photo as photo entries, their pictures named by a photo "
            "column or matched in --photos by id or name), updating those already there by "
            "employee id; --dry-run prints the check and writes nothing"),
         importSheet},
        {QStringLiteral("candidates"), QStringLiteral("[--mode text|photo] [--present] [--json]"),
         tr("print every candidate (with --present, those checked in), one per line: employee "
            "id, name, group, level won (tab-separated; empty fields empty); --json prints one "
            "JSON object per line"),
         printCandidates},
    };
}
