/*
 * Drives the staff photo import from a list to the store. Each test builds rows of id, name, group
 * and photo file, and check turns them into an ImportPlan against the photo candidates already
 * stored. match then pairs the plan's rows with pictures by employee id, by name or by the photo
 * column, and write or runToEnd stores entries, candidate fields and a journal row. The helpers
 * must run in that order, since match reads a plan and a write needs both. init gives every test a
 * fresh program folder, a sources folder for pictures and an AppContext with an open database, and
 * cleanup drops them again.
 */
#include "base/Language.h"
#include "base/ShownText.h"
#include "content/ColumnMapping.h"
#include "content/ImportPlan.h"
#include "content/PhotoImporter.h"
#include "content/StaffPhotoImport.h"
#include "content/StaffPhotoMatch.h"
#include "content/StaffPhotoMatchText.h"
#include "context/AppContext.h"
#include "store/CandidateStore.h"
#include "store/DrawJournal.h"
#include "store/DrawStore.h"
#include "store/PhotoStore.h"
#include "store/WinnerStore.h"
#include "support/StoreChecks.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <memory>

namespace {

using By = StaffPhotoMatch::By;

// Every write passes this list source; the journal note checked in
// writesPhotoEntriesWithTheirFields carries its two values, as "staff.xlsx sha256 ab12".
const SheetImport::Source listFile{QStringLiteral("staff.xlsx"), QStringLiteral("ab12")};

// The columns of the lists below: id, name, group, photo file.
ColumnMapping staffColumns()
{
    // The optional is dereferenced unchecked, so the mapping text must always parse. With a header
    // set, row 1 is the header that withHeader adds and the first person is row 2, which is why
    // every expected row number below starts at 2.
    std::optional<ColumnMapping> columns =
        ColumnMapping::fromText(QStringLiteral("id=A,name=B,group=C,photo=D"));
    columns->setHeader(true);
    return *columns;
}

QList<QStringList> withHeader(const QList<QStringList> &people)
{
    QList<QStringList> rows{{"工号", "姓名", "部门", "照片"}};
    rows += people;
    return rows;
}

// Keeps the row of each match, in the match's order, and drops the file, for tests that care only
// which rows got a picture.
QList<int> rowsOf(const QList<StaffPhotoMatch::Picture> &pictures)
{
    QList<int> rows;
    for (const StaffPhotoMatch::Picture &picture : pictures)
        rows.append(picture.row);
    return rows;
}

} // namespace

// Each private slot is a separate case; init and cleanup wrap every one, so no test sees another's
// pictures, store or journal.
class TestStaffPhotos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void matchesPicturesOfAFolderById();
    void leavesANameSeveralPeopleShareToNobody();
    void chineseWords();
    void findsThePhotoColumnsFiles();
    void listsLibraryPhotosNoListNamed();
    void writesPhotoEntriesWithTheirFields();
    void reimportUpdatesByIdAndAddsOnlyNewPeople();
    void cancelledImportWritesNothing();
    void failedWriteLeavesNoEntryAndNoCopy();

private:
    // A small picture in the sources folder (a different colour each, so each has its own MD5).
    QString picture(const QString &name, const QSize &size = {40, 30});
    // check and match end the whole run with qFatal if the store cannot be read, so the tests use
    // their values directly.
    ImportPlan check(const QList<QStringList> &people);
    StaffPhotoMatch match(const ImportPlan &plan, By by, const QString &folder = {});
    // write runs the import synchronously, with the shown text defaulting to the name alone and
    // listFile as its source.
    StaffPhotoImport::Result write(const ImportPlan &plan, const StaffPhotoMatch &match,
                                   const ShownText &shownAs = ShownText(QStringLiteral("{name}")));
    QList<CandidateRecord> photoCandidates();
    int importRows();

    // Created in init and reset in cleanup; m_context is opened on m_folder's folder, so it must
    // be made after it and dropped before it.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<QTemporaryDir> m_sources;
    std::unique_ptr<AppContext> m_context;
    // Counts every picture made in the run and is never reset, so it keeps growing across tests
    // and each new picture takes the next hue.
    int m_colour = 0;
    // A member so that the translator stays alive for the whole run once it is installed.
    QTranslator m_english;
};

void TestStaffPhotos::initTestCase()
{
    // The English plural forms, as the program's English file holds them.
    QVERIFY(m_english.load(QStringLiteral(":/i18n/morvestalinque_en.qm")));
    // Installed once for all tests; expected English lines such as "2 without a photo, not added
    // (rows 2, 4)" depend on its plural forms.
    QCoreApplication::installTranslator(&m_english);
}

void TestStaffPhotos::init()
{
    // Each test starts with an empty program folder, so the photo pool, the journal and TempPhoto
    // begin empty.
    m_folder = std::make_unique<TempProgramFolder>();
    m_sources = std::make_unique<QTemporaryDir>();
    QVERIFY(m_sources->isValid());
    m_context = std::make_unique<AppContext>(m_folder->folder());
    // The stores used by check, match and write need the database open.
    STORE_OK(m_context->openDatabase());
}

void TestStaffPhotos::cleanup()
{
    // Released in the reverse order of init: the context, opened on the program folder, goes
    // before the folders are removed.
    m_context.reset();
    m_sources.reset();
    m_folder.reset();
}

QString TestStaffPhotos::picture(const QString &name, const QSize &size)
{
    // mkpath lets a name carry subfolders, as the photos, elsewhere and library pictures do.
    const QString path = m_sources->filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    // The hue steps by 37 degrees: the first pictures get 0, 37 and 74, and the eleventh gets 370
    // % 360 = 10. Because 37 and 360 share no factor, 360 pictures pass before a hue comes back.
    image.fill(QColor::fromHsv((m_colour++ * 37) % 360, 200, 200));
    // qFatal ends the whole run, since a test without its pictures would fail for the wrong
    // reason.
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

ImportPlan TestStaffPhotos::check(const QList<QStringList> &people)
{
    // The pool's current photo candidates let the plan sort rows into new people, people to update
    // and unchanged ones, as the tests read from toAdd, toUpdate and unchanged.
    const StoreResult<QList<ImportPlan::Existing>> existing =
        SheetImport(m_context->store()).existing(PoolKind::Photos);
    if (!existing)
        qFatal("cannot read the photo candidates");
    return ImportPlan::check(withHeader(people), staffColumns(), existing.value());
}

StaffPhotoMatch TestStaffPhotos::match(const ImportPlan &plan, By by, const QString &folder)
{
    StaffPhotoImport import(m_context->store(), m_context->folder());
    const StoreResult<StaffPhotoMatch> matched =
        import.match(plan, {by, folder.isEmpty() ? m_sources->path() : folder});
    if (!matched)
        qFatal("cannot read the photo candidates");
    return matched.value();
}

StaffPhotoImport::Result TestStaffPhotos::write(const ImportPlan &plan,
                                                const StaffPhotoMatch &match,
                                                const ShownText &shownAs)
{
    StaffPhotoImport import(m_context->store(), m_context->folder());
    // runToEnd returns only when the run is over, unlike start in cancelledImportWritesNothing,
    // which needs an event loop to wait for finished.
    return import.runToEnd(plan, match, shownAs, listFile);
}

QList<CandidateRecord> TestStaffPhotos::photoCandidates()
{
    const StoreResult<QList<CandidateRecord>> records =
        CandidateStore(m_context->store()).candidates(PoolKind::Photos);
    if (!records)
        qFatal("cannot read the photo candidates");
    return records.value();
}

int TestStaffPhotos::importRows()
{
    // Counts only the journal's import rows. Each write that runs to the end is expected to add
    // one, and a cancelled or failed one none.
    const StoreResult<QList<JournalEntry>> entries = DrawJournal(m_context->store()).entries();
    if (!entries)
        qFatal("cannot read the journal");
    return int(std::count_if(entries.value().cbegin(), entries.value().cend(),
                             [](const JournalEntry &entry) {
                                 // Import entries carry a note after their kind, built by
                                 // kindWithNote, so the comparison goes through baseKind.
                                 return DrawJournal::baseKind(entry.kind) == DrawJournal::import;
                             }));
}

// Ids match file names whatever their extension. A second picture of a listed person and a picture
// of nobody listed both end in unusedPictures, and a file that is not a picture appears in no
// list.
void TestStaffPhotos::matchesPicturesOfAFolderById()
{
    const QString first = picture("E0001.jpg");
    const QString second = picture("e0002.PNG"); // ids match whatever the case of the name
    const QString stranger = picture("E0099.jpg");
    const QString again = picture("E0001.png"); // a second picture of one person
    QFile notes(m_sources->filePath("notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();

    // Rows 2 to 5: rows 2 and 3 have pictures, the id on row 4 has none, and row 5 has no id at
    // all, so rows 4 and 5 land in withoutPhoto.
    const ImportPlan plan = check({{"E0001", "王芳", "财务部", ""},
                                   {"E0002", "李娜", "销售部", ""},
                                   {"E0003", "刘敏", "人事部", ""},
                                   {"", "陈静", "技术部", ""}});
    const StaffPhotoMatch found = match(plan, By::EmployeeId);
    // Row 2 takes E0001.jpg; the other picture of that id is left unused.
    QCOMPARE(found.pictures, (QList<StaffPhotoMatch::Picture>{{2, first}, {3, second}}));
    QCOMPARE(found.withoutPhoto, (QList<int>{4, 5}));
    QCOMPARE(found.unusedPictures, (QStringList{again, stranger}));
    // files() lists the matched pictures in row order, and rowsWithoutPicture is 2 here, the size
    // of withoutPhoto.
    QCOMPARE(found.files(), (QStringList{first, second}));
    QCOMPARE(found.rowsWithoutPicture(), 2);
    QVERIFY(!found.folderMissing);

    // A folder that does not exist is flagged rather than failing, and every row, 2 to 5, is then
    // without a photo.
    const StaffPhotoMatch nowhere = match(plan, By::EmployeeId, m_sources->filePath("gone"));
    QVERIFY(nowhere.folderMissing);
    QCOMPARE(nowhere.withoutPhoto, (QList<int>{2, 3, 4, 5}));
}

// Two rows with one name share the picture of that name, so neither gets it; the picture is
// reported as ambiguous, with the number of people and their rows.
void TestStaffPhotos::leavesANameSeveralPeopleShareToNobody()
{
    const QString zhangWei = picture("张伟.png");
    const QString wangFang = picture("王芳.jpg");
    // Spaces around a name are ignored when it is matched against a file name, so row 3 still gets
    // its picture.
    const ImportPlan plan = check({{"E0001", "张伟", "财务部", ""},
                                   {"E0002", " 王芳 ", "销售部", ""},
                                   {"E0003", "张伟", "技术部", ""}});
    StaffPhotoMatch found = match(plan, By::Name);
    QCOMPARE(found.pictures, (QList<StaffPhotoMatch::Picture>{{3, wangFang}}));
    // Each Ambiguous holds the picture, how many people fit it and the listed rows among them.
    QCOMPARE(found.ambiguous, (QList<StaffPhotoMatch::Ambiguous>{{zhangWei, 2, {2, 4}}}));
    QCOMPARE(found.withoutPhoto, (QList<int>{2, 4}));
    QVERIFY(found.unusedPictures.isEmpty());
    // checkLines turns the findings into the sentences that the English plural forms apply to.
    const QStringList lines = StaffPhotoMatchText::checkLines(found);
    QVERIFY2(lines.contains("张伟.png fits 2 people, not used (rows 2, 4)"),
             qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains("2 without a photo, not added (rows 2, 4)"),
             qPrintable(lines.join('\n')));

    // One 张伟 already in the pool and one new on the list are two people as well: the picture
    // is not given to the newcomer.
    const ImportPlan one = check({{"E0001", "张伟", "财务部", ""}});
    // Stores the first person of that name with the picture, so the pool now holds one of them.
    QCOMPARE(write(one, match(one, By::Name)).written.toAdd.size(), 1);
    // Row 2 is the stored person and row 3 a newcomer with the same name. The count is still 2,
    // but only row 3 is listed, because row 2 is already in the pool.
    found =
        match(check({{"E0001", "张伟", "财务部", ""}, {"E0003", "张伟", "技术部", ""}}), By::Name);
    QVERIFY(found.pictures.isEmpty());
    QCOMPARE(found.ambiguous, (QList<StaffPhotoMatch::Ambiguous>{{zhangWei, 2, {3}}}));
    QCOMPARE(found.withoutPhoto, (QList<int>{3}));
}

// The findings in Chinese, as the window and the dry run show them there.
void TestStaffPhotos::chineseWords()
{
    // Language::install switches the whole application. The guard below puts English back even
    // when a QCOMPARE fails and returns early, or the following tests would read Chinese lines.
    QVERIFY(Language::install(*QCoreApplication::instance(),
                              QLocale(QLocale::Chinese, QLocale::China)));
    const auto english = qScopeGuard([] {
        Language::install(*QCoreApplication::instance(),
                          QLocale(QLocale::English, QLocale::UnitedStates));
    });
    // Two rows share one name, one row has its own picture and one picture fits no one, so each
    // kind of finding gets a line.
    picture("张伟.png");
    picture("王芳.jpg");
    picture("E0100.jpg");
    const ImportPlan plan = check({{"E0001", "张伟", "财务部", ""},
                                   {"E0002", "王芳", "销售部", ""},
                                   {"E0003", "张伟", "技术部", ""}});
    // The lines come in a fixed order: people with a photo, people without one, ambiguous
    // pictures, then unused ones.
    QCOMPARE(StaffPhotoMatchText::checkLines(match(plan, By::Name)),
             (QStringList{QStringLiteral("有照片 1 人"),
                          QStringLiteral("没有照片 2 人，未导入（第 2、4 行）"),
                          QStringLiteral("张伟.png 对应 2 个人，不使用（第 2、4 行）"),
                          QStringLiteral("文件夹中 1 张照片对不上名单中的人：E0100.jpg")}));
}

void TestStaffPhotos::findsThePhotoColumnsFiles()
{
    const QString relative = picture("photos/E0001.jpg");
    const QString absolute = picture("elsewhere/li.png");
    // The photo column holds a relative name with a backslash, an absolute path, a missing file
    // and a blank cell. Rows 2 and 3 match, row 4 goes to missingFiles, and row 5, blank once
    // trimmed, goes to withoutPhoto.
    const ImportPlan plan = check({{"E0001", "王芳", "财务部", "photos\\E0001.jpg"},
                                   {"E0002", "李娜", "销售部", absolute},
                                   {"E0003", "刘敏", "人事部", "photos/E0003.jpg"},
                                   {"E0004", "陈静", "技术部", " "}});
    const StaffPhotoMatch found = match(plan, By::PhotoColumn);
    QCOMPARE(found.pictures, (QList<StaffPhotoMatch::Picture>{{2, relative}, {3, absolute}}));
    QCOMPARE(found.missingFiles,
             (QList<StaffPhotoMatch::MissingFile>{{4, QStringLiteral("photos/E0003.jpg")}}));
    QCOMPARE(found.withoutPhoto, (QList<int>{5}));
    // fileOf gives a row's matched file, and an empty string for a row without one, such as row 4
    // with its missing file.
    QCOMPARE(found.fileOf(3), absolute);
    QCOMPARE(found.fileOf(4), QString());
    const QStringList lines = StaffPhotoMatchText::checkLines(found);
    QVERIFY2(lines.contains("1 photo file not found, not added: photos/E0003.jpg (row 4)"),
             qPrintable(lines.join('\n')));

    // Relative names start from the folder the operator names.
    const StaffPhotoMatch fromPhotos = match(check({{"E0001", "王芳", "财务部", "E0001.jpg"}}),
                                             By::PhotoColumn, m_sources->filePath("photos"));
    // With the photos subfolder named, the bare file name finds the picture, so row 2 matches.
    QCOMPARE(rowsOf(fromPhotos.pictures), (QList<int>{2}));
}

// A folder import fills the pool with photos that have no fields. The staff list then updates one
// of them and adds the other name as a new person.
void TestStaffPhotos::listsLibraryPhotosNoListNamed()
{
    // A library the folder import filled: its photos carry no fields.
    picture("library/赵军.jpg");
    picture("library/钱勇.jpg");
    // The empty options are the import defaults; both library pictures are imported.
    PhotoImportRun folderImport(m_context->store(), m_context->folder(),
                                m_sources->filePath("library"), {});
    QCOMPARE(folderImport.runToEnd().imported, 2);

    // 赵军 comes with an id, so as someone new; 钱勇 without one, so he is the library's 钱勇.
    picture("E0001.jpg");
    // The id on row 2 is unknown to the library, so row 2 is a new person and the library photo of
    // that name stays. Row 3 has no id and meets the library entry by name, giving toUpdate its
    // one entry.
    const ImportPlan plan = check({{"E0001", "赵军", "财务部", ""}, {"", "钱勇", "技术部", ""}});
    QCOMPARE(plan.toUpdate.size(), 1);
    // Whichever way pictures are matched, the single library photo that no row claims is counted
    // once.
    for (const By by : {By::EmployeeId, By::PhotoColumn}) {
        const StaffPhotoMatch found = match(plan, by);
        QCOMPARE(found.unlistedPhotos, 1);
        QVERIFY(StaffPhotoMatchText::checkLines(found).contains(
            "1 photo of the library is on no list and stays as it is"));
    }
    // Afterwards the pool holds two records under row 2's name, the library one still without
    // fields, and one under row 3's name, now carrying its name and group but no id.
    const StaffPhotoImport::Result result = write(plan, match(plan, By::EmployeeId));
    QCOMPARE(result.ending, StaffPhotoImport::Result::Ending::Written);
    QHash<QString, QList<CandidateFields>> byShown;
    for (const CandidateRecord &record : photoCandidates())
        byShown[record.shown].append(record.fields);
    QCOMPARE(
        byShown.value("赵军"),
        (QList<CandidateFields>{
            {}, {QStringLiteral("E0001"), QStringLiteral("赵军"), QStringLiteral("财务部"), {}}}));
    QCOMPARE(byShown.value("钱勇"),
             (QList<CandidateFields>{{{}, QStringLiteral("钱勇"), QStringLiteral("技术部"), {}}}));
}

// Five rows: 2 and 3 get pictures, 4 has none, 5 repeats row 2's id, and the picture for row 6
// does not decode.
void TestStaffPhotos::writesPhotoEntriesWithTheirFields()
{
    const QString wangFang = picture("E0001.jpg");
    const QString liNa = picture("E0002.png", {2000, 1500});
    // A JPEG that does not decode: its person is not added, the error list names it.
    QFile broken(m_sources->filePath("E0005.jpg"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("\xff\xd8 not a picture");
    broken.close();
    const ImportPlan plan = check({{"E0001", "王芳", "财务部", ""},
                                   {"E0002", "李娜", "销售部", ""},
                                   {"E0003", "刘敏", "人事部", ""},
                                   {"E0001", "王芳", "财务部", ""},
                                   {"E0005", "陈静", "技术部", ""}});
    const StaffPhotoMatch found = match(plan, By::EmployeeId);
    // The repeated row 5 takes no picture. Row 6's broken file is matched here and fails only when
    // it is read.
    QCOMPARE(rowsOf(found.pictures), (QList<int>{2, 3, 6}));
    const StaffPhotoImport::Result result =
        write(plan, found, ShownText(QStringLiteral("{id} {name}")));
    QCOMPARE(result.ending, StaffPhotoImport::Result::Ending::Written);
    QVERIFY(!result.error);
    QCOMPARE(result.written.toAdd.size(), 2);
    // Rows left out of the pool: row 4 for lack of a picture and row 6 for its broken one.
    QCOMPARE(result.notAdded, (QList<int>{4, 6}));
    // The broken file is the only error, with its path at the start of the message, and the errors
    // are also written to errorFile.
    QCOMPARE(result.photos.errors.size(), 1);
    QVERIFY(result.photos.errors.first().startsWith(broken.fileName()));
    QVERIFY(QFileInfo::exists(result.photos.errorFile));
    QVERIFY(StaffPhotoMatchText::summaryLines(result).contains(
        "2 without a photo, not added (rows 4, 6)"));

    STORE_VALUE(entries, m_context->store().photos().photoEntries());
    QCOMPARE(entries.size(), 2);
    // Shown names follow the "{id} {name}" text passed to write.
    QCOMPARE(entries.at(0).name, QStringLiteral("E0001 王芳"));
    QCOMPARE(entries.at(1).name, QStringLiteral("E0002 李娜"));
    // A small picture fits the box and is shown from its source; a large one from its copy.
    QCOMPARE(entries.at(0).filename, wangFang);
    QCOMPARE(QFileInfo(entries.at(1).filename).absolutePath(),
             QFileInfo(m_folder->filePath("TempPhoto/x")).absolutePath());
    // The large picture is scaled into the box and keeps its shape: 2000x1500 over 1024x768 is
    // 1.953 both ways.
    QCOMPARE(QImage(entries.at(1).filename).size(), QSize(1024, 768));
    // The MD5 is the source's, as the folder import keeps it.
    QCOMPARE(entries.at(1).md5, PhotoImporter::fileMd5Hex(liNa).value());

    const QList<CandidateRecord> records = photoCandidates();
    QCOMPARE(records.at(0).fields,
             (CandidateFields{
                 QStringLiteral("E0001"), QStringLiteral("王芳"), QStringLiteral("财务部"), {}}));
    // The masked form keeps the id and the name's first character and replaces the rest with a
    // star.
    QCOMPARE(records.at(0).masked, QStringLiteral("E0001 王*"));
    QCOMPARE(records.at(1).fields.group, QStringLiteral("销售部"));
    QVERIFY(!records.at(0).won);

    STORE_VALUE(journal, DrawJournal(m_context->store()).entries());
    QCOMPARE(importRows(), 1);
    const JournalEntry &last = journal.last();
    QCOMPARE(last.mode, QStringLiteral("photo"));
    // The journal row records the photo mode and the pool of 2 after the write. The counts in its
    // note add up to the five rows: 2 added, 0 updated, 1 skipped and 2 without a photo.
    QCOMPARE(last.poolSize, 2);
    QCOMPARE(last.kind,
             DrawJournal::kindWithNote(DrawJournal::import,
                                       QStringLiteral("staff.xlsx sha256 ab12: 2 added, 0 "
                                                      "updated, 1 skipped, 2 without a photo")));
}

// Three people are added and one of them wins. The list then comes back twice: once unchanged, and
// once with two groups changed and a newcomer.
void TestStaffPhotos::reimportUpdatesByIdAndAddsOnlyNewPeople()
{
    picture("E0001.jpg");
    picture("E0002.jpg");
    picture("E0003.jpg");
    const QList<QStringList> staff{{"E0001", "王芳", "财务部", ""},
                                   {"E0002", "李娜", "销售部", ""},
                                   {"E0003", "刘敏", "人事部", ""}};
    ImportPlan plan = check(staff);
    QCOMPARE(write(plan, match(plan, By::EmployeeId)).written.toAdd.size(), 3);
    STORE_VALUE(before, m_context->store().photos().photoEntries());
    // 李娜 wins before the list comes again.
    STORE_OK(m_context->store().winners().recordPhotoWinners(QStringLiteral("一等奖"),
                                                             {before.at(1).id}));

    // The same list again: nothing to add, no picture read a second time.
    plan = check(staff);
    // Every row already matches its stored person, so all three are unchanged.
    QCOMPARE(plan.unchanged.size(), 3);
    StaffPhotoMatch found = match(plan, By::EmployeeId);
    QVERIFY(found.pictures.isEmpty());
    QVERIFY(found.unusedPictures.isEmpty()); // the pictures of people already there are theirs
    StaffPhotoImport::Result result = write(plan, found);
    QCOMPARE(result.ending, StaffPhotoImport::Result::Ending::Written);
    // No picture is listed for reading, and the stored entries stay exactly as they were.
    QCOMPARE(result.photos.listed, 0);
    STORE_VALUE(unchanged, m_context->store().photos().photoEntries());
    QCOMPARE(unchanged, before);

    // An updated list: 王芳 moved, 李娜 (a winner) too, and a newcomer.
    picture("E0004.jpg");
    plan = check({{"E0001", "王芳", "人事部", ""},
                  {"E0002", "李娜", "技术部", ""},
                  {"E0003", "刘敏", "人事部", ""},
                  {"E0004", "陈静", "技术部", ""}});
    // Only the non-winner's group change becomes an update; the winner is kept as recorded, which
    // gives keptWinners its one entry.
    QCOMPARE(plan.toUpdate.size(), 1);
    QCOMPARE(plan.keptWinners.size(), 1);
    found = match(plan, By::EmployeeId);
    // Only the newcomer on row 5 needs a picture.
    QCOMPARE(rowsOf(found.pictures), (QList<int>{5}));
    // The new shown text reaches only the rows this write touches, the updated entry and the new
    // one; the unchanged and the winning entries keep their names.
    result = write(plan, found, ShownText(QStringLiteral("{name} {group}")));
    QCOMPARE(result.ending, StaffPhotoImport::Result::Ending::Written);
    QCOMPARE(result.photos.listed, 1);

    STORE_VALUE(after, m_context->store().photos().photoEntries());
    QCOMPARE(after.size(), 4);
    QCOMPARE(after.at(0).name, QStringLiteral("王芳 人事部"));
    // The updated entry keeps its picture file; only its shown name changes.
    QCOMPARE(after.at(0).filename, before.at(0).filename);
    QCOMPARE(after.at(1), before.at(1)); // the winner stays as recorded
    QCOMPARE(after.at(2), before.at(2)); // unchanged rows are not written
    QCOMPARE(after.at(3).name, QStringLiteral("陈静 技术部"));
    const QList<CandidateRecord> records = photoCandidates();
    QCOMPARE(records.at(0).fields.group, QStringLiteral("人事部"));
    // The winner's fields still hold the group it won with.
    QCOMPARE(records.at(1).fields.group, QStringLiteral("销售部"));
    QVERIFY(records.at(1).won);
    // One journal import row per write, including the write that changed nothing.
    QCOMPARE(importRows(), 3);
}

void TestStaffPhotos::cancelledImportWritesNothing()
{
    // Names are padded to four digits, so i = 7 gives E0007 and matches the ids below.
    for (int i = 1; i <= 20; ++i)
        picture(QStringLiteral("E%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
    QList<QStringList> staff;
    for (int i = 1; i <= 20; ++i)
        staff.append({QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0')),
                      QStringLiteral("员工%1").arg(i), "", ""});
    const ImportPlan plan = check(staff);
    const StaffPhotoMatch found = match(plan, By::EmployeeId);
    QCOMPARE(found.pictures.size(), 20);

    StaffPhotoImport import(m_context->store(), m_context->folder());
    QEventLoop loop;
    // finished ends the loop that waits for the run started below.
    connect(&import, &StaffPhotoImport::finished, &loop, &QEventLoop::quit);
    // Compressing every picture gives the run copies to clear up.
    PhotoImportOptions options;
    options.maxWidth = 20;
    options.maxHeight = 20;
    // Cancelled once some pictures are read and waiting for the write.
    int read = 0;
    // The first progress report records how many pictures were read by then and cancels the run.
    // The import is the context object, so the connection goes away with it.
    connect(&import, &StaffPhotoImport::progress, &import, [&](int done, int) {
        read = done;
        import.cancel();
    });
    import.start(plan, found, ShownText(), listFile, options);
    // The loop is entered only while the run is still going, to wait for its finished signal.
    if (import.isRunning())
        loop.exec();
    // At least one picture was read before the cancel took effect, so the run had work to undo.
    QVERIFY(read > 0);
    QCOMPARE(import.result().ending, StaffPhotoImport::Result::Ending::Cancelled);
    QVERIFY(import.result().written.toAdd.isEmpty());
    QCOMPARE(VALUE(m_context->store().photos().countPhotos()), 0);
    QCOMPARE(importRows(), 0);
    // Hidden files are listed too, so no leftover copy of any kind escapes the check.
    const QStringList copies = QDir(m_folder->filePath("TempPhoto"))
                                   .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY2(copies.isEmpty(), qPrintable(copies.join(", ")));
}

void TestStaffPhotos::failedWriteLeavesNoEntryAndNoCopy()
{
    picture("E0001.jpg");
    const ImportPlan plan = check({{"E0001", "王芳", "财务部", ""}});
    const StaffPhotoMatch found = match(plan, By::EmployeeId);
    // A statement that fails inside the write: the fields' table is gone.
    QSqlQuery drop(m_context->store().database());
    QVERIFY(drop.exec(QStringLiteral("drop table candidate_fields")));

    PhotoImportOptions options;
    // The small box forces a compressed copy, so the test can see that the failed run leaves none
    // behind.
    options.maxWidth = 20;
    options.maxHeight = 20;
    StaffPhotoImport import(m_context->store(), m_context->folder());
    const StaffPhotoImport::Result result =
        import.runToEnd(plan, found, ShownText(), listFile, options);
    QCOMPARE(result.ending, StaffPhotoImport::Result::Ending::Failed);
    QVERIFY(result.error);
    QCOMPARE(result.photos.errors.size(), 1);
    QCOMPARE(VALUE(m_context->store().photos().countPhotos()), 0);
    QCOMPARE(importRows(), 0);
    QVERIFY(QDir(m_folder->filePath("TempPhoto"))
                .entryList(QDir::Files | QDir::NoDotAndDotDot)
                .isEmpty());
}

QTEST_GUILESS_MAIN(TestStaffPhotos)
#include "tst_staffphotos.moc"
