/*
 * Tests the text-entry pool of the draw database by three routes: calls on TextEntries, the
 * commands built from TextCommands run through CommandLine, and the TextEntriesPanel shown on a
 * tab. Each test starts from a fresh temporary program folder with a DrawStore opened on its
 * database file. Tests that go through an AppContext or the panel drop that store first, so only
 * the context's connection is in use. Results are read straight from the wz table in id order, so
 * the order in which rows were inserted is part of every expectation. Panel tests use a
 * ScriptedPrompter that answers queued questions and records what the window would show. The last
 * two tests add a second connection, as a script would, while the window or service writes.
 */
#include "app/CommandLine.h"
#include "base/Language.h"
#include "base/widgets/QtPrompter.h"
#include "content/EntryGridWriter.h"
#include "content/TextCommands.h"
#include "content/TextEntries.h"
#include "content/widgets/TableToolbar.h"
#include "content/widgets/TextEntriesPanel.h"
#include "context/AppContext.h"
#include "stage/SeededRandom.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "support/DrivenStop.h"
#include "support/ModalWatch.h"
#include "support/ScriptedPrompter.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>
#include <QThread>
#include <QToolButton>
#include <QtTest>
#include <atomic>

namespace {

// Expected text of a refused generate span. The service, the command line and the panel tests all
// compare against it, so the three routes must report the same wording.
const QString spanMessage = QStringLiteral(
    "The span between start and stop numbers is too large, which will take too much time. "
    "Please reduce the span generated each time.");

// Appended to each refusal of a non-text import. It starts with a space because it follows the
// first sentence directly, as in says.arg(name) + spreadsheetAdvice.
const QString spreadsheetAdvice = QStringLiteral(
    " Nothing was added. To import a spreadsheet here, save its column of names as a text file "
    "first (CSV or Unicode text, one name per line).");

// 张三 and 李四 as Notepad saves them on a Chinese Windows ("ANSI", that is GBK).
const QByteArray gbkNames("\xD5\xC5\xC8\xFD\r\n\xC0\xEE\xCB\xC4\r\n");

// The start of an .xlsx file: a zip archive whose first member is the package's content list.
QByteArray xlsxBytes()
{
    // The explicit lengths are needed because these bytes hold zeros, and a QByteArray built from
    // a char pointer alone would stop at the first one.
    QByteArray bytes("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00", 16);
    bytes += QByteArray("b\xEE\x9Dh^\x01\x00\x00\x90\x04\x00\x00\x13\x00\x08\x02", 16);
    bytes += "[Content_Types].xml";
    // Filler after the header, so the file is not a real archive and only its opening bytes can
    // mark it as a spreadsheet.
    bytes += QByteArray(200, '\x7F');
    return bytes;
}

// Reads every entry text in id order, which is insertion order. On a failed query it returns a
// single marker entry instead of an empty list, so a comparison with an expected empty table fails
// instead of passing by accident.
QStringList allTexts(DrawStore &store)
{
    QStringList texts;
    QSqlQuery query(store.database());
    if (!query.exec(QStringLiteral("select wz from wz order by id")))
        return {QStringLiteral("<query failed>")};
    while (query.next())
        texts.append(query.value(0).toString());
    return texts;
}

} // namespace

// Qt Test runs each private slot as one test, calls init before and cleanup after each, and feeds
// each test the rows of the _data slot of the same name.
class TestTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void generate_data();
    void generate();
    void generateLargestSpan();
    void failingLookupEndsTheWholeAddition();
    void importFile_data();
    void importFile();
    void importRefusesWhatIsNotText_data();
    void importRefusesWhatIsNotText();
    void importMissingFile();
    void emptyRemovesWinnersToo();

    void commands_data();
    void commands();
    void helpListsTheCommands();

    void panelGenerates();
    void panelImportsTheChosenFile();
    void panelEmpties();
    void panelGridPostsOnApplyAndDropsOnLeaving();
    void panelGridRefusesToRenameAWinner();
    void panelGridLetsOtherProcessesWrite();
    void writesWaitForABusyDatabase();

private:
    // Owns the temporary folder holding the database; it must outlive m_store.
    std::unique_ptr<TempProgramFolder> m_folder;
    // Connection opened by init; tests that go through an AppContext reset it before opening their
    // own.
    std::unique_ptr<DrawStore> m_store;
};

void TestTexts::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    m_store = std::make_unique<DrawStore>();
    STORE_OK(m_store->open(m_folder->folder().databaseFile()));
}

void TestTexts::cleanup()
{
    // The store goes first so the database is closed before its folder is removed.
    m_store.reset();
    m_folder.reset();
}

// Each row gives the table before, the arguments of generateTexts, the expected outcome and the
// whole table after.
void TestTexts::generate_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("after");

    const QString done = QStringLiteral("finished!");
    const QStringList a123{"A1", "A2", "A3"};
    QTest::newRow("A1..A3") << QStringList() << "A" << 1LL << 3LL << true << done << a123;
    QTest::newRow("same range again") << a123 << "A" << 1LL << 3LL << true << done << a123;
    // The existing "a2" counts as a match for "A2" under the database's comparison, so only A1 and
    // A3 are added after it: added is 3 - 1 = 2.
    QTest::newRow("duplicate by the database's comparison")
        << QStringList{"a2"} << "A" << 1LL << 3LL << true << done << QStringList{"a2", "A1", "A3"};
    // A reversed range is not an error: ok is true and nothing is added.
    QTest::newRow("5..3 adds nothing")
        << QStringList() << "A" << 5LL << 3LL << true << done << QStringList();
    // Numbers are not padded: 8..12 gives "8" and "12", not "08".
    QTest::newRow("no padding") << QStringList() << "" << 8LL << 12LL << true << done
                                << QStringList{"8", "9", "10", "11", "12"};
    // The minus sign follows the prefix: -2 with prefix "N" gives "N-2".
    QTest::newRow("minus sign") << QStringList() << "N" << -2LL << 0LL << true << done
                                << QStringList{"N-2", "N-1", "N0"};
    // The range ends at the largest qint64, so the loop must stop on that value rather than step
    // past it.
    QTest::newRow("top of the range")
        << QStringList() << "" << 9223372036854775806LL << 9223372036854775807LL << true << done
        << QStringList{"9223372036854775806", "9223372036854775807"};
    // A span whose count does not fit in a qint64 must still be caught by the size check and add
    // nothing.
    QTest::newRow("span beyond the number range refused")
        << QStringList() << "" << std::numeric_limits<qint64>::min()
        << std::numeric_limits<qint64>::max() << false << spanMessage << QStringList();
    // 0..10001 is 10002 numbers and is refused, while generateLargestSpan accepts 0..10000 (10001
    // numbers). The existing "x" shows a refusal leaves the table as it was.
    QTest::newRow("span 10001 refused")
        << QStringList{"x"} << "" << 0LL << 10001LL << false << spanMessage << QStringList{"x"};
}

// Seeds the table with the row's texts, generates, then checks the outcome against the table
// itself.
void TestTexts::generate()
{
    QFETCH(QStringList, before);
    QFETCH(QString, prefix);
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    QFETCH(QStringList, after);

    for (const QString &text : before)
        STORE_OK(m_store->texts().insertText(text));
    TextEntries entries(*m_store);
    const TextEntries::Outcome outcome = entries.generateTexts(prefix, from, to);
    QCOMPARE(outcome.ok, ok);
    QCOMPARE(outcome.message, message);
    // added is the growth of the table: in the duplicate row, 3 expected texts minus 1 present
    // gives 2.
    QCOMPARE(outcome.added, after.size() - before.size());
    QCOMPARE(allTexts(*m_store), after);
}

// The largest span accepted, 10001 entries. Checking index 4711 shows entries stay in numeric
// order in the middle, not only at the ends.
void TestTexts::generateLargestSpan()
{
    TextEntries entries(*m_store);
    const TextEntries::Outcome outcome = entries.generateTexts(QString(), 0, 10000);
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.message, QStringLiteral("finished!"));
    QCOMPARE(outcome.added, 10001);
    const QStringList texts = allTexts(*m_store);
    QCOMPARE(texts.size(), 10001);
    QCOMPARE(texts.constFirst(), QStringLiteral("0"));
    QCOMPARE(texts.constLast(), QStringLiteral("10000"));
    QCOMPARE(texts.at(4711), QStringLiteral("4711"));
}

void TestTexts::failingLookupEndsTheWholeAddition()
{
    // A table the statements cannot use: the first look-up fails, and nothing after it runs.
    QSqlQuery query(m_store->database());
    // With the index gone and the column renamed, every statement that names column wz fails
    // against this table.
    QVERIFY(query.exec(QStringLiteral("drop index wz_wz")));
    QVERIFY(query.exec(QStringLiteral("alter table wz rename column wz to text")));
    TextEntries entries(*m_store);
    const TextEntries::Outcome outcome = entries.generateTexts(QStringLiteral("A"), 1, 50);
    QVERIFY(!outcome.ok);
    QCOMPARE(outcome.added, 0);
    QCOMPARE(outcome.message, QStringLiteral("No entries were added."));
    // Only the first look-up is reported: a problem whose text ends in "\r\nError", then the
    // statement that failed for A1. No later number is tried.
    QCOMPARE(outcome.problems.size(), 2);
    QVERIFY(outcome.problems.at(0).text.endsWith(QStringLiteral("\r\nError")));
    QCOMPARE(outcome.problems.at(1).text, QStringLiteral("select count(*) from wz where wz='A1'"));
    // Nothing was inserted before the failing look-up ended the addition.
    QVERIFY(query.exec(QStringLiteral("select count(*) from wz")) && query.next());
    QCOMPARE(query.value(0).toInt(), 0);
}

// Each row gives the table before, the file's bytes, the table after, the count skipped as already
// present, and the encoding name the import reports.
void TestTexts::importFile_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<QString>("encoding");

    const QStringList chinese{QStringLiteral("张三"), QStringLiteral("李四")};
    // UTF-16 samples are built by hand from one string, each starting with its byte-order mark.
    QByteArray utf16le("\xFF\xFE", 2);
    QByteArray utf16be("\xFE\xFF", 2);
    // Each UTF-16 code unit is split into its low and high byte, in opposite order for little and
    // big endian.
    for (QChar c : QStringLiteral("张三\r\n李四\r\n")) {
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }

    // The second Ann is skipped (skipped 1), the empty line becomes an empty entry, and the final
    // line end does not make another one: three added.
    QTest::newRow("Ann Bob Ann empty") << QStringList() << QByteArray("Ann\r\nBob\r\nAnn\r\n\r\n")
                                       << QStringList{"Ann", "Bob", ""} << 1 << "UTF-8";
    // Leading and trailing blanks are kept, "bob" is skipped as a match for the existing "Bob",
    // and the last line is read without a line end.
    QTest::newRow("blanks kept, LF, no final line end")
        << QStringList{"Bob"} << QByteArray("  Ann \nbob\nCy") << QStringList{"Bob", "  Ann ", "Cy"}
        << 1 << "UTF-8";
    QTest::newRow("UTF-8") << QStringList() << QStringLiteral("张三\n李四\n").toUtf8() << chinese
                           << 0 << "UTF-8";
    // The byte-order mark is dropped, not kept as part of the first name, and the encoding is
    // still reported as UTF-8.
    QTest::newRow("UTF-8 with BOM")
        << QStringList() << QByteArray("\xEF\xBB\xBF") + QStringLiteral("张三\n李四").toUtf8()
        << chinese << 0 << "UTF-8";
    QTest::newRow("UTF-16LE with BOM") << QStringList() << utf16le << chinese << 0 << "UTF-16LE";
    QTest::newRow("UTF-16BE with BOM") << QStringList() << utf16be << chinese << 0 << "UTF-16BE";
    // Text in GBK is reported under the name GB18030.
    QTest::newRow("GBK") << QStringList() << gbkNames << chinese << 0 << "GB18030";
    // Four bytes in GB18030 for a character GBK lacks (U+20000).
    QTest::newRow("GB18030 beyond GBK")
        << QStringList() << QByteArray("\x95\x32\x82\x36\xD5\xC5\n")
        << QStringList{QStringLiteral("\U00020000张")} << 0 << "GB18030";
    // Bytes that are neither valid UTF-8 nor GB18030 text are expected to be read as Windows-1252.
    QTest::newRow("Western 8-bit")
        << QStringList() << QByteArray("Jos\xE9\r\n\x80uro\r\n")
        << QStringList{QStringLiteral("José"), QStringLiteral("€uro")} << 0 << "Windows-1252";
    // Bidi controls and invisible characters are kept: the stage and the lists show them
    // visibly, and a name that differs by one is another name.
    QTest::newRow("invisible characters kept")
        << QStringList{"Ann"}
        << QStringLiteral("abc\u202Eevil\u202C.txt\n张\u200D三\nAnn\u200B\n").toUtf8()
        << QStringList{QStringLiteral("Ann"), QStringLiteral("abc\u202Eevil\u202C.txt"),
                       QStringLiteral("张\u200D三"), QStringLiteral("Ann\u200B")}
        << 0 << "UTF-8";
    // A trailing 0x1A after the last line end is dropped: not imported and not counted as skipped.
    QTest::newRow("DOS end-of-file mark") << QStringList() << QByteArray("Ann\r\nBob\r\n\x1A")
                                          << QStringList{"Ann", "Bob"} << 0 << "UTF-8";
}

// Writes the row's bytes to names.txt, imports it, and checks the counts, the reported encoding
// and the table.
void TestTexts::importFile()
{
    QFETCH(QStringList, before);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, after);
    QFETCH(int, skipped);
    QFETCH(QString, encoding);

    for (const QString &text : before)
        STORE_OK(m_store->texts().insertText(text));
    m_folder->writeFile(QStringLiteral("names.txt"), bytes);
    TextEntries entries(*m_store);
    const TextEntries::Outcome outcome =
        entries.importTextFile(m_folder->filePath(QStringLiteral("names.txt")));
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.message, QStringLiteral("Import completed!"));
    // added is the growth of the table. skipped counts duplicates within the file as well as
    // matches with rows already present.
    QCOMPARE(outcome.added, after.size() - before.size());
    QCOMPARE(outcome.skipped, skipped);
    QCOMPARE(outcome.encoding, encoding);
    QCOMPARE(allTexts(*m_store), after);
}

// Each row gives a file name, its bytes, and the message template the refusal must use, with %1
// for the file name.
void TestTexts::importRefusesWhatIsNotText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");

    const QString office =
        QStringLiteral("%1 is a spreadsheet or another office file, not a text file.");
    const QString formatted = QStringLiteral(
        "%1 is a formatted document (a web page, XML or rich text), not a plain text file.");
    const QString binary = QStringLiteral("%1 is not a text file: it holds binary data.");
    QTest::newRow("xlsx") << "names.xlsx" << xlsxBytes() << office;
    // Length 15 keeps the zero bytes after the header, plus "Ann".
    QTest::newRow("xls") << "names.xls"
                         << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00\x00\x00"
                                       "Ann",
                                       15)
                         << office;
    // What payroll programs often save as "names.xls": a web page with a table.
    QTest::newRow("spreadsheet as a web page")
        << "names.xls" << QByteArray("\n<html><body><table><tr><td>Ann</td></tr></table>\n")
        << formatted;
    // Length 10 keeps the NUL byte, which a plain char-pointer constructor would cut at.
    QTest::newRow("NUL bytes") << "names.txt" << QByteArray("Ann\r\n\x00\x01Bob\r\n", 10) << binary;
    QTest::newRow("control characters")
        << "names.txt" << QByteArray("\x89PNG\r\n\x1A\n\x02\x03") << binary;
    // The byte-order mark promises UTF-16LE but the code units do not decode, so the file is
    // refused as binary instead of imported.
    QTest::newRow("UTF-16 that does not decode") << "names.txt"
                                                 << QByteArray("\xFF\xFE"
                                                               "A\x00\x00\xDC\n\x00",
                                                               8)
                                                 << binary;
}

// Each refusal must leave the table as it was and name the file in the message.
void TestTexts::importRefusesWhatIsNotText()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    // An existing row shows that a refused import removes nothing.
    STORE_OK(m_store->texts().insertText(QStringLiteral("kept")));
    m_folder->writeFile(name, bytes);
    const TextEntries::Outcome outcome =
        TextEntries(*m_store).importTextFile(m_folder->filePath(name));
    QVERIFY(!outcome.ok);
    // The message is the row's sentence with the bare file name, followed by the shared advice.
    QCOMPARE(outcome.message, says.arg(name) + spreadsheetAdvice);
    QCOMPARE(outcome.added, 0);
    QCOMPARE(allTexts(*m_store), QStringList{QStringLiteral("kept")});
}

// A missing file and a path that is a folder both give the same message and leave the table as it
// was.
void TestTexts::importMissingFile()
{
    STORE_OK(m_store->texts().insertText(QStringLiteral("kept")));
    TextEntries entries(*m_store);
    for (const QString &path : {m_folder->filePath(QStringLiteral("none.txt")), m_folder->path()}) {
        const TextEntries::Outcome outcome = entries.importTextFile(path);
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.message, QStringLiteral("file does not exist!"));
    }
    QCOMPARE(allTexts(*m_store), QStringList{QStringLiteral("kept")});
}

// After emptying, the table is empty, so the winner Bob, inserted through the winner store, went
// with Ann.
void TestTexts::emptyRemovesWinnersToo()
{
    STORE_OK(m_store->texts().insertText(QStringLiteral("Ann")));
    QVERIFY(
        m_store->winners().insertWinnerText(QStringLiteral("Bob"), QStringLiteral("First")).ok());
    TextEntries entries(*m_store);
    const TextEntries::Outcome outcome = entries.emptyTexts();
    QVERIFY(outcome.ok);
    QVERIFY(outcome.problems.isEmpty());
    QCOMPARE(outcome.message, QStringLiteral("Empty finished!"));
    QCOMPARE(allTexts(*m_store), QStringList());
}

// Each row gives the table before, the command arguments, the exit code, and the exact text
// written to standard output and standard error.
void TestTexts::commands_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("arguments"); // FILE stands for names.txt in the folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QStringList>("after");

    const QStringList a123{"A1", "A2", "A3"};
    // Output is the outcome message followed by the added and skipped counts.
    QTest::newRow("generate") << QStringList() << QStringList{"generate-texts", "A", "1", "3"} << 0
                              << "finished! Entries added: 3, skipped (already present): 0.\n"
                              << "" << a123;
    QTest::newRow("generate again") << a123 << QStringList{"generate-texts", "A", "1", "3"} << 0
                                    << "finished! Entries added: 0, skipped (already present): 3.\n"
                                    << "" << a123;
    // Fractions are dropped before the range is used: 1.9..3.2 gives 1..3.
    QTest::newRow("generate drops fractions")
        << QStringList() << QStringList{"generate-texts", "A", "1.9", "3.2"} << 0
        << "finished! Entries added: 3, skipped (already present): 0.\n"
        << "" << a123;
    // A refused operation exits with 1 and writes only to standard error.
    QTest::newRow("generate span refused")
        << QStringList{"x"} << QStringList{"generate-texts", "", "0", "10001"} << 1 << ""
        << spanMessage + "\n"
        << QStringList{"x"};
    // Bad arguments exit with 2, not 1, and print the reason or the usage line.
    QTest::newRow("generate not a number")
        << QStringList() << QStringList{"generate-texts", "A", "one", "3"} << 2 << ""
        << "FROM and TO must be numbers.\n"
        << QStringList();
    QTest::newRow("generate missing argument")
        << QStringList() << QStringList{"generate-texts", "A", "1"} << 2 << ""
        << "usage: generate-texts PREFIX FROM TO\n"
        << QStringList();
    // names.txt holds Ann, Bob, Ann and an empty line. Against the existing Bob, Ann and "" are
    // added (2), while Bob and the second Ann are skipped (2).
    QTest::newRow("import") << QStringList{"Bob"} << QStringList{"import-texts", "FILE"} << 0
                            << "Import completed! Entries added: 2, skipped (already present): "
                               "2. Read as UTF-8.\n"
                            << "" << QStringList{"Bob", "Ann", ""};
    QTest::newRow("import GBK") << QStringList{"Bob"} << QStringList{"import-texts", "GBK"} << 0
                                << "Import completed! Entries added: 2, skipped (already "
                                   "present): 0. Read as GB18030.\n"
                                << "" << QStringList{"Bob", "张三", "李四"};
    // The refusal names the file by its name only, not by the full path that was passed.
    QTest::newRow("import spreadsheet")
        << QStringList{"Bob"} << QStringList{"import-texts", "SHEET"} << 1 << ""
        << "names.xlsx is a spreadsheet or another office file, not a text file." +
               spreadsheetAdvice + "\n"
        << QStringList{"Bob"};
    QTest::newRow("import missing file")
        << QStringList{"Bob"} << QStringList{"import-texts", "none.txt"} << 1 << ""
        << "file does not exist!\n"
        << QStringList{"Bob"};
    QTest::newRow("empty") << a123 << QStringList{"empty-texts"} << 0 << "Empty finished!\n"
                           << "" << QStringList();
}

// Runs the row's command against the program folder's own database and compares both streams and
// the final table.
void TestTexts::commands()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QStringList, after);

    // The command opens the program folder's own database.
    m_store.reset();
    AppContext context(m_folder->folder());
    STORE_OK(context.openDatabase());
    for (const QString &text : before)
        STORE_OK(context.store().texts().insertText(text));
    // The same bytes as the first importFile row.
    m_folder->writeFile(QStringLiteral("names.txt"), "Ann\r\nBob\r\nAnn\r\n\r\n");
    m_folder->writeFile(QStringLiteral("gbk.txt"), gbkNames);
    m_folder->writeFile(QStringLiteral("names.xlsx"), xlsxBytes());
    // The patterns are anchored, so only whole arguments equal to a placeholder are replaced by a
    // file path.
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^FILE$")),
                               m_folder->filePath(QStringLiteral("names.txt")));
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^GBK$")),
                               m_folder->filePath(QStringLiteral("gbk.txt")));
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^SHEET$")),
                               m_folder->filePath(QStringLiteral("names.xlsx")));
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^none.txt$")),
                               m_folder->filePath(QStringLiteral("none.txt")));

    const CommandLine commandLine(TextCommands::all());
    // The command line must claim these arguments as one of its commands before they are run.
    QVERIFY(commandLine.wantsCommand(arguments));
    QString outText;
    QString errText;
    {
        QTextStream outStream(&outText);
        QTextStream errStream(&errText);
        QCOMPARE(commandLine.run(arguments, context, outStream, errStream), exitCode);
    }
    QCOMPARE(outText, out);
    QCOMPARE(errText, err);
    // Read through the context's store, the only connection left open.
    QCOMPARE(allTexts(context.store()), after);
}

// The help text must hold the usage line of each of the three commands; the failure names the
// missing one.
void TestTexts::helpListsTheCommands()
{
    const QString help = CommandLine(TextCommands::all()).helpText();
    for (const QString &usage :
         {QStringLiteral("import-texts FILE"), QStringLiteral("generate-texts PREFIX FROM TO"),
          QStringLiteral("empty-texts")})
        QVERIFY2(help.contains(usage), qPrintable(usage));
}

namespace {

// The panel on its tab, beside a second tab, over the test's program folder.
struct PanelFixture {
    // The context is built over the test's folder but opens no database until open is called.
    explicit PanelFixture(const TempProgramFolder &folder) : context(folder.folder()) {}
    // Opens the database, as the program does before any window, then shows the panel.
    bool open()
    {
        if (!context.openDatabase().ok())
            return false;
        // A second tab ahead of the panel lets tests leave the panel's tab and come back.
        tabs.addTab(new QWidget, QStringLiteral("General options"));
        // The panel shows its messages and questions through the scripted prompter; the tab widget
        // takes ownership of it when it is added.
        panel = new TextEntriesPanel(context, prompter);
        tabs.addTab(panel, QStringLiteral("Text Draw Options"));
        tabs.show();
        tabs.setCurrentWidget(panel);
        // Waits until the window is on screen, so clicks and cell editors act on a shown widget.
        return QTest::qWaitForWindowExposed(&tabs);
    }
    // Reads the texts the grid's model holds, not the database, so tests can tell the two apart.
    QStringList gridTexts() const
    {
        QStringList texts;
        QSqlTableModel *model = panel->model();
        const int column = model->fieldIndex(QStringLiteral("wz"));
        for (int row = 0; row < model->rowCount(); ++row)
            texts.append(model->index(row, column).data().toString());
        return texts;
    }
    // Finds a button of the panel by its object name and clicks it; a missing name fails with that
    // name.
    void click(const QString &button)
    {
        auto *widget = panel->findChild<QAbstractButton *>(button);
        QVERIFY2(widget != nullptr, qPrintable(button));
        widget->click();
    }

    // Members are built in declaration order and destroyed in reverse, so the tabs and the panel
    // they own go before the prompter and the context the panel uses.
    AppContext context;
    ScriptedPrompter prompter;
    QTabWidget tabs;
    TextEntriesPanel *panel = nullptr;
};

} // namespace

void TestTexts::panelGenerates()
{
    // Frees the test's own connection so the panel's context holds the only one.
    m_store.reset();
    PanelFixture fixture(*m_folder);
    QVERIFY(fixture.open());
    // Showing the panel's tab opens its table.
    QVERIFY(fixture.panel->tableOpen());
    QCOMPARE(fixture.panel->fromBox()->value(), 0);
    QCOMPARE(fixture.panel->toBox()->value(), 0);

    fixture.panel->prefixBox()->setText(QStringLiteral("A"));
    fixture.panel->fromBox()->setValue(1);
    fixture.panel->toBox()->setValue(3);
    fixture.click(QStringLiteral("generateButton"));
    QCOMPARE(fixture.prompter.shownTexts(), QStringList{QStringLiteral("finished!")});
    QCOMPARE(fixture.gridTexts(), (QStringList{"A1", "A2", "A3"}));

    fixture.prompter.clear();
    // -5..9996 is 10002 numbers, one too many like 0..10001, so the refusal is shown and nothing
    // is added.
    fixture.panel->fromBox()->setValue(-5);
    fixture.panel->toBox()->setValue(9996);
    fixture.click(QStringLiteral("generateButton"));
    QCOMPARE(fixture.prompter.shownTexts(), QStringList{spanMessage});
    QCOMPARE(allTexts(fixture.context.store()), (QStringList{"A1", "A2", "A3"}));
}

void TestTexts::panelImportsTheChosenFile()
{
    m_store.reset();
    PanelFixture fixture(*m_folder);
    QVERIFY(fixture.open());
    m_folder->writeFile(QStringLiteral("names.txt"), QStringLiteral("张三\n李四\n张三\n").toUtf8());
    const QString path = m_folder->filePath(QStringLiteral("names.txt"));

    // One queued answer for the first chooser; the second click finds none, which stands for a
    // cancelled chooser.
    fixture.prompter.fileAnswers.enqueue(path);
    fixture.click(QStringLiteral("chooseTextFileButton"));
    QCOMPARE(fixture.prompter.questions, QStringList{QStringLiteral("Open file")});
    QCOMPARE(fixture.panel->fileBox()->text(), path);
    // A cancelled chooser leaves the box as it is.
    fixture.click(QStringLiteral("chooseTextFileButton"));
    QCOMPARE(fixture.panel->fileBox()->text(), path);

    // The file names 张三 twice, so 2 are added and 1 is skipped.
    fixture.click(QStringLiteral("importButton"));
    // The window says what the file gave, as the command line does.
    QCOMPARE(fixture.prompter.shownTexts(),
             QStringList{QStringLiteral("Import completed!\nEntries added: 2, skipped (already "
                                        "present): 1. Read as UTF-8.")});
    QCOMPARE(fixture.gridTexts(), (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));

    // A spreadsheet goes to the staff list's import window, not line by line into the grid.
    fixture.prompter.clear();
    m_folder->writeFile(QStringLiteral("names.xlsx"), xlsxBytes());
    fixture.panel->fileBox()->setText(m_folder->filePath(QStringLiteral("names.xlsx")));
    QString opened;
    {
        // Records the class of the modal window the import opens and closes it, so the click can
        // return.
        ModalWatch watch([&opened](QWidget *window) {
            opened = QString::fromLatin1(window->metaObject()->className());
            window->close();
        });
        fixture.click(QStringLiteral("importButton"));
    }
    QCOMPARE(opened, QStringLiteral("StaffImportDialog"));
    // The spreadsheet went to that window: no message was shown and the grid is unchanged.
    QVERIFY(fixture.prompter.shownTexts().isEmpty());
    QCOMPARE(fixture.gridTexts(), (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));

    fixture.prompter.clear();
    // A missing file is reported and the grid keeps its two rows.
    fixture.panel->fileBox()->setText(m_folder->filePath(QStringLiteral("gone.txt")));
    fixture.click(QStringLiteral("importButton"));
    QCOMPARE(fixture.prompter.shownTexts(), QStringList{QStringLiteral("file does not exist!")});
    QCOMPARE(fixture.gridTexts().size(), 2);
}

void TestTexts::panelEmpties()
{
    m_store.reset();
    PanelFixture fixture(*m_folder);
    QVERIFY(fixture.open());
    STORE_OK(fixture.context.store().texts().insertText(QStringLiteral("Ann")));
    QVERIFY(fixture.context.store()
                .winners()
                .insertWinnerText(QStringLiteral("Bob"), QStringLiteral("First"))
                .ok());
    // The rows were written behind the grid's model, so it must re-read them before showing them.
    fixture.panel->toolbar()->refresh();
    // Bob appears in the grid, so a winner's text is also an entry in the pool.
    QCOMPARE(fixture.gridTexts(), (QStringList{"Ann", "Bob"}));

    // The question says what goes, winners included; No keeps everything.
    const QString question = QStringLiteral("Are you sure you want to empty the lottery texts?\n"
                                            "Entries to delete: 2, winners among them: 1.");
    // The first question is answered No.
    fixture.prompter.confirmAnswers.enqueue(false);
    fixture.click(QStringLiteral("emptyButton"));
    QCOMPARE(fixture.prompter.questions, QStringList{question});
    QCOMPARE(fixture.prompter.shownTexts(), QStringList());
    QCOMPARE(allTexts(fixture.context.store()), (QStringList{"Ann", "Bob"}));

    fixture.prompter.clear();
    fixture.prompter.confirmAnswers.enqueue(true);
    fixture.click(QStringLiteral("emptyButton"));
    QCOMPARE(fixture.prompter.questions, QStringList{question});
    QCOMPARE(fixture.prompter.shownTexts(), QStringList{QStringLiteral("Empty finished!")});
    QCOMPARE(fixture.gridTexts(), QStringList());
    QCOMPARE(allTexts(fixture.context.store()), QStringList());
}

void TestTexts::panelGridPostsOnApplyAndDropsOnLeaving()
{
    m_store.reset();
    PanelFixture fixture(*m_folder);
    QVERIFY(fixture.open());
    QSqlTableModel *model = fixture.panel->model();
    const int column = model->fieldIndex(QStringLiteral("wz"));

    // Added by hand: typed into the open cell editor, then posted by Apply.
    fixture.panel->toolbar()->insertRow();
    auto *editor =
        qobject_cast<QLineEdit *>(fixture.panel->grid()->indexWidget(model->index(0, column)));
    QVERIFY(editor != nullptr);
    QTest::keyClicks(editor, QStringLiteral("Cy"));
    // Typing alone writes nothing to the database.
    QCOMPARE(allTexts(fixture.context.store()), QStringList());
    // Stands for Apply: the pending edit is posted now.
    fixture.panel->postPendingEdit();
    QCOMPARE(allTexts(fixture.context.store()), QStringList{QStringLiteral("Cy")});

    // Changed, then the tab is left before the edit is posted: the table closes without it.
    QVERIFY(model->setData(model->index(0, column), QStringLiteral("Dee")));
    // Leaving the tab closes the table and drops the pending edit instead of posting it.
    fixture.tabs.setCurrentIndex(0);
    QVERIFY(!fixture.panel->tableOpen());
    QCOMPARE(allTexts(fixture.context.store()), QStringList{QStringLiteral("Cy")});
    fixture.tabs.setCurrentWidget(fixture.panel);
    QVERIFY(fixture.panel->tableOpen());
    QCOMPARE(fixture.gridTexts(), QStringList{QStringLiteral("Cy")});

    // The minus button deletes at once.
    fixture.panel->grid()->setCurrentIndex(model->index(0, column));
    fixture.panel->toolbar()->deleteRow();
    QCOMPARE(allTexts(fixture.context.store()), QStringList());
}

// A winner's text typed over in the grid is refused with what to do instead (void the winner),
// and the grid shows the table as it is; nothing is written, the journal included.
// JOURNAL_SHOTS=<folder> saves the grid and the refusal, in English and in Chinese.
void TestTexts::panelGridRefusesToRenameAWinner()
{
    // Adds "Guest 1" to "Guest 4" through the test's own store before the panel opens.
    QVERIFY(TextEntries(*m_store).generateTexts(QStringLiteral("Guest "), 1, 4).ok);
    // A fixed seed makes the draw, and so the winner, the same on every run.
    SeededRandom random(5);
    const auto won = DrivenStop::run(*m_store, random, DrawMode::Text, QStringLiteral("First"), 1);
    QVERIFY(won.has_value() && won->size() == 1);
    const QString winner = won->constFirst().name;
    // Journal size before the edit, to show the refused rename adds no journal row.
    const qsizetype rows = DrawJournal(*m_store).entries().value().size();
    // Frees the test's own connection before the panel opens its own.
    m_store.reset();
    PanelFixture fixture(*m_folder);
    QVERIFY(fixture.open());
    QSqlTableModel *model = fixture.panel->model();
    const int column = model->fieldIndex(QStringLiteral("wz"));
    const QStringList before = fixture.gridTexts();
    // The winner's row is found by its text, since the grid's order is the model's.
    const int row = int(before.indexOf(winner));
    QVERIFY(row >= 0);

    QVERIFY(model->setData(model->index(row, column), QStringLiteral("Mallory")));
    fixture.panel->postPendingEdit();
    QCOMPARE(fixture.prompter.shown.size(), 1);
    const Message refusal = fixture.prompter.shown.constFirst();
    QVERIFY2(refusal.text.contains(QStringLiteral("void the winner")), qPrintable(refusal.text));
    // The refused edit is reverted, so no change is left pending.
    QVERIFY(!model->isDirty());
    QCOMPARE(fixture.gridTexts(), before);
    QCOMPARE(allTexts(fixture.context.store()).count(winner), 1);
    // The refusal wrote nothing to the journal.
    QCOMPARE(DrawJournal(fixture.context.store()).entries().value().size(), rows);

    // Screenshots are taken only when JOURNAL_SHOTS names a folder.
    const QString shots = qEnvironmentVariable("JOURNAL_SHOTS");
    if (shots.isEmpty())
        return;
    for (const QString &name : {QStringLiteral("en"), QStringLiteral("zh_CN")}) {
        QVERIFY(Language::install(*qApp, QLocale(name)));
        // Marks the grid dirty again so the screenshot shows the same state as the refusal above.
        QVERIFY(model->setData(model->index(row, column), QStringLiteral("Mallory")));
        QtPrompter prompter;
        // The box the operator sees, over the grid that already shows the winner again.
        ModalWatch watch([&](QWidget *box) {
            fixture.tabs.grab().save(shots + QStringLiteral("/grid-%1.png").arg(name));
            box->grab().save(shots + QStringLiteral("/refusal-%1.png").arg(name));
            box->close();
        });
        // Calls the grid writer directly, with the row's id from column 0, to get the refusal
        // messages to show.
        const GridWrite refused =
            EntryGridWriter(fixture.context.store(), PoolKind::Texts)
                .updateRow({model->index(row, 0).data().toLongLong(),
                            {{GridTable::Column::Text, QStringLiteral("Mallory")}}});
        // Reverted before the box is shown, so the grid behind it shows the winner again.
        model->revertAll();
        prompter.showAll(&fixture.tabs, refused.messages);
    }
    // Restores English so later tests compare against English texts.
    QVERIFY(Language::install(*qApp, QLocale(QStringLiteral("en"))));
}

// A script adds entries from the command line while the grid shows more rows than Qt reads at
// once; the window's own Generate and Import afterwards must still write.
void TestTexts::panelGridLetsOtherProcessesWrite()
{
    // 300 rows, more than the grid's model reads at once.
    for (int n = 0; n < 300; ++n)
        STORE_OK(m_store->texts().insertText(QStringLiteral("T%1").arg(n)));
    m_store.reset();
    PanelFixture fixture(*m_folder);
    QVERIFY(fixture.open());

    {
        // A second connection to the same database file, as a script run alongside the window
        // would use.
        AppContext script(m_folder->folder());
        STORE_OK(script.openDatabase());
        QString outText;
        QString errText;
        QTextStream out(&outText);
        QTextStream err(&errText);
        QCOMPARE(CommandLine(TextCommands::all())
                     .run({QStringLiteral("generate-texts"), QStringLiteral("S"),
                           QStringLiteral("1"), QStringLiteral("2")},
                          script, out, err),
                 0);
    }

    fixture.panel->prefixBox()->setText(QStringLiteral("W"));
    fixture.panel->fromBox()->setValue(1);
    fixture.panel->toBox()->setValue(2);
    fixture.click(QStringLiteral("generateButton"));
    // Joining with a separator makes any extra message show up in the failure output.
    QCOMPARE(fixture.prompter.shownTexts().join(QLatin1Char('|')), QStringLiteral("finished!"));
    m_folder->writeFile(QStringLiteral("names.txt"), "Ann\n");
    fixture.panel->fileBox()->setText(m_folder->filePath(QStringLiteral("names.txt")));
    fixture.click(QStringLiteral("importButton"));
    QCOMPARE(fixture.prompter.shownTexts(),
             (QStringList{QStringLiteral("finished!"),
                          QStringLiteral("Import completed!\nEntries added: 1, skipped (already "
                                         "present): 0. Read as UTF-8.")}));
    // The first 300 rows are T0..T299; after them come the script's rows and then the window's, in
    // the order they were written.
    QCOMPARE(allTexts(fixture.context.store()).mid(300),
             (QStringList{"S1", "S2", "W1", "W2", "Ann"}));
    // 300 + 2 + 2 + 1 = 305, so the model has read every row, the script's included.
    QCOMPARE(fixture.panel->model()->rowCount(), 305);
}

// Another process holding the write lock for a moment (a script's transaction) delays the
// window's write instead of failing it.
void TestTexts::writesWaitForABusyDatabase()
{
    // Flags shared between the writer thread and the test thread.
    std::atomic<bool> locked{false};
    std::atomic<bool> released{false};
    // The writer opens its own DrawStore, since a Qt SQL connection is used only from the thread
    // that created it.
    QThread *writer = QThread::create([&] {
        DrawStore other;
        if (!other.open(m_folder->folder().databaseFile()).ok())
            return;
        QSqlQuery query(other.database());
        // BEGIN IMMEDIATE takes the write lock at once and holds it until COMMIT.
        query.exec(QStringLiteral("BEGIN IMMEDIATE"));
        query.exec(QStringLiteral("insert into wz(wz) values('script')"));
        locked = true;
        // Holds the lock long enough that the main thread's write must wait for it.
        QThread::msleep(1500);
        // Set before COMMIT, so a write that sees it true afterwards had to wait for the lock.
        released = true;
        query.exec(QStringLiteral("COMMIT"));
    });
    writer->start();
    // Starts the write only once the writer holds the lock.
    QTRY_VERIFY(locked);

    const TextEntries::Outcome outcome =
        TextEntries(*m_store).generateTexts(QStringLiteral("W"), 1, 2);
    // Read right after the write returns: true only if the write waited for the script's
    // transaction.
    const bool waited = released;
    writer->wait();
    delete writer;
    QVERIFY2(outcome.ok, qPrintable(outcome.message));
    QVERIFY(waited);
    // The script's row comes first because it was committed before W1 and W2 could be written.
    QCOMPARE(allTexts(*m_store), (QStringList{"script", "W1", "W2"}));
}

// Creates the application and runs the test slots; the moc file is included because TestTexts is
// declared in this source file.
QTEST_MAIN(TestTexts)
#include "tst_texts.moc"
