/*
 * Tests the staff-list import on two levels: StaffImportSession's column guessing, remembered
 * mapping, plan and write, then StaffImportDialog and the text tab, driven through their named
 * child widgets. init gives each test a fresh temporary folder and an AppContext with an open
 * database, and cleanup drops them, so every test starts with no candidates and no remembered
 * mapping. Lists are written as GB18030 CSV by gbkCsv. Messages to the operator are captured by
 * ScriptedPrompter, and results are read back through existing() and candidates(). English is
 * installed first because the assertions compare English text.
 */
#include "base/Language.h"
#include "base/Settings.h"
#include "content/ColumnMapping.h"
#include "content/ImportPlanText.h"
#include "content/SheetImport.h"
#include "content/StaffImportSession.h"
#include "content/widgets/PhotoLibraryPanel.h"
#include "content/widgets/StaffImportDialog.h"
#include "content/widgets/TextEntriesPanel.h"
#include "context/AppContext.h"
#include "store/CandidateStore.h"
#include "support/ModalWatch.h"
#include "support/ScriptedPrompter.h"
#include "support/TempProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTableView>
#include <QtTest>

namespace {
using Rows = QList<QStringList>;

// From this header the session guesses id, name and group, which the expected mapping
// name=B,id=A,group=C shows.
const QStringList chineseHeader = {QStringLiteral("工号"), QStringLiteral("姓名"),
                                   QStringLiteral("部门")};

// A small list with what goes wrong in real ones: two 张伟 with their own ids, one id twice and a
// blank row.
Rows smallList()
{
    // Sheet rows count from 1 with the header as row 1, so the repeated E001 is row 5 and the
    // blank row is row 6, as the plan checks expect. The first 张伟 has blanks around it, and the
    // import trims them.
    return {chineseHeader,
            {QStringLiteral("E001"), QStringLiteral(" 张伟 "), QStringLiteral("财务部")},
            {QStringLiteral("E002"), QStringLiteral("张伟"), QStringLiteral("销售部")},
            {QStringLiteral("E003"), QStringLiteral("李娜"), QStringLiteral("销售部")},
            {QStringLiteral("E001"), QStringLiteral("张伟"), QStringLiteral("财务部")},
            {QString(), QString(), QString()},
            {QStringLiteral("E004"), QStringLiteral("王芳"), QStringLiteral("人事部")}};
}

QByteArray gbkCsv(const Rows &rows)
{
    QStringList lines;
    for (const QStringList &row : rows)
        lines.append(row.join(QLatin1Char(',')));
    // GB18030 covers GBK. Rows are joined with commas and CRLF, including a final CRLF. No field
    // holds a comma or a quote, so nothing is quoted.
    QStringEncoder gbk("GB18030");
    return gbk.encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The office's list of 300 employees: 工号 / 姓名 / 部门, eight rows pasted twice, five blank
// rows, names with stray blanks, two different employees called 张伟.
Rows messyList()
{
    const QString surnames = QStringLiteral("李王刘陈杨赵黄周吴徐孙胡朱高林何郭马罗梁");
    const QString given = QStringLiteral("娜静敏强磊洋艳军杰涛明超秀霞平");
    const QStringList groups = {QStringLiteral("财务部"), QStringLiteral("销售部"),
                                QStringLiteral("人事部"), QStringLiteral("研发部"),
                                QStringLiteral("市场部")};
    Rows rows{chineseHeader};
    for (int n = 1; n <= 300; ++n) {
        // Each name takes the character at n mod 20 of surnames and the one at (n / 20) mod 15 of
        // given; for example, n = 21 takes index 1 of each.
        QString name = QString(surnames.at(n % surnames.size())) +
                       given.at((n / surnames.size()) % given.size());
        if (n == 17 || n == 230)
            name = QStringLiteral("张伟");
        // The multiples of 37 from 37 to 296 give eight rows that get blanks around the name and
        // are then pasted a second time.
        if (n % 37 == 0)
            name = QStringLiteral("  ") + name + QStringLiteral(" ");
        rows.append({QStringLiteral("E%1").arg(n, 4, 10, QLatin1Char('0')), name,
                     groups.at(n % groups.size())});
        // Blank rows follow n = 30, 90, 150, 210 and 270, which makes five; with the header and
        // eight copies the list has 314 rows.
        if (n % 60 == 30)
            rows.append({QString(), QString(), QString()});
        // No multiple of 37 up to 300 leaves 30 modulo 60, so the row copied here is always the
        // person just appended and never a blank row.
        if (n % 37 == 0)
            rows.append(rows.at(rows.size() - 1));
    }
    return rows;
}

// Returns null after a warning that names the missing object, so a renamed widget shows up by name
// in the log.
template <typename Widget> Widget *child(QWidget &parent, const QString &name)
{
    auto *widget = parent.findChild<Widget *>(name);
    if (!widget)
        qWarning("no widget %s", qPrintable(name));
    return widget;
}

// Selecting by index does not emit activated, which QComboBox sends only for user choices, so the
// signal is emitted here to act as the operator would.
void choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}
} // namespace

class TestStaffImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void mappingRememberedForTheSameColumns_data();
    void mappingRememberedForTheSameColumns();
    void checkFollowsTheColumnRoles();
    void cancelledImportWritesNothing();
    void importWritesAndSaysSo();

    void dialogChecksAndImportsGbkCsv();
    void dialogCancelsWhileWriting();
    void dialogImportsPeopleWithTheirPictures();
    void dialogShowsReadFailures_data();
    void dialogShowsReadFailures();
    void textTabOpensTheWindowForLists_data();
    void textTabOpensTheWindowForLists();

    void shots();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<AppContext> m_context;
    ScriptedPrompter m_prompter;

    // Reads the people already in the text pool, so the plan can tell new people from stored ones;
    // value() assumes the store call succeeded.
    QList<ImportPlan::Existing> existing()
    {
        return SheetImport(m_context->store()).existing(PoolKind::Texts).value();
    }
    QList<CandidateRecord> candidates()
    {
        return CandidateStore(m_context->store()).candidates(PoolKind::Texts).value();
    }
    QString writeList(const QString &name, const QByteArray &bytes)
    {
        m_folder->writeFile(name, bytes);
        return m_folder->filePath(name);
    }
};

void TestStaffImport::initTestCase()
{
    // English counts in words of their own ("1 blank row").
    QVERIFY(Language::install(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)));
}

// A new folder and context per test keep databases and settings apart, and clearing the prompter
// makes shown count only this test's messages.
void TestStaffImport::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    m_context = std::make_unique<AppContext>(m_folder->folder());
    QVERIFY(m_context->openDatabase().ok());
    m_prompter.clear();
}

void TestStaffImport::cleanup()
{
    // The context was built on the folder, so it is released first.
    m_context.reset();
    m_folder.reset();
}

void TestStaffImport::mappingRememberedForTheSameColumns_data()
{
    QTest::addColumn<QStringList>("nextHeader");
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("shownAs");

    // Each row gives a second list's header, whether the first import's mapping is reused, and the
    // columns and display pattern the second session ends up with.
    QTest::newRow("same header") << chineseHeader << true << "name=B,id=A"
                                 << "{id} {name}";
    // Blanks around names and an empty trailing column still count as the same header.
    QTest::newRow("same header, stray blanks")
        << QStringList{QStringLiteral(" 工号"), QStringLiteral("姓名 "), QStringLiteral("部门"),
                       QString()}
        << true << "name=B,id=A"
        << "{id} {name}";
    // An extra column or a changed order makes a different header, so the session falls back to
    // its own guess, with group again, and to the default {name}.
    QTest::newRow("a column more") << (chineseHeader + QStringList{QStringLiteral("手机")}) << false
                                   << "name=B,id=A,group=C,phone=D"
                                   << "{name}";
    QTest::newRow("columns moved")
        << QStringList{QStringLiteral("姓名"), QStringLiteral("工号"), QStringLiteral("部门")}
        << false << "name=A,id=B,group=C"
        << "{name}";
}

void TestStaffImport::mappingRememberedForTheSameColumns()
{
    QFETCH(QStringList, nextHeader);
    QFETCH(bool, remembered);
    QFETCH(QString, columns);
    QFETCH(QString, shownAs);

    // The operator leaves the department out and shows ids, then imports.
    {
        StaffImportSession session(PoolKind::Texts, m_context->settings());
        session.setExisting(existing());
        session.setRows(smallList());
        QCOMPARE(session.columns().toText(), QStringLiteral("name=B,id=A,group=C"));
        // Column 2 (C, the department) is dropped and ids are shown. Only a list that gets written
        // stores this mapping, as cancelledImportWritesNothing checks.
        session.setRole(2, ColumnRole::Ignored);
        session.setShownAs(QStringLiteral("{id} {name}"));
        SheetImport import(m_context->store());
        const StoreResult<SheetImport::Ending> written =
            session.write(import, {QStringLiteral("staff.csv"), QStringLiteral("00")});
        QVERIFY(written.ok());
        QCOMPARE(written.value(), SheetImport::Ending::Written);
    }

    Rows next = smallList();
    // Only the header changes; the data rows stay as in the first list.
    next[0] = nextHeader;
    StaffImportSession session(PoolKind::Texts, m_context->settings());
    session.setRows(next);
    QCOMPARE(session.remembered(), remembered);
    QCOMPARE(session.columns().toText(), columns);
    QVERIFY(session.columns().header());
    QCOMPARE(session.shownAs().pattern(), shownAs);
}

void TestStaffImport::checkFollowsTheColumnRoles()
{
    StaffImportSession session(PoolKind::Texts, m_context->settings());
    session.setExisting(existing());
    session.setRows(smallList());
    // The four people are E001 to E004. The second E001 is dropped as a repeated id and the empty
    // row as blank.
    QCOMPARE(session.plan().toAdd.size(), 4);
    QCOMPARE(session.plan().repeatedIds, QList<int>{5});
    QCOMPARE(session.plan().blankRows, QList<int>{6});
    QVERIFY(session.canImport());

    // Without ids, people are known by name: the two 张伟 rows of E001 are now two people.
    session.setRole(0, ColumnRole::Ignored);
    QVERIFY(session.plan().repeatedIds.isEmpty());
    // Five is the number of non-blank data rows, none of which is now dropped as a repeat.
    QCOMPARE(session.plan().toAdd.size(), 5);

    // The departments taken as names: every row has one, the blank row still has none.
    session.setRole(2, ColumnRole::Name);
    // Giving column 2 the Name role takes it away from column 1, as the next step shows, and no
    // column keeps Group.
    QVERIFY(!session.columns().has(ColumnRole::Group));
    QCOMPARE(session.plan().toAdd.first().fields.name, QStringLiteral("财务部"));

    // With column 2 ignored no column holds names, so the plan is empty and the blocker names the
    // missing role.
    session.setRole(2, ColumnRole::Ignored);
    QVERIFY(!session.canImport());
    QCOMPARE(session.importBlocker(), QStringLiteral("Choose the column that holds the names."));
    QVERIFY(session.plan().toAdd.isEmpty());

    // Without a header the first row is a person too.
    session.setRole(1, ColumnRole::Name);
    session.setHeader(false);
    // Ids are still ignored, so the header row plus the five non-blank rows make six.
    QCOMPARE(session.plan().toAdd.size(), 6);
    QCOMPARE(session.plan().toAdd.first().fields.name, QStringLiteral("姓名"));
}

void TestStaffImport::cancelledImportWritesNothing()
{
    StaffImportSession session(PoolKind::Texts, m_context->settings());
    session.setExisting(existing());
    session.setRows(smallList());
    SheetImport import(m_context->store());
    qsizetype told = 0;
    // The callback gets the count done and returns whether to go on. Returning false at 3 ends the
    // write, told keeps that last count, and none of the rows reach the store.
    const StoreResult<SheetImport::Ending> written =
        session.write(import, {QStringLiteral("staff.csv"), QStringLiteral("00")},
                      [&told](qsizetype done, qsizetype) {
                          told = done;
                          return done < 3;
                      });
    QVERIFY(written.ok());
    QCOMPARE(written.value(), SheetImport::Ending::Cancelled);
    QCOMPARE(told, 3);
    QVERIFY(candidates().isEmpty());
    // Nor is the mapping of a list that did not go in remembered.
    QVERIFY(m_context->settings().staffListMemory().columns.isEmpty());
}

void TestStaffImport::importWritesAndSaysSo()
{
    StaffImportSession session(PoolKind::Texts, m_context->settings());
    session.setExisting(existing());
    session.setRows(smallList());
    SheetImport import(m_context->store());
    QVERIFY(session.write(import, {QStringLiteral("staff.csv"), QStringLiteral("00")}).ok());

    QList<CandidateFields> written;
    for (const CandidateRecord &record : candidates())
        written.append(record.fields);
    // The records come in list order with the name trimmed, and the fourth field is empty for
    // every one.
    const QList<CandidateFields> expected = {
        {QStringLiteral("E001"), QStringLiteral("张伟"), QStringLiteral("财务部"), {}},
        {QStringLiteral("E002"), QStringLiteral("张伟"), QStringLiteral("销售部"), {}},
        {QStringLiteral("E003"), QStringLiteral("李娜"), QStringLiteral("销售部"), {}},
        {QStringLiteral("E004"), QStringLiteral("王芳"), QStringLiteral("人事部"), {}}};
    QCOMPARE(written, expected);
    // The summary counts the second E001 and the empty row as the two skipped rows.
    const QStringList summary = ImportPlanText::summaryLines(session.plan());
    QVERIFY2(summary.contains(QStringLiteral("4 added")), qPrintable(summary.join('\n')));
    QVERIFY2(summary.contains(QStringLiteral("2 skipped: 1 repeated id, 1 blank row")),
             qPrintable(summary.join('\n')));

    // The same list again: nothing to do, so nothing to press.
    StaffImportSession again(PoolKind::Texts, m_context->settings());
    again.setExisting(existing());
    again.setRows(smallList());
    // All four rows now match stored people, so the plan keeps them as unchanged and there is
    // nothing to import.
    QCOMPARE(again.plan().unchanged.size(), 4);
    QCOMPARE(again.importBlocker(), QStringLiteral("Nothing to add or update."));
}

void TestStaffImport::dialogChecksAndImportsGbkCsv()
{
    // The file has a non-ASCII name and GB18030 bytes. The dialog loads asynchronously, so each
    // check waits for loading() to turn false before reading widgets.
    const QString path = writeList(QStringLiteral("员工.csv"), gbkCsv(smallList()));
    StaffImportDialog dialog(path, PoolKind::Texts, *m_context, m_prompter);
    dialog.show();
    QTRY_VERIFY(!dialog.loading());

    auto *encoding = child<QComboBox>(dialog, QStringLiteral("staffEncoding"));
    QVERIFY(encoding && encoding->isVisible());
    // The encoding is guessed from the bytes and the roles from the Chinese header.
    QCOMPARE(encoding->currentText(), QStringLiteral("GB18030"));
    QVERIFY(child<QCheckBox>(dialog, QStringLiteral("staffHeader"))->isChecked());
    QCOMPARE(child<QComboBox>(dialog, QStringLiteral("staffRole0"))->currentText(),
             QStringLiteral("Employee id"));
    QCOMPARE(child<QComboBox>(dialog, QStringLiteral("staffRole1"))->currentText(),
             QStringLiteral("Name"));
    QCOMPARE(child<QComboBox>(dialog, QStringLiteral("staffRole2"))->currentText(),
             QStringLiteral("Group"));
    auto *check = child<QPlainTextEdit>(dialog, QStringLiteral("staffCheck"));
    const QStringList lines = check->toPlainText().split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(QStringLiteral("4 to add")), qPrintable(check->toPlainText()));
    // Row numbers in the check count as the plan does, with the header as row 1.
    QVERIFY(lines.contains(QStringLiteral("1 repeated id (row 5)")));
    QVERIFY(lines.contains(QStringLiteral("1 blank row (row 6)")));
    QVERIFY(
        lines.contains(QStringLiteral("张伟 is the name of 2 people, all kept (ids E001, E002)")));
    auto *import = child<QPushButton>(dialog, QStringLiteral("staffImportButton"));
    QVERIFY(import->isEnabled());

    // Read as UTF-8 the bytes are refused: the reason is shown and nothing can be imported.
    choose(encoding, QStringLiteral("UTF-8"));
    // Choosing an encoding starts a reload at once, so loading() is already true after the choice.
    QVERIFY(dialog.loading());
    QTRY_VERIFY(!dialog.loading());
    QVERIFY(!child<QLabel>(dialog, QStringLiteral("staffProblem"))->text().isEmpty());
    QVERIFY(!import->isEnabled());
    choose(encoding, QStringLiteral("GB18030"));
    QTRY_VERIFY(!dialog.loading());
    QVERIFY(child<QLabel>(dialog, QStringLiteral("staffProblem"))->text().isEmpty());

    // The group column left out: the check and the sample follow.
    choose(child<QComboBox>(dialog, QStringLiteral("staffRole2")), QStringLiteral("Ignore"));
    // Editing the pattern text is enough. The sample then shows the people in the new pattern,
    // joined by " · ".
    child<QComboBox>(dialog, QStringLiteral("staffShownAs"))
        ->setEditText(QStringLiteral("{id} {name}"));
    QCOMPARE(child<QLabel>(dialog, QStringLiteral("staffSample"))->text(),
             QStringLiteral("Sample: E001 张伟  ·  E002 张伟  ·  E003 李娜  ·  E004 王芳"));
    // Nothing is stored until the button is pressed.
    QVERIFY(candidates().isEmpty());

    import->click();
    // The checks follow the click without waiting, so the write and the acceptance happen inside
    // the click, with exactly one summary message to the operator.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_prompter.shown.size(), 1);
    QVERIFY2(m_prompter.shown.first().text.contains(QStringLiteral("4 added")),
             qPrintable(m_prompter.shown.first().text));
    QStringList shown;
    for (const CandidateRecord &record : candidates()) {
        shown.append(record.shown);
        // The group column was ignored, so no record carries a group.
        QVERIFY(record.fields.group.isEmpty());
    }
    QCOMPARE(shown, (QStringList{QStringLiteral("E001 张伟"), QStringLiteral("E002 张伟"),
                                 QStringLiteral("E003 李娜"), QStringLiteral("E004 王芳")}));
}

// In the photo pool the pictures named after the ids come in with their people; until a
// picture fits, nobody can be imported, and a person without one is listed and left out.
void TestStaffImport::dialogImportsPeopleWithTheirPictures()
{
    // The pictures go in a pictures subfolder, apart from the CSV. Only E001 and E003 get one, in
    // two different image formats.
    const QString path = writeList(QStringLiteral("staff.csv"), gbkCsv(smallList()));
    QDir(m_folder->path()).mkdir(QStringLiteral("pictures"));
    for (const QString &name : {QStringLiteral("E001.jpg"), QStringLiteral("E003.png")}) {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkYellow);
        QVERIFY(picture.save(m_folder->filePath(QStringLiteral("pictures/") + name)));
    }
    StaffImportDialog dialog(path, PoolKind::Photos, *m_context, m_prompter);
    dialog.show();
    QTRY_VERIFY(!dialog.loading());
    auto *by = child<QComboBox>(dialog, QStringLiteral("staffPicturesBy"));
    // By default a picture belongs to the person whose id is its file name.
    QCOMPARE(by->currentText(), QStringLiteral("named after the employee id"));
    auto *check = child<QPlainTextEdit>(dialog, QStringLiteral("staffCheck"));
    auto *import = child<QPushButton>(dialog, QStringLiteral("staffImportButton"));
    // The list's own folder holds no pictures.
    QVERIFY2(check->toPlainText().contains(QStringLiteral("Nothing to add or update.")),
             qPrintable(check->toPlainText()));
    QVERIFY(!import->isEnabled());

    auto *folder = child<QLineEdit>(dialog, QStringLiteral("staffPicturesFolder"));
    folder->setText(m_folder->filePath(QStringLiteral("pictures")));
    // setText does not send editingFinished, so the signal is emitted here to make the dialog look
    // in the new folder.
    Q_EMIT folder->editingFinished();
    QVERIFY2(check->toPlainText().contains(QStringLiteral("2 with a photo")),
             qPrintable(check->toPlainText()));
    QVERIFY(import->isEnabled());

    import->click();
    // Polled, so acceptance may arrive after the click returns.
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_prompter.shown.size(), 1);
    QVERIFY2(m_prompter.shown.first().text.contains(QStringLiteral("2 added")),
             qPrintable(m_prompter.shown.first().text));
    const QList<CandidateRecord> library =
        CandidateStore(m_context->store()).candidates(PoolKind::Photos).value();
    QStringList people;
    for (const CandidateRecord &record : library)
        people.append(record.fields.id + QLatin1Char(' ') + record.shown);
    QCOMPARE(people, (QStringList{QStringLiteral("E001 张伟"), QStringLiteral("E003 李娜")}));
}

void TestStaffImport::dialogCancelsWhileWriting()
{
    Rows rows{chineseHeader};
    // 20000 rows keep the write running long enough for the cancel to land partway through.
    const int people = 20000;
    for (int n = 1; n <= people; ++n)
        rows.append({QStringLiteral("E%1").arg(n), QStringLiteral("员工%1").arg(n),
                     QStringLiteral("销售部")});
    StaffImportDialog dialog(writeList(QStringLiteral("big.csv"), gbkCsv(rows)), PoolKind::Texts,
                             *m_context, m_prompter);
    dialog.show();
    QTRY_VERIFY(!dialog.loading());
    auto *import = child<QPushButton>(dialog, QStringLiteral("staffImportButton"));
    auto *cancel = child<QPushButton>(dialog, QStringLiteral("staffCancelButton"));
    auto *progress = child<QProgressBar>(dialog, QStringLiteral("staffProgress"));

    // Pressed as soon as the window answers, while the rows are being written.
    int writtenWhenPressed = -1;
    // This is queued before the click, and the checks follow the click without waiting. So the
    // timer must run while the write lets events through, record the progress and press cancel.
    // With the cancel button as context, the call is dropped if the button is gone.
    QTimer::singleShot(0, cancel, [&] {
        writtenWhenPressed = progress->value();
        cancel->click();
    });
    import->click();
    // A value strictly between 0 and 20000 proves the press came during the write, not before or
    // after it.
    QVERIFY2(writtenWhenPressed > 0 && writtenWhenPressed < people,
             qPrintable(QString::number(writtenWhenPressed)));
    // After the cancel the dialog stays open, stores nothing, shows no summary and lets import be
    // pressed again.
    QVERIFY(dialog.isVisible());
    QVERIFY(candidates().isEmpty());
    QCOMPARE(child<QLabel>(dialog, QStringLiteral("staffProblem"))->text(),
             QStringLiteral("Import cancelled: nothing was written."));
    QVERIFY(m_prompter.shown.isEmpty());
    QVERIFY(import->isEnabled());
}

void TestStaffImport::dialogShowsReadFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");

    // The missing row writes no file and expects a message that the file does not exist; the other
    // rows expect their own file name in the message.
    QTest::newRow("missing") << "missing.csv" << QByteArray() << "does not exist";
    QTest::newRow("empty") << "empty.csv" << QByteArray("") << "empty.csv";
    // The size is given because the data starts with a zero byte, where the size-less constructor
    // would stop.
    QTest::newRow("binary") << "list.txt" << QByteArray("\x00\x01\x02\xff\xfe\x00PK", 9)
                            << "list.txt";
}

void TestStaffImport::dialogShowsReadFailures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);

    // Only the missing case skips writing the file.
    const QString path = name.startsWith(QLatin1String("missing")) ? m_folder->filePath(name)
                                                                   : writeList(name, bytes);
    StaffImportDialog dialog(path, PoolKind::Texts, *m_context, m_prompter);
    dialog.show();
    QTRY_VERIFY(!dialog.loading());
    const QString problem = child<QLabel>(dialog, QStringLiteral("staffProblem"))->text();
    QVERIFY2(problem.contains(says), qPrintable(problem));
    QVERIFY(!child<QPushButton>(dialog, QStringLiteral("staffImportButton"))->isEnabled());
    QVERIFY(candidates().isEmpty());
}

void TestStaffImport::textTabOpensTheWindowForLists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dropped");

    // Typed paths go through the file box and the import button, dropped ones through drag and
    // drop on the grid. The .xlsx file holds CSV bytes, because only the opening of the dialog is
    // checked.
    QTest::newRow("typed csv") << "staff.csv" << false;
    QTest::newRow("typed xlsx") << "staff.xlsx" << false;
    QTest::newRow("dropped csv") << "staff.csv" << true;
    QTest::newRow("dropped txt") << "names.txt" << true;
}

void TestStaffImport::textTabOpensTheWindowForLists()
{
    QFETCH(QString, name);
    QFETCH(bool, dropped);

    const QString path = writeList(name, gbkCsv(smallList()));
    TextEntriesPanel panel(*m_context, m_prompter);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    QString opened;
    // The import dialog is modal, so the watch gets each window as it opens. It notes the
    // staffFile label of an import dialog and closes the window so the test can go on.
    ModalWatch watch([&opened](QWidget *window) {
        if (auto *dialog = qobject_cast<StaffImportDialog *>(window))
            opened = dialog->findChild<QLabel *>(QStringLiteral("staffFile"))->text();
        window->close();
    });
    if (dropped) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QWidget *viewport = panel.grid()->viewport();
        const QPoint at = viewport->rect().center();
        // As in a real drag, enter comes before drop, both go to the viewport, and both must be
        // accepted.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &drop);
        QVERIFY(drop.isAccepted());
    } else {
        panel.fileBox()->setText(path);
        panel.findChild<QPushButton *>(QStringLiteral("importButton"))->click();
    }
    // The label shows only the file name after "File: ", not the full path.
    QTRY_COMPARE(opened, QStringLiteral("File: %1").arg(name));
    // Not read line by line meanwhile.
    QVERIFY(candidates().isEmpty());
    QVERIFY(m_prompter.shown.isEmpty());
}

// For looking at the window: STAFF_IMPORT_SHOTS=<folder> saves it with the messy list, in
// English and in Chinese, as a GBK CSV and, when STAFF_IMPORT_XLSX names the same list saved as
// a workbook, read through the office.
void TestStaffImport::shots()
{
    const QString folder = qEnvironmentVariable("STAFF_IMPORT_SHOTS");
    // Screenshots are taken only when a target folder is set; otherwise the test is skipped.
    if (folder.isEmpty())
        QSKIP("STAFF_IMPORT_SHOTS is not set");
    const QString csv = writeList(QStringLiteral("员工名单.csv"), gbkCsv(messyList()));
    // The messy CSV is also copied into the screenshot folder next to the images.
    QFile copy(folder + QStringLiteral("/messy-gbk.csv"));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(gbkCsv(messyList()));
    copy.close();
    QStringList lists{csv};
    // The workbook list is added only when STAFF_IMPORT_XLSX names one.
    if (const QString xlsx = qEnvironmentVariable("STAFF_IMPORT_XLSX"); !xlsx.isEmpty())
        lists.append(xlsx);
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Chinese, QLocale::China)}) {
        // Each locale is installed before its windows are built, so they come up in that language.
        QVERIFY(Language::install(*qApp, locale));
        {
            TextEntriesPanel panel(*m_context, m_prompter);
            panel.resize(900, 420);
            panel.show();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            panel.grab().save(folder + QStringLiteral("/text-tab-%1.png").arg(locale.name()));
        }
        for (const QString &list : lists) {
            StaffImportDialog dialog(list, PoolKind::Texts, *m_context, m_prompter);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // 200 ms after showing, the capture catches the dialog while it loads; loading a large
            // list may then take up to 120 s.
            QTest::qWait(200);
            dialog.grab().save(
                folder +
                QStringLiteral("/loading-%1-%2.png").arg(locale.name(), QFileInfo(list).suffix()));
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.loading(), 120000);
            QTest::qWait(100);
            dialog.grab().save(
                folder +
                QStringLiteral("/import-%1-%2.png").arg(locale.name(), QFileInfo(list).suffix()));
        }
        // The same CSV is opened in the photo pool to capture the picture options.
        StaffImportDialog photos(csv, PoolKind::Photos, *m_context, m_prompter);
        photos.show();
        QVERIFY(QTest::qWaitForWindowExposed(&photos));
        QTRY_VERIFY_WITH_TIMEOUT(!photos.loading(), 120000);
        QTest::qWait(100);
        photos.grab().save(folder + QStringLiteral("/import-photos-%1.png").arg(locale.name()));
        PhotoLibraryPanel library(*m_context, m_prompter);
        library.resize(900, 420);
        library.show();
        QVERIFY(QTest::qWaitForWindowExposed(&library));
        library.grab().save(folder + QStringLiteral("/photo-tab-%1.png").arg(locale.name()));
    }
    // English is restored, as initTestCase installed it.
    Language::install(*qApp, QLocale(QLocale::English, QLocale::UnitedStates));
}

QTEST_MAIN(TestStaffImport)
#include "tst_staffimport.moc"
