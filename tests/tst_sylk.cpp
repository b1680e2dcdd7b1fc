/*
 * Tests for SylkWriter, which writes a titled table of text cells as SYLK records under an .xls
 * file name. The tests cover the file-name rule, the cleaning of cell text, the layout read back
 * through SylkCells, replacing an existing file and reporting a write failure. When the soffice
 * program is on the PATH, the written file is also converted to flat OpenDocument and every stored
 * cell is checked. The layout puts the title in row 1, column 1, the column headers in row 2, data
 * from row 3 on, and each Column's width as the width of its column.
 */
#include "reports/SylkWriter.h"
#include "support/SylkCells.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One cell of a sheet as the office stored it after reading the file.
struct StoredCell {
    // Text of every p element inside the cell, joined in order.
    QString text;
    QString valueType; // "string", "float", ...
    bool formula = false;
};

// The first sheet of a flat OpenDocument spreadsheet, row by row.
QList<QList<StoredCell>> readFlatSheet(QIODevice *device)
{
    // A new row starts at each table-row element, and a cell only counts once a row exists. cell
    // points at the last cell appended and is cleared at each cell end, before any later append
    // could move it, so p text always lands in the open cell. Reading stops at the end of the
    // first table.
    QList<QList<StoredCell>> rows;
    QXmlStreamReader xml(device);
    StoredCell *cell = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("table-row")) {
            rows.append(QList<StoredCell>());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("table-cell") &&
                   !rows.isEmpty()) {
            const QXmlStreamAttributes attributes = xml.attributes();
            StoredCell stored;
            stored.valueType = attributes.value(QLatin1String("office:value-type")).toString();
            // Set when the cell carries a table:formula attribute, meaning the office evaluated
            // the text.
            stored.formula = attributes.hasAttribute(QLatin1String("table:formula"));
            rows.last().append(stored);
            cell = &rows.last().last();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("table-cell")) {
            cell = nullptr;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("p") && cell) {
            cell->text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement() && xml.name() == QLatin1String("table")) {
            break;
        }
    }
    return rows;
}

// Widths of 15 and 77 are read back as the widths of columns 1 and 2 in recordsParseBack.
const QList<SylkWriter::Column> twoColumns{{QStringLiteral("Award level"), 15},
                                           {QStringLiteral("Winner"), 77}};

} // namespace

class TestSylk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exportFileName_data()
    {
        // ".xls" is appended unless the name already contains lower-case ".xls" anywhere. So
        // "LIST.XLS" and "w.txt" gain it, while "a.xls.bak" and "w.xlsx" are kept as chosen.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "/d/list"
                                      << "/d/list.xls";
        QTest::newRow("upper case is not .xls") << "/d/LIST.XLS"
                                                << "/d/LIST.XLS.xls";
        QTest::newRow(".xls inside the name") << "/d/a.xls.bak"
                                              << "/d/a.xls.bak";
        QTest::newRow("already .xls") << "/d/Winners.xls"
                                      << "/d/Winners.xls";
        QTest::newRow(".xlsx holds .xls") << "/d/w.xlsx"
                                          << "/d/w.xlsx";
        QTest::newRow("other extension") << "/d/w.txt"
                                         << "/d/w.txt.xls";
    }
    void exportFileName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(SylkWriter::exportFileName(chosen), written);
    }

    void inertText_data()
    {
        // Tabs and line breaks each become one space, so "\r\n" turns into two spaces. Other
        // control characters are dropped, while text and a leading "=" are kept.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("formula sign stays") << "=1+1"
                                            << "=1+1";
        QTest::newRow("plain") << "张三"
                               << "张三";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("line breaks") << "two\r\nlines\tand tab"
                                     << "two  lines and tab";
        QTest::newRow("control characters") << QStringLiteral("a\x01"
                                                              "b")
                                            << "ab";
    }
    void inertText()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(SylkWriter::inertText(text), written);
    }

    void recordsParseBack()
    {
        // Rows hold a semicolon, double quotes, non-ASCII text and formula-looking text, all of
        // which must read back unchanged.
        const QList<QStringList> rows{{"10th Prize", "张三"},
                                      {"1st Prize", "Smith; John"},
                                      {"2nd Prize", "say \"hi\""},
                                      {"2nd Prize", "=HYPERLINK(\"http://x\")"}};
        const QByteArray bytes = SylkWriter::document(QStringLiteral("Winners"), twoColumns, rows);
        // The document must open with an ID record and close with an E record followed by CRLF.
        QVERIFY(bytes.startsWith("ID;"));
        QVERIFY(bytes.endsWith("E\r\n"));
        const SylkCells cells = SylkCells::parse(bytes);
        QVERIFY2(cells.problem.isEmpty(), qPrintable(cells.problem));
        QCOMPARE(cells.at(1, 1), QStringLiteral("Winners"));
        QCOMPARE(cells.row(2, 2), (QStringList{"Award level", "Winner"}));
        // One title row, one header row and then one row per entry: 2 + 4 = 6.
        QCOMPARE(cells.rowCount(), 2 + rows.size());
        QCOMPARE(cells.row(3, 2), rows.at(0));
        QCOMPARE(cells.row(4, 2), rows.at(1));
        QCOMPARE(cells.row(5, 2), rows.at(2));
        QCOMPARE(cells.row(6, 2), rows.at(3));
        QCOMPARE(cells.widths.value(1), 15);
        QCOMPARE(cells.widths.value(2), 77);
    }

    void writeReplacesAndReportsFailure()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("w.xls"));
        // A 5000-byte file is placed first, so reading back the new cells shows that the old
        // content was replaced.
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
        old.close();
        QString error;
        QVERIFY(SylkWriter::write(file, QStringLiteral("T"), twoColumns, {{"a", "b"}}, &error));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(SylkCells::parse(written.readAll()).row(3, 2), (QStringList{"a", "b"}));

        const QString nowhere = dir.filePath(QStringLiteral("missing/folder/w.xls"));
        // Writing into a missing folder must return false, name the path in the error and leave no
        // file behind.
        QVERIFY(!SylkWriter::write(nowhere, QStringLiteral("T"), twoColumns, {}, &error));
        QVERIFY2(error.contains(nowhere), qPrintable(error));
        QVERIFY(!QFile::exists(nowhere));
    }

    // The file opens in a real spreadsheet program with every cell the text written: texts that
    // look like formulas or numbers are neither evaluated nor shown with a mark in front.
    void opensInSpreadsheet()
    {
        // The test is skipped rather than failed when soffice is not on the PATH.
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice is not installed");
        QTemporaryDir dir;
        const QList<QStringList> rows{
            {"10th Prize", "张三"},          {"1st Prize", "Smith; John"}, {"1st Prize", "=1+1"},
            {"2nd Prize", "+8613800000000"}, {"2nd Prize", "-5"},          {"2nd Prize", "@x"},
            {"3rd Prize", "@SUM(1,2)"},      {"3rd Prize", "-3+4"},        {"3rd Prize", "007"}};
        const QString file = dir.filePath(QStringLiteral("winners.xls"));
        QVERIFY(SylkWriter::write(file, QStringLiteral("Winners"), twoColumns, rows));

        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        // A profile folder inside the temporary directory keeps the headless run apart from any
        // existing user profile. The conversion writes winners.fods into out/.
        process.start(soffice,
                      {QStringLiteral("--headless"),
                       QStringLiteral("-env:UserInstallation=") +
                           QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                       QStringLiteral("--convert-to"), QStringLiteral("fods"),
                       QStringLiteral("--outdir"), dir.filePath(QStringLiteral("out")), file});
        // The wait is up to 180 seconds. Output channels are merged so that a failed open below
        // can show everything the program printed.
        QVERIFY(process.waitForFinished(180000));
        QFile converted(dir.filePath(QStringLiteral("out/winners.fods")));
        QVERIFY2(converted.open(QIODevice::ReadOnly), process.readAll().constData());
        const QList<QList<StoredCell>> table = readFlatSheet(&converted);

        // Table rows 0 and 1 hold the title and the headers, so data row r sits at index r + 2.
        // Each cell must have the exact text written, the string type and no formula.
        QVERIFY(table.size() >= 2 + rows.size());
        QCOMPARE(table.at(0).value(0).text, QStringLiteral("Winners"));
        QCOMPARE(table.at(1).value(0).text, QStringLiteral("Award level"));
        QCOMPARE(table.at(1).value(1).text, QStringLiteral("Winner"));
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < 2; ++column) {
                const StoredCell cell = table.at(row + 2).value(column);
                const QString where = QStringLiteral("row %1 column %2: ").arg(row + 3).arg(column);
                QVERIFY2(cell.text == rows.at(row).at(column), qPrintable(where + cell.text));
                QVERIFY2(cell.valueType == QLatin1String("string"),
                         qPrintable(where + cell.valueType));
                QVERIFY2(!cell.formula, qPrintable(where + "a formula"));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestSylk)
#include "tst_sylk.moc"
