#include "base/Language.h"
#include "content/ColumnMapping.h"
#include "content/ImportPlan.h"
#include "content/ImportPlanText.h"
#include "support/MessyStaffList.h"

#include <QTranslator>
#include <QtTest>

namespace {

using MessyList = MessyStaffList;

MessyList messyList()
{
    return MessyStaffList::make();
}

QList<CandidateFields> fieldsOf(const QList<ImportPlan::Row> &rows)
{
    QList<CandidateFields> fields;
    for (const ImportPlan::Row &row : rows)
        fields.append(row.fields);
    return fields;
}

// The program after the list went in: one candidate per row added.
QList<ImportPlan::Existing> imported(const ImportPlan &plan)
{
    QList<ImportPlan::Existing> existing;
    for (const ImportPlan::Row &row : plan.toAdd)
        existing.append({row.number, row.fields, false});
    return existing;
}

ImportPlan checkAgainstNothing(const QList<QStringList> &rows)
{
    return ImportPlan::check(rows, ColumnMapping::detect(rows), {});
}

QList<QStringList> column(const QStringList &cells)
{
    QList<QStringList> rows;
    for (const QString &cell : cells)
        rows.append({cell});
    return rows;
}

QList<QStringList> table(const QStringList &lines)
{
    QList<QStringList> rows;
    for (const QString &line : lines)
        rows.append(line.split(QLatin1Char('|')));
    return rows;
}

QList<int> rowNumbers(const QList<ImportPlan::Update> &updates)
{
    QList<int> rows;
    for (const ImportPlan::Update &update : updates)
        rows.append(update.row.number);
    return rows;
}

} // namespace

class TestImportPlan : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The English plural forms, as the program's English file holds them.
        QVERIFY(m_english.load(QStringLiteral(":/i18n/morvestalinque_en.qm")));
        QCoreApplication::installTranslator(&m_english);
    }

    void messyStaffList()
    {
        const MessyList list = messyList();
        QCOMPARE(list.repeatedRows.size(), 8);
        QCOMPARE(list.blankRows.size(), 5);
        const ColumnMapping columns = ColumnMapping::detect(list.rows);
        QVERIFY(columns.header());
        QCOMPARE(columns.toText(), QStringLiteral("name=B,id=A,group=C"));

        const ImportPlan plan = ImportPlan::check(list.rows, columns, {});
        // Every employee once, trimmed, the header not among them; nothing else to do.
        QCOMPARE(fieldsOf(plan.toAdd), list.employees);
        QCOMPARE(plan.toAdd.first().number, 2);
        QCOMPARE(plan.repeatedIds, list.repeatedRows);
        QCOMPARE(plan.blankRows, list.blankRows);
        QVERIFY(plan.toUpdate.isEmpty() && plan.keptWinners.isEmpty() && plan.unchanged.isEmpty());
        QVERIFY(plan.withoutName.isEmpty() && plan.longCells.isEmpty());
        // Both 张伟, each with the id and department of their own row.
        QCOMPARE(plan.sharedNames.size(), 1);
        QCOMPARE(plan.sharedNames.first().name, QStringLiteral("张伟"));
        QCOMPARE(plan.sharedNames.first().ids, (QStringList{"E0042", "E0208"}));
        QCOMPARE(plan.sharedNames.first().rows, list.zhangWeiRows);
        for (const ImportPlan::Row &row : plan.toAdd) {
            if (row.fields.name == QStringLiteral("张伟"))
                QCOMPARE(row.fields.group, row.fields.id == "E0042" ? "市场部" : "技术部");
        }

        QCOMPARE(
            ImportPlanText::checkLines(plan),
            (QStringList{"300 to add",
                         "8 repeated ids (rows " + ImportPlanText::rowList(list.repeatedRows) + ")",
                         "5 blank rows (rows " + ImportPlanText::rowList(list.blankRows) + ")",
                         "张伟 is the name of 2 people, all kept (ids E0042, E0208)"}));
        QCOMPARE(
            ImportPlanText::summaryLines(plan),
            (QStringList{"300 added", "0 updated", "13 skipped: 8 repeated ids, 5 blank rows"}));
    }

    // The same list again, winners and all: nothing to add or change, the same rows skipped.
    void sameListAgain()
    {
        const MessyList list = messyList();
        const ColumnMapping columns = ColumnMapping::detect(list.rows);
        QList<ImportPlan::Existing> existing = imported(ImportPlan::check(list.rows, columns, {}));
        for (qsizetype i = 0; i < existing.size(); i += 10)
            existing[i].won = true;

        const ImportPlan again = ImportPlan::check(list.rows, columns, existing);
        QVERIFY(again.toAdd.isEmpty());
        QVERIFY(again.toUpdate.isEmpty());
        QVERIFY(again.keptWinners.isEmpty());
        QCOMPARE(again.unchanged.size(), 300);
        QCOMPARE(again.repeatedIds, list.repeatedRows);
        QCOMPARE(again.blankRows, list.blankRows);
        QCOMPARE(ImportPlanText::summaryLines(again),
                 (QStringList{"0 added", "0 updated", "300 unchanged",
                              "13 skipped: 8 repeated ids, 5 blank rows"}));
    }

    // An updated list: moved and renamed people are updated by id, newcomers added, and a
    // winner stays as recorded whatever the list says now.
    void updatedList()
    {
        MessyList list = messyList();
        const ColumnMapping columns = ColumnMapping::detect(list.rows);
        QList<ImportPlan::Existing> existing = imported(ImportPlan::check(list.rows, columns, {}));
        const auto rowOf = [&list](const QString &id) {
            for (qsizetype i = 0; i < list.rows.size(); ++i) {
                if (list.rows.at(i).value(0).trimmed() == id)
                    return i;
            }
            return qsizetype(-1);
        };
        const auto keyOf = [&existing](const QString &id) {
            for (const ImportPlan::Existing &candidate : existing) {
                if (candidate.fields.id == id)
                    return candidate.key;
            }
            return qint64(-1);
        };
        for (ImportPlan::Existing &candidate : existing)
            candidate.won = candidate.fields.id == "E0020" || candidate.fields.id == "E0208";

        list.rows[rowOf("E0010")][2] = QStringLiteral("销售部");   // moved
        list.rows[rowOf("E0011")][1] = QStringLiteral("刘  芳芳"); // name put right
        list.rows[rowOf("E0020")][1] = QStringLiteral("改名");     // a winner renamed
        list.rows[rowOf("E0208")][2] = QStringLiteral("财务部");   // the other 张伟 moved, won
        list.rows.append({"E0301", "新同事", "技术部"});
        list.rows.append({"E0302", "张伟", "人事部"});

        const ImportPlan plan = ImportPlan::check(list.rows, columns, existing);
        QCOMPARE(plan.toUpdate.size(), 2);
        QCOMPARE(plan.toUpdate.at(0).key, keyOf("E0010"));
        QCOMPARE(plan.toUpdate.at(0).row.fields,
                 (CandidateFields{"E0010", list.employees.at(9).name, "销售部", {}}));
        QCOMPARE(plan.toUpdate.at(1).key, keyOf("E0011"));
        QCOMPARE(plan.toUpdate.at(1).row.fields.name, QStringLiteral("刘 芳芳"));
        QCOMPARE(rowNumbers(plan.keptWinners),
                 (QList<int>{int(rowOf("E0020")) + 1, int(rowOf("E0208")) + 1}));
        QCOMPARE(plan.keptWinners.at(0).key, keyOf("E0020"));
        QCOMPARE(fieldsOf(plan.toAdd), (QList<CandidateFields>{{"E0301", "新同事", "技术部", {}},
                                                               {"E0302", "张伟", "人事部", {}}}));
        QCOMPARE(plan.unchanged.size(), 296);
        QCOMPARE(plan.sharedNames.first().ids, (QStringList{"E0042", "E0208", "E0302"}));
        QCOMPARE(
            ImportPlanText::checkLines(plan).mid(0, 4),
            (QStringList{"2 to add",
                         "2 to update (rows " + QString::number(rowOf("E0010") + 1) + ", " +
                             QString::number(rowOf("E0011") + 1) + ")",
                         "2 winners kept as recorded (rows " + QString::number(rowOf("E0020") + 1) +
                             ", " + QString::number(rowOf("E0208") + 1) + ")",
                         "296 unchanged"}));
    }

    // Without ids a person is their name, counted with its repeats.
    void namesOnly_data()
    {
        QTest::addColumn<QStringList>("sheet");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<int>("wonIndex");
        QTest::addColumn<QList<int>>("added");
        QTest::addColumn<int>("unchanged");
        const QStringList twoZhang{"张伟", "张伟", "李娜"};
        QTest::newRow("two 张伟, new")
            << twoZhang << QStringList() << -1 << QList<int>{1, 2, 3} << 0;
        QTest::newRow("two 张伟, again") << twoZhang << twoZhang << -1 << QList<int>{} << 3;
        QTest::newRow("one 张伟 there")
            << twoZhang << QStringList{"张伟"} << -1 << QList<int>{2, 3} << 1;
        QTest::newRow("a third 张伟") << QStringList{"张伟", "张伟", "张伟"}
                                      << QStringList{"张伟", "张伟"} << -1 << QList<int>{3} << 2;
        QTest::newRow("stray blanks")
            << QStringList{" 张伟", "张伟\u3000", "Li  Na "} << QStringList{"张伟", "张伟", "Li Na"}
            << -1 << QList<int>{} << 3;
        QTest::newRow("blanks kept by a line import")
            << QStringList{"张伟", "Li Na"} << QStringList{" 张伟 ", "Li  Na"} << -1 << QList<int>{}
            << 2;
        QTest::newRow("a winner is there") << twoZhang << twoZhang << 0 << QList<int>{} << 3;
        QTest::newRow("header") << QStringList{"姓名", "张伟", "张伟"} << QStringList{"张伟"} << -1
                                << QList<int>{3} << 1;
        QTest::newRow("numbers") << QStringList{"1001", "1002", "1001"} << QStringList() << -1
                                 << QList<int>{1, 2, 3} << 0;
    }

    void namesOnly()
    {
        QFETCH(QStringList, sheet);
        QFETCH(QStringList, existing);
        QFETCH(int, wonIndex);
        QFETCH(QList<int>, added);
        QFETCH(int, unchanged);
        QList<ImportPlan::Existing> candidates;
        for (qsizetype i = 0; i < existing.size(); ++i)
            candidates.append({i + 1, {{}, existing.at(i), {}, {}}, i == wonIndex});
        const QList<QStringList> rows = column(sheet);
        const ColumnMapping columns = ColumnMapping::detect(rows);
        QCOMPARE(columns.toText(), QStringLiteral("name=A"));

        const ImportPlan plan = ImportPlan::check(rows, columns, candidates);
        QList<int> addedRows;
        for (const ImportPlan::Row &row : plan.toAdd)
            addedRows.append(row.number);
        QCOMPARE(addedRows, added);
        QCOMPARE(plan.unchanged.size(), unchanged);
        QVERIFY(plan.toUpdate.isEmpty() && plan.keptWinners.isEmpty());
        QVERIFY(plan.sharedNames.isEmpty()); // no ids, nothing to tell apart
    }

    // Two people of one name in different groups, listed without ids: each finds their own
    // candidate, in whatever order the list has them; a move is an update.
    void namesWithGroups_data()
    {
        QTest::addColumn<QStringList>("sheet");
        QTest::addColumn<QList<int>>("updated");
        QTest::newRow("same, other order")
            << QStringList{"姓名|部门", "张伟|销售部", "张伟|财务部"} << QList<int>{};
        QTest::newRow("one moved")
            << QStringList{"姓名|部门", "张伟|销售部", "张伟|人事部"} << QList<int>{3};
    }

    void namesWithGroups()
    {
        QFETCH(QStringList, sheet);
        QFETCH(QList<int>, updated);
        const QList<ImportPlan::Existing> existing = {{7, {{}, "张伟", "财务部", {}}, false},
                                                      {8, {{}, "张伟", "销售部", {}}, false}};
        const QList<QStringList> rows = table(sheet);
        const ImportPlan plan = ImportPlan::check(rows, ColumnMapping::detect(rows), existing);
        QVERIFY(plan.toAdd.isEmpty());
        QCOMPARE(rowNumbers(plan.toUpdate), updated);
        if (!updated.isEmpty())
            QCOMPARE(plan.toUpdate.first().key, 7);
        QCOMPARE(plan.unchanged.size(), 2 - updated.size());
    }

    // Rows without a name are skipped; cells longer than a shown text holds (in characters, not
    // UTF-16 units) are flagged but imported; row numbers are the sheet's with or without header.
    void rowsWithProblems()
    {
        const QString fifty(50, QChar(u'长'));
        const QString laughs = QString(26, QChar(u' ')).replace(QLatin1Char(' '), "😀");
        const QList<QStringList> rows = {
            {"E1", "王芳", "财务部"},       {"E2", "", "财务部"},
            {"E3", fifty + "长", "财务部"}, {"E4", fifty, "财务部"},
            {"E5", laughs, "财务部"},       {"E6", "李娜", QString(51, QChar(u'部'))},
            {"", "", "", "  ", "注释"}};
        ColumnMapping columns =
            ColumnMapping::fromText(QStringLiteral("id=A,name=B,group=C")).value();
        ImportPlan plan = ImportPlan::check(rows, columns, {});
        QCOMPARE(plan.withoutName, (QList<int>{2, 7}));
        QCOMPARE(plan.longCells, (QList<int>{3, 6}));
        QCOMPARE(plan.toAdd.size(), 5);
        QCOMPARE(plan.toAdd.at(1).fields.name, fifty + "长"); // whole: the field is not cut

        columns.setHeader(true);
        plan = ImportPlan::check(rows, columns, {});
        QCOMPARE(plan.withoutName, (QList<int>{2, 7}));
        QCOMPARE(plan.toAdd.size(), 4);
        QCOMPARE(plan.toAdd.first().number, 3);
        QCOMPARE(ImportPlanText::checkLines(plan),
                 (QStringList{"4 to add", "2 rows without a name (rows 2, 7)",
                              "2 rows with cells over 50 characters, shown cut (rows 3, 6)"}));
    }

    void headerWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<ColumnRole>("role");
        const QList<std::pair<ColumnRole, QStringList>> words = {
            {ColumnRole::EmployeeId,
             {"工号", "员工编号", "员工号", "编号", "ID", "Employee ID", "Staff ID", "No.",
              " 工 号 ", "employee id", "EMPLOYEEID", "\u3000ID\u00a0"}},
            {ColumnRole::Name, {"姓名", "名字", "员工姓名", "Name", "Full name", "FULL NAME"}},
            {ColumnRole::Group,
             {"部门", "组", "部门名称", "组别", "Department", "Dept", "Group", "Team", "dept"}},
            {ColumnRole::Phone, {"手机", "手机号", "电话", "联系电话", "Phone", "Mobile", "Tel"}},
            {ColumnRole::PhotoFile, {"照片", "相片", "头像", "Photo", "Picture", "Image"}},
            {ColumnRole::Ignored, {"备注", "Names", "No", "E0001", "张伟", ""}}};
        for (const auto &[role, list] : words) {
            for (const QString &word : list)
                QTest::newRow(qPrintable(ColumnMapping::roleKey(role) + " '" + word + "'"))
                    << word << role;
        }
    }

    void headerWords()
    {
        QFETCH(QString, word);
        QFETCH(ColumnRole, role);
        QCOMPARE(ColumnMapping::roleOfHeader(word), role);
    }

    // header: -1 detected, 0 or 1 the operator's say.
    void detectColumns_data()
    {
        QTest::addColumn<QStringList>("sheet");
        QTest::addColumn<int>("header");
        QTest::addColumn<bool>("isHeader");
        QTest::addColumn<QString>("columns");
        QTest::newRow("staff list") << QStringList{"工号|姓名|部门", "E0001|姜桂英|财务部"} << -1
                                    << true << "name=B,id=A,group=C";
        QTest::newRow("English, all five")
            << QStringList{"Photo|Staff ID|Full Name|Team|Mobile", "a.jpg|1|Ann|A|138"} << -1
            << true << "name=C,id=B,group=D,phone=E,photo=A";
        QTest::newRow("no header, ids first")
            << QStringList{"E0001|姜桂英|财务部", "E0002|李娜|销售部"} << -1 << false << "name=B";
        QTest::newRow("no header, phones first")
            << QStringList{"13812345678|张伟", "138-1234-5679|李娜", "|王芳"} << -1 << false
            << "name=B";
        QTest::newRow("one column of numbers")
            << QStringList{"1001", "1002"} << -1 << false << "name=A";
        QTest::newRow("header without a name")
            << QStringList{"工号|备注", "E1|张伟", "E2|李娜"} << -1 << true << "name=B,id=A";
        QTest::newRow("two id columns")
            << QStringList{"编号|工号|姓名", "1|E1|张伟"} << -1 << true << "name=C,id=A";
        QTest::newRow("header switched off")
            << QStringList{"工号|姓名|部门", "E0001|姜桂英|财务部"} << 0 << false << "name=B";
        QTest::newRow("header switched on")
            << QStringList{"Guests", "Ann", "Bob"} << 1 << true << "name=A";
        QTest::newRow("empty sheet") << QStringList{} << -1 << false << "";
    }

    void detectColumns()
    {
        QFETCH(QStringList, sheet);
        QFETCH(int, header);
        QFETCH(bool, isHeader);
        QFETCH(QString, columns);
        const QList<QStringList> rows = table(sheet);
        const ColumnMapping mapping =
            header < 0 ? ColumnMapping::detect(rows) : ColumnMapping::detect(rows, header == 1);
        QCOMPARE(mapping.header(), isHeader);
        QCOMPARE(mapping.toText(), columns);
    }

    // The short text read back; "" for text that is refused, with words saying why.
    void columnsAsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("error");
        QTest::newRow("all five") << "name=B,id=A,group=C,phone=D,photo=E"
                                  << "name=B,id=A,group=C,phone=D,photo=E"
                                  << "";
        QTest::newRow("any order, blanks, case") << " photo = e, ID=aa ,Name=Z"
                                                 << "name=Z,id=AA,photo=E"
                                                 << "";
        QTest::newRow("far columns") << "name=AZ,id=BA,group=ZZ,phone=AAA"
                                     << "name=AZ,id=BA,group=ZZ,phone=AAA"
                                     << "";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "";
        QTest::newRow("digit") << "name=1"
                               << ""
                               << "\"1\" is not a column letter";
        QTest::newRow("four letters") << "name=AAAA"
                                      << ""
                                      << "is not a column letter";
        QTest::newRow("unknown role") << "nom=B"
                                      << ""
                                      << "\"nom\" is not a column role";
        QTest::newRow("no equals") << "name"
                                   << ""
                                   << "is not of the form role=column";
        QTest::newRow("column twice") << "name=B,id=b"
                                      << ""
                                      << "Column B is given two roles";
        QTest::newRow("role twice") << "name=B,name=C"
                                    << ""
                                    << "The role name is given twice";
    }

    void columnsAsText()
    {
        QFETCH(QString, text);
        QFETCH(QString, read);
        QFETCH(QString, error);
        QString reason;
        const std::optional<ColumnMapping> mapping = ColumnMapping::fromText(text, &reason);
        QCOMPARE(mapping.has_value(), error.isEmpty());
        if (mapping)
            QCOMPARE(mapping->toText(), read);
        else
            QVERIFY2(reason.contains(error), qPrintable(reason));
    }

    void columnLetters()
    {
        const QList<std::pair<int, QString>> letters = {
            {0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
        for (const auto &[column, text] : letters) {
            QCOMPARE(ColumnMapping::columnLetters(column), text);
            QCOMPARE(ColumnMapping::columnOfLetters(text), column);
            QCOMPARE(ColumnMapping::columnOfLetters(text.toLower()), column);
        }
        QCOMPARE(ColumnMapping::columnOfLetters("A1"), -1);
        QCOMPARE(ColumnMapping::columnOfLetters(""), -1);
    }

    void rowLists_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << QList<int>{12} << "12";
        QTest::newRow("two in a run") << QList<int>{5, 6} << "5, 6";
        QTest::newRow("runs") << QList<int>{1, 2, 3, 7, 9, 10, 11, 12} << "1–3, 7, 9–12";
        QList<int> many;
        for (int row = 2; row <= 60; row += 2)
            many.append(row);
        QTest::newRow("shortened") << many << "2, 4, 6, 8, 10, 12, 14, 16, 18, 20, …";
        QTest::newRow("ten exactly") << many.mid(0, 10) << "2, 4, 6, 8, 10, 12, 14, 16, 18, 20";
        QTest::newRow("none") << QList<int>{} << "";
    }

    void rowLists()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QString, text);
        QCOMPARE(ImportPlanText::rowList(rows), text);
    }

    // The check in Chinese, as the window and the dry run show it there.
    void chineseWords()
    {
        QVERIFY(Language::install(*QCoreApplication::instance(),
                                  QLocale(QLocale::Chinese, QLocale::China)));
        const auto english = qScopeGuard([] {
            Language::install(*QCoreApplication::instance(),
                              QLocale(QLocale::English, QLocale::UnitedStates));
        });
        const MessyList list = messyList();
        const ImportPlan plan = checkAgainstNothing(list.rows);
        const QStringList lines = ImportPlanText::checkLines(plan);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), QStringLiteral("新增 300 人"));
        QCOMPARE(lines.at(3), QStringLiteral("有 2 人名为张伟，均保留（工号 E0042、E0208）"));
        QCOMPARE(ImportPlanText::summaryLines(plan).last(),
                 QStringLiteral("跳过 13 行：重复工号 8 行、空行 5 行"));
        QCOMPARE(ColumnMapping::roleCaption(ColumnRole::EmployeeId), QStringLiteral("工号"));
    }

private:
    QTranslator m_english;
};

QTEST_GUILESS_MAIN(TestImportPlan)
#include "tst_importplan.moc"
