/*
 * Checks DelimitedText::read against raw bytes: which encoding and delimiter it finds or takes
 * from the operator's choice, how it splits quoted cells and line ends into rows, and which
 * problem it reports for input it refuses. Each row of read_data gives bytes, the two choices and
 * the expected rows, encoding and delimiter, and read compares all of them. Each row of
 * refusals_data gives bytes, an encoding choice and the expected problem, and refusals checks that
 * no rows come back and that the message names the file or the encoding.
 */
#include "content/DelimitedText.h"

#include <QStringEncoder>
#include <QtTest>

using Rows = QList<QStringList>;
// Needed so Problem can serve as a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(DelimitedText::Problem)

namespace {

// The column value that leaves the delimiter to detection.
constexpr int detect = -1;

// Encodes text with Qt's encoder. If the encoder is unusable or a character cannot be encoded, it
// returns fixed text in place of partial or empty bytes, so the row's comparison fails plainly.
QByteArray encoded(const char *encoding, const QString &text,
                   QStringConverter::Flags flags = QStringConverter::Flag::Default)
{
    QStringEncoder encoder(encoding, flags);
    const QByteArray bytes = encoder.encode(text);
    return encoder.isValid() && !encoder.hasError() ? bytes : QByteArray("<cannot encode>");
}

// Same as encoded, but the encoder writes the byte-order mark first.
QByteArray withMark(const char *encoding, const QString &text)
{
    return encoded(encoding, text, QStringConverter::Flag::WriteBom);
}

// Takes the bytes as written, so escapes such as \xE9 reach the reader unconverted. It stops at
// the first NUL, which is why rows holding NULs build their QByteArray with an explicit length.
QByteArray utf8(const char *text)
{
    return QByteArray(text);
}

// Two lines of Chinese text shared by the encoding rows. staffRows is what every correct reading
// of it must give.
const QString staffCsv = QStringLiteral("工号,姓名,部门\nE0001,姜桂英,财务部\n");
const Rows staffRows{{"工号", "姓名", "部门"}, {"E0001", "姜桂英", "财务部"}};

} // namespace

class TestDelimited : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
    void refusals_data();
    void refusals();
};

void TestDelimited::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encodingChoice");
    // -1 leaves the delimiter to detection, 0 asks for whole lines, and any other value is the
    // character code of the chosen delimiter.
    QTest::addColumn<int>("delimiterChoice");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("delimiter");

    // Encodings: the mark decides, then valid UTF-8, then GB18030; the operator's choice wins.
    QTest::newRow("UTF-8") << encoded("UTF-8", staffCsv) << QString() << detect << staffRows
                           << "UTF-8"
                           << ",";
    // The mark and CR LF line ends together; CR LF must not leave a stray CR in the last cell.
    QTest::newRow("UTF-8 with its mark, CR LF")
        << withMark("UTF-8", QString(staffCsv).replace("\n", "\r\n")) << QString() << detect
        << staffRows << "UTF-8"
        << ",";
    // Unicode text as spreadsheet programs save it: UTF-16 LE with its mark, tabs between cells.
    QTest::newRow("UTF-16LE with its mark")
        << withMark("UTF-16LE", QString(staffCsv).replace(",", "\t").replace("\n", "\r\n"))
        << QString() << detect << staffRows << "UTF-16LE"
        << "\t";
    // With the mark, the big-endian byte order is expected to be found without a choice.
    QTest::newRow("UTF-16BE with its mark")
        << withMark("UTF-16BE", staffCsv) << QString() << detect << staffRows << "UTF-16BE"
        << ",";
    // GBK bytes are expected to come back reported as GB18030, which covers GBK.
    QTest::newRow("GBK") << encoded("GBK", QStringLiteral("E0001,姜桂英,财务部\r\n")) << QString()
                         << detect << Rows{{"E0001", "姜桂英", "财务部"}} << "GB18030"
                         << ",";
    // Four bytes in GB18030 for a character GBK lacks (U+20000).
    QTest::newRow("GB18030 beyond GBK")
        << encoded("GB18030", QStringLiteral("E0002,\U00020000伟,销售部\r\n")) << QString()
        << detect << Rows{{"E0002", QStringLiteral("\U00020000伟"), "销售部"}} << "GB18030"
        << ",";
    // Big5 is taken only by choice, so encodingDetected must be false for this row.
    QTest::newRow("Big5 chosen") << encoded("Big5", QStringLiteral("E0003,陳美玲,會計部\r\n"))
                                 << "Big5" << detect << Rows{{"E0003", "陳美玲", "會計部"}}
                                 << "Big5"
                                 << ",";
    // NUL bytes are no binary data when the operator says the file is UTF-16.
    QTest::newRow("UTF-16LE chosen, no mark")
        << encoded("UTF-16LE", staffCsv) << "UTF-16LE" << detect << staffRows << "UTF-16LE"
        << ",";

    // Delimiters, detected outside quotes.
    QTest::newRow("tab") << utf8("a\tb c\td\ne\tf\tg\n") << QString() << detect
                         << Rows{{"a", "b c", "d"}, {"e", "f", "g"}} << "UTF-8"
                         << "\t";
    // Each line has two semicolons and one comma, so the semicolon should win and the commas stay
    // inside the numbers.
    QTest::newRow("semicolon with decimal commas")
        << utf8("E1;Ann;12,5\nE2;Bob;7,5\n") << QString() << detect
        << Rows{{"E1", "Ann", "12,5"}, {"E2", "Bob", "7,5"}} << "UTF-8"
        << ";";
    // No final line end: the last row must still come back whole.
    QTest::newRow("vertical bar") << utf8("E1|Ann|HR\nE2|Bob|IT") << QString() << detect
                                  << Rows{{"E1", "Ann", "HR"}, {"E2", "Bob", "IT"}} << "UTF-8"
                                  << "|";
    // The title line has no comma, yet the comma is still expected as delimiter, and that line
    // becomes a one-cell row.
    QTest::newRow("a title above the table")
        << utf8("Staff 2026\nid,name\nE1,Ann\nE2,Bob\n") << QString() << detect
        << Rows{{"Staff 2026"}, {"id", "name"}, {"E1", "Ann"}, {"E2", "Bob"}} << "UTF-8"
        << ",";
    // A comma on only one of four lines is not enough: no delimiter is expected (an empty string,
    // compared as a null QChar), and each line is one cell.
    QTest::newRow("one name per line, one with a comma")
        << encoded("UTF-8", QStringLiteral("张三\n李四\nSmith, John\n王五\n")) << QString()
        << detect << Rows{{"张三"}, {"李四"}, {"Smith, John"}, {"王五"}} << "UTF-8"
        << "";
    // Commas inside quotes do not count toward detection, but the quotes are still stripped from
    // the cells.
    QTest::newRow("commas only inside quotes")
        << utf8("\"Smith, John\"\n\"Doe, Jane\"\n") << QString() << detect
        << Rows{{"Smith, John"}, {"Doe, Jane"}} << "UTF-8"
        << "";
    // Each line has one comma and one semicolon; the chosen semicolon decides.
    QTest::newRow("semicolon chosen") << utf8("a,b;c\nd,e;f\n") << QString() << int(';')
                                      << Rows{{"a,b", "c"}, {"d,e", "f"}} << "UTF-8"
                                      << ";";
    // Whole lines still honour quoting: the quotes around c,d are removed.
    QTest::newRow("whole lines chosen")
        << utf8("a,b\n\"c,d\"\n") << QString() << 0 << Rows{{"a,b"}, {"c,d"}} << "UTF-8"
        << "";

    // Quoting and line ends as spreadsheet programs write them.
    QTest::newRow("quoted delimiter, line break, doubled quote")
        << utf8("id,name,note\r\n1,\"Smith, John\",\"line one\r\nline two\"\r\n"
                "2,\"say \"\"hi\"\"\",\"\"\r\n")
        << QString() << detect
        << Rows{{"id", "name", "note"},
                {"1", "Smith, John", "line one\nline two"},
                {"2", "say \"hi\"", ""}}
        << "UTF-8"
        << ",";
    // A quote inside an unquoted cell stays literal; text after a closing quote is appended to the
    // cell.
    QTest::newRow("quotes inside a plain cell, text after a closing quote")
        << utf8("5\" tall,\"abc\"def,x\n") << QString() << detect
        << Rows{{"5\" tall", "abcdef", "x"}} << "UTF-8"
        << ",";
    // A lone CR ends a line, and a CR inside quotes comes back as \n.
    QTest::newRow("CR line ends, quoted CR") << utf8("a,\"b\rc\"\rd,e\r") << QString() << detect
                                             << Rows{{"a", "b\nc"}, {"d", "e"}} << "UTF-8"
                                             << ",";
    QTest::newRow("blank line kept, the last line end adds no row")
        << utf8("a,b\n\nc,d\n") << QString() << detect << Rows{{"a", "b"}, {""}, {"c", "d"}}
        << "UTF-8"
        << ",";
    QTest::newRow("ragged rows, a delimiter at the end")
        << utf8("a,b,c\nd\ne,f,") << QString() << detect
        << Rows{{"a", "b", "c"}, {"d"}, {"e", "f", ""}} << "UTF-8"
        << ",";
    // Cells are taken verbatim: blanks, tabs and leading zeros are kept, and no numeric conversion
    // happens.
    QTest::newRow("blanks and leading zeros kept")
        << encoded("UTF-8", QStringLiteral("00123, 张三 ,0\n000,,\t销售部 \n")) << QString()
        << detect << Rows{{"00123", " 张三 ", "0"}, {"000", "", "\t销售部 "}} << "UTF-8"
        << ",";
}

void TestDelimited::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encodingChoice);
    QFETCH(int, delimiterChoice);
    QFETCH(Rows, rows);
    QFETCH(QString, encoding);
    QFETCH(QString, delimiter);

    DelimitedText::Choice choice;
    choice.encoding = encodingChoice;
    // Leaving choice.delimiter unset is what asks for detection.
    if (delimiterChoice != detect)
        choice.delimiter = QChar(delimiterChoice);
    const DelimitedText::Table table =
        DelimitedText::read(bytes, QStringLiteral("staff.csv"), choice);

    QCOMPARE(table.message, QString());
    QCOMPARE(table.problem, DelimitedText::Problem::None);
    QCOMPARE(table.rows, rows);
    QCOMPARE(table.encoding, encoding);
    // Detection is reported exactly when no encoding was chosen.
    QCOMPARE(table.encodingDetected, encodingChoice.isEmpty());
    // An empty expected delimiter stands for reading whole lines, reported as a null QChar.
    QCOMPARE(table.delimiter, delimiter.isEmpty() ? QChar() : delimiter.front());
    QCOMPARE(table.delimiterDetected, delimiterChoice == detect);
}

void TestDelimited::refusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encodingChoice");
    QTest::addColumn<DelimitedText::Problem>("problem");

    using Problem = DelimitedText::Problem;
    QTest::newRow("empty file") << QByteArray() << QString() << Problem::Empty;
    // A file that holds only the mark has no content after it.
    QTest::newRow("only a mark") << utf8("\xEF\xBB\xBF") << QString() << Problem::Empty;
    // Lines of only blanks and tabs count as empty too.
    QTest::newRow("only blank lines") << utf8(" \r\n\t\r\n") << QString() << Problem::Empty;
    // Twenty bytes, NULs included, hence the explicit length.
    QTest::newRow("binary data") << QByteArray("\x7F"
                                               "ELF\x02\x01\x01\x00\x00\x00"
                                               "E0001,a,b\n",
                                               20)
                                 << QString() << Problem::BinaryData;
    // Control characters inside otherwise readable text are reported as binary data.
    QTest::newRow("control characters")
        << utf8("E0001,\x01\x02,b\n") << QString() << Problem::BinaryData;
    QTest::newRow("xlsx") << QByteArray("PK\x03\x04\x14\x00\x06\x00[Content_Types].xml", 27)
                          << QString() << Problem::OfficeFile;
    QTest::newRow("xls") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00", 10) << QString()
                         << Problem::OfficeFile;
    // The office check is expected to win even when an encoding was chosen.
    QTest::newRow("office file with an encoding chosen")
        << QByteArray("PK\x03\x04\x14\x00", 6) << "UTF-16LE" << Problem::OfficeFile;
    QTest::newRow("sheet saved as a web page") << utf8("<table><tr><td>E0001</td></tr></table>\n")
                                               << QString() << Problem::FormattedDocument;
    // A lone high byte before the line end is valid in neither UTF-8 nor GB18030.
    QTest::newRow("neither UTF-8 nor GB18030")
        << utf8("E0001,Jos\xE9\n") << QString() << Problem::InvalidBytes;
    // chopped(1) removes the last byte, so the final two-byte character is left incomplete.
    QTest::newRow("GBK cut inside a character")
        << encoded("GBK", QStringLiteral("E0001,姜桂英")).chopped(1) << QString()
        << Problem::InvalidBytes;
    // A chosen encoding is not replaced by a fallback: bytes invalid in it are refused.
    QTest::newRow("GBK read as UTF-8 by choice")
        << encoded("GBK", QStringLiteral("姜桂英\r\n")) << "UTF-8" << Problem::InvalidBytes;
    // Appending one byte makes the UTF-16 length odd.
    QTest::newRow("UTF-16 with an odd last byte")
        << withMark("UTF-16LE", QStringLiteral("张三\n")) + 'x' << QString()
        << Problem::InvalidBytes;
    QTest::newRow("unknown encoding")
        << utf8("a,b\n") << "no-such-encoding" << Problem::UnknownEncoding;
}

void TestDelimited::refusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encodingChoice);
    QFETCH(DelimitedText::Problem, problem);

    DelimitedText::Choice choice;
    choice.encoding = encodingChoice;
    const DelimitedText::Table table =
        DelimitedText::read(bytes, QStringLiteral("staff.csv"), choice);

    QCOMPARE(table.problem, problem);
    QVERIFY(table.rows.isEmpty());
    // An unknown encoding is reported by its name; every other refusal names the file.
    const QString named =
        problem == DelimitedText::Problem::UnknownEncoding ? encodingChoice : "staff.csv";
    QVERIFY2(table.message.contains(named), qPrintable(table.message));
}

QTEST_GUILESS_MAIN(TestDelimited)
#include "tst_delimited.moc"
