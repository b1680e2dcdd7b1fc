#include "reports/SylkWriter.h"
#include "support/SylkCells.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Splits CSV text as LibreOffice writes it (comma separated, quotes doubled inside quotes).
QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row.append(field);
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty()) {
        row.append(field);
        rows.append(row);
    }
    return rows;
}

const QList<SylkWriter::Column> twoColumns{{QStringLiteral("Award level"), 15},
                                           {QStringLiteral("Winner"), 77}};

} // namespace

class TestSylk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exportFileName_data()
    {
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
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("formula") << "=1+1"
                                 << "'=1+1";
        QTest::newRow("plus") << "+8613800000000"
                              << "'+8613800000000";
        QTest::newRow("minus") << "-2+3"
                               << "'-2+3";
        QTest::newRow("at") << "@SUM(A1:A9)"
                            << "'@SUM(A1:A9)";
        QTest::newRow("sign later is harmless") << "Ann=Bob"
                                                << "Ann=Bob";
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
        const QList<QStringList> rows{{"10th Prize", "张三"},
                                      {"1st Prize", "Smith; John"},
                                      {"2nd Prize", "say \"hi\""},
                                      {"2nd Prize", "=HYPERLINK(\"http://x\")"}};
        const QByteArray bytes = SylkWriter::document(QStringLiteral("Winners"), twoColumns, rows);
        QVERIFY(bytes.startsWith("ID;"));
        QVERIFY(bytes.endsWith("E\r\n"));
        const SylkCells cells = SylkCells::parse(bytes);
        QVERIFY2(cells.problem.isEmpty(), qPrintable(cells.problem));
        QCOMPARE(cells.at(1, 1), QStringLiteral("Winners"));
        QCOMPARE(cells.row(2, 2), (QStringList{"Award level", "Winner"}));
        QCOMPARE(cells.rowCount(), 2 + rows.size());
        QCOMPARE(cells.row(3, 2), rows.at(0));
        QCOMPARE(cells.row(4, 2), rows.at(1));
        QCOMPARE(cells.row(5, 2), rows.at(2));
        QCOMPARE(cells.row(6, 2), (QStringList{"2nd Prize", "'=HYPERLINK(\"http://x\")"}));
        QCOMPARE(cells.widths.value(1), 15);
        QCOMPARE(cells.widths.value(2), 77);
    }

    void writeReplacesAndReportsFailure()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("w.xls"));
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
        QVERIFY(!SylkWriter::write(nowhere, QStringLiteral("T"), twoColumns, {}, &error));
        QVERIFY2(error.contains(nowhere), qPrintable(error));
        QVERIFY(!QFile::exists(nowhere));
    }

    // The file opens in a real spreadsheet program, with every cell as written and no text
    // evaluated as a formula.
    void opensInSpreadsheet()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice is not installed");
        QTemporaryDir dir;
        const QList<QStringList> rows{{"10th Prize", "张三"},     {"1st Prize", "Smith; John"},
                                      {"1st Prize", "=1+1"},      {"2nd Prize", "+8613800000000"},
                                      {"2nd Prize", "@SUM(1,2)"}, {"2nd Prize", "-3+4"}};
        const QString file = dir.filePath(QStringLiteral("winners.xls"));
        QVERIFY(SylkWriter::write(file, QStringLiteral("Winners"), twoColumns, rows));

        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(soffice,
                      {QStringLiteral("--headless"),
                       QStringLiteral("-env:UserInstallation=") +
                           QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                       QStringLiteral("--convert-to"),
                       QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                       QStringLiteral("--outdir"), dir.filePath(QStringLiteral("out")), file});
        QVERIFY(process.waitForFinished(180000));
        QFile csv(dir.filePath(QStringLiteral("out/winners.csv")));
        QVERIFY2(csv.open(QIODevice::ReadOnly), process.readAll().constData());
        const QList<QStringList> table = parseCsv(QString::fromUtf8(csv.readAll()));

        QCOMPARE(table.size(), 2 + rows.size());
        QCOMPARE(table.at(0).value(0), QStringLiteral("Winners"));
        QCOMPARE(table.at(1), (QStringList{"Award level", "Winner"}));
        QCOMPARE(table.at(2), rows.at(0));
        QCOMPARE(table.at(3), rows.at(1));
        // Texts with a formula sign stay texts: "=1+1" is not 2, "-3+4" is not 1.
        QCOMPARE(table.at(4), (QStringList{"1st Prize", "'=1+1"}));
        QCOMPARE(table.at(5), (QStringList{"2nd Prize", "'+8613800000000"}));
        QCOMPARE(table.at(6), (QStringList{"2nd Prize", "'@SUM(1,2)"}));
        QCOMPARE(table.at(7), (QStringList{"2nd Prize", "'-3+4"}));
    }
};

QTEST_GUILESS_MAIN(TestSylk)
#include "tst_sylk.moc"
