#include "base/AppInfo.h"
#include "store/DrawStore.h"
#include "store/TextStore.h"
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
            QVERIFY(store.open(folder->database).ok());
            QVERIFY(store.texts().insertText(QStringLiteral("Ann")).ok());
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
