#include "base/AppInfo.h"
#include "store/CandidateStore.h"
#include "store/DrawStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "store/WinnerVoids.h"
#include "support/StoreChecks.h"
#include "support/UnprivilegedRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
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
        QTemporaryDir dir;
        QString program;
        QString database;
        QString names;
    };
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
            store.close();
            QFile names(folder->names);
            QVERIFY(names.open(QIODevice::WriteOnly));
            names.write("Bob\nCy\n");
        }();
        return folder;
    }

    static qint64 textCount(const QString &database)
    {
        DrawStore store;
        if (!store.open(database))
            return -1;
        return store.texts().textPoolIds().value().size();
    }

private Q_SLOTS:
    void answersWithoutAWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stdoutStart");
        QTest::addColumn<QString>("stderrStart");
        const QString version = AppInfo::applicationTitle() + u' ' + AppInfo::versionText();
        QTest::newRow("unknown command")
            << QStringList{"winnerz"} << 2 << QString() << "unknown command: winnerz\n";
        QTest::newRow("unknown option") << QStringList{"--bogus-option"} << 2 << QString()
                                        << "unknown command: --bogus-option\n";
        QTest::newRow("version") << QStringList{"--version"} << 0 << version + u'\n' << QString();
        QTest::newRow("help") << QStringList{"--help"} << 0 << version + u'\n' << QString();
    }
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
        QVERIFY(process.waitForFinished(60000));
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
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
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QStringList>("cells"); // the winners' cells in the file
        QTest::addColumn<bool>("staffFields");  // Bob has an employee id and a group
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
        QTest::newRow("template for texts")
            << QStringList{"--template", "md.xls"} << 2 << "--template and --sheet are for the "
            << QStringList() << false;
        QTest::newRow("unknown mode") << QStringList{"--mode", "video"} << 2
                                      << "usage: morvestalinque export-winners FILE [--mode "
                                         "photo|text] [--template T] [--sheet NAME] [--voided]"
                                      << QStringList() << false;
    }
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
            if (staffFields)
                STORE_OK(CandidateStore(store).setFields(PoolKind::Texts, bob.id,
                                                         {"E7", "Bob Li", "Sales", "555"}));
        }
        QFile ini(QDir(folder->dir.path()).filePath(QStringLiteral("prize.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[prize]\r\nMode=1\r\n");
        ini.close();
        const QString output = QDir(folder->dir.path()).filePath(QStringLiteral("winners.slk"));

        QProcess process;
        process.start(folder->program, QStringList{"export-winners", output} + options);
        QVERIFY(process.waitForFinished(60000));
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitCode(), exitCode);
        QVERIFY2((exitCode == 0 ? out : err).startsWith(says), qPrintable(out + err));
        if (exitCode != 0) {
            QVERIFY(!QFile::exists(output));
            return;
        }
        QCOMPARE(out, says + output + u'\n');
        QFile written(output);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QStringList found;
        for (const QByteArray &line : written.readAll().split('\n')) {
            // A cell of the winners' rows (from row 3): C;Y<row>;X<column>;K"<text>"
            const QList<QByteArray> fields = line.trimmed().split(';');
            if (fields.size() == 4 && fields[0] == "C" && fields[1].mid(1).toInt() >= 3)
                found.append(QString::fromUtf8(fields[3].mid(2).chopped(1)));
        }
        QCOMPARE(found, cells);
        if (staffFields)
            QVERIFY2(written.seek(0) && written.readAll().contains("K\"Employee ID\""),
                     "the id column has its caption");

        QProcess help;
        help.start(folder->program, {QStringLiteral("--help")});
        QVERIFY(help.waitForFinished(60000));
        const QString helpText = QString::fromUtf8(help.readAllStandardOutput());
        QVERIFY2(helpText.contains(QStringLiteral("export-winners FILE [--mode photo|text] "
                                                  "[--template T] [--sheet NAME] [--voided]")),
                 qPrintable(helpText));
    }

    void unwritableDatabaseIsReportedAsSuch_data()
    {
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
        if (const QString reason = UnprivilegedRun::unavailableReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        const std::unique_ptr<Folder> folder = programFolder();
        if (QTest::currentTestFailed())
            return;
        const auto read = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const auto write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        QVERIFY(QFile::setPermissions(folder->database, fileWritable ? read | write : read));
        QVERIFY(UnprivilegedRun::grantAccess(folder->names, QFile::ReadOther));
        QVERIFY(UnprivilegedRun::grantAccess(folder->program, QFile::ReadOther | QFile::ExeOther));
        QVERIFY(UnprivilegedRun::grantAccess(
            folder->dir.path(), QFile::ReadOther | QFile::ExeOther |
                                    (folderWritable ? QFile::WriteOther : QFile::Permissions())));

        std::unique_ptr<QProcess> process(
            UnprivilegedRun::run(folder->program, {QStringLiteral("import-texts"), folder->names}));
        const QString out = QString::fromUtf8(process->readAllStandardOutput());
        const QString err = QString::fromUtf8(process->readAllStandardError());
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QVERIFY2(process->exitCode() != 0, qPrintable(out + err));
        QVERIFY2(!out.contains(QStringLiteral("Import completed!")), qPrintable(out));
        QVERIFY2(err.contains(says), qPrintable(err));
        const QString named = fileWritable ? folder->dir.path() : folder->database;
        QVERIFY2(err.contains(named), qPrintable(err));
        // The file is healthy, and it says nothing else.
        QVERIFY2(!err.contains(QStringLiteral("damaged")), qPrintable(err));
        QCOMPARE(textCount(folder->database), 1);
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
