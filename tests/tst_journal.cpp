#include "content/AwardLevelEditor.h"
#include "content/EntryGridWriter.h"
#include "content/PhotoImportRun.h"
#include "content/PhotoImporter.h"
#include "content/PresetGridWriter.h"
#include "content/PresetWinners.h"
#include "content/TextEntries.h"
#include "context/AppContext.h"
#include "reports/AuditCommands.h"
#include "stage/DrawController.h"
#include "stage/DrawReset.h"
#include "stage/PhotoDraw.h"
#include "stage/SeededRandom.h"
#include "stage/TextDraw.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/GridTable.h"
#include "store/JournalAudit.h"
#include "store/PhotoStore.h"
#include "store/TextStore.h"
#include "store/WinnerVoids.h"
#include "support/DrivenStop.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTest>
#include <functional>
#include <memory>

// The draw journal: each kind of change writes its row in the change's own transaction, the
// audit's verification finds each kind of tampering, and the documented hash recipe, written
// again in Python, agrees with the program.
Q_DECLARE_METATYPE(GridRow)

class TestJournal : public QObject {
    Q_OBJECT

    using Event = std::function<bool(TestJournal &)>; // whether the change was made

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<DrawStore> m_store;
    SeededRandom m_random{20261213};
    QString m_presetFile;

    void exec(const QString &statement)
    {
        QSqlQuery query(m_store->database());
        QVERIFY2(query.exec(statement), qPrintable(statement));
    }
    qint64 number(const QString &statement)
    {
        QSqlQuery query(m_store->database());
        if (!query.exec(statement) || !query.next())
            return -1;
        return query.value(0).toLongLong();
    }
    QList<JournalEntry> journal() { return DrawJournal(*m_store).entries().value(); }

    // A stop of the draw in `mode`, driven the way the stage drives it.
    bool stop(DrawMode mode, const QString &level, int count)
    {
        return DrivenStop::run(*m_store, m_random, mode, level, count).has_value();
    }

    JournalAudit::Verdict verdict()
    {
        const StoreResult<JournalAudit::Verdict> result = JournalAudit(*m_store).verify();
        if (!result)
            qWarning("%s", qPrintable(result.error().reason));
        return result ? result.value() : JournalAudit::Verdict{};
    }

    // The outside auditor's verdict (tests/journal_check.py, the README's code) on the journal as
    // `audit --json` writes it and on the database: whether intact, and what it printed.
    std::pair<bool, QString> auditor()
    {
        const QString lines = m_folder->filePath(QStringLiteral("journal.jsonl"));
        QFile out(lines);
        if (!out.open(QIODevice::WriteOnly))
            return {false, QStringLiteral("cannot write %1").arg(lines)};
        for (const JournalEntry &entry : journal())
            out.write(QJsonDocument(JournalAudit::json(entry)).toJson(QJsonDocument::Compact) +
                      '\n');
        out.close();
        QProcess python;
        python.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(JOURNAL_CHECK_SCRIPT), lines, m_folder->folder().databaseFile()});
        if (!python.waitForFinished(60000))
            return {false, QStringLiteral("the auditor did not finish")};
        return {python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0,
                QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError())
                    .trimmed()};
    }

    // The verdict of `verify` and the auditor's agree.
    void expectVerdict(bool intact, const QString &problem = {})
    {
        const JournalAudit::Verdict v = verdict();
        QVERIFY2(v.intact == intact, qPrintable(v.problem));
        QVERIFY2(v.problem.startsWith(problem), qPrintable(v.problem));
        const auto [auditorIntact, said] = auditor();
        QVERIFY2(auditorIntact == intact, qPrintable(said));
    }

    // Every kind of change, each with the row it must leave last.
    static void eventTable()
    {
        QTest::addColumn<Event>("event");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qint64>("winners"); // in the row
        QTest::addColumn<qint64>("newRows"); // a preset injected by a stop has its own row
        QTest::newRow("text stop") << Event([](TestJournal &t) {
            return t.stop(DrawMode::Text, QStringLiteral("First"), 3);
        }) << "stop"
                                   << "text" << qint64(3) << qint64(1);
        QTest::newRow("text stop with preset") << Event([](TestJournal &t) {
            return PresetWinners(*t.m_store)
                       .presetText(QStringLiteral("Zoë"), QStringLiteral("First"))
                       .stored &&
                   t.stop(DrawMode::Text, QStringLiteral("First"), 2);
        }) << "stop"
                                               << "text" << qint64(2) << qint64(2);
        QTest::newRow("photo stop with preset") << Event([](TestJournal &t) {
            return PresetWinners(*t.m_store)
                       .presetPhoto(t.m_presetFile, QStringLiteral("First"))
                       .stored &&
                   t.stop(DrawMode::Photo, QStringLiteral("First"), 2);
        }) << "stop"
                                                << "photo" << qint64(2) << qint64(2);
        QTest::newRow("text reset") << Event([](TestJournal &t) {
            return DrawReset(*t.m_store).initDraw(DrawMode::Text).isEmpty();
        }) << "reset"
                                    << "text" << qint64(0) << qint64(1);
        QTest::newRow("photo reset") << Event([](TestJournal &t) {
            return DrawReset(*t.m_store).initDraw(DrawMode::Photo).isEmpty();
        }) << "reset"
                                     << "photo" << qint64(0) << qint64(1);
        QTest::newRow("generate") << Event([](TestJournal &t) {
            return TextEntries(*t.m_store).generateTexts(QStringLiteral("G"), 1, 4).ok;
        }) << "generate"
                                  << "text" << qint64(0) << qint64(1);
        QTest::newRow("import") << Event([](TestJournal &t) {
            t.m_folder->writeFile(QStringLiteral("names.txt"), "Ivo\n李雷\n");
            return TextEntries(*t.m_store)
                .importTextFile(t.m_folder->filePath(QStringLiteral("names.txt")))
                .ok;
        }) << "import"
                                << "text" << qint64(0) << qint64(1);
        QTest::newRow("empty texts")
            << Event([](TestJournal &t) { return TextEntries(*t.m_store).emptyTexts().ok; })
            << "empty"
            << "text" << qint64(0) << qint64(1);
        QTest::newRow("empty photos") << Event([](TestJournal &t) {
            return PhotoImporter(*t.m_store, t.m_folder->folder()).emptyPhotos().ok();
        }) << "empty"
                                      << "photo" << qint64(0) << qint64(1);
        QTest::newRow("preset text added") << Event([](TestJournal &t) {
            return PresetWinners(*t.m_store)
                .presetText(QStringLiteral("T1"), QStringLiteral("First"))
                .stored;
        }) << "preset added"
                                           << "text" << qint64(1) << qint64(1);
        QTest::newRow("preset photo added") << Event([](TestJournal &t) {
            return PresetWinners(*t.m_store)
                .presetPhoto(t.m_presetFile, QStringLiteral("First"))
                .stored;
        }) << "preset added"
                                            << "photo" << qint64(1) << qint64(1);
        // Entry 1 "T0" won "Old" before the journal started.
        QTest::newRow("void") << Event([](TestJournal &t) {
            return WinnerVoids(*t.m_store)
                .voidWinner(PoolKind::Texts, 1, QStringLiteral("absent"), false)
                .ok();
        }) << "void: absent"
                              << "text" << qint64(1) << qint64(1);
        QTest::newRow("void back to the pool") << Event([](TestJournal &t) {
            return WinnerVoids(*t.m_store).voidWinner(PoolKind::Texts, 1, QString(), true).ok();
        }) << "void, back to the pool"
                                               << "text" << qint64(1) << qint64(1);
        // What the option grids post: each change to who can win is its row.
        QTest::newRow("text added in the grid") << Event([](TestJournal &t) {
            return EntryGridWriter(*t.m_store, PoolKind::Texts)
                .insertRow({0, {{GridTable::Column::Text, QStringLiteral("Mallory")}}})
                .done();
        }) << "entry added"
                                                << "text" << qint64(1) << qint64(1);
        QTest::newRow("text renamed in the grid") << Event([](TestJournal &t) {
            return EntryGridWriter(*t.m_store, PoolKind::Texts)
                .updateRow({20, {{GridTable::Column::Text, QStringLiteral("Mallory")}}})
                .done();
        }) << "entry renamed"
                                                  << "text" << qint64(2) << qint64(1);
        QTest::newRow("photo renamed in the grid") << Event([](TestJournal &t) {
            return EntryGridWriter(*t.m_store, PoolKind::Photos)
                .updateRow({20, {{GridTable::Column::Name, QStringLiteral("Mallory")}}})
                .done();
        }) << "entry renamed"
                                                   << "photo" << qint64(2) << qint64(1);
        QTest::newRow("photo deleted in the grid") << Event([](TestJournal &t) {
            return PhotoImporter(*t.m_store, t.m_folder->folder()).deletePhotoEntry(20).done;
        }) << "entry deleted"
                                                   << "photo" << qint64(1) << qint64(1);
        QTest::newRow("preset text changed in the grid") << Event([](TestJournal &t) {
            return PresetWinners(*t.m_store)
                       .presetText(QStringLiteral("Zoë"), QStringLiteral("First"))
                       .stored &&
                   PresetGridWriter(*t.m_store, PoolKind::Texts)
                       .updateRow({1, {{GridTable::Column::Level, QStringLiteral("Second")}}})
                       .done();
        }) << "preset changed"
                                                         << "text" << qint64(2) << qint64(2);
        QTest::newRow("preset photo added in the grid") << Event([](TestJournal &t) {
            return PresetGridWriter(*t.m_store, PoolKind::Photos)
                .insertRow({0,
                            {{GridTable::Column::File, t.m_presetFile},
                             {GridTable::Column::Level, QStringLiteral("First")}}})
                .done();
        }) << "preset added"
                                                        << "photo" << qint64(1) << qint64(1);
        // An import is one row, however many photos it brings.
        QTest::newRow("photo import") << Event([](TestJournal &t) {
            for (int i = 0; i < 150; ++i)
                t.m_folder->writeFile(QStringLiteral("photos/P%1.png").arg(i),
                                      QByteArray::number(i));
            PhotoImportOptions options;
            options.compress = false;
            PhotoImportRun run(*t.m_store, t.m_folder->folder(),
                               t.m_folder->filePath(QStringLiteral("photos")), options);
            const PhotoImportOutcome outcome = run.runToEnd();
            return outcome.imported == 150 && outcome.errors.isEmpty();
        }) << "import"
                                      << "photo" << qint64(0) << qint64(1);
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_store = std::make_unique<DrawStore>();
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        m_folder->writeFile(QStringLiteral("preset.jpg"), "not really a picture");
        m_presetFile = m_folder->filePath(QStringLiteral("preset.jpg"));
        DrawStore::Transaction transaction(*m_store);
        for (int i = 0; i < 20; ++i) {
            STORE_OK(m_store->texts().insertText(QStringLiteral("T%1").arg(i)));
            QVERIFY(m_store->photos()
                        .insertPhoto(QStringLiteral("P%1").arg(i),
                                     QStringLiteral("/nowhere/p%1.jpg").arg(i),
                                     QStringLiteral("md5-%1").arg(i))
                        .ok());
        }
        STORE_OK(transaction.commit());
        // Every test starts from a file made before the journal, with one winner in it.
        exec(QStringLiteral("update wz set prize='Old' where id=1"));
        exec(QStringLiteral("drop table journal"));
        exec(QStringLiteral("drop table voids"));
        exec(QStringLiteral("drop table pool_seen"));
        exec(QStringLiteral("drop trigger candidate_fields_text_gone"));
        exec(QStringLiteral("drop trigger candidate_fields_photo_gone"));
        exec(QStringLiteral("drop table candidate_fields"));
        exec(QStringLiteral("drop trigger level_settings_gone"));
        exec(QStringLiteral("drop table level_settings"));
        exec(QStringLiteral("drop trigger repeat_wins_text_gone"));
        exec(QStringLiteral("drop trigger repeat_wins_photo_gone"));
        exec(QStringLiteral("drop table repeat_wins"));
        exec(QStringLiteral("drop table checkins"));
        exec(QStringLiteral("drop table present"));
        exec(QStringLiteral("drop table checkin_key"));
        exec(QStringLiteral("pragma user_version = 2"));
        m_store->close();
    }
    void cleanup()
    {
        m_store.reset();
        m_folder.reset();
    }

    // A file without a journal gets one on opening, starting from the winners and pools it holds.
    void openingStartsTheJournal()
    {
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        QCOMPARE(number(QStringLiteral("pragma user_version")), qint64(DrawStore::schemaVersion));
        const QList<JournalEntry> rows = journal();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].kind, QStringLiteral("journal started"));
        QCOMPARE(rows[0].mode, QStringLiteral("text"));
        QCOMPARE(rows[0].poolSize, qint64(19));
        QCOMPARE(rows[0].winners, (QList<JournalWinner>{{1, QStringLiteral("T0"), QString(),
                                                         QStringLiteral("Old"), false}}));
        QCOMPARE(rows[1].mode, QStringLiteral("photo"));
        QCOMPARE(rows[1].poolSize, qint64(20));
        QCOMPARE(rows[1].prevHash, rows[0].hash);
        QVERIFY(verdict().intact);
        // The program itself cannot change or remove a row.
        QSqlQuery edit(m_store->database());
        QVERIFY(!edit.exec(QStringLiteral("update journal set level='x'")));
        QVERIFY(!edit.exec(QStringLiteral("delete from journal")));
    }

    // audit's line keeps a name that looks like a placeholder as it is, and every field in place.
    void auditLineKeepsNamesAsWritten()
    {
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        exec(QStringLiteral("update wz set wz='Lucky %1 %7' where prize is null"));
        QVERIFY(stop(DrawMode::Text, QStringLiteral("First"), 1));
        const JournalEntry row = journal().constLast();
        const QString line = JournalAudit::line(row);
        const QString expected =
            QStringLiteral(
                "\"stop\" text level \"First\" winners [%1 \"Lucky %2 %3\"] pool 19 digest ")
                .arg(QString::number(row.winners.value(0).id), QStringLiteral("%1"),
                     QStringLiteral("%7"));
        QVERIFY2(line.contains(expected), qPrintable(line));
    }

    void eachEventWritesItsRow_data() { eventTable(); }
    void eachEventWritesItsRow()
    {
        QFETCH(Event, event);
        QFETCH(QString, kind);
        QFETCH(QString, mode);
        QFETCH(qint64, winners);
        QFETCH(qint64, newRows);
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        const qint64 before = journal().size();
        QVERIFY(event(*this));
        const QList<JournalEntry> rows = journal();
        QCOMPARE(qint64(rows.size()), before + newRows);
        const JournalEntry &last = rows.constLast();
        QCOMPARE(last.kind, kind);
        QCOMPARE(last.mode, mode);
        QCOMPARE(qint64(last.winners.size()), winners);
        // The pool the row names is the one the change left (a stop: the one it picked from).
        const QString pool = mode == QLatin1String("text")
                                 ? QStringLiteral("select count(*) from wz where prize is null")
                                 : QStringLiteral("select count(*) from photo where class is null");
        QCOMPARE(last.poolSize, kind == QLatin1String("stop")
                                    ? number(pool) + winners - (last.winners[0].preset ? 1 : 0)
                                    : number(pool));
        QCOMPARE(last.winners.isEmpty() ? false : last.winners[0].preset,
                 QByteArray(QTest::currentDataTag()).contains("preset"));
        if (kind == QLatin1String("stop")) {
            QCOMPARE(last.randomSource, QStringLiteral("seeded generator"));
            for (const JournalWinner &w : last.winners)
                QCOMPARE(w.md5.isEmpty(), mode == QLatin1String("text"));
        }
        const JournalAudit::Verdict v = verdict();
        QVERIFY2(v.intact, qPrintable(v.problem));
        QCOMPARE(v.events, qint64(rows.size()));
        // The outside auditor replays the same row to the same tables.
        const auto [auditorIntact, said] = auditor();
        QVERIFY2(auditorIntact, qPrintable(said));
    }

    // When the row cannot be written the change is undone with it: never one without the other.
    void aChangeWithoutItsRowIsUndone_data() { eventTable(); }
    void aChangeWithoutItsRowIsUndone()
    {
        QFETCH(Event, event);
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        if (QByteArray(QTest::currentDataTag()).contains("with preset")) {
            // The preset itself is journaled first; only the stop is to fail.
            event = [first = event](TestJournal &t) {
                QSqlQuery(t.m_store->database())
                    .exec(QStringLiteral("create trigger refuse before insert on journal when "
                                         "new.kind='stop' begin select raise(abort,'full'); end"));
                return first(t);
            };
        } else {
            exec(QStringLiteral("create trigger refuse before insert on journal begin select "
                                "raise(abort,'full'); end"));
        }
        const auto state = [this] {
            return number(QStringLiteral(
                       "select total(id*length(coalesce(prize,'')))+count(*) from wz")) *
                       1000003 +
                   number(QStringLiteral("select total(id*length(coalesce(class,'')))+count(*) "
                                         "from photo")) *
                       1009 +
                   number(QStringLiteral("select count(*) + total(done) from zb")) * 101 +
                   number(QStringLiteral("select count(*) + total(done) from zb1")) * 7 +
                   number(QStringLiteral("select count(*) from voids"));
        };
        const qint64 rowsBefore = journal().size();
        const qint64 tablesBefore = state();
        if (QByteArray(QTest::currentDataTag()).contains("with preset")) {
            // The preset's own row is allowed; the stop after it must leave nothing.
            QVERIFY(!event(*this));
            QCOMPARE(journal().constLast().kind, QStringLiteral("preset added"));
            QCOMPARE(number(QStringLiteral("select count(*) from wz where prize='First'")) +
                         number(QStringLiteral("select count(*) from photo where class='First'")),
                     qint64(0));
            return;
        }
        QVERIFY(!event(*this));
        QCOMPARE(qint64(journal().size()), rowsBefore);
        QCOMPARE(state(), tablesBefore);
    }

    void verifyFindsTampering_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("problem");
        QTest::newRow("edited row")
            << QStringList{QStringLiteral("update journal set level='Second' where seq=4")}
            << "row 4 was edited: its hash does not match its contents";
        QTest::newRow("edited winners")
            << QStringList{QStringLiteral(
                   "update journal set "
                   "winners=replace(winners,'\"preset\":false','\"preset\":true') where seq=5")}
            << "row 5 was edited: its hash does not match its contents";
        QTest::newRow("deleted row")
            << QStringList{QStringLiteral("delete from journal where seq=3")}
            << "row 3 was deleted: row 4 follows row 2";
        QTest::newRow("deleted last rows")
            << QStringList{QStringLiteral("delete from journal where seq>=4")}
            << "rows 4-5 were deleted: the journal ends at row 3";
        QTest::newRow("winner outside the journal")
            << QStringList{QStringLiteral("update wz set prize='Extra' where id=20")}
            << "a winner was recorded outside the journal: text entry 20 \"T19\" (Extra)";
        QTest::newRow("journaled winner back in the pool")
            << QStringList{QStringLiteral("update wz set prize=null where id=1")}
            << "row 1: a journaled winner is missing from the tables: text entry 1 \"T0\" (Old)";
        QTest::newRow("void outside the journal")
            << QStringList{QStringLiteral(
                   "insert into voids(mode,entry_id,level,name) values('text',1,'Old','T0')")}
            << "a void was recorded outside the journal: text entry 1 (Old)";
        QTest::newRow("winner moved to another level")
            << QStringList{QStringLiteral("update photo set class='Second' where class='First'")}
            << "a winner was recorded outside the journal: photo entry";
    }
    void verifyFindsTampering()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, problem);
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        // Rows 3..5 after the two that started the journal.
        QVERIFY(TextEntries(*m_store).generateTexts(QStringLiteral("G"), 1, 2).ok);
        stop(DrawMode::Text, QStringLiteral("First"), 2);
        stop(DrawMode::Photo, QStringLiteral("First"), 1);
        QCOMPARE(verdict().events, qint64(5));
        // Tampering goes around the program: the triggers are dropped first, as anyone with the
        // file and an SQLite shell can.
        exec(QStringLiteral("drop trigger journal_append_only_update"));
        exec(QStringLiteral("drop trigger journal_append_only_delete"));
        for (const QString &statement : statements)
            exec(statement);
        const JournalAudit::Verdict v = verdict();
        QVERIFY(!v.intact);
        QVERIFY2(v.problem.startsWith(problem), qPrintable(v.problem));
        expectVerdict(false, problem);
    }

    // Changes to who won or who could win made around the program, each caught by `verify` and
    // by the outside auditor alike. The journal: generate (3), a text preset (4), a text stop
    // that injects it (5), a photo preset (6), a photo stop that injects it (7), a void (8).
    void verifyReplaysTheWholeState_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("drawAfter"); // a text draw of this level after them
        QTest::addColumn<QString>("problem");   // empty: intact
        const auto row = [](const char *tag, const QString &statement, const QString &problem,
                            const QString &drawAfter = {}) {
            QTest::newRow(tag) << QStringList{statement} << drawAfter << problem;
        };
        row("untouched", QStringLiteral("select 1"), QString());
        row("text winner renamed", QStringLiteral("update wz set wz='Mallory' where id=1"),
            "row 1: a winner was renamed outside the journal: text entry 1 \"T0\" (Old) is now "
            "\"Mallory\"");
        row("photo winner renamed",
            QStringLiteral("update photo set xm='Mallory' where id=(select min(id) from photo "
                           "where class='Second')"),
            "row 7: a winner was renamed outside the journal: photo entry");
        row("photo winner's picture changed",
            QStringLiteral("update photo set md5='0' where id=(select min(id) from photo where "
                           "class='Second')"),
            "row 7: a winner's picture was changed outside the journal: photo entry");
        row("text renamed in the pool", QStringLiteral("update wz set wz='Mallory' where id=20"),
            "the text pool is not the one row 8 left: entry 20 \"T19\" was renamed \"Mallory\"");
        row("text added to the pool", QStringLiteral("insert into wz(wz) values('Mallory')"),
            "the text pool is not the one row 8 left: entry ");
        row("photo removed from the pool", QStringLiteral("delete from photo where id=20"),
            "the photo pool is not the one row 7 left: entry 20 \"P19\" was removed");
        row("preset slipped in and drawn",
            QStringLiteral("insert into zb1(wz,prize) values('Mallory','Third')"),
            "row 9: the preset winner text entry", QStringLiteral("Third"));
        row("preset slipped in",
            QStringLiteral("insert into zb(filename,class,md5) values('/m.jpg','Third','0')"),
            "a preset was set outside the journal: photo preset \"/m.jpg\" (Third)");
        row("preset's level changed", QStringLiteral("update zb1 set prize='Third'"),
            "a preset was set outside the journal: text preset \"Zoë\" (Third)");
        row("void's reason changed", QStringLiteral("update voids set reason='ill'"),
            "row 8: a void's reason was changed outside the journal: text entry");
        row("guard dropped", QStringLiteral("drop trigger journal_append_only_delete"),
            "the journal's append-only guard is missing: journal_append_only_delete");
    }
    void verifyReplaysTheWholeState()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, drawAfter);
        QFETCH(QString, problem);
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        QVERIFY(TextEntries(*m_store).generateTexts(QStringLiteral("G"), 1, 2).ok);
        QVERIFY(PresetWinners(*m_store)
                    .presetText(QStringLiteral("Zoë"), QStringLiteral("First"))
                    .stored);
        QVERIFY(stop(DrawMode::Text, QStringLiteral("First"), 2));
        QVERIFY(PresetWinners(*m_store).presetPhoto(m_presetFile, QStringLiteral("Second")).stored);
        QVERIFY(stop(DrawMode::Photo, QStringLiteral("Second"), 2));
        const JournalWinner drawn = journal().at(4).winners.constLast();
        QVERIFY(!drawn.preset);
        QVERIFY(WinnerVoids(*m_store)
                    .voidWinner(PoolKind::Texts, drawn.id, QStringLiteral("absent"), false)
                    .ok());
        QCOMPARE(journal().size(), 8);
        for (const QString &statement : statements)
            exec(statement);
        if (!drawAfter.isEmpty())
            QVERIFY(stop(DrawMode::Text, drawAfter, 1));
        expectVerdict(problem.isEmpty(), problem);
    }

    // A preset text that is also an entry of the pool (added after the preset was set) wins
    // with that entry: the stop's pool then held the preset's entry too, and both verifiers put
    // it back to find the digest the stop recorded.
    // Each change to a level is one row that says what the level is now; a change that changes
    // nothing writes none, and the chain stays whole.
    void levelChangesAreJournaled()
    {
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        AwardLevelEditor editor(*m_store);
        qint64 grand = 0;
        QVERIFY(!editor.add(QStringLiteral("特等奖"), 1, &grand));
        const AwardLevelEditor::Row row{grand, QStringLiteral("特等奖"), 1};
        QVERIFY(!editor.change(row, QStringLiteral("特等奖"), 2));
        QVERIFY(!editor.change({grand, QStringLiteral("特等奖"), 2}, QStringLiteral("特等奖"), 2));
        QVERIFY(!editor.move(grand, -1));
        AwardLevelStore::LevelSettings prize;
        prize.description = QStringLiteral("iPhone 16");
        prize.onlyGroups = QStringList{QStringLiteral("财务部"), QStringLiteral("技术部")};
        QVERIFY(!editor.setPrizeAndRules(grand, prize));
        QVERIFY(!editor.setPrizeAndRules(grand, prize));
        QVERIFY(!editor.remove(grand));

        QStringList kinds;
        for (const JournalEntry &entry : journal()) {
            if (DrawJournal::baseKind(entry.kind) == DrawJournal::levelChanged)
                kinds.append(entry.level + QLatin1Char('|') + entry.kind);
        }
        QCOMPARE(kinds,
                 (QStringList{
                     "特等奖|level changed: added, quota 1",
                     "特等奖|level changed: quota 2",
                     "|level changed: order Third Prize, Second Prize, 特等奖, First Prize",
                     "特等奖|level changed: description iPhone 16; rule only groups 财务部, 技术部",
                     "特等奖|level changed: removed",
                 }));
        expectVerdict(true);
    }

    void presetWinnerTakenFromThePool()
    {
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        QVERIFY(PresetWinners(*m_store)
                    .presetText(QStringLiteral("Zoë"), QStringLiteral("First"))
                    .stored);
        QVERIFY(EntryGridWriter(*m_store, PoolKind::Texts)
                    .insertRow({0, {{GridTable::Column::Text, QStringLiteral("zoë")}}})
                    .done());
        const qint64 poolBefore =
            number(QStringLiteral("select count(*) from wz where prize is null"));
        // The preset alone: a random pick of the same entry beside it is not this test's matter.
        QVERIFY(stop(DrawMode::Text, QStringLiteral("First"), 1));
        const JournalEntry last = journal().constLast();
        QCOMPARE(last.poolSize, poolBefore);
        QCOMPARE(number(QStringLiteral("select count(*) from wz where prize is null")),
                 poolBefore - 1);
        QCOMPARE(last.winners.constFirst().name, QStringLiteral("zoë"));
        expectVerdict(true);
    }

    // A missing guard is put back when the program opens the file, with a row saying so, which
    // `verify` reports from then on; `audit --verify` prints the final hash whole either way.
    void openingPutsTheGuardBack()
    {
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        const auto runVerify = [this](QString *printed) {
            AppContext context(m_folder->folder());
            if (!context.openDatabase().ok())
                return -1;
            QString out;
            QString err;
            QTextStream outStream(&out);
            QTextStream errStream(&err);
            const int code = AuditCommands::all().constFirst().run({QStringLiteral("--verify")},
                                                                   context, outStream, errStream);
            outStream.flush();
            *printed = out;
            return code;
        };
        QString printed;
        QCOMPARE(runVerify(&printed), 0);
        const QString hash = journal().constLast().hash;
        QCOMPARE(hash.size(), 64);
        QCOMPARE(printed, QStringLiteral("journal intact: 2 events\nfinal hash: %1\n").arg(hash));

        exec(QStringLiteral("drop trigger journal_append_only_update"));
        exec(QStringLiteral("drop trigger journal_append_only_delete"));
        m_store->close();
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        const JournalEntry restored = journal().constLast();
        QCOMPARE(restored.kind, QStringLiteral("guard restored: journal_append_only_update, "
                                               "journal_append_only_delete"));
        QSqlQuery edit(m_store->database());
        QVERIFY(!edit.exec(QStringLiteral("update journal set level='x'")));
        QVERIFY(!edit.exec(QStringLiteral("delete from journal")));
        expectVerdict(false, QStringLiteral("row 3: the journal's append-only guard had been "
                                            "removed (journal_append_only_update, "
                                            "journal_append_only_delete) and was put back"));
        QCOMPARE(runVerify(&printed), 1);
        QVERIFY2(printed.startsWith(QStringLiteral("journal broken: row 3: ")),
                 qPrintable(printed));
        QVERIFY2(printed.endsWith(QStringLiteral("final hash: %1\n").arg(restored.hash)),
                 qPrintable(printed));
        // Opening again finds the guard in place: no second row.
        m_store->close();
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        QCOMPARE(journal().size(), 3);
    }

    // A recorded winner is not renamed, deleted or moved to another level in a grid: the grid
    // says what to do instead, and nothing changes, the journal included.
    void aWinnerIsNotEditedInAGrid_data()
    {
        QTest::addColumn<GridRow>("row");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("says"); // part of what the grid shows
        QTest::newRow("renamed") << GridRow{1, {{GridTable::Column::Text, QStringLiteral("M")}}}
                                 << false << "void the winner";
        QTest::newRow("deleted") << GridRow{1, {}} << true << "void the winner";
        QTest::newRow("level changed")
            << GridRow{1, {{GridTable::Column::Level, QStringLiteral("First")}}} << false
            << "a draw gives it its award level";
    }
    void aWinnerIsNotEditedInAGrid()
    {
        QFETCH(GridRow, row);
        QFETCH(bool, remove);
        QFETCH(QString, says);
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        EntryGridWriter writer(*m_store, PoolKind::Texts);
        const GridWrite written = remove ? writer.deleteRow(row.id) : writer.updateRow(row);
        QVERIFY(written.refused);
        QCOMPARE(written.messages.size(), 1);
        QVERIFY2(written.messages.constFirst().text.contains(says),
                 qPrintable(written.messages.constFirst().text));
        QCOMPARE(number(QStringLiteral("select count(*) from wz where id=1 and wz='T0' and "
                                       "prize='Old'")),
                 qint64(1));
        QCOMPARE(journal().size(), 2);
        expectVerdict(true);
    }

    // The grid's own model posts through the writer: an edit typed into a cell is journaled,
    // and a winner's refused edit leaves the table as it was.
    void gridModelPostsThroughItsWriter()
    {
        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        EntryGridWriter writer(*m_store, PoolKind::Texts);
        QSqlTableModel *model = GridTable::makeModel(*m_store, writer, this);
        GridTable::bind(model, GridTable::Kind::Texts);
        QVERIFY(model->select());
        const int text = GridTable::column(model, GridTable::Column::Text);
        QVERIFY(model->setData(model->index(19, text), QStringLiteral("Mallory")));
        QVERIFY2(model->submitAll(), qPrintable(model->lastError().text()));
        QCOMPARE(journal().constLast().kind, QStringLiteral("entry renamed"));
        QCOMPARE(journal().constLast().winners.constLast().name, QStringLiteral("Mallory"));
        QVERIFY(model->setData(model->index(0, text), QStringLiteral("Mallory")));
        QVERIFY(!model->submitAll());
        QVERIFY(model->lastError().text().contains(QStringLiteral("void")));
        QCOMPARE(journal().size(), 3);
        delete model;
        expectVerdict(true);
    }

    // The README's recipe in a few lines of Python (tests/journal_check.py), run on the JSON
    // Lines and on the database itself, agrees with every hash and with the pool digest.
    void pythonAgreesWithTheHashRecipe()
    {
        // The script is the README's own code, to the byte.
        QFile script(QStringLiteral(JOURNAL_CHECK_SCRIPT));
        QFile readme(QFileInfo(script).dir().filePath(QStringLiteral("../README.md")));
        QVERIFY(script.open(QIODevice::ReadOnly) && readme.open(QIODevice::ReadOnly));
        const QByteArray code = script.readAll();
        QVERIFY(readme.readAll().contains("```python\n" + code + "```\n"));

        STORE_OK(m_store->open(m_folder->folder().databaseFile()));
        exec(QStringLiteral("insert into wz(wz) values('王小明'), ('tab\there'), ('')"));
        QVERIFY(PresetWinners(*m_store)
                    .presetText(QStringLiteral("Zoë \"Z\""), QStringLiteral("First"))
                    .stored);
        stop(DrawMode::Text, QStringLiteral("First"), 5);
        stop(DrawMode::Photo, QStringLiteral("二等奖"), 3);
        QVERIFY(TextEntries(*m_store).generateTexts(QStringLiteral("号"), 1, 3).ok);
        const QString lines = m_folder->filePath(QStringLiteral("journal.jsonl"));
        QFile out(lines);
        QVERIFY(out.open(QIODevice::WriteOnly));
        for (const JournalEntry &entry : journal())
            out.write(QJsonDocument(JournalAudit::json(entry)).toJson(QJsonDocument::Compact) +
                      '\n');
        out.close();
        const QString lastHash = journal().constLast().hash;
        m_store->close();

        QProcess python;
        python.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(JOURNAL_CHECK_SCRIPT), lines, m_folder->folder().databaseFile()});
        QVERIFY(python.waitForFinished(60000));
        const QString output = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
        QVERIFY2(python.exitCode() == 0,
                 qPrintable(output + QString::fromUtf8(python.readAllStandardError())));
        QCOMPARE(output, QStringLiteral("intact: 6 rows, final hash %1").arg(lastHash));
    }
};

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
