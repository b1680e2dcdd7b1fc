/*
 * Builds a 300-employee sheet with known defects, records where they land and writes it as CSV.
 * make() adds a header, then one row per employee, with now and then a repeated copy or a blank
 * row. Each recorded row number is rows.size() just after the append, which is the 1-based sheet
 * row with the header as row 1.
 */
#include "support/MessyStaffList.h"

#include <QStringDecoder>
#include <QStringEncoder>

QString MessyStaffList::employeeId(int n)
{
    return QStringLiteral("E%1").arg(n, 4, 10, QLatin1Char('0'));
}

MessyStaffList MessyStaffList::make()
{
    const QStringList families = {"王", "李", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐",
                                  "孙", "马", "朱", "胡", "郭", "何", "高", "林", "罗", "张"};
    const QStringList givens = {"芳", "娜", "敏", "静", "强",   "磊", "军", "洋", "勇",   "艳",
                                "杰", "涛", "明", "超", "秀英", "霞", "平", "刚", "桂英", "丹"};
    const QStringList departments = {"财务部", "销售部", "人事部", "技术部", "行政部", "市场部"};
    const QStringList strays = {"  %1", "%1\u3000", "\u00a0%1 ", "\t%1"};
    MessyStaffList list;
    list.rows.append({QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("部门")});
    int combination = 0;
    for (int i = 0; i < 300; ++i) {
        QString name;
        if (i == 41 || i == 207) {
            name = QStringLiteral("张伟");
        } else {
            do {
                // Walks 20 family names by 20 given names, so up to 400 distinct pairs. It skips
                // the duplicated name should it come up, so that name sits only at i 41 and 207.
                name = families.at(combination % 20) + givens.at(combination / 20);
                ++combination;
            } while (name == QStringLiteral("张伟"));
        }
        const CandidateFields employee{employeeId(i + 1), name, departments.at(i % 6), {}};
        list.employees.append(employee);
        const QString cell = i % 7 == 3 ? strays.at(i % 4).arg(name) : name;
        list.rows.append({i % 50 == 9 ? QStringLiteral(" %1 ").arg(employee.id) : employee.id, cell,
                          employee.group});
        if (name == QStringLiteral("张伟"))
            list.zhangWeiRows.append(int(list.rows.size()));
        if (i % 37 == 20 && list.repeatedRows.size() < 8) { // a row pasted twice
            // Repeats the row 0 to 2 places back by i % 3, so the copy may be this employee's row
            // or an earlier one.
            list.rows.append(list.rows.at(list.rows.size() - 1 - (i % 3)));
            list.repeatedRows.append(int(list.rows.size()));
        }
        if ((i % 60 == 30 && i < 250) || i == 299) { // blank rows, some with blanks in their cells
            // At i 30 and 150 all three cells are empty; at 90, 210 and 299 only two cells,
            // holding a space and an ideographic space.
            list.rows.append(i % 120 == 30 ? QStringList{"", "", ""} : QStringList{" ", "\u3000"});
            list.blankRows.append(int(list.rows.size()));
        }
    }
    return list;
}

QByteArray MessyStaffList::csv(const QString &encoding) const
{
    QString text;
    for (const QStringList &row : rows) {
        QStringList cells;
        for (QString cell : row) {
            // A cell with a comma, quote or newline is quoted, with its quotes doubled.
            if (cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) ||
                cell.contains(QLatin1Char('\n')))
                cell = QLatin1Char('"') + cell.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                       QLatin1Char('"');
            cells.append(cell);
        }
        text += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    // GBK has no no-break space: a list saved in it holds an ideographic one there.
    if (!encoding.startsWith(QLatin1String("UTF")))
        text.replace(QChar(0x00a0), QChar(0x3000));
    QStringEncoder encoder(qPrintable(encoding));
    return encoder.encode(text);
}
