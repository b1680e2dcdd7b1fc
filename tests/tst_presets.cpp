/*
 * Checks how picture and text candidates are preset as winners and how the two preset dialogs
 * drive the same work. PresetWinners moves a candidate out of its draw pool (the photo or wz
 * table) into a preset table (zb or zb1) under an award level, and refuses missing files and past
 * winners. The dialogs run those same operations from button clicks and report through the
 * fixture's scripted prompter. Each test runs on a fresh stage that init builds and opens and
 * cleanup tears down. The helpers read tables back as joined text lines, so one comparison covers
 * both the column values and the insertion order.
 */
#include "content/PhotoImporter.h"
#include "content/PresetWinners.h"
#include "content/widgets/PhotoPresetDialog.h"
#include "content/widgets/TableToolbar.h"
#include "content/widgets/TextPresetDialog.h"
#include "context/AppContext.h"
#include "store/AwardLevelStore.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/JournalAudit.h"
#include "store/PhotoStore.h"
#include "store/PresetStore.h"
#include "store/TextStore.h"
#include "store/WinnerStore.h"
#include "support/ScriptedPrompter.h"
#include "support/StageFixture.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

// Both preset dialogs are expected to carry exactly this title; photoDialog and textDialog compare
// against it.
const QString dialogTitle =
    QStringLiteral("Cheating mode(This function is for entertainment only.)");
// The shipped levels as a fresh stage runs them, the lowest prize first.
const QStringList defaultLevels{"Third Prize", "Second Prize", "First Prize"};

// Rows of a table as "a|b|c" lines, in the order they were added.
QStringList rows(DrawStore &store, const QString &statement)
{
    QStringList lines;
    QSqlQuery query(store.database());
    // A failed statement yields one marker line rather than an empty list, so a test that expects
    // an empty table fails instead of passing by accident.
    if (!query.exec(statement))
        return {QStringLiteral("<query failed>")};
    while (query.next()) {
        QStringList fields;
        // Every column of the result is joined. NULL is written out so it differs from an empty
        // string: a pool text with no prize reads "Ann|NULL", while a preset stored with an empty
        // level reads "Ann||0".
        for (int i = 0; i < query.record().count(); ++i)
            fields.append(query.value(i).isNull() ? QStringLiteral("NULL")
                                                  : query.value(i).toString());
        lines.append(fields.join(QLatin1Char('|')));
    }
    return lines;
}

// The picture pool as name, path and hash, oldest entry first.
QStringList photoRows(DrawStore &store)
{
    return rows(store, QStringLiteral("select xm,filename,md5 from photo order by id"));
}

// Preset pictures, ending with the done flag; a newly preset row shows 0.
QStringList presetPhotoRows(DrawStore &store)
{
    return rows(store, QStringLiteral("select filename,class,md5,done from zb order by id"));
}

// Preset texts with their level and done flag, oldest first.
QStringList presetTextRows(DrawStore &store)
{
    return rows(store, QStringLiteral("select wz,prize,done from zb1 order by id"));
}

// The text pool; entries that were only inserted keep a NULL prize.
QStringList textRows(DrawStore &store)
{
    return rows(store, QStringLiteral("select wz,prize from wz order by id"));
}

} // namespace

// The first group calls PresetWinners directly against the store. The second group builds the
// dialogs and clicks their buttons, checking what the prompter shows and what the tables hold
// afterwards.
class TestPresets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void presetPhotoRemovesEveryEntryOfThePicture();
    void presetPhotoNotInLibrary();
    void presetPhotoNeedsAnExistingFile_data();
    void presetPhotoNeedsAnExistingFile();
    void presetTextRemovesEveryEqualEntry();
    void presetTextComesBackOnlyByAddingItAgain();
    void awardLevelsInTheOperatorsOrder();
    void presetOfAPastWinnerIsRefused_data();
    void presetOfAPastWinnerIsRefused();

    void photoDialog();
    void photoDialogRefusesMissingFile();
    void textDialog();
    void textDialogWithoutLevelsStoresEmptyLevel();
    void gridDeleteLeavesPoolAlone();

private:
    // A small real picture; `shade` makes its bytes (and MD5) differ.
    QString writePicture(const QString &relative, int shade);

    // Rebuilt by init and torn down by cleanup around each test function and each data row, so no
    // table rows carry over between them.
    StageFixture m_fixture;
};

void TestPresets::init()
{
    m_fixture.setUp({});
    // Every test starts with the stage's database open.
    STORE_OK(m_fixture.context().openDatabase());
}

void TestPresets::cleanup()
{
    m_fixture.tearDown();
}

QString TestPresets::writePicture(const QString &relative, int shade)
{
    QImage image(40, 30, QImage::Format_RGB32);
    // The shade sets the red and green channels, so different shades give different bytes: shade
    // 10 fills with (10, 245, 128) and shade 200 with (200, 55, 128).
    image.fill(QColor(shade, 255 - shade, 128));
    const QString path = m_fixture.folder().filePath(relative);
    // Creates any missing folders so that relative paths such as "people/Ann.png" can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // On a failed save the path comes back empty, and the MD5 checks that follow then fail.
    if (!image.save(path, "PNG"))
        return QString();
    return path;
}

void TestPresets::presetPhotoRemovesEveryEntryOfThePicture()
{
    DrawStore &store = m_fixture.context().store();
    const QString ann = writePicture(QStringLiteral("people/Ann.png"), 10);
    const QString bob = writePicture(QStringLiteral("people/Bob.png"), 200);
    const QString annMd5 = PhotoImporter::fileMd5Hex(ann).value_or(QString());
    const QString bobMd5 = PhotoImporter::fileMd5Hex(bob).value_or(QString());
    // The hash is kept as 32 upper-case hex digits, the same form the tables store.
    QCOMPARE(annMd5.size(), 32);
    QCOMPARE(annMd5, annMd5.toUpper());
    QVERIFY(annMd5 != bobMd5);
    // The same picture entered twice, once under a compressed copy's name.
    STORE_OK(store.photos().insertPhoto(QStringLiteral("Ann"), ann, annMd5));
    STORE_OK(store.photos().insertPhoto(QStringLiteral("Bob"), bob, bobMd5));
    const QString copy = m_fixture.folder().filePath(QStringLiteral("TempPhoto/Ann.jpg"));
    // This path is never written; only the shared MD5 ties this third entry to Ann's picture.
    STORE_OK(store.photos().insertPhoto(QStringLiteral("Ann"), copy, annMd5));

    // The picture is looked up by its hash, so both of Ann's pool rows go, including the one under
    // the other file name, and only Bob is left.
    const PresetWinners::Outcome outcome =
        PresetWinners(store).presetPhoto(ann, QStringLiteral("First Prize"));
    QVERIFY(outcome.attempted);
    QVERIFY(outcome.stored);
    QCOMPARE(outcome.messages, Messages());
    QCOMPARE(presetPhotoRows(store), QStringList{ann + "|First Prize|" + annMd5 + "|0"});
    QCOMPARE(photoRows(store), QStringList{"Bob|" + bob + "|" + bobMd5});
    // The preset hash list holds Ann's hash exactly once, although two pool rows carried it.
    QCOMPARE(store.presets().presetPhotoMd5s().valueOr({}).count(annMd5), 1);
    // Entries go, files stay.
    QVERIFY(QFileInfo::exists(ann));

    // Presetting it again is not checked: a second row.
    QVERIFY(PresetWinners(store).presetPhoto(ann, QStringLiteral("Second Prize")).stored);
    // No duplicate check is made, so the second preset adds a second row rather than replacing the
    // first.
    QCOMPARE(presetPhotoRows(store).size(), 2);
}

void TestPresets::presetPhotoNotInLibrary()
{
    DrawStore &store = m_fixture.context().store();
    // Bob's file exists but is never entered into the pool; only Cy is.
    const QString bob = writePicture(QStringLiteral("Bob.png"), 200);
    const QString other = writePicture(QStringLiteral("Cy.png"), 90);
    STORE_OK(store.photos().insertPhoto(QStringLiteral("Cy"), other,
                                        PhotoImporter::fileMd5Hex(other).value()));
    const QStringList before = photoRows(store);

    const PresetWinners::Outcome outcome =
        PresetWinners(store).presetPhoto(bob, QStringLiteral("Third Prize"));
    QVERIFY(outcome.stored);
    // The hash in the preset row is computed from the file itself, because no pool row exists to
    // supply it.
    QCOMPARE(presetPhotoRows(store),
             QStringList{bob + "|Third Prize|" + PhotoImporter::fileMd5Hex(bob).value() + "|0"});
    // The pool is untouched, since no pool row matched the picture.
    QCOMPARE(photoRows(store), before);
}

void TestPresets::presetPhotoNeedsAnExistingFile_data()
{
    QTest::addColumn<QString>("relative");
    // Three ways for the path to name no file: a name that does not exist, a directory and an
    // empty path.
    QTest::newRow("missing file") << QStringLiteral("nobody.jpg");
    QTest::newRow("a folder") << QStringLiteral("people");
    QTest::newRow("empty path") << QString();
}

void TestPresets::presetPhotoNeedsAnExistingFile()
{
    QFETCH(QString, relative);
    // Created so that the "a folder" row points at a real directory rather than at a missing path.
    QDir(m_fixture.folder().path()).mkpath(QStringLiteral("people"));
    // The empty row passes a null path instead of the bare folder path.
    const QString path = relative.isEmpty() ? QString() : m_fixture.folder().filePath(relative);
    const PresetWinners::Outcome outcome =
        PresetWinners(m_fixture.context().store()).presetPhoto(path, QStringLiteral("First Prize"));
    // The refusal comes before any store work, so both flags are false and only the message is
    // returned.
    QVERIFY(!outcome.attempted);
    QVERIFY(!outcome.stored);
    QCOMPARE(outcome.messages, Messages{Message::plain(QStringLiteral("Photos do not exist!"))});
    QCOMPARE(presetPhotoRows(m_fixture.context().store()), QStringList());
}

void TestPresets::presetTextRemovesEveryEqualEntry()
{
    DrawStore &store = m_fixture.context().store();
    // Six entries: an exact duplicate of "Bob", a lower-case "bob" and "Bob " with a trailing
    // blank.
    for (const QString text : {"Ann", "Bob", "Cy", "Bob", "bob", "Bob "})
        STORE_OK(store.texts().insertText(text));

    PresetWinners presets(store);
    const PresetWinners::Outcome outcome =
        presets.presetText(QStringLiteral("Bob"), QStringLiteral("Second Prize"));
    QVERIFY(outcome.stored);
    QCOMPARE(outcome.messages, Messages());
    // Only one preset row is written, even though three pool rows matched.
    QCOMPARE(presetTextRows(store), QStringList{"Bob|Second Prize|0"});
    // Equal by the database's own comparison, which ignores case; trailing blanks differ.
    QCOMPARE(textRows(store), (QStringList{"Ann|NULL", "Cy|NULL", "Bob |NULL"}));

    // As with pictures, presetting the same text again is not checked and adds a second row.
    QVERIFY(presets.presetText(QStringLiteral("Bob"), QStringLiteral("First Prize")).stored);
    QCOMPARE(presetTextRows(store), (QStringList{"Bob|Second Prize|0", "Bob|First Prize|0"}));
}

void TestPresets::presetTextComesBackOnlyByAddingItAgain()
{
    DrawStore &store = m_fixture.context().store();
    STORE_OK(store.texts().insertText(QStringLiteral("Ann")));
    STORE_OK(store.texts().insertText(QStringLiteral("Bob")));
    QVERIFY(PresetWinners(store)
                .presetText(QStringLiteral("Bob"), QStringLiteral("First Prize"))
                .stored);
    // Bob's only pool entry is gone after the preset.
    QCOMPARE(textRows(store), QStringList{"Ann|NULL"});
    // The text entry operations do not consult the presets: the operator is warned in the
    // dialog's note instead.
    STORE_OK(store.texts().insertText(QStringLiteral("Bob")));
    // The newly inserted Bob sits in the pool while the earlier preset row stays unchanged.
    QCOMPARE(textRows(store), (QStringList{"Ann|NULL", "Bob|NULL"}));
    QCOMPARE(presetTextRows(store), QStringList{"Bob|First Prize|0"});
}

void TestPresets::awardLevelsInTheOperatorsOrder()
{
    DrawStore &store = m_fixture.context().store();
    // A newly added level goes after the three shipped ones.
    STORE_OK(store.levels().addAwardLevel(QStringLiteral("A special"), std::nullopt));
    // Collects any problems awardLevels reports; both calls are expected to leave it empty.
    Messages problems;
    QCOMPARE(PresetWinners(store).awardLevels(&problems), defaultLevels + QStringList{"A special"});
    QCOMPARE(problems, Messages());
    const QList<AwardLevelStore::Level> levels = store.levels().levelsInOrder().value();
    // setOrder takes level ids in the wanted order. With the list [Third, Second, First, A
    // special], the indices 3, 2, 0, 1 give A special, First, Third, Second.
    STORE_OK(store.levels().setOrder(
        {levels.at(3).id, levels.at(2).id, levels.at(0).id, levels.at(1).id}));
    QCOMPARE(PresetWinners(store).awardLevels(&problems),
             (QStringList{"A special", "First Prize", "Third Prize", "Second Prize"}));
    QCOMPARE(problems, Messages());
}

void TestPresets::presetOfAPastWinnerIsRefused_data()
{
    QTest::addColumn<bool>("photo");
    QTest::newRow("photo") << true;
    QTest::newRow("text") << false;
}

// A candidate that has won keeps its win: presetting it stores nothing, deletes nothing and
// says which level it won. Its other entries (not winners) stay too.
void TestPresets::presetOfAPastWinnerIsRefused()
{
    QFETCH(bool, photo);
    DrawStore &store = m_fixture.context().store();
    const QString ann = writePicture(QStringLiteral("people/Ann.png"), 10);
    const QString md5 = PhotoImporter::fileMd5Hex(ann).value_or(QString());
    STORE_OK(store.photos().insertPhoto(QStringLiteral("Ann"), ann, md5));
    // The winner record names Second Prize, which is the level the refusal message must quote.
    STORE_OK(store.winners().insertWinnerPhoto(
        QStringLiteral("Ann"), QStringLiteral("Second Prize"), md5,
        m_fixture.folder().filePath(QStringLiteral("TempPhoto/Ann.jpg"))));
    // The text "Ann" is also recorded as a Second Prize winner, so the text case is refused too.
    STORE_OK(store.texts().insertText(QStringLiteral("Ann")));
    STORE_OK(
        store.winners().insertWinnerText(QStringLiteral("Ann"), QStringLiteral("Second Prize")));
    const QStringList photosBefore = photoRows(store);
    const QStringList textsBefore = textRows(store);

    PresetWinners presets(store);
    const PresetWinners::Outcome outcome =
        photo ? presets.presetPhoto(ann, QStringLiteral("First Prize"))
              : presets.presetText(QStringLiteral("Ann"), QStringLiteral("First Prize"));
    QVERIFY(!outcome.stored);
    QCOMPARE(outcome.messages.size(), 1);
    QCOMPARE(outcome.messages.first().text,
             photo ? QStringLiteral("This photo has already won Second Prize. A recorded winner "
                                    "cannot be preset.")
                   : QStringLiteral("\"Ann\" has already won Second Prize. A recorded winner "
                                    "cannot be preset."));
    // Nothing moved: both pools and both preset tables are as they were before the call.
    QCOMPARE(photoRows(store), photosBefore);
    QCOMPARE(textRows(store), textsBefore);
    QCOMPARE(presetPhotoRows(store), QStringList());
    QCOMPARE(presetTextRows(store), QStringList());

    // The dialog shows the message and leaves the refused entry in its box.
    if (photo) {
        // Each dialog shows the same refusal text through the prompter and keeps the entry in its
        // box, so the operator can correct it and try again.
        PhotoPresetDialog dialog(m_fixture.context(), m_fixture.prompter());
        dialog.pathBox()->setText(ann);
        dialog.findChild<QPushButton *>(QStringLiteral("presetButton"))->click();
        QCOMPARE(m_fixture.prompter().shownTexts(), QStringList{outcome.messages.first().text});
        QCOMPARE(dialog.pathBox()->text(), ann);
    } else {
        TextPresetDialog dialog(m_fixture.context(), m_fixture.prompter());
        dialog.textBox()->setText(QStringLiteral("Ann"));
        dialog.findChild<QPushButton *>(QStringLiteral("presetButton"))->click();
        QCOMPARE(m_fixture.prompter().shownTexts(), QStringList{outcome.messages.first().text});
        QCOMPARE(dialog.textBox()->text(), QStringLiteral("Ann"));
    }
    // The dialog clicks stored nothing either.
    QCOMPARE(presetPhotoRows(store), QStringList());
    QCOMPARE(presetTextRows(store), QStringList());
}

void TestPresets::photoDialog()
{
    DrawStore &store = m_fixture.context().store();
    const QString ann = writePicture(QStringLiteral("people/Ann.png"), 10);
    const QString annMd5 = PhotoImporter::fileMd5Hex(ann).value();
    STORE_OK(store.photos().insertPhoto(QStringLiteral("Ann"), ann, annMd5));

    PhotoPresetDialog dialog(m_fixture.context(), m_fixture.prompter());
    // The dialog is shown and exposed before its widgets are read.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), dialogTitle);
    QStringList levels;
    for (int i = 0; i < dialog.levelList()->count(); ++i)
        levels.append(dialog.levelList()->itemText(i));
    QCOMPARE(levels, defaultLevels);
    // The first item, the lowest prize, is selected when the dialog opens.
    QCOMPARE(dialog.levelList()->currentText(), QStringLiteral("Third Prize"));
    QCOMPARE(dialog.levelList()->toolTip(),
             QStringLiteral("Award Level (Please Set it  Before Drawing)"));
    QCOMPARE(dialog.model()->rowCount(), 0);
    QStringList headers;
    // Only visible columns count; the grid hides the rest of the table's columns.
    for (int column = 0; column < dialog.model()->columnCount(); ++column) {
        if (!dialog.grid()->isColumnHidden(column))
            headers.append(dialog.model()->headerData(column, Qt::Horizontal).toString());
    }
    QCOMPARE(headers, (QStringList{"Photo File Name", "Award Level", "Date"}));

    // The queued answer is what the file prompt returns. The button asks exactly one question,
    // titled "Open picture".
    m_fixture.prompter().fileAnswers.enqueue(ann);
    dialog.findChild<QToolButton *>(QStringLiteral("choosePictureButton"))->click();
    QCOMPARE(m_fixture.prompter().questions, QStringList{QStringLiteral("Open picture")});
    QCOMPARE(dialog.pathBox()->text(), ann);
    // Index 1 of the default list is Second Prize.
    dialog.levelList()->setCurrentIndex(1);
    dialog.findChild<QPushButton *>(QStringLiteral("presetButton"))->click();

    QCOMPARE(m_fixture.prompter().shownTexts(), QStringList());
    // The path box is cleared after a successful preset and the grid shows the new row.
    QCOMPARE(dialog.pathBox()->text(), QString());
    QCOMPARE(dialog.model()->rowCount(), 1);
    const QSqlRecord row = dialog.model()->record(0);
    QCOMPARE(row.value(QStringLiteral("filename")).toString(), ann);
    QCOMPARE(row.value(QStringLiteral("class")).toString(), QStringLiteral("Second Prize"));
    // The rq column holds a valid date and time for the new row.
    QVERIFY(row.value(QStringLiteral("rq")).toDateTime().isValid());
    // Ann's only pool entry left the pool along with the preset.
    QCOMPARE(photoRows(store), QStringList());

    dialog.findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
    // The close button hides the dialog.
    QVERIFY(!dialog.isVisible());
}

void TestPresets::photoDialogRefusesMissingFile()
{
    PhotoPresetDialog dialog(m_fixture.context(), m_fixture.prompter());
    const QString missing = m_fixture.folder().filePath(QStringLiteral("nobody.jpg"));
    dialog.pathBox()->setText(missing);
    dialog.findChild<QPushButton *>(QStringLiteral("presetButton"))->click();
    // A missing file gets the same message as in presetPhotoNeedsAnExistingFile, and the path
    // stays in the box.
    QCOMPARE(m_fixture.prompter().shownTexts(),
             QStringList{QStringLiteral("Photos do not exist!")});
    QCOMPARE(dialog.pathBox()->text(), missing);
    QCOMPARE(presetPhotoRows(m_fixture.context().store()), QStringList());
}

void TestPresets::textDialog()
{
    DrawStore &store = m_fixture.context().store();
    // Bob is entered twice so the dialog's preset has to remove both pool rows.
    for (const QString text : {"Ann", "Bob", "Bob"})
        STORE_OK(store.texts().insertText(text));

    TextPresetDialog dialog(m_fixture.context(), m_fixture.prompter());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), dialogTitle);
    QCOMPARE(dialog.levelList()->count(), 3);
    QCOMPARE(dialog.levelList()->currentText(), QStringLiteral("Third Prize"));
    // The text dialog's tooltip differs from the photo dialog's in capitals and spacing.
    QCOMPARE(dialog.levelList()->toolTip(),
             QStringLiteral("Award level (please set it before drawing)"));
    QCOMPARE(dialog.grid()->toolTip(),
             QStringLiteral("Tip: Click the minus sign to delete a record"));
    QStringList headers;
    for (int column = 0; column < dialog.model()->columnCount(); ++column) {
        if (!dialog.grid()->isColumnHidden(column))
            headers.append(dialog.model()->headerData(column, Qt::Horizontal).toString());
    }
    QCOMPARE(headers, (QStringList{"Winning text", "Winning level"}));

    // Typed as key clicks so the box is filled the way a user would fill it.
    QTest::keyClicks(dialog.textBox(), QStringLiteral("Bob"));
    // Index 2 is First Prize.
    dialog.levelList()->setCurrentIndex(2);
    dialog.findChild<QPushButton *>(QStringLiteral("presetButton"))->click();

    QCOMPARE(m_fixture.prompter().shownTexts(), QStringList());
    QCOMPARE(dialog.textBox()->text(), QString());
    QCOMPARE(dialog.model()->rowCount(), 1);
    QCOMPARE(dialog.model()->record(0).value(QStringLiteral("wz")).toString(),
             QStringLiteral("Bob"));
    QCOMPARE(dialog.model()->record(0).value(QStringLiteral("prize")).toString(),
             QStringLiteral("First Prize"));
    // Both Bob entries left the pool.
    QCOMPARE(textRows(store), QStringList{"Ann|NULL"});
}

void TestPresets::textDialogWithoutLevelsStoresEmptyLevel()
{
    QSqlQuery query(m_fixture.context().store().database());
    // Empties the levels table, so the dialog's level list has no items.
    QVERIFY(query.exec(QStringLiteral("delete from jxmc")));
    TextPresetDialog dialog(m_fixture.context(), m_fixture.prompter());
    QCOMPARE(dialog.levelList()->count(), 0);
    dialog.textBox()->setText(QStringLiteral("Ann"));
    dialog.findChild<QPushButton *>(QStringLiteral("presetButton"))->click();
    // With no level selected, the row stores an empty level rather than NULL.
    QCOMPARE(presetTextRows(m_fixture.context().store()), QStringList{"Ann||0"});
}

void TestPresets::gridDeleteLeavesPoolAlone()
{
    DrawStore &store = m_fixture.context().store();
    STORE_OK(store.texts().insertText(QStringLiteral("Ann")));
    TextPresetDialog dialog(m_fixture.context(), m_fixture.prompter());
    // Both presets take the default level, Third Prize.
    dialog.textBox()->setText(QStringLiteral("Bob"));
    dialog.findChild<QPushButton *>(QStringLiteral("presetButton"))->click();
    dialog.textBox()->setText(QStringLiteral("Cy"));
    dialog.findChild<QPushButton *>(QStringLiteral("presetButton"))->click();
    QCOMPARE(dialog.model()->rowCount(), 2);

    // Selects the first grid row, which is Bob.
    dialog.grid()->setCurrentIndex(dialog.model()->index(0, dialog.model()->fieldIndex("wz")));
    // Deleting from the grid removes only the preset row; Bob is not put back into the pool.
    dialog.toolbar()->deleteRow();
    QCOMPARE(presetTextRows(store), QStringList{"Cy|Third Prize|0"});
    QCOMPARE(textRows(store), QStringList{"Ann|NULL"});
    QCOMPARE(dialog.model()->rowCount(), 1);
    // The removal is in the draw journal, after the two additions, and the chain holds.
    const QList<JournalEntry> journal = DrawJournal(store).entries().value();
    QCOMPARE(journal.last().kind, DrawJournal::presetRemoved);
    QCOMPARE(journal.last().winners.size(), 1);
    QCOMPARE(journal.last().winners.first().name, QStringLiteral("Bob"));
    // The entry just before the removal is the addition of Cy.
    QCOMPARE(journal.at(journal.size() - 2).kind, DrawJournal::presetAdded);
    QVERIFY(JournalAudit(store).verify().value().intact);

    // A row added by hand gets the table's defaults for what the grid does not show.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.toolbar()->insertRow();
    const QModelIndex cell = dialog.grid()->currentIndex();
    // insertRow leaves the current cell holding a line edit for the text column.
    auto *editor = qobject_cast<QLineEdit *>(dialog.grid()->indexWidget(cell));
    QVERIFY(editor != nullptr);
    QTest::keyClicks(editor, QStringLiteral("Dee"));
    QVERIFY(dialog.toolbar()->post());
    // Dee, added through the grid, gets a NULL level and done set to 0.
    QCOMPARE(presetTextRows(store), (QStringList{"Cy|Third Prize|0", "Dee|NULL|0"}));
}

QTEST_MAIN(TestPresets)
#include "tst_presets.moc"
