#pragma once

#include "base/CandidateFields.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

// Which fields of a staff list a list of winners gives columns of its own: the employee id and
// the group, each only when at least one winner of the list has it, so that a list of plain
// texts keeps its columns as they were.
struct WinnerFieldColumns {
    Q_DECLARE_TR_FUNCTIONS(WinnerFieldColumns)

public:
    bool id = false;
    bool group = false;

    static WinnerFieldColumns of(const QList<CandidateFields> &winners);

    // The headings in the interface language, and as exported files keep them.
    static QString idHeading() { return tr(idCaption); }
    static QString groupHeading() { return tr(groupCaption); }
    static constexpr const char *idCaption = QT_TR_NOOP("Employee ID");
    static constexpr const char *groupCaption = QT_TR_NOOP("Group");

    // The cells of the columns given, in order.
    QStringList cells(const CandidateFields &fields) const;
    QStringList headings() const;
    QStringList captions() const;
};
