#include "office/SheetReader.h"

#include "base/DelimitedRows.h"
#include "office/OfficeInteraction.h"
#include "office/OfficeProcess.h"
#include "office/OfficeSheet.h"
#include "office/OfficeTimeLimit.h"
#include "office/Uno.h"
#include "office/XlsxWorkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/document/XViewDataSupplier.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <rtl/ref.hxx>

using namespace com::sun::star;

namespace {
// The office's text export: comma-separated, quoted with ", UTF-8 (76), each cell's text as its
// format shows it (token 9), no formulas; the last token chooses the sheet (from 1).
const char *const csvFilter = "Text - txt - csv (StarCalc)";
const char *const csvOptions = "44,34,76,1,,0,false,true,true,false,false,%1";

// The office reads any text file as a sheet of its own making: that is not a workbook here.
bool readAsText(const uno::Reference<lang::XComponent> &document)
{
    const uno::Sequence<beans::PropertyValue> arguments =
        uno::Reference<frame::XModel>(document, uno::UNO_QUERY_THROW)->getArgs();
    for (const beans::PropertyValue &argument : arguments) {
        rtl::OUString filter;
        if (argument.Name == "FilterName" && (argument.Value >>= filter))
            return filter.startsWith("Text");
    }
    return false;
}

uno::Reference<container::XIndexAccess> sheetsOf(const uno::Reference<lang::XComponent> &document)
{
    return uno::Reference<container::XIndexAccess>(
        uno::Reference<sheet::XSpreadsheetDocument>(document, uno::UNO_QUERY_THROW)->getSheets(),
        uno::UNO_QUERY_THROW);
}

// The sheet the workbook opens at, as the file states it (its first view's settings; a hidden
// document's own view always starts at the first sheet).
QString activeSheetName(const uno::Reference<lang::XComponent> &document)
{
    const uno::Reference<document::XViewDataSupplier> views(document, uno::UNO_QUERY);
    const uno::Reference<container::XIndexAccess> data =
        views.is() ? views->getViewData() : uno::Reference<container::XIndexAccess>();
    uno::Sequence<beans::PropertyValue> settings;
    if (!data.is() || data->getCount() == 0 || !(data->getByIndex(0) >>= settings))
        return {};
    for (const beans::PropertyValue &setting : settings) {
        rtl::OUString name;
        if (setting.Name == "ActiveTable" && (setting.Value >>= name))
            return Uno::str(name);
    }
    return {};
}

// Whether the file begins as the office's workbooks do (a zip package or an OLE compound file, the
// latter also for an encrypted .xlsx): one that fails to load is then damaged, not something else.
bool looksLikeAWorkbook(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(8);
    return start.startsWith("PK\x03\x04") || start == QByteArray::fromHex("d0cf11e0a1b11ae1");
}

// Empty rows and columns after the last cell that shows something are not part of the list.
void trimToFilledArea(QList<QStringList> &rows)
{
    const auto blank = [](const QStringList &row) {
        return std::all_of(row.cbegin(), row.cend(),
                           [](const QString &cell) { return cell.isEmpty(); });
    };
    while (!rows.isEmpty() && blank(rows.last()))
        rows.removeLast();
    qsizetype width = 0;
    for (const QStringList &row : rows) {
        for (qsizetype column = row.size(); column > width; --column) {
            if (!row[column - 1].isEmpty()) {
                width = column;
                break;
            }
        }
    }
    for (QStringList &row : rows) {
        if (row.size() > width)
            row.resize(width);
        while (row.size() < width)
            row.append(QString());
    }
}
} // namespace

struct SheetReader::Document {
    uno::Reference<lang::XComponent> component;
};

SheetReader::SheetReader(OfficeProcess &office) : m_office(office)
{
}

SheetReader::~SheetReader()
{
    close();
}

bool SheetReader::readsThroughOffice() const
{
    return m_document != nullptr;
}

std::optional<SheetReader::Failure> SheetReader::open(const QString &path)
{
    close();
    m_path = path;
    if (!QFileInfo(path).isFile())
        return Failure::FileMissing;
    if (!m_officeOnly) {
        if (const std::optional<Failure> failure = openStraight(path); m_straight || failure)
            return failure;
    }
    return openInOffice(path);
}

// An .xlsx whose sheets this program reads as the office shows them; the workbook is left to the
// office (nothing held) at the first sheet it could show otherwise.
std::optional<SheetReader::Failure> SheetReader::openStraight(const QString &path)
{
    auto workbook = std::make_unique<XlsxWorkbook>();
    if (!workbook->open(path))
        return std::nullopt;
    // The sheet it opens at first: mostly the only one with the list, read once for both.
    QList<int> order{workbook->activeSheet()};
    for (int index = 0; index < workbook->sheets().size(); ++index) {
        if (index != workbook->activeSheet())
            order.append(index);
    }
    bool anyFilled = false;
    for (const int index : order) {
        const std::optional<QList<QStringList>> rows = workbook->read(workbook->sheets()[index]);
        if (!rows)
            return std::nullopt;
        if (!rows->isEmpty()) {
            anyFilled = true;
            break;
        }
    }
    if (!anyFilled)
        return Failure::EmptyWorkbook;
    m_sheets = {workbook->sheets(), workbook->activeSheet()};
    m_straight = std::move(workbook);
    return std::nullopt;
}

std::optional<SheetReader::Failure> SheetReader::openInOffice(const QString &path)
{
    if (!m_office.start())
        return Failure::NoOffice;
    if (const std::optional<Failure> failure = load(path))
        return failure;
    if (const std::optional<Failure> failure = listSheets()) {
        close();
        return failure;
    }
    return std::nullopt;
}

std::optional<SheetReader::Failure> SheetReader::load(const QString &path)
{
    const rtl::Reference<OfficeInteraction> questions(new OfficeInteraction);
    const uno::Sequence<beans::PropertyValue> arguments =
        Uno::props({{"Hidden", uno::Any(true)},
                    {"ReadOnly", uno::Any(true)},
                    {"InteractionHandler",
                     uno::Any(uno::Reference<task::XInteractionHandler>(questions.get()))},
                    // A list is only read: its macros never run, and its links to other files and
                    // to the network are not followed (they could wait for ever).
                    {"MacroExecutionMode", uno::Any(document::MacroExecMode::NEVER_EXECUTE)},
                    {"UpdateDocMode", uno::Any(document::UpdateDocMode::NO_UPDATE)}});
    uno::Reference<lang::XComponent> component;
    bool spreadsheet = false;
    const bool inTime = OfficeTimeLimit(m_office, m_limit).run([&] {
        try {
            component =
                uno::Reference<frame::XComponentLoader>(m_office.desktop(), uno::UNO_QUERY_THROW)
                    ->loadComponentFromURL(Uno::fileUrl(path), "_blank", 0, arguments);
            spreadsheet =
                uno::Reference<sheet::XSpreadsheetDocument>(component, uno::UNO_QUERY).is() &&
                !readAsText(component);
        } catch (const uno::Exception &) {
            // Why it failed shows in what the office asked, or in the file.
        }
    });
    if (!inTime) {
        officeGone();
        return Failure::NoAnswer;
    }
    if (component.is())
        m_document = std::make_unique<Document>(Document{component});
    if (questions->askedForPassword()) {
        close();
        return Failure::PasswordProtected;
    }
    if (!component.is() && !officeAnswers()) {
        officeGone(); // the file brought it down
        return Failure::Damaged;
    }
    if (!component.is())
        return questions->foundText() || !looksLikeAWorkbook(path) ? Failure::NotASpreadsheet
                                                                   : Failure::Damaged;
    if (!spreadsheet) {
        close();
        return Failure::NotASpreadsheet;
    }
    return std::nullopt;
}

bool SheetReader::officeAnswers()
{
    bool answered = false;
    const bool inTime = OfficeTimeLimit(m_office, m_limit).run([&] {
        try {
            m_office.desktop()->getCurrentComponent();
            answered = true;
        } catch (const uno::Exception &) {
        }
    });
    return inTime && answered;
}

std::optional<SheetReader::Failure> SheetReader::listSheets()
{
    const uno::Reference<lang::XComponent> component = m_document->component;
    Sheets sheets;
    bool anyFilled = false;
    bool answered = false;
    const bool inTime = OfficeTimeLimit(m_office, m_limit).run([&] {
        try {
            const uno::Reference<container::XIndexAccess> all = sheetsOf(component);
            for (sal_Int32 index = 0; index < all->getCount(); ++index) {
                const OfficeSheet sheet(uno::Reference<sheet::XSpreadsheet>(all->getByIndex(index),
                                                                            uno::UNO_QUERY_THROW),
                                        component);
                sheets.names.append(sheet.name());
                anyFilled = anyFilled || sheet.lastRow() > 0;
            }
            sheets.active =
                std::max(0, static_cast<int>(sheets.names.indexOf(activeSheetName(component))));
            answered = true;
        } catch (const uno::Exception &) {
        }
    });
    if (!inTime) {
        officeGone();
        return Failure::NoAnswer;
    }
    if (!answered)
        return Failure::Damaged;
    if (!anyFilled)
        return Failure::EmptyWorkbook;
    m_sheets = sheets;
    return std::nullopt;
}

SheetReader::Rows SheetReader::read(const QString &sheetName)
{
    const int index = static_cast<int>(m_sheets.names.indexOf(sheetName));
    if (index < 0 || (!m_document && !m_straight))
        return {{}, Failure::NoSuchSheet};
    if (m_straight) {
        std::optional<QList<QStringList>> rows = m_straight->read(sheetName);
        if (rows) {
            const bool empty = rows->isEmpty();
            return {std::move(*rows), empty ? std::optional(Failure::EmptySheet) : std::nullopt};
        }
        m_straight.reset();
        m_sheets = {};
        if (const std::optional<Failure> failure = openInOffice(m_path))
            return {{}, failure};
    }
    const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/morvestalinque-sheet-XXXXXX"));
    const QString csvPath = folder.filePath(QStringLiteral("sheet.csv"));
    if (const std::optional<Failure> failure = exportSheet(index, csvPath))
        return {{}, failure};
    // The office adds the sheet's name to the file's; the folder holds nothing else.
    const QStringList written = QDir(folder.path()).entryList(QDir::Files);
    QFile csv(folder.filePath(written.value(0)));
    if (written.size() != 1 || !csv.open(QIODevice::ReadOnly))
        return {{}, Failure::Damaged};
    // The office's own output: comma-delimited, fields quoted as needed.
    Rows rows{DelimitedRows::split(QString::fromUtf8(csv.readAll()), QLatin1Char(',')),
              std::nullopt};
    trimToFilledArea(rows.cells);
    if (rows.cells.isEmpty())
        rows.failure = Failure::EmptySheet;
    return rows;
}

std::optional<SheetReader::Failure> SheetReader::exportSheet(int index, const QString &csvPath)
{
    const uno::Reference<lang::XComponent> component = m_document->component;
    const uno::Sequence<beans::PropertyValue> arguments = Uno::props(
        {{"FilterName", uno::Any(rtl::OUString::createFromAscii(csvFilter))},
         {"FilterOptions", uno::Any(Uno::str(QString::fromLatin1(csvOptions).arg(index + 1)))},
         {"Overwrite", uno::Any(true)}});
    bool written = false;
    const bool inTime = OfficeTimeLimit(m_office, m_limit).run([&] {
        try {
            uno::Reference<frame::XStorable>(component, uno::UNO_QUERY_THROW)
                ->storeToURL(Uno::fileUrl(csvPath), arguments);
            written = true;
        } catch (const uno::Exception &) {
        }
    });
    if (!inTime) {
        officeGone();
        return Failure::NoAnswer;
    }
    return written ? std::nullopt : std::optional(Failure::Damaged);
}

void SheetReader::close()
{
    m_sheets = {};
    m_straight.reset();
    const std::unique_ptr<Document> document = std::move(m_document);
    if (!document)
        return;
    const bool inTime = OfficeTimeLimit(m_office, m_limit).run([&] {
        try {
            uno::Reference<util::XCloseable>(document->component, uno::UNO_QUERY_THROW)
                ->close(true);
        } catch (const uno::Exception &) {
            // An office that is going away closes it too.
        }
    });
    if (!inTime)
        officeGone();
}

// The office was ended for not answering, or went down: its documents went with it.
void SheetReader::officeGone()
{
    m_document.reset();
    m_sheets = {};
    m_office.stop();
}

QString SheetReader::describe(Failure failure, const QString &path, const QString &sheetName)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (failure) {
    case Failure::NoOffice:
        return tr("The spreadsheet application cannot be started, so %1 cannot be read.").arg(file);
    case Failure::FileMissing:
        return tr("The file %1 does not exist.").arg(file);
    case Failure::PasswordProtected:
        return tr("%1 is protected by a password. Save a copy without the password and choose "
                  "that copy.")
            .arg(file);
    case Failure::Damaged:
        return tr("%1 is damaged and cannot be read.").arg(file);
    case Failure::NotASpreadsheet:
        return tr("%1 is not a spreadsheet.").arg(file);
    case Failure::EmptyWorkbook:
        return tr("%1 holds nothing: every sheet is empty.").arg(file);
    case Failure::NoSuchSheet:
        return tr("%1 has no sheet named \"%2\".").arg(file, sheetName);
    case Failure::EmptySheet:
        return tr("The sheet \"%2\" of %1 is empty.").arg(file, sheetName);
    case Failure::NoAnswer:
        return tr("The spreadsheet application did not answer in time while reading %1 and was "
                  "stopped.")
            .arg(file);
    }
    return {};
}
