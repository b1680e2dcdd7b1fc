#pragma once

#include "base/CandidateFields.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A company's list as offices keep it: 300 employees under the header 工号 / 姓名 / 部门, eight
// rows pasted twice, five blank rows, names with stray blanks (ASCII, no-break and ideographic),
// and two different employees called 张伟.
struct MessyStaffList {
    QList<QStringList> rows;
    QList<CandidateFields> employees; // as the import should take them, in sheet order
    QList<int> repeatedRows;
    QList<int> blankRows;
    QList<int> zhangWeiRows;

    static MessyStaffList make();
    static QString employeeId(int n); // 1 -> E0001

    // The rows as a CSV file in the named encoding ("UTF-8", "GBK", ...), quoted where needed;
    // in an encoding without a no-break space, an ideographic space stands for it.
    QByteArray csv(const QString &encoding) const;
};
