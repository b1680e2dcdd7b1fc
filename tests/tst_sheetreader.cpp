/*
 * Tests the spreadsheet reader against a live office reached through UNO. MadeWorkbook builds
 * workbooks in the office and saves them as xlsx, xls or ods, optionally with a password.
 * SheetReader then opens each file, and its texts are compared with what the office shows. Zip
 * packages built by hand with libzip test the straight xlsx reader (XlsxWorkbook) on files the
 * office never wrote. One OfficeProcess is shared by all cases; the cases that need a missing or
 * hanging office build their own OfficeProcess with another launcher.
 */
#include "office/OfficeProcess.h"
#include "office/OfficeSheet.h"
#include "office/SheetReader.h"
#include "office/Uno.h"
#include "office/XlsxWorkbook.h"
#include "support/TempProgramFolder.h"

#include <QElapsedTimer>
#include <QtTest>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <csignal>
#include <zip.h>

using namespace com::sun::star;

namespace {
using Rows = QList<QStringList>;

// A workbook made through the office, the way an office keeps its lists: numbers with formats,
// formulas, merged and hidden cells, several sheets.
class MadeWorkbook {
public:
    // A new workbook, or one made from the file at `from`.
    explicit MadeWorkbook(OfficeProcess &office, const QString &from = {})
    {
        // The document loads with the "_blank" target and Hidden set, so no window opens. An empty
        // `from` loads the new-spreadsheet factory URL instead of a file.
        m_document =
            uno::Reference<frame::XComponentLoader>(office.desktop(), uno::UNO_QUERY_THROW)
                ->loadComponentFromURL(from.isEmpty() ? rtl::OUString("private:factory/scalc")
                                                      : Uno::fileUrl(from),
                                       "_blank", 0, Uno::props({{"Hidden", uno::Any(true)}}));
    }
    ~MadeWorkbook()
    {
        // The document is closed when the object leaves scope. That is why tests build a workbook
        // inside a block: the document is closed before the saved file is read.
        uno::Reference<util::XCloseable>(m_document, uno::UNO_QUERY_THROW)->close(true);
    }
    // Copying is deleted because two copies would hold, and close, the same document.
    MadeWorkbook(const MadeWorkbook &) = delete;
    MadeWorkbook &operator=(const MadeWorkbook &) = delete;

    // The sheet at `index` (made as needed), named `name`.
    OfficeSheet sheet(int index, const QString &name)
    {
        // Sheets are looked up through the document each call, so sheets inserted by earlier calls
        // count toward the index.
        const uno::Reference<sheet::XSpreadsheets> sheets =
            uno::Reference<sheet::XSpreadsheetDocument>(m_document, uno::UNO_QUERY_THROW)
                ->getSheets();
        const uno::Reference<container::XIndexAccess> all(sheets, uno::UNO_QUERY_THROW);
        // Only an index at or past the current count inserts a sheet. A lower index reuses the
        // sheet already there, which setName below renames.
        if (index >= all->getCount())
            sheets->insertNewByName(Uno::str(name), static_cast<sal_Int16>(index));
        OfficeSheet result(
            uno::Reference<sheet::XSpreadsheet>(all->getByIndex(index), uno::UNO_QUERY_THROW),
            m_document);
        result.setName(name);
        return result;
    }

    // Rows and columns are 1-based here as everywhere in these tests. getCellByPosition takes
    // zero-based (column, row), hence the swap and the minus one: row 2, column 4 becomes position
    // (3, 1).
    static void setNumber(OfficeSheet &sheet, int row, int column, double value,
                          const QString &format = {})
    {
        sheet.sheet()->getCellByPosition(column - 1, row - 1)->setValue(value);
        if (!format.isEmpty())
            sheet.setNumberFormat(row, column, format);
    }

    // The QRect holds 1-based columns in x and rows in y. QRect(QPoint(2, 4), QPoint(3, 5))
    // becomes the zero-based range (1, 3)–(2, 4): columns 2–3 of rows 4–5.
    static void merge(OfficeSheet &sheet, const QRect &cells)
    {
        uno::Reference<util::XMergeable>(
            sheet.sheet()->getCellRangeByPosition(cells.left() - 1, cells.top() - 1,
                                                  cells.right() - 1, cells.bottom() - 1),
            uno::UNO_QUERY_THROW)
            ->merge(true);
    }

    // Hiding only clears IsVisible. The staff list still expects the hidden row and column in what
    // is read.
    static void hideRow(OfficeSheet &sheet, int row)
    {
        const uno::Reference<table::XColumnRowRange> range(sheet.sheet(), uno::UNO_QUERY_THROW);
        uno::Reference<beans::XPropertySet>(range->getRows()->getByIndex(row - 1),
                                            uno::UNO_QUERY_THROW)
            ->setPropertyValue("IsVisible", uno::Any(false));
    }

    static void hideColumn(OfficeSheet &sheet, int column)
    {
        const uno::Reference<table::XColumnRowRange> range(sheet.sheet(), uno::UNO_QUERY_THROW);
        uno::Reference<beans::XPropertySet>(range->getColumns()->getByIndex(column - 1),
                                            uno::UNO_QUERY_THROW)
            ->setPropertyValue("IsVisible", uno::Any(false));
    }

    // In the format of the file's extension; with a password, encrypted by the office.
    void save(const QString &path, const QString &password = {})
    {
        const QString suffix = QFileInfo(path).suffix();
        // Any suffix other than ods or xlsx falls through to the binary .xls filter.
        const char *filter = suffix == QLatin1String("ods")    ? "calc8"
                             : suffix == QLatin1String("xlsx") ? "Calc MS Excel 2007 XML"
                                                               : "MS Excel 97";
        uno::Sequence<beans::PropertyValue> arguments =
            Uno::props({{"FilterName", uno::Any(rtl::OUString::createFromAscii(filter))},
                        {"Overwrite", uno::Any(true)}});
        // With a password the argument list grows from two entries to three; the new one fills
        // slot 2.
        if (!password.isEmpty()) {
            arguments.realloc(3);
            // The Office Open XML filter takes its password only this way.
            const beans::NamedValue ooxml("OOXPassword", uno::Any(Uno::str(password)));
            // An xlsx save carries the password inside a one-element EncryptionData sequence.
            // Other formats take the plain Password property.
            arguments.getArray()[2] =
                suffix == QLatin1String("xlsx")
                    ? beans::PropertyValue("EncryptionData", 0,
                                           uno::Any(uno::Sequence<beans::NamedValue>(&ooxml, 1)),
                                           {})
                    : beans::PropertyValue("Password", 0, uno::Any(Uno::str(password)), {});
        }
        // storeToURL writes a copy and leaves the document's own location alone, so one workbook
        // could be saved to several paths.
        uno::Reference<frame::XStorable>(m_document, uno::UNO_QUERY_THROW)
            ->storeToURL(Uno::fileUrl(path), arguments);
    }

private:
    // Owned by this object and closed in the destructor.
    uno::Reference<lang::XComponent> m_document;
};

// A failure by name, or "read", so that a mismatch says which.
QString outcome(std::optional<SheetReader::Failure> failure)
{
    // The enum value indexes this list, so the order must match SheetReader::Failure. A value past
    // the end yields an empty string from QStringList::value.
    static const QStringList names = {"NoOffice",    "FileMissing",     "PasswordProtected",
                                      "Damaged",     "NotASpreadsheet", "EmptyWorkbook",
                                      "NoSuchSheet", "EmptySheet",      "NoAnswer"};
    return failure ? names.value(static_cast<int>(*failure)) : QStringLiteral("read");
}

// Whether a process of the group still runs (one that has ended but waits to be reaped does not).
bool groupRuns(pid_t group)
{
    // Every /proc entry is tried; those without a readable stat file are skipped.
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // state and process group: the 3rd and 5th fields, after the name in parentheses
        const QByteArray text = stat.readAll();
        // A process name may hold spaces or parentheses, so fields are taken after the last ')'
        // and the space after it. For example, "12 (a b) S 1 456 …" gives fields "S", "1", "456",
        // so the state is field 0 and the group is field 2.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // A zombie ("Z") is excluded: it has ended and only waits for its parent to reap it.
        if (fields.value(2).toInt() == group && fields.value(0) != "Z")
            return true;
    }
    return false;
}

// An .xlsx package written part by part, the way programs other than the offices write them.
bool writePackage(const QString &path, const QList<std::pair<const char *, QByteArray>> &parts)
{
    int error = 0;
    // ZIP_TRUNCATE empties an existing file, so no part from an earlier run stays in the package.
    zip_t *archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto &[name, bytes] : parts) {
        // With freep 0 libzip neither copies nor frees the bytes. They stay owned by `parts`,
        // which outlives zip_close.
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(),
                                                 static_cast<zip_uint64_t>(bytes.size()), 0);
        // zip_file_add takes the source only on success, so on failure the source is freed here.
        // zip_discard then drops the archive without writing it.
        if (!source || zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0; // the buffers are read here
}

// The parts every package needs around one sheet and its shared texts.
QList<std::pair<const char *, QByteArray>> packageAround(const QByteArray &sheetData,
                                                         const QByteArray &sharedTexts)
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray relations =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray types = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    // The parts are the content types, the root relationship to the workbook, a workbook with one
    // sheet "List", and the workbook's relationships. The worksheet target is absolute and the
    // shared texts target is relative, so a reader must resolve both. Its part names are not the
    // usual ones either, so it must follow the relationships rather than fixed paths.
    return {
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" +
             types +
             "sheet.main+xml\"/>"
             "<Override PartName=\"/xl/worksheets/list.xml\" "
             "ContentType=\"" +
             types +
             "worksheet+xml\"/>"
             "<Override PartName=\"/xl/texts.xml\" "
             "ContentType=\"" +
             types + "sharedStrings+xml\"/></Types>"},
        {"_rels/.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"r1\" Type=\"" +
             relations +
             "/officeDocument\" "
             "Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + relations +
             "\"><sheets>"
             "<sheet name=\"List\" sheetId=\"1\" r:id=\"s1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"s1\" Type=\"" +
             relations +
             "/worksheet\" "
             "Target=\"/xl/worksheets/list.xml\"/>"
             "<Relationship Id=\"t1\" Type=\"" +
             relations +
             "/sharedStrings\" "
             "Target=\"texts.xml\"/></Relationships>"},
        {"xl/worksheets/list.xml",
         "<worksheet xmlns=\"" + main + "\"><sheetData>" + sheetData + "</sheetData></worksheet>"},
        {"xl/texts.xml", "<sst xmlns=\"" + main + "\">" + sharedTexts + "</sst>"},
    };
}

// What a staff list as offices keep it shows, row by row.
const Rows staffShown = {
    {"工号", "姓名", "部门", "入职", "电话", "备注"},
    {"00123", "张伟", "财务部", "2023-03-15", "13800138000", "246"},
    {"00124", "张伟", "技术部", "2023-03-16", "1234567890123", "技术部-张伟"},
    {"1001", "李娜", "", "1.5", "Says \"hi\", then\nleaves", ""},
    {"1002", "", "", "", "", ""},
    {"1003", "王芳", "人事部", "", "", ""},
};
} // namespace

// Every slot shares one temporary folder and one office process.
class TestSheetReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void cellsReadAsShown_data();
    void cellsReadAsShown();
    void straightReadingAgreesWithTheOffice_data();
    void straightReadingAgreesWithTheOffice();
    void packagesOfOtherWriters();
    void sheetsAreListedAndChosen_data();
    void sheetsAreListedAndChosen();
    void unreadableFiles_data();
    void unreadableFiles();
    void noOfficeInstalled();
    void anOfficeThatStopsAnsweringIsEnded();

private:
    // Every file a case writes lands in the temporary folder.
    QString path(const QString &name) const { return m_folder.filePath(name); }
    void writeStaffList(const QString &file, const QString &password = {});
    void writeThreeSheets(const QString &file);

    TempProgramFolder m_folder;
    OfficeProcess m_office;
};

void TestSheetReader::initTestCase()
{
    // One office serves every case: starting one costs seconds.
    QVERIFY(m_office.start());
}

void TestSheetReader::cleanupTestCase()
{
    m_office.stop();
}

// The sheet is built so that what the office shows is staffShown. 123 under the format "00000"
// shows as 00123, while 00124 is stored as text. Serials under YYYY-MM-DD show as dates, and 11-
// and 13-digit numbers show in full. Formulas show their results: =A2*2 with A2 = 123 gives 246.
void TestSheetReader::writeStaffList(const QString &file, const QString &password)
{
    MadeWorkbook workbook(m_office);
    OfficeSheet staff = workbook.sheet(0, "Staff");
    const QStringList header = staffShown[0];
    for (int column = 1; column <= header.size(); ++column)
        staff.setCellText(1, column, header[column - 1]);
    MadeWorkbook::setNumber(staff, 2, 1, 123, "00000");
    staff.setCellText(3, 1, "00124");
    MadeWorkbook::setNumber(staff, 4, 1, 1001);
    MadeWorkbook::setNumber(staff, 5, 1, 1002);
    MadeWorkbook::setNumber(staff, 6, 1, 1003);
    // Row 5 gets only its id, and row 4 no group, which leaves those cells empty in the expected
    // rows.
    for (const auto &[row, name, group] :
         {std::tuple(2, "张伟", "财务部"), std::tuple(3, "张伟", "技术部"),
          std::tuple(4, "李娜", ""), std::tuple(6, "王芳", "人事部")}) {
        staff.setCellText(row, 2, QString::fromUtf8(name));
        // An empty group leaves column 3 untouched rather than writing an empty text.
        if (*group)
            staff.setCellText(row, 3, QString::fromUtf8(group));
    }
    MadeWorkbook::setNumber(staff, 2, 4, 45000, "YYYY-MM-DD");
    MadeWorkbook::setNumber(staff, 3, 4, 45001, "YYYY-MM-DD");
    MadeWorkbook::setNumber(staff, 4, 4, 1.5);
    MadeWorkbook::setNumber(staff, 2, 5, 13800138000);
    MadeWorkbook::setNumber(staff, 3, 5, 1234567890123);
    staff.setCellText(4, 5, "Says \"hi\", then\nleaves");
    staff.setFormula(2, 6, "=A2*2");
    staff.setFormula(3, 6, "=C3&\"-\"&B3");
    // After the merge only the top-left cell keeps its text. Rows 4 and 5 are therefore expected
    // empty in columns 3 and 2–3, apart from the name in row 4.
    MadeWorkbook::merge(staff, QRect(QPoint(2, 4), QPoint(3, 5)));
    // Row 6 and column 5 are hidden, yet their texts are expected back in full.
    MadeWorkbook::hideRow(staff, 6);
    MadeWorkbook::hideColumn(staff, 5);
    // Formatted cells with nothing in them, far below and to the right: not rows, nor columns.
    staff.setNumberFormat(40, 12, "0.00");
    // The expected rows end at row 6 and column 6 despite this cell at row 41, column 13.
    staff.setCellText(41, 13, "");
    // The suffix of `file` picks the format, and `password` encrypts it.
    workbook.save(file, password);
}

// Staff, Empty and Guests.
void TestSheetReader::writeThreeSheets(const QString &file)
{
    MadeWorkbook workbook(m_office);
    OfficeSheet staff = workbook.sheet(0, "Staff");
    staff.setCellText(1, 1, "Name");
    staff.setCellText(2, 1, "Ann");
    // The middle sheet gets no cell at all, so reading it yields EmptySheet.
    workbook.sheet(1, "Empty");
    OfficeSheet guests = workbook.sheet(2, "Guests");
    guests.setCellText(1, 1, "Guest");
    guests.setCellText(1, 2, "Table");
    guests.setCellText(2, 1, "Bo");
    // A whole number without a format is expected back as "7".
    MadeWorkbook::setNumber(guests, 2, 2, 7);
    workbook.save(file);
}

// officeOnly forces reading through the office. throughOffice is what readsThroughOffice() must
// then report: xlsx is read straight unless forced, while xls and ods go through the office.
void TestSheetReader::cellsReadAsShown_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("officeOnly");
    QTest::addColumn<bool>("throughOffice");
    QTest::newRow("xlsx") << "staff.xlsx" << false << false;
    QTest::newRow("xlsx, office only") << "staff-office.xlsx" << true << true;
    QTest::newRow("xls") << "staff.xls" << false << true;
    QTest::newRow("ods") << "staff.ods" << false << true;
    // What the file holds counts, not its name.
    QTest::newRow("xlsx named .xls") << "staff-xlsx.xls" << false << false;
}

void TestSheetReader::cellsReadAsShown()
{
    QFETCH(QString, file);
    QFETCH(bool, officeOnly);
    QFETCH(bool, throughOffice);
    // The save filter follows the suffix, so the list is saved as made.xlsx and then renamed. The
    // straight reading expected for it (throughOffice false) shows the reader judges the content,
    // not the name.
    if (file == QLatin1String("staff-xlsx.xls")) {
        writeStaffList(path("made.xlsx"));
        QVERIFY(QFile::rename(path("made.xlsx"), path(file)));
    } else {
        writeStaffList(path(file));
    }
    // Each case gets a fresh reader over the shared office.
    SheetReader reader(m_office);
    reader.setOfficeOnly(officeOnly);
    QCOMPARE(outcome(reader.open(path(file))), QString("read"));
    QCOMPARE(reader.sheets().names, QStringList{"Staff"});
    const SheetReader::Rows rows = reader.read("Staff");
    QCOMPARE(outcome(rows.failure), QString("read"));
    QCOMPARE(rows.cells, staffShown);
    // Checked after reading, since reading decides which way the texts were taken.
    QCOMPARE(reader.readsThroughOffice(), throughOffice);
}

// Each case alone on a sheet of its own, so that one the straight reader leaves to the office
// does not hide the others.
void TestSheetReader::straightReadingAgreesWithTheOffice_data()
{
    QTest::addColumn<QString>("cell"); // a number, or a formula (=...), or 'text
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("straight"); // whether the straight reader answers
    // Wraps one table row so each line below states a cell, its format and whether the straight
    // reader is expected to answer.
    const auto add = [](const char *name, const char *cell, const char *format, bool straight) {
        QTest::newRow(name) << QString::fromUtf8(cell) << QString::fromUtf8(format) << straight;
    };
    add("whole", "-42", "", true);
    add("zero", "0", "", true);
    add("fraction", "1.5", "", true);
    add("tenth", "0.1", "", true);
    add("15 digits", "123456789012345", "", true);
    add("16 digits", "1234567890123456", "", false);
    add("a third", "=1/3", "", true); // the office saves it to 15 digits
    add("tiny", "0.00001", "", false);
    add("zero-padded", "123", "000000", true);
    add("negative zero-padded", "-7", "000", true);
    add("one decimal", "2.26", "0.0", true);
    add("two decimals", "-3.14159", "0.00", true);
    add("rounded whole", "1234.4", "0", true);
    add("on the half", "2.25", "0.0", false);
    add("date", "45000", "YYYY-MM-DD", true);
    add("short date", "45000", "D/M/YY", true);
    add("dotted date", "45000", "DD.MM.YYYY", true);
    add("Chinese date", "45000", "YYYY\"年\"M\"月\"D\"日\"", true);
    add("month name", "45000", "MMM D, YYYY", false);
    add("date with time", "45000.5", "YYYY-MM-DD HH:MM", false);
    add("thousands", "1234567", "#,##0", false);
    add("percent", "0.25", "0%", false);
    add("colour", "5", "[RED]0", false);
    add("text", "'00123", "@", true);
    add("text under a number format", "'E0001", "0.00", true);
    add("decorated text", "'abc", "\"No. \"@", false);
    add("formula", "=2*21", "", true);
    add("text formula", "=\"A\"&\"B\"", "", true);
    add("yes/no", "=1=1", "", false);
    add("error", "=1/0", "", false);
}

void TestSheetReader::straightReadingAgreesWithTheOffice()
{
    QFETCH(QString, cell);
    QFETCH(QString, format);
    QFETCH(bool, straight);
    // Every row overwrites the same file.
    const QString file = path("case.xlsx");
    {
        MadeWorkbook workbook(m_office);
        OfficeSheet sheet = workbook.sheet(0, "Case");
        // A leading '=' makes a formula, a leading apostrophe a text without it, and anything else
        // a number.
        if (cell.startsWith(QLatin1Char('=')))
            sheet.setFormula(1, 1, cell);
        else if (cell.startsWith(QLatin1Char('\'')))
            sheet.setCellText(1, 1, cell.mid(1));
        else
            MadeWorkbook::setNumber(sheet, 1, 1, cell.toDouble());
        if (!format.isEmpty())
            sheet.setNumberFormat(1, 1, format);
        // A second cell makes the read grid two rows by two columns, with the case cell at the top
        // left.
        sheet.setCellText(2, 2, "beside");
        // The block ends right after the save, so the workbook is closed before the file is read.
        workbook.save(file);
    }
    // The office-only reader gives the reference texts the straight reader must match.
    SheetReader office(m_office);
    office.setOfficeOnly(true);
    QCOMPARE(outcome(office.open(file)), QString("read"));
    const SheetReader::Rows shown = office.read("Case");
    QCOMPARE(outcome(shown.failure), QString("read"));

    // XlsxWorkbook reads the package itself. An empty optional means it declines the sheet.
    XlsxWorkbook workbook;
    QVERIFY(workbook.open(file));
    const std::optional<Rows> read = workbook.read("Case");
    // Texts are compared only when the straight reader answers; whether it answers must equal
    // `straight`.
    if (read)
        QCOMPARE(*read, shown.cells);
    QCOMPARE(read.has_value(), straight);
    // The reader the program uses gives the office's texts either way.
    SheetReader reader(m_office);
    QCOMPARE(outcome(reader.open(file)), QString("read"));
    QCOMPARE(reader.read("Case").cells, shown.cells);
    // The program's reader falls back to the office exactly when the straight reader declines.
    QCOMPARE(reader.readsThroughOffice(), !straight);
}

// Packages as other programs write them: texts inline or in runs with reading guides, escaped
// line breaks, cells and rows without their positions, and a formula saved without its value
// (which only the office can compute).
void TestSheetReader::packagesOfOtherWriters()
{
    // Text 1 comes in two runs plus a phonetic run that must be dropped, with its trailing space
    // kept. In text 2, _x000D_ decodes to a carriage return, while _x005F_ escapes the underscore,
    // so "_x0041_" stays literal.
    const QByteArray texts = "<si><t>Name</t></si>"
                             "<si><r><t>张</t></r><r><t xml:space=\"preserve\">伟 </t></r>"
                             "<rPh sb=\"0\" eb=\"1\"><t>zhang</t></rPh></si>"
                             "<si><t>line_x000D_\nbreak_x005F_x0041_</t></si>";
    // Row 1 and its cells carry no positions and follow on from the start. D2 sets the width to
    // four columns, so row 1 is padded. Row 3 is absent and comes back blank. Row 4 is placed by
    // its r attributes, and the empty C4 reads as "".
    const QByteArray cells =
        "<row><c t=\"s\"><v>0</v></c><c t=\"inlineStr\"><is><t>Group</t></is></c></row>"
        "<row><c t=\"s\"><v>1</v></c><c r=\"D2\"><v>7</v></c></row>"
        "<row r=\"4\"><c r=\"B4\" t=\"s\"><v>2</v></c><c r=\"C4\"/></row>";
    QVERIFY(writePackage(path("other.xlsx"), packageAround(cells, texts)));
    XlsxWorkbook workbook;
    QVERIFY(workbook.open(path("other.xlsx")));
    // The sheet name comes from workbook.xml, not from the part's name.
    QCOMPARE(workbook.sheets(), QStringList{"List"});
    QCOMPARE(workbook.read("List"), std::optional(Rows({{"Name", "Group", "", ""},
                                                        {"张伟 ", "", "", "7"},
                                                        {"", "", "", ""},
                                                        {"", "line\r\nbreak_x0041_", "", ""}})));

    // B1 has a formula but no cached value. The straight reader declines, and SheetReader falls
    // back to the office, which computes 20 + 1 = 21.
    const QByteArray uncomputed =
        "<row r=\"1\"><c r=\"A1\"><v>20</v></c><c r=\"B1\"><f>A1+1</f></c></row>";
    QVERIFY(writePackage(path("uncomputed.xlsx"), packageAround(uncomputed, {})));
    // The same XlsxWorkbook object is reopened on another file.
    QVERIFY(workbook.open(path("uncomputed.xlsx")));
    QCOMPARE(workbook.read("List"), std::nullopt);
    SheetReader reader(m_office);
    QCOMPARE(outcome(reader.open(path("uncomputed.xlsx"))), QString("read"));
    QCOMPARE(reader.read("List").cells, Rows({{"20", "21"}}));
    QVERIFY(reader.readsThroughOffice());
}

// Each format is tried, plus xlsx forced through the office.
void TestSheetReader::sheetsAreListedAndChosen_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("officeOnly");
    QTest::newRow("xlsx") << "three.xlsx" << false;
    QTest::newRow("xlsx, office only") << "three.xlsx" << true;
    QTest::newRow("xls") << "three.xls" << false;
    QTest::newRow("ods") << "three.ods" << false;
}

void TestSheetReader::sheetsAreListedAndChosen()
{
    QFETCH(QString, file);
    QFETCH(bool, officeOnly);
    writeThreeSheets(path(file));
    SheetReader reader(m_office);
    reader.setOfficeOnly(officeOnly);
    QCOMPARE(outcome(reader.open(path(file))), QString("read"));
    // Names come back in the workbook's own order.
    QCOMPARE(reader.sheets().names, QStringList({"Staff", "Empty", "Guests"}));
    QCOMPARE(reader.read("Guests").cells, Rows({{"Guest", "Table"}, {"Bo", "7"}}));
    // Sheets can be read in any order after one open.
    QCOMPARE(reader.read("Staff").cells, Rows({{"Name"}, {"Ann"}}));
    // One empty sheet fails only its own read, not the workbook.
    QCOMPARE(outcome(reader.read("Empty").failure), QString("EmptySheet"));
    // Names match case-sensitively: "staff" is not "Staff".
    const SheetReader::Rows missing = reader.read("staff");
    QCOMPARE(outcome(missing.failure), QString("NoSuchSheet"));
    QVERIFY(missing.cells.isEmpty());
}

void TestSheetReader::unreadableFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("failure");
    QTest::newRow("missing") << "missing"
                             << "nowhere.xlsx"
                             << "FileMissing";
    for (const char *suffix : {"xls", "ods"})
        QTest::newRow(qPrintable(QStringLiteral("password, %1").arg(suffix)))
            << "password" << QStringLiteral("locked.%1").arg(suffix) << "PasswordProtected";
    QTest::newRow("truncated xlsx") << "truncated"
                                    << "cut.xlsx"
                                    << "Damaged";
    QTest::newRow("text named .xlsx") << "text"
                                      << "list.xlsx"
                                      << "NotASpreadsheet";
    // sheet(1, ...) adds a second sheet beside the first, so both sheets of the workbook are
    // empty.
    QTest::newRow("every sheet empty") << "empty"
                                       << "blank.ods"
                                       << "EmptyWorkbook";
    QTest::newRow("every sheet empty, xlsx") << "empty"
                                             << "blank.xlsx"
                                             << "EmptyWorkbook";
}

void TestSheetReader::unreadableFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QString, failure);
    // The "missing" kind writes nothing, so the file does not exist.
    if (kind == QLatin1String("password")) {
        writeStaffList(path(file), "secret");
    } else if (kind == QLatin1String("truncated")) {
        writeStaffList(path(file));
        QFile cut(path(file));
        // Halving an xlsx cuts off the end of its zip, where the central directory lies.
        QVERIFY(cut.resize(cut.size() / 2));
    } else if (kind == QLatin1String("text")) {
        // Comma-separated text saved under an .xlsx name.
        m_folder.writeFile(file, "工号,姓名,部门\n00123,张伟,财务部\n");
    } else if (kind == QLatin1String("empty")) {
        MadeWorkbook workbook(m_office);
        workbook.sheet(1, "Second");
        workbook.save(path(file));
    }
    SheetReader reader(m_office);
    // The timer covers the open and the read together.
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(outcome(reader.open(path(file))), failure);
    // After a failed open no sheets are listed, and any read gives NoSuchSheet.
    QVERIFY(reader.sheets().names.isEmpty());
    QCOMPARE(outcome(reader.read("Staff").failure), QString("NoSuchSheet"));
    // Nothing waited for an answer from a person.
    QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
    // The office still serves the next file.
    writeThreeSheets(path("after.ods"));
    // The same reader is reused, so a failure must leave it able to open again.
    QCOMPARE(outcome(reader.open(path("after.ods"))), QString("read"));
}

// The launcher path does not exist. Opening the empty .ods must report NoOffice rather than a
// fault in the file.
void TestSheetReader::noOfficeInstalled()
{
    m_folder.writeFile("list.ods", "");
    OfficeProcess office;
    office.setLauncher(path("no-such-office"));
    SheetReader reader(office);
    QCOMPARE(outcome(reader.open(path("list.ods"))), QString("NoOffice"));
}

// An office that hangs while a sheet is read is ended at the time limit; the next open starts a
// fresh one.
void TestSheetReader::anOfficeThatStopsAnsweringIsEnded()
{
    writeThreeSheets(path("hang.ods"));
    const QString pidFile = path("office.pid");
    // The wrapper records its own pid and then execs the real launcher with the same arguments, so
    // the recorded pid is the office's.
    m_folder.writeFile("office.sh", QStringLiteral("#!/bin/sh\necho $$ > '%1'\nexec '%2' \"$@\"\n")
                                        .arg(pidFile, OfficeProcess::defaultLauncher())
                                        .toUtf8());
    // Only the owner may read and run the script.
    QVERIFY(QFile::setPermissions(path("office.sh"), QFile::ReadOwner | QFile::ExeOwner));
    OfficeProcess office;
    office.setLauncher(path("office.sh"));
    SheetReader reader(office);
    QCOMPARE(outcome(reader.open(path("hang.ods"))), QString("read"));
    // The pid is used as a process-group id. groupRuns below confirms that a process of that group
    // exists.
    const pid_t group = QString::fromLatin1(m_folder.readFile("office.pid")).trimmed().toInt();
    QVERIFY(group > 0);
    QVERIFY(groupRuns(group));
    // A negative pid sends SIGSTOP to every process in the group, so the office freezes without
    // exiting.
    QCOMPARE(kill(-group, SIGSTOP), 0);

    reader.setTimeLimit(std::chrono::seconds(2));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(outcome(reader.read("Guests").failure), QString("NoAnswer"));
    // The 20-second bound leaves room for the 2-second limit plus ending the office.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!office.isRunning());
    // Ending the office must take its whole group; up to 5 seconds are allowed for the processes
    // to be reaped.
    QTRY_VERIFY_WITH_TIMEOUT(!groupRuns(group), 5000);
    // After NoAnswer the reader holds no workbook.
    QVERIFY(reader.sheets().names.isEmpty());

    // A longer limit again, since the next open starts a fresh office.
    reader.setTimeLimit(std::chrono::seconds(60));
    QCOMPARE(outcome(reader.open(path("hang.ods"))), QString("read"));
    QCOMPARE(reader.read("Guests").cells, Rows({{"Guest", "Table"}, {"Bo", "7"}}));
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestSheetReader)
#include "tst_sheetreader.moc"
