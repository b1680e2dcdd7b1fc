/*
 * Tests the staff-sheet import from end to end. Some cases run a private copy of the built program
 * as a child process and check its exit code and output for the import-sheet and candidates
 * commands. Others drive DrawStore, ImportPlan, SheetImport, CandidateStore and DrawJournal
 * directly on a temporary database. The direct cases follow a fixed order: detect the columns of
 * the parsed rows, check them against the texts already stored to get an ImportPlan, then write
 * that plan with SheetImport, which also adds a journal row.
 */
#include "base/ShownText.h"
#include "content/ColumnMapping.h"
#include "content/ImportPlan.h"
#include "content/SheetImport.h"
#include "content/StaffListFile.h"
#include "office/OfficeProcess.h"
#include "store/CandidateStore.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/StoreSchema.h"
#include "store/TextStore.h"
#include "support/MessyStaffList.h"
#include "support/StoreChecks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString builtProgram()
{
    // The folder comes from the TEST_PROGRAM_DIR environment variable, so the test runner has to
    // set it to where the program was built.
    return QDir(qEnvironmentVariable("TEST_PROGRAM_DIR"))
        .filePath(QStringLiteral("morvestalinque"));
}

// The program's answer to one command line.
struct Answer {
    // Stays -1 when run gives up waiting, so a hung program fails the exit-code checks instead of
    // passing them.
    int exitCode = -1;
    QString out;
    QString err;
};

// A program folder of its own with the program in it, so that its database is ours alone.
class ProgramCopy {
public:
    // The copy lives inside the temporary folder, so the database it creates next to itself is
    // removed along with the folder when this object is destroyed.
    ProgramCopy()
    {
        m_program = m_dir.filePath(QStringLiteral("morvestalinque"));
        QFile::copy(builtProgram(), m_program);
    }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString database() const { return filePath(QStringLiteral("db.sqlite")); }

    // Blocks until the program exits, for up to 180000 ms. On timeout it returns the default
    // Answer, whose outputs are empty. Both streams are decoded as UTF-8, which the checks on
    // Chinese names depend on.
    Answer run(const QStringList &arguments) const
    {
        QProcess process;
        process.start(m_program, arguments);
        Answer answer;
        if (!process.waitForFinished(180000))
            return answer;
        answer.exitCode = process.exitCode();
        answer.out = QString::fromUtf8(process.readAllStandardOutput());
        answer.err = QString::fromUtf8(process.readAllStandardError());
        return answer;
    }

private:
    // Declared before m_program; the constructor body reads m_dir to build m_program.
    QTemporaryDir m_dir;
    QString m_program;
};

// The list saved as an .xlsx by the office itself, from its UTF-8 CSV (ids stay text).
bool saveAsWorkbook(const QString &csv, const QString &folder)
{
    // The office gets its own profile under folder/p, so it does not share settings with another
    // office instance. It writes the .xlsx with the CSV's base name into folder. This step needs
    // soffice on the PATH.
    QProcess office;
    office.start(QStringLiteral("soffice"),
                 {QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("/p"),
                  QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:44,34,76,1,1/2"),
                  QStringLiteral("--convert-to"), QStringLiteral("xlsx"),
                  QStringLiteral("--outdir"), folder, csv});
    // Success means the office exited within 120000 ms with code 0; the caller still checks
    // separately that the output file exists.
    return office.waitForFinished(120000) && office.exitCode() == 0;
}

QStringList lines(const QString &text)
{
    // Empty parts are dropped, so a trailing newline adds no element and empty output gives an
    // empty list.
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The old line import: one entry per text, no fields.
qint64 addPlainText(DrawStore &store, const QString &text)
{
    // Calls value() without checking, so the add is assumed to succeed.
    return store.texts().addText(text).value();
}

// Sets the prize column of table wz by raw SQL, bypassing the store's own calls, so the row reads
// as a winner at that level.
bool markWinner(DrawStore &store, qint64 id, const QString &level)
{
    QSqlQuery query(store.database());
    query.prepare(QStringLiteral("update wz set prize=? where id=?"));
    query.addBindValue(level);
    query.addBindValue(id);
    return query.exec();
}

// The existing text-pool entries are read before checking, so a plan made after an earlier write
// sees that write's rows as updates or unchanged.
ImportPlan checkAgainst(DrawStore &store, const QList<QStringList> &rows)
{
    return ImportPlan::check(rows, ColumnMapping::detect(rows),
                             SheetImport(store).existing(PoolKind::Texts).value());
}

} // namespace

// Each private slot is one test case; a slot with a matching _data slot runs once per data row.
class TestSheetImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The messy list in each of the forms offices save it: a dry run writes nothing, the import
    // gives the 300 employees with their ids and departments, and the same file again changes
    // nothing.
    void messyListFromTheCommandLine_data()
    {
        QTest::addColumn<QString>("form");
        // For the xlsx row the CSV is first written as UTF-8 and then converted by the office.
        QTest::newRow("UTF-8 CSV") << "UTF-8";
        QTest::newRow("GBK CSV") << "GBK";
        QTest::newRow("xlsx") << "xlsx";
    }
    void messyListFromTheCommandLine()
    {
        QFETCH(QString, form);
        const MessyStaffList list = MessyStaffList::make();
        ProgramCopy program;
        QString file = program.filePath(QStringLiteral("employees.csv"));
        {
            QFile csv(file);
            QVERIFY(csv.open(QIODevice::WriteOnly));
            csv.write(list.csv(form == QLatin1String("xlsx") ? QStringLiteral("UTF-8") : form));
        }
        if (form == QLatin1String("xlsx")) {
            // filePath({}) is the program folder itself, so the workbook lands beside the CSV as
            // employees.xlsx.
            QVERIFY(saveAsWorkbook(file, program.filePath({})));
            file = program.filePath(QStringLiteral("employees.xlsx"));
            QVERIFY(QFile::exists(file));
        }

        // The counts 300 to add, 8 repeated ids and 5 blank rows are what MessyStaffList::make
        // builds in. The summary must also show a sample name, checked here with 张伟.
        const Answer dry = program.run({QStringLiteral("import-sheet"), file, "--dry-run"});
        QVERIFY2(dry.exitCode == 0, qPrintable(dry.out + dry.err));
        QVERIFY2(dry.out.contains(QStringLiteral("300 to add")), qPrintable(dry.out));
        QVERIFY2(dry.out.contains(QStringLiteral("8 repeated ids")), qPrintable(dry.out));
        QVERIFY2(dry.out.contains(QStringLiteral("5 blank rows")), qPrintable(dry.out));
        QVERIFY2(dry.out.contains(QStringLiteral("张伟")), qPrintable(dry.out));
        QVERIFY2(dry.out.contains(QStringLiteral("Dry run: nothing written.")),
                 qPrintable(dry.out));
        // Empty output from candidates right after the dry run is the proof that the dry run wrote
        // nothing.
        const Answer none = program.run({QStringLiteral("candidates"), "--mode", "text"});
        QCOMPARE(none.out, QString());

        const Answer imported = program.run({QStringLiteral("import-sheet"), file});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.out + imported.err));
        QVERIFY2(imported.out.contains(QStringLiteral("300 added")), qPrintable(imported.out));
        const Answer listed = program.run({QStringLiteral("candidates"), "--mode", "text"});
        QStringList expected;
        // Each expected line is id, name, group and an empty fourth field joined by tabs, in the
        // list's own order, so candidates must print in import order.
        for (const CandidateFields &employee : list.employees)
            expected.append(QStringList{employee.id, employee.name, employee.group, {}}.join('\t'));
        QCOMPARE(lines(listed.out), expected);

        // Importing the identical file a second time must match every row by id: none added or
        // updated, all 300 unchanged, and still 300 lines.
        const Answer again = program.run({QStringLiteral("import-sheet"), file});
        QVERIFY2(again.exitCode == 0, qPrintable(again.out + again.err));
        QVERIFY2(again.out.contains(QStringLiteral("0 added")), qPrintable(again.out));
        QVERIFY2(again.out.contains(QStringLiteral("0 updated")), qPrintable(again.out));
        QVERIFY2(again.out.contains(QStringLiteral("300 unchanged")), qPrintable(again.out));
        QCOMPARE(lines(program.run({QStringLiteral("candidates"), "--mode", "text"}).out).size(),
                 300);
    }

    // In photo mode the pictures named after the ids become the photo pool, carrying their
    // people's fields; a person without a picture is listed and left out.
    void photoModeFromTheCommandLine()
    {
        ProgramCopy program;
        QDir(program.filePath({})).mkdir(QStringLiteral("pictures"));
        // Only E1 and E2 get pictures, a JPEG and a PNG, so both formats count as photos. E3 is
        // left without one.
        for (const QString &name : {QStringLiteral("E1.jpg"), QStringLiteral("E2.png")}) {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(program.filePath(QStringLiteral("pictures/") + name)));
        }
        const QString file = program.filePath(QStringLiteral("staff.csv"));
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        // E1 and E2 share the name 张伟. Matching by id still pairs each with its own picture. E3 is
        // row 4 because the header counts as row 1.
        csv.write("工号,姓名,部门\nE1,张伟,财务部\nE2,张伟,技术部\nE3,李娜,销售部\n");
        csv.close();
        const QStringList photoImport{
            QStringLiteral("import-sheet"), file,      "--mode", "photo", "--photos",
            program.filePath("pictures"),   "--match", "id"};

        const Answer dry = program.run(photoImport + QStringList{"--dry-run"});
        QVERIFY2(dry.exitCode == 0, qPrintable(dry.out + dry.err));
        QVERIFY2(dry.out.contains(QStringLiteral("2 with a photo")), qPrintable(dry.out));
        QVERIFY2(dry.out.contains(QStringLiteral("1 without a photo, not added (row 4)")),
                 qPrintable(dry.out));
        QCOMPARE(program.run({QStringLiteral("candidates"), "--mode", "photo"}).out, QString());

        const Answer imported = program.run(photoImport);
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.out + imported.err));
        // The photo pool gets both matched people with their fields, and the text pool stays
        // empty, so a photo import does not touch text entries.
        QCOMPARE(lines(program.run({QStringLiteral("candidates"), "--mode", "photo"}).out),
                 (QStringList{"E1\t张伟\t财务部\t", "E2\t张伟\t技术部\t"}));
        QCOMPARE(program.run({QStringLiteral("candidates"), "--mode", "text"}).out, QString());

        // Giving --photos without --mode photo is a usage error: it exits with code 2, the same
        // code the usage refusals use.
        const Answer textWithPictures = program.run(
            {QStringLiteral("import-sheet"), file, "--photos", program.filePath("pictures")});
        QCOMPARE(textWithPictures.exitCode, 2);
    }

    // What the command line refuses, each with its reason and nothing written.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        // Command-line misuse exits with 2 and a file that cannot be read or mapped exits with 1;
        // each row also names a fragment the error output must contain.
        QTest::newRow("no file") << QStringList{} << QByteArray() << 2 << "usage: import-sheet";
        QTest::newRow("bad columns")
            << QStringList{"--columns", "name=B,name=C"} << QByteArray("a,b\n") << 2 << "name";
        QTest::newRow("no name column")
            << QStringList{"--columns", "id=A"} << QByteArray("E1,Ann\n") << 1 << "No column holds";
        // The content starts with the ZIP signature, as a Word document does, while the name
        // claims CSV; the error must name the file.
        QTest::newRow("a word file named .csv")
            << QStringList{} << QByteArray("PK\x03\x04 word/document.xml") << 1 << "list.csv";
        QTest::newRow("an empty file") << QStringList{} << QByteArray() << 1 << "list.csv";
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, content);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        ProgramCopy program;
        const QString file = program.filePath(QStringLiteral("list.csv"));
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write(content);
        csv.close();
        // The "no file" row alone gets no path, so it reaches the usage message.
        if (QTest::currentDataTag() != QByteArray("no file"))
            arguments.prepend(file);
        const Answer answer = program.run(QStringList{QStringLiteral("import-sheet")} + arguments);
        QCOMPARE(answer.exitCode, exitCode);
        QVERIFY2(answer.err.contains(says), qPrintable(answer.err));
        // Every refusal must leave the text pool empty.
        QCOMPARE(program.run({QStringLiteral("candidates"), "--mode", "text"}).out, QString());
    }

    // A database of the program before fields existed opens with its winners and entries, and
    // an entry deleted by any statement takes its fields along.
    void oldDatabaseKeepsItsWinners()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("old.sqlite"));
        {
            // A named connection lets the old file be built alongside whatever connections
            // DrawStore opens later.
            QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "old");
            old.setDatabaseName(file);
            QVERIFY(old.open());
            QSqlQuery query(old);
            // Replays the migration steps of every version below the current one but skips each
            // step containing that fragment. The result is a database without what those steps
            // would create, which DrawStore must then upgrade on open.
            for (int version = 1; version < StoreSchema::currentVersion(); ++version) {
                for (const QString &step : StoreSchema::migrationSteps(version)) {
                    if (!step.contains(QLatin1String("jxmc(name")))
                        QVERIFY2(query.exec(step), qPrintable(step));
                }
            }
            // Ann is stored as a First-prize winner and Bob with no prize, to check that both
            // survive the upgrade.
            QVERIFY(query.exec("insert into wz(wz, prize) values('Ann', 'First'), ('Bob', null)"));
            old.close();
        }
        // The QSqlDatabase handle went out of scope at the end of the block, so the connection can
        // be removed without Qt warning that it is still in use.
        QSqlDatabase::removeDatabase("old");
        DrawStore store;
        STORE_OK(store.open(file));
        const QList<CandidateRecord> before =
            VALUE(CandidateStore(store).candidates(PoolKind::Texts));
        QCOMPARE(before.size(), 2);
        QVERIFY(before.at(0).won);
        QCOMPARE(before.at(0).level, QStringLiteral("First"));
        QCOMPARE(before.at(1).shown, QStringLiteral("Bob"));

        // Bob gets fields through the store, then his row is deleted with raw SQL. No fields may
        // remain after that, so the schema itself removes them with the entry, not only the
        // store's own delete calls.
        STORE_OK(CandidateStore(store).setFields(PoolKind::Texts, before.at(1).entryId,
                                                 {"E2", "Bob", "Sales", {}}));
        QSqlQuery remove(store.database());
        QVERIFY(remove.exec("delete from wz where wz='Bob'"));
        QCOMPARE(VALUE(CandidateStore(store).fieldsByEntry(PoolKind::Texts)).size(), 0);
    }

    // Bidi controls and invisible characters in a staff list stay in the data as they came
    // (the stage and the lists show them visibly): a name that differs by one of them is another
    // name, and the journal's digest covers the names as stored.
    void invisibleCharactersStayInTheData()
    {
        QTemporaryDir dir;
        DrawStore store;
        STORE_OK(store.open(dir.filePath(QStringLiteral("db.sqlite"))));
        // Each name carries a different invisible or direction control. "Ann" and "Ann" plus a
        // zero-width space are both added, which makes five additions, not four.
        const QList<QStringList> rows = {
            {"工号", "姓名", "部门"},       {"E1", "abc\u202Eevil\u202C", "技术部"},
            {"E2", "张\u200D三", "财务部"}, {"E3", "Ann", "人事部"},
            {"E4", "Ann\u200B", "人事部"},  {"E5", "\u2067דוד\u2069", "销售部"}};
        const ImportPlan plan = checkAgainst(store, rows);
        QCOMPARE(plan.toAdd.size(), 5);
        // With a default ShownText the shown text is the name as stored. The file name and
        // "abc123" are passed in as the file's name and hash for the journal row.
        QCOMPARE(VALUE(SheetImport(store).writeTexts(plan, ShownText(), {"staff.csv", "abc123"})),
                 SheetImport::Ending::Written);
        const QList<CandidateRecord> records =
            VALUE(CandidateStore(store).candidates(PoolKind::Texts));
        QCOMPARE(records.size(), 5);
        // Records come back in row order; i + 1 skips the header row.
        for (qsizetype i = 0; i < records.size(); ++i) {
            QCOMPARE(records.at(i).fields.name, rows.at(i + 1).at(1));
            QCOMPARE(records.at(i).shown, rows.at(i + 1).at(1));
        }
    }

    // The import writes the shown text, the fields and the masked form, updates by id without
    // touching a winner, and leaves one journal row that names the file by its hash.
    void writesOneTransactionWithItsJournalRow()
    {
        QTemporaryDir dir;
        DrawStore store;
        STORE_OK(store.open(dir.filePath(QStringLiteral("db.sqlite"))));
        // This entry has no fields and no id, so the sheet neither matches nor alters it, and it
        // stays record 0 with empty fields.
        const qint64 plain = addPlainText(store, QStringLiteral("Old Timer"));
        const QList<QStringList> first = {{"工号", "姓名", "部门", "手机"},
                                          {"E1", "张三丰", "技术部", "13812345678"},
                                          {"E2", "李四", "财务部", ""},
                                          {"E3", "王五", "人事部", ""}};
        // The template fills in name and phone. For 李四, who has no phone, the shown text is just
        // "李四", with no trailing space.
        const ShownText shownAs(QStringLiteral("{name} {phone}"));
        const ImportPlan plan = checkAgainst(store, first);
        QCOMPARE(plan.toAdd.size(), 3);
        const qsizetype journalBefore = VALUE(DrawJournal(store).entries()).size();
        QCOMPARE(VALUE(SheetImport(store).writeTexts(plan, shownAs, {"staff.csv", "abc123"})),
                 SheetImport::Ending::Written);

        const QList<CandidateRecord> records =
            VALUE(CandidateStore(store).candidates(PoolKind::Texts));
        QCOMPARE(records.size(), 4);
        QCOMPARE(records.at(0).entryId, plain);
        QCOMPARE(records.at(0).fields, CandidateFields{});
        QCOMPARE(records.at(1).shown, QStringLiteral("张三丰 13812345678"));
        // Masking keeps the first and last character of 张三丰 and the first three and last four
        // digits of the phone; the two-character 李四 keeps only its first.
        QCOMPARE(records.at(1).masked, QStringLiteral("张*丰 138****5678"));
        QCOMPARE(records.at(1).fields, (CandidateFields{"E1", "张三丰", "技术部", "13812345678"}));
        QCOMPARE(records.at(2).shown, QStringLiteral("李四"));
        QCOMPARE(records.at(2).masked, QStringLiteral("李*"));

        const QList<JournalEntry> journal = VALUE(DrawJournal(store).entries());
        QCOMPARE(journal.size(), journalBefore + 1);
        // The kind text records the file name, its hash and the counts. The pool size of 4
        // includes the plain entry, and the digest must equal one computed afresh over the stored
        // text pool.
        QCOMPARE(journal.constLast().kind,
                 QStringLiteral("import: staff.csv sha256 abc123: 3 added, 0 updated, 0 skipped"));
        QCOMPARE(journal.constLast().poolSize, 4);
        QCOMPARE(journal.constLast().poolDigest,
                 VALUE(DrawJournal::poolDigest(store.database(), PoolKind::Texts)).sha256);

        // Li Si wins; the updated list moves him and Wang Wu to other departments.
        QVERIFY(markWinner(store, records.at(2).entryId, QStringLiteral("一等奖")));
        QList<QStringList> second = first;
        second[2][2] = QStringLiteral("销售部");
        second[3][2] = QStringLiteral("销售部");
        const ImportPlan update = checkAgainst(store, second);
        // Wang Wu's change makes the one update. Li Si is a winner, so his change is listed as a
        // kept winner and not applied.
        QCOMPARE(update.toUpdate.size(), 1);
        QCOMPARE(update.keptWinners.size(), 1);
        QCOMPARE(VALUE(SheetImport(store).writeTexts(update, shownAs, {"staff.csv", "def456"})),
                 SheetImport::Ending::Written);
        const QList<CandidateRecord> after =
            VALUE(CandidateStore(store).candidates(PoolKind::Texts));
        // Li Si keeps his old department and his prize, while Wang Wu moves to 销售部 under the same
        // entry id, so the update happened in place.
        QCOMPARE(after.at(2).fields.group, QStringLiteral("财务部"));
        QCOMPARE(after.at(2).level, QStringLiteral("一等奖"));
        QCOMPARE(after.at(3).fields.group, QStringLiteral("销售部"));
        QCOMPARE(after.at(3).entryId, records.at(3).entryId);
    }

    // A GB18030 list of a hundred thousand with every twelfth id repeated goes in whole, and the
    // same file again changes nothing.
    void aHundredThousandRows()
    {
        QString text = QStringLiteral("工号,姓名,部门\n");
        for (int row = 1; row <= 100000; ++row) {
            // Every row divisible by 12 reuses the previous row's id, e.g. row 12 takes id 11.
            // That gives 100000 / 12 = 8333 repeats and 91667 distinct ids, padded to six digits
            // such as 000001.
            const int id = row % 12 == 0 ? row - 1 : row;
            text += QStringLiteral("%1,员工%2,部门%3\n")
                        .arg(id, 6, 10, QLatin1Char('0'))
                        .arg(id)
                        .arg(id % 40);
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringEncoder("GB18030").encode(text));
        file.close();
        DrawStore store;
        STORE_OK(store.open(dir.filePath(QStringLiteral("db.sqlite"))));
        OfficeProcess office;
        StaffListFile list(office);
        // These checks pass only when open and readText return a false value. The row count,
        // 100001, includes the header.
        QVERIFY(!list.open(path));
        QVERIFY(!list.readText());
        QCOMPARE(list.rows().size(), 100001);
        ImportPlan plan = checkAgainst(store, list.rows());
        QCOMPARE(plan.toAdd.size(), 91667);
        QCOMPARE(plan.repeatedIds.size(), 8333);
        QCOMPARE(plan.toAdd.constFirst().fields, (CandidateFields{"000001", "员工1", "部门1", {}}));
        QCOMPARE(
            VALUE(SheetImport(store).writeTexts(plan, ShownText(), {"big.csv", list.sha256()})),
            SheetImport::Ending::Written);
        QCOMPARE(VALUE(store.texts().countAllTexts()), 91667);
        // A fresh plan over the same rows after writing finds all 91667 unchanged, so nothing
        // would be written twice.
        plan = checkAgainst(store, list.rows());
        QCOMPARE(plan.toAdd.size(), 0);
        QCOMPARE(plan.toUpdate.size(), 0);
        QCOMPARE(plan.unchanged.size(), 91667);
    }

    // Cancelled half-way, the import leaves neither entries nor a journal row.
    void cancelWritesNothing()
    {
        QTemporaryDir dir;
        DrawStore store;
        STORE_OK(store.open(dir.filePath(QStringLiteral("db.sqlite"))));
        QList<QStringList> rows{{"Name"}};
        for (int i = 0; i < 50; ++i)
            rows.append({QStringLiteral("Person %1").arg(i)});
        const qsizetype journalBefore = VALUE(DrawJournal(store).entries()).size();
        int told = 0;
        // The callback is asked once per row. It returns false only on the call reporting 10 of
        // 50, which stops the write after exactly ten calls.
        const auto cancelAtTen = [&told](qsizetype done, qsizetype total) {
            ++told;
            return !(done == 10 && total == 50);
        };
        QCOMPARE(VALUE(SheetImport(store).writeTexts(checkAgainst(store, rows), ShownText(),
                                                     {"list.csv", "00"}, cancelAtTen)),
                 SheetImport::Ending::Cancelled);
        QCOMPARE(told, 10);
        // No texts and no new journal row remain, so the rows written before the cancel are undone
        // together with the journal row.
        QCOMPARE(VALUE(store.texts().countAllTexts()), 0);
        QCOMPARE(VALUE(DrawJournal(store).entries()).size(), journalBefore);
    }
};

// Generates main(), which runs the slots in their declared order.
QTEST_MAIN(TestSheetImport)
#include "tst_sheetimport.moc"
