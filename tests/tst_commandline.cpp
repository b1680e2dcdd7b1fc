/*
 * Runs the built program as a separate process against a throwaway program folder and checks what
 * it prints, the exit code it ends with, and what it leaves in the draw database. Each test asks
 * programFolder for a fresh folder, prepares the database directly through DrawStore and its
 * helper stores, then starts the program through run or QProcess and compares stdout, stderr and
 * the exit code. Afterwards it reopens the database to read the state back: journalRows for the
 * journal, textCount for the text pool, and a level listing for the levels. Data-driven tests pair
 * each _data function with its body through QFETCH. Where a test looks for changes, it takes its
 * snapshots before the program runs.
 */
#include "base/AppInfo.h"
#include "content/PresetWinners.h"
#include "store/AwardLevelStore.h"
#include "store/CandidateStore.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/JournalAudit.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "store/WinnerVoids.h"
#include "support/StoreChecks.h"
#include "support/UnprivilegedRun.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// Path of the program under test: the file named morvestalinque inside the folder that the
// TEST_PROGRAM_DIR environment variable names. Only answersWithoutAWindow runs it in place. The
// other tests run a copy placed in their own folder.
QString builtProgram()
{
    return QDir(qEnvironmentVariable("TEST_PROGRAM_DIR"))
        .filePath(QStringLiteral("morvestalinque"));
}
} // namespace

// The program as an operator runs it from a shell: what it answers, its exit code, and that
// no window opens for the command line.
class TestCommandLine : public QObject {
    Q_OBJECT

private:
    // A program folder of its own: the program, a draw database with one entry and a text
    // file to import, all readable by nobody.
    struct Folder {
        // QTemporaryDir deletes the folder and everything in it when the Folder is destroyed, so
        // each test's files go away with its unique_ptr.
        QTemporaryDir dir;
        // The copy that the tests run, so files placed in the same folder, such as the prize.ini
        // the export test writes, sit beside the program.
        QString program;
        // Created by programFolder, where it holds one text entry, "Ann".
        QString database;
        // Two lines, "Bob" and "Cy". This is the file the unwritable-database test tries to
        // import.
        QString names;
    };
    // The setup steps run inside an immediately invoked void lambda because QVERIFY and STORE_OK
    // return from the enclosing function when they fail, and that only compiles in a function
    // returning void. Callers must check QTest::currentTestFailed() right after the call, because
    // a failed step hands back a folder that is only half built.
    std::unique_ptr<Folder> programFolder()
    {
        auto folder = std::make_unique<Folder>();
        const QDir dir(folder->dir.path());
        folder->program = dir.filePath(QStringLiteral("morvestalinque"));
        folder->database = dir.filePath(QStringLiteral("db.sqlite"));
        folder->names = dir.filePath(QStringLiteral("names.txt"));
        [&] {
            QVERIFY(QFile::copy(builtProgram(), folder->program));
            DrawStore store;
            STORE_OK(store.open(folder->database));
            STORE_OK(store.texts().insertText(QStringLiteral("Ann")));
            // The store is closed before the program is ever started against the same file.
            store.close();
            QFile names(folder->names);
            QVERIFY(names.open(QIODevice::WriteOnly));
            names.write("Bob\nCy\n");
        }();
        return folder;
    }

    // Opens the database in a fresh store and counts the ids in the text pool. If the open fails
    // it returns -1, a value no real count can take, so any comparison with an expected count
    // fails.
    static qint64 textCount(const QString &database)
    {
        DrawStore store;
        if (!store.open(database))
            return -1;
        return store.texts().textPoolIds().value().size();
    }

    // What one run of the program answered, with no display to open a window on.
    struct Ran {
        int exitCode = -1; // -1: it crashed or hung
        QString out;
        QString err;
    };
    // Removing DISPLAY and WAYLAND_DISPLAY while forcing the xcb platform leaves a window nowhere
    // to connect. A run that tries to open one therefore ends abnormally instead of showing on the
    // tester's screen.
    static Ran run(const Folder &folder, const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(folder.program, arguments);
        Ran ran;
        // The timeout is given in milliseconds, so the run gets 60 seconds. A timeout or a crash
        // returns the default Ran with exit code -1 and empty output, and any comparison with a
        // real exit code then fails.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return ran;
        ran.exitCode = process.exitCode();
        // Both channels are read only after the process has finished and are decoded as UTF-8, so
        // non-Latin level names compare as text.
        ran.out = QString::fromUtf8(process.readAllStandardOutput());
        ran.err = QString::fromUtf8(process.readAllStandardError());
        return ran;
    }

    // Puts these levels (name, quota) in place of the shipped ones, in this order.
    static void setLevels(const QString &database, const QList<std::pair<QString, qint64>> &levels)
    {
        // Whatever levels the database currently holds are deleted by id, then the given ones are
        // added in list order. An empty list leaves the database with no levels at all, and the
        // level-verb test starts from that state.
        DrawStore store;
        STORE_OK(store.open(database));
        const StoreResult<QList<AwardLevelStore::AwardLevelRow>> shipped =
            store.levels().awardLevelRows();
        QVERIFY(shipped.ok());
        for (const AwardLevelStore::AwardLevelRow &row : shipped.value())
            STORE_OK(store.levels().deleteAwardLevel(row.id));
        for (const auto &[name, quota] : levels)
            STORE_OK(store.levels().addAwardLevel(name, quota));
    }

    // The journal's rows as "kind|level", after the first `from` rows.
    static QStringList journalRows(const QString &database, qsizetype from = 0)
    {
        // If the database cannot be opened, the result is a single "cannot open" row, so a
        // comparison fails and shows why.
        DrawStore store;
        if (!store.open(database))
            return {QStringLiteral("cannot open")};
        QStringList rows;
        // mid(from) skips rows that existed before the step under test. Callers take the row count
        // first and pass it back in. A row with no level, such as an order change, ends in a bare
        // "|".
        for (const JournalEntry &entry : DrawJournal(store).entries().value().mid(from))
            rows.append(entry.kind + u'|' + entry.level);
        return rows;
    }

private Q_SLOTS:
    // An empty expected prefix matches any output, because every string starts with the empty
    // string. Unknown options are refused as unknown commands, with exit code 2, the same as
    // unknown words.
    void answersWithoutAWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stdoutStart");
        QTest::addColumn<QString>("stderrStart");
        // The title and version text joined by one space. Both --version and --help must print
        // this line first.
        const QString version = AppInfo::applicationTitle() + u' ' + AppInfo::versionText();
        QTest::newRow("unknown command")
            << QStringList{"winnerz"} << 2 << QString() << "unknown command: winnerz\n";
        QTest::newRow("unknown option") << QStringList{"--bogus-option"} << 2 << QString()
                                        << "unknown command: --bogus-option\n";
        QTest::newRow("version") << QStringList{"--version"} << 0 << version + u'\n' << QString();
        QTest::newRow("help") << QStringList{"--help"} << 0 << version + u'\n' << QString();
    }
    // Builds the same display-free environment as run, but starts the built program in place,
    // because these answers need no folder or database.
    void answersWithoutAWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, stdoutStart);
        QFETCH(QString, stderrStart);
        // No display at all: a window would abort the program.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(builtProgram(), arguments);
        // The process must finish within 60 seconds; a hang fails the row here, before any output
        // is compared.
        QVERIFY(process.waitForFinished(60000));
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        // QVERIFY2 prints the actual output when the prefix does not match.
        QVERIFY2(out.startsWith(stdoutStart), qPrintable(out));
        QVERIFY2(err.startsWith(stderrStart), qPrintable(err));
        // Refusals show the usage text after their one line.
        if (exitCode == 2)
            QVERIFY2(err.contains(QStringLiteral("usage: morvestalinque")), qPrintable(err));
    }

    // In text mode export-winners writes the text winners, as the text winners list's export
    // does, and says how many; its help names every option.
    void exportWinnersOfTheConfiguredMode_data()
    {
        // The winners' cells are compared row by row. With --voided, a status column follows each
        // row: empty for Bob, "voided: absent" for Cy. Cy's staff cells stay empty because only
        // Bob is given fields.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QStringList>("cells"); // the winners' cells in the file
        QTest::addColumn<bool>("staffFields");  // Bob has an employee id and a group
        // No --mode here, so the program takes its mode from the prize.ini that the test body
        // writes beside the copy.
        QTest::newRow("text mode") << QStringList() << 0 << "Exported 1 text winners to "
                                   << QStringList{"First", "Bob"} << false;
        QTest::newRow("voided too")
            << QStringList{"--voided"} << 0 << "Exported 2 text winners to "
            << QStringList{"First", "Bob", "", "Second", "Cy", "voided: absent"} << false;
        QTest::newRow("staff fields")
            << QStringList{"--mode", "text"} << 0 << "Exported 1 text winners to "
            << QStringList{"First", "Bob", "E7", "Sales"} << true;
        QTest::newRow("staff fields, voided too")
            << QStringList{"--voided"} << 0 << "Exported 2 text winners to "
            << QStringList{"First",  "Bob", "E7", "Sales", "",
                           "Second", "Cy",  "",   "",      "voided: absent"}
            << true;
        // A template is refused for the text winners with exit code 2. The test checks stderr for
        // it and confirms that no file was written.
        QTest::newRow("template for texts")
            << QStringList{"--template", "md.xls"} << 2 << "--template and --sheet are for the "
            << QStringList() << false;
        // An unknown mode gets the command's usage line, the same text the help must contain.
        QTest::newRow("unknown mode") << QStringList{"--mode", "video"} << 2
                                      << "usage: morvestalinque export-winners FILE [--mode "
                                         "photo|text] [--template T] [--sheet NAME] [--voided]"
                                      << QStringList() << false;
    }
    // Bob is recorded at "First" and Cy at "Second". Cy is then voided with the reason "absent".
    // constLast and constFirst pick them by their place in the text winners list, so Bob must come
    // first.
    void exportWinnersOfTheConfiguredMode()
    {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        QFETCH(QStringList, cells);
        QFETCH(bool, staffFields);
        const std::unique_ptr<Folder> folder = programFolder();
        if (QTest::currentTestFailed())
            return;
        {
            DrawStore store;
            STORE_OK(store.open(folder->database));
            STORE_OK(
                store.winners().insertWinnerText(QStringLiteral("Bob"), QStringLiteral("First")));
            STORE_OK(
                store.winners().insertWinnerText(QStringLiteral("Cy"), QStringLiteral("Second")));
            const auto cy = store.winners().textWinners().value().constLast();
            STORE_OK(WinnerVoids(store).voidWinner(PoolKind::Texts, cy.id, QStringLiteral("absent"),
                                                   false));
            const auto bob = store.winners().textWinners().value().constFirst();
            // Bob's fields are E7, Bob Li, Sales and 555. Only E7 and Sales are expected among the
            // exported cells.
            if (staffFields)
                STORE_OK(CandidateStore(store).setFields(PoolKind::Texts, bob.id,
                                                         {"E7", "Bob Li", "Sales", "555"}));
        }
        QFile ini(QDir(folder->dir.path()).filePath(QStringLiteral("prize.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The ini is written with CRLF line endings. The export itself is run with the test's own
        // environment rather than run's, because this step does not need to rule out a window.
        ini.write("[prize]\r\nMode=1\r\n");
        ini.close();
        const QString output = QDir(folder->dir.path()).filePath(QStringLiteral("winners.slk"));

        QProcess process;
        process.start(folder->program, QStringList{"export-winners", output} + options);
        QVERIFY(process.waitForFinished(60000));
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitCode(), exitCode);
        // Success is announced on stdout and refusals on stderr, so the stream is chosen by the
        // expected exit code.
        QVERIFY2((exitCode == 0 ? out : err).startsWith(says), qPrintable(out + err));
        if (exitCode != 0) {
            QVERIFY(!QFile::exists(output));
            return;
        }
        // On success stdout is exactly the expected words, then the output path, then one newline.
        QCOMPARE(out, says + output + u'\n');
        QFile written(output);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QStringList found;
        for (const QByteArray &line : written.readAll().split('\n')) {
            // A cell of the winners' rows (from row 3): C;Y<row>;X<column>;K"<text>"
            const QList<QByteArray> fields = line.trimmed().split(';');
            // fields[1].mid(1) drops the "Y" to get the row number. mid(2) and chopped(1) strip
            // the K" prefix and the closing quote. For example, C;Y3;X2;K"Bob" gives "Bob". Lines
            // that do not split into exactly four fields are not counted.
            if (fields.size() == 4 && fields[0] == "C" && fields[1].mid(1).toInt() >= 3)
                found.append(QString::fromUtf8(fields[3].mid(2).chopped(1)));
        }
        QCOMPARE(found, cells);
        if (staffFields)
            QVERIFY2(written.seek(0) && written.readAll().contains("K\"Employee ID\""),
                     "the id column has its caption");

        QProcess help;
        // The help is checked in every data row, including the refused ones, so the usage text and
        // the help must list the same options.
        help.start(folder->program, {QStringLiteral("--help")});
        QVERIFY(help.waitForFinished(60000));
        const QString helpText = QString::fromUtf8(help.readAllStandardOutput());
        QVERIFY2(helpText.contains(QStringLiteral("export-winners FILE [--mode photo|text] "
                                                  "[--template T] [--sheet NAME] [--voided]")),
                 qPrintable(helpText));
    }

    // The level verbs change the levels as the grid does, each change with its journal row
    // saying what the level is now, and list them in the operator's order.
    void levelVerbsEditTheLevelsWithJournalRows()
    {
        const std::unique_ptr<Folder> folder = programFolder();
        if (QTest::currentTestFailed())
            return;
        // Starts with no levels at all, so the two added levels are the only ones and they take
        // places 1 and 2.
        setLevels(folder->database, {});
        // Four people beside the folder's plain "Ann" for the eligible counts: both Anns are
        // excluded by name and id below, E8 and E10 by their group.
        const QString staff = QDir(folder->dir.path()).filePath(QStringLiteral("staff.csv"));
        QFile staffFile(staff);
        QVERIFY(staffFile.open(QIODevice::WriteOnly));
        staffFile.write("id,name,group\nE7,Ann,Sales\nE8,Bob,Board\nE9,Cy,R&D\nE10,Di,Board\n");
        staffFile.close();
        // Imports four staff rows as text entries. The folder's "Ann" stays, so the pool holds
        // five entries.
        const Ran imported = run(*folder, {"import-sheet", staff, "--mode", "text"});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.out + imported.err));
        // Taken after the import, so whatever the import adds to the journal is left out of the
        // comparison below.
        const qsizetype rowsBefore = journalRows(folder->database).size();
        const QString picture = QDir(folder->dir.path()).filePath(QStringLiteral("prize.png"));
        // An empty file is enough. The picture only has to exist, as the refusal for a missing
        // picture shows.
        QFile pictureFile(picture);
        QVERIFY(pictureFile.open(QIODevice::WriteOnly));
        pictureFile.close();
        // Each step runs as its own process, in this order. One step can write several journal
        // rows: the third writes one for the rename and quota, one for the rule, and one for the
        // new order. In the last step, --groups "" clears the Sales, R&D rule and leaves only the
        // Board exclusion.
        const QList<QStringList> steps{
            {"level", "add", "Grand Prize", "--quota", "1", "--description",
             "iPhone 16 · sponsored by Sales", "--groups", "Sales, R&D", "--picture", picture},
            {"level", "add", "Third", "--quota", "5"},
            // Any letter case names the level; the move puts it first.
            {"level", "set", "third", "--order", "1", "--quota", "3", "--exclude", "E7,Ann",
             "--rename", "Third Prize", "--repeat-winners", "yes"},
            {"level", "set", "GRAND PRIZE", "--groups", "", "--not-groups", "Board"},
        };
        for (const QStringList &step : steps) {
            const Ran ran = run(*folder, step);
            // A step succeeds only if it exits with 0 and writes nothing to stderr.
            QVERIFY2(ran.exitCode == 0 && ran.err.isEmpty(), qPrintable(ran.out + ran.err));
        }
        Ran listed = run(*folder, {"level", "list", "--mode", "text"});
        QCOMPARE(listed.exitCode, 0);
        // Tab-separated lines in place order. Third Prize comes first because of --order 1. The
        // last column is the description, empty for Third Prize.
        QCOMPARE(listed.out, QStringLiteral("Third Prize\t3\t0\t3\tnot E7, Ann; repeat winners\t\n"
                                            "Grand Prize\t1\t0\t3\tnot groups Board\t"
                                            "iPhone 16 · sponsored by Sales\n"));
        listed = run(*folder, {"level", "list", "--json", "--mode", "text"});
        QCOMPARE(listed.exitCode, 0);
        // One JSON object per line, in place order, so Grand Prize is the second object, with
        // place 2.
        const QStringList objects = listed.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(objects.size(), 2);
        const QJsonObject grand = QJsonDocument::fromJson(objects.at(1).toUtf8()).object();
        QCOMPARE(grand.value("place").toInt(), 2);
        QCOMPARE(grand.value("name").toString(), QStringLiteral("Grand Prize"));
        QCOMPARE(grand.value("quota").toInt(), 1);
        QCOMPARE(grand.value("picture").toString(), picture);
        QCOMPARE(grand.value("rule").toString(), QStringLiteral("not groups Board"));
        QCOMPARE(grand.value("eligible").toInt(), 3);

        // The level is removed by its name in another letter case. The list afterwards has one
        // line left.
        const Ran removed = run(*folder, {"level", "remove", "third prize"});
        QVERIFY2(removed.exitCode == 0, qPrintable(removed.err));
        QCOMPARE(run(*folder, {"level", "list"}).out.count(u'\n'), 1);

        // Only the rows written after the import. A rename is journaled under the new name, with
        // the old name in the text, and the order row carries no level.
        QCOMPARE(journalRows(folder->database, rowsBefore),
                 (QStringList{
                     "level changed: added, quota 1|Grand Prize",
                     "level changed: picture " + picture +
                         "; description iPhone 16 · sponsored by Sales; rule only groups Sales, "
                         "R&D|Grand Prize",
                     "level changed: added, quota 5|Third",
                     "level changed: renamed from Third; quota 3|Third Prize",
                     "level changed: rule not E7, Ann; repeat winners|Third Prize",
                     "level changed: order Third Prize, Grand Prize|",
                     "level changed: rule not groups Board|Grand Prize",
                     "level changed: removed|Third Prize",
                 }));
    }

    // Every refusal says why, with the exit code of its kind, and leaves the database as it
    // was. "First" is full (its one place taken by Bob); "Second" has places.
    void refusalsChangeNothing_data()
    {
        // As the rows show, refusals about the database's state (an unknown level, a level with
        // winners, a taken name, a missing picture, a full level, an empty pool) exit with 1.
        // Malformed arguments exit with 2.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stderrStart");
        const QString noLevel = QStringLiteral("There is no award level \"Nope\".\n");
        QTest::newRow("set an unknown level")
            << QStringList{"level", "set", "Nope", "--quota", "2"} << 1 << noLevel;
        QTest::newRow("remove an unknown level")
            << QStringList{"level", "remove", "Nope"} << 1 << noLevel;
        QTest::newRow("remove a level with winners")
            << QStringList{"level", "remove", "first"} << 1
            << "The award level \"First\" has winners and cannot be removed; void them first.\n";
        QTest::newRow("add a name taken in another case")
            << QStringList{"level", "add", "FIRST"} << 1
            << "The award level \"FIRST\" already exists. Please choose another name.\n";
        QTest::newRow("rename to a taken name")
            << QStringList{"level", "set", "Second", "--rename", "first", "--quota", "7"} << 1
            << "The award level \"first\" already exists. Please choose another name.\n";
        QTest::newRow("a picture that is not there")
            << QStringList{"level", "set", "Second", "--picture", "/nonexistent/prize.png"} << 1
            << "The picture /nonexistent/prize.png does not exist.\n";
        QTest::newRow("unknown option")
            << QStringList{"level", "set", "Second", "--bogus"} << 2 << "Unknown option 'bogus'.\n";
        QTest::newRow("yes or no")
            << QStringList{"level", "add", "Third", "--present-only", "maybe"} << 2
            << "--present-only wants yes or no\n";
        // Only two levels exist, so 3 is past the end.
        QTest::newRow("place past the end") << QStringList{"level", "set", "Second", "--order", "3"}
                                            << 2 << "--order wants a place from 1 to 2\n";
        QTest::newRow("negative quota") << QStringList{"level", "add", "Third", "--quota", "-1"}
                                        << 2 << "--quota wants a whole number, 0 for no limit\n";
        QTest::newRow("unknown verb") << QStringList{"level", "rename", "First"} << 2
                                      << "usage: morvestalinque level list|add|set|remove ...\n";
        QTest::newRow("draw an unknown level")
            << QStringList{"draw", "--level", "Nope"} << 1 << noLevel;
        QTest::newRow("draw a full level")
            << QStringList{"draw", "--level", "First", "--mode", "text"} << 1
            << "First: The number of people who have won the prize has reached the maximum. "
               "Please revise the maximum number of people who have won the prize at the "
               "current level, or choose the next award level.\n";
        // The folder holds text entries only, so a photo draw finds nothing to draw from.
        QTest::newRow("draw from an empty pool")
            << QStringList{"draw", "--level", "Second", "--mode", "photo"} << 1
            << "No pictures were found and the lucky draw could not be continued!\n";
        // 101 is one more than the highest count the program accepts.
        QTest::newRow("draw more than a draw holds")
            << QStringList{"draw", "--level", "Second", "--count", "101", "--mode", "text"} << 2
            << "--count wants a number from 1 to 100\n";
        QTest::newRow("draw without a level") << QStringList{"draw", "--count", "2"} << 2
                                              << "--level NAME is needed, and nothing else\n";
    }
    // Each row gets a fresh folder with "First" (quota 1, already taken by Bob) and "Second"
    // (quota 5). Recording a winner does not add to the text pool, so the pool still holds only
    // the folder's "Ann".
    void refusalsChangeNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, stderrStart);
        const std::unique_ptr<Folder> folder = programFolder();
        if (QTest::currentTestFailed())
            return;
        setLevels(folder->database, {{"First", 1}, {"Second", 5}});
        {
            DrawStore store;
            STORE_OK(store.open(folder->database));
            STORE_OK(
                store.winners().insertWinnerText(QStringLiteral("Bob"), QStringLiteral("First")));
        }
        // Snapshots taken before the refused run: the journal rows and the JSON level listing,
        // which has one line per level.
        const QStringList journalBefore = journalRows(folder->database);
        const QString levelsBefore = run(*folder, {"level", "list", "--json"}).out;
        QCOMPARE(levelsBefore.count(u'\n'), 2);

        const Ran ran = run(*folder, arguments);
        QCOMPARE(ran.exitCode, exitCode);
        QVERIFY2(ran.err.startsWith(stderrStart), qPrintable(ran.err));
        // A refusal prints nothing on stdout and changes neither the journal, the levels, nor the
        // text pool.
        QCOMPARE(ran.out, QString());
        QCOMPARE(journalRows(folder->database), journalBefore);
        QCOMPARE(run(*folder, {"level", "list", "--json"}).out, levelsBefore);
        QCOMPARE(textCount(folder->database), 1);
    }

    // A draw from the command line is the stage's: the level's pending preset first, the
    // winners recorded and journaled in one stop, a batch cut to the places left, and a full
    // level refused.
    void drawRecordsAStopAsTheStageDoes()
    {
        const std::unique_ptr<Folder> folder = programFolder();
        if (QTest::currentTestFailed())
            return;
        // One level with three places, so two draws of two fill it: 2 + 1 = 3.
        setLevels(folder->database, {{"Second Prize", 3}});
        {
            DrawStore store;
            STORE_OK(store.open(folder->database));
            // Six more names beside "Ann" make a pool of seven.
            for (const char *text : {"Bob", "Cy", "Dee", "Eve", "Fay", "Gus"})
                STORE_OK(store.texts().insertText(QString::fromLatin1(text)));
            // Everyone comes from a staff list: "E-Bob" of group "G-Bob", and so on.
            const StoreResult<QList<TextRow>> rows =
                store.texts().textRowsByIds(store.texts().textPoolIds().value());
            QVERIFY(rows.ok());
            for (const TextRow &row : rows.value())
                STORE_OK(CandidateStore(store).setFields(
                    PoolKind::Texts, row.id, {"E-" + row.text, row.text, "G-" + row.text, {}}));
            // Eve is preset: a preset text is written by its text, without the entry's fields.
            const PresetWinners::Outcome preset = PresetWinners(store).presetText(
                QStringLiteral("Eve"), QStringLiteral("Second Prize"));
            QVERIFY(preset.stored);
        }
        const qsizetype rowsBefore = journalRows(folder->database).size();

        // The level is named in lower case. Each printed line is: id, name, employee id, group,
        // separated by tabs. The preset comes first, with both field cells empty.
        const Ran first =
            run(*folder, {"draw", "--level", "second prize", "--count", "2", "--mode", "text"});
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        const QStringList lines = first.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        const QStringList preset = lines.at(0).split(u'\t');
        QCOMPARE(preset.mid(1), (QStringList{"Eve", "", ""}));
        const QStringList other = lines.at(1).split(u'\t');
        QCOMPARE(other.size(), 4);
        // The other winner is any pool entry except Eve, and it carries its fields.
        QVERIFY(QStringList({"Ann", "Bob", "Cy", "Dee", "Fay", "Gus"}).contains(other.at(1)));
        QCOMPARE(other.mid(2), (QStringList{"E-" + other.at(1), "G-" + other.at(1)}));

        // The places left: one of three, so a batch of two draws one and says so.
        const Ran second =
            run(*folder, {"draw", "--level", "Second Prize", "--count", "2", "--mode", "text"});
        QVERIFY2(second.exitCode == 0, qPrintable(second.err));
        const QStringList secondLines = second.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(secondLines.size(), 2);
        QCOMPARE(secondLines.at(0),
                 QStringLiteral("Only 1 of 2 places are left at Second Prize: drawing 1."));

        // With all three places taken, the draw is refused with exit code 1 and the quota message.
        const Ran full = run(*folder, {"draw", "--level", "Second Prize", "--mode", "text"});
        QCOMPARE(full.exitCode, 1);
        QVERIFY2(full.err.startsWith(QStringLiteral("Second Prize: The number of people who "
                                                    "have won the prize has reached the maximum.")),
                 qPrintable(full.err));

        // The winners listing shows exactly three rows at Second Prize. Eve's row ends in empty
        // cells.
        const Ran winners = run(*folder, {"winners", "--mode", "text"});
        QCOMPARE(winners.exitCode, 0);
        QCOMPARE(winners.out.count(QStringLiteral("Second Prize\t")), 3);
        QVERIFY2(winners.out.contains(QStringLiteral("Second Prize\tEve\t\t\n")),
                 qPrintable(winners.out));
        QVERIFY(winners.out.contains(u'\t' + other.at(1) + u'\t'));

        DrawStore store;
        STORE_OK(store.open(folder->database));
        // Exactly two rows were added: the refused draw writes nothing to the journal. The first
        // stop holds two winners, Eve first and marked preset. The second stop holds one.
        const QList<JournalEntry> stops = DrawJournal(store).entries().value().mid(rowsBefore);
        QCOMPARE(stops.size(), 2);
        QCOMPARE(stops.at(0).kind, DrawJournal::stop);
        QCOMPARE(stops.at(0).level, QStringLiteral("Second Prize"));
        QCOMPARE(stops.at(0).winners.size(), 2);
        // The ids printed are the entries the journal names.
        QCOMPARE(stops.at(0).winners.at(0).name, QStringLiteral("Eve"));
        QVERIFY(stops.at(0).winners.at(0).preset);
        QCOMPARE(QString::number(stops.at(0).winners.at(0).id), preset.at(0));
        QCOMPARE(QString::number(stops.at(0).winners.at(1).id), other.at(0));
        QCOMPARE(stops.at(0).randomSource, QStringLiteral("system secure generator"));
        QCOMPARE(stops.at(1).winners.size(), 1);
        // On failure, the audit's reason is shown as the message.
        const auto verdict = JournalAudit(store).verify();
        QVERIFY2(verdict.ok() && verdict.value().intact, qPrintable(verdict.value().problem));
    }

    void unwritableDatabaseIsReportedAsSuch_data()
    {
        // Two cases: a read-only file in a writable folder, and a writable file in a read-only
        // folder. Each expects its own phrase.
        QTest::addColumn<bool>("fileWritable");
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<QString>("says");
        QTest::newRow("read-only file") << false << true << "is read-only";
        QTest::newRow("read-only folder") << true << false << "is not writable";
    }
    void unwritableDatabaseIsReportedAsSuch()
    {
        QFETCH(bool, fileWritable);
        QFETCH(bool, folderWritable);
        QFETCH(QString, says);
        // When UnprivilegedRun cannot run a program as another user, the test is skipped and the
        // reason becomes the skip message.
        if (const QString reason = UnprivilegedRun::unavailableReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        const std::unique_ptr<Folder> folder = programFolder();
        if (QTest::currentTestFailed())
            return;
        const auto read = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const auto write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        // The database may be read by everyone, and written only when fileWritable is set.
        QVERIFY(QFile::setPermissions(folder->database, fileWritable ? read | write : read));
        // Opens the names file, the program and the folder to other users so the unprivileged run
        // can read and execute them. Write access to the folder is added only when folderWritable
        // is set.
        QVERIFY(UnprivilegedRun::grantAccess(folder->names, QFile::ReadOther));
        QVERIFY(UnprivilegedRun::grantAccess(folder->program, QFile::ReadOther | QFile::ExeOther));
        QVERIFY(UnprivilegedRun::grantAccess(
            folder->dir.path(), QFile::ReadOther | QFile::ExeOther |
                                    (folderWritable ? QFile::WriteOther : QFile::Permissions())));

        // The unprivileged user tries to import Bob and Cy. The unique_ptr owns the returned
        // process.
        std::unique_ptr<QProcess> process(
            UnprivilegedRun::run(folder->program, {QStringLiteral("import-texts"), folder->names}));
        const QString out = QString::fromUtf8(process->readAllStandardOutput());
        const QString err = QString::fromUtf8(process->readAllStandardError());
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        // The import must fail and must not claim to have finished.
        QVERIFY2(process->exitCode() != 0, qPrintable(out + err));
        QVERIFY2(!out.contains(QStringLiteral("Import completed!")), qPrintable(out));
        QVERIFY2(err.contains(says), qPrintable(err));
        // With a writable file, the folder is the problem and must be named. Otherwise the
        // database file must be named.
        const QString named = fileWritable ? folder->dir.path() : folder->database;
        QVERIFY2(err.contains(named), qPrintable(err));
        // The file is healthy, and it says nothing else.
        QVERIFY2(!err.contains(QStringLiteral("damaged")), qPrintable(err));
        // Still only "Ann": neither Bob nor Cy reached the pool.
        QCOMPARE(textCount(folder->database), 1);
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
