#pragma once

#include "base/CandidateFields.h"
#include "content/ColumnMapping.h"

#include <QList>
#include <QString>
#include <QStringList>

// The check of a staff list before anything is written: which rows add a candidate, which update
// one already there, which change nothing, and which are skipped and why. Row numbers are the
// sheet's own: the first row is 1, a header row counts.
//
// A candidate is known by its employee id when the list has an id column: the same id twice is
// one candidate (the first row counts), two ids with one name are two. A row without an id is
// known by its name, counted with its repeats: a list with two 张伟 holds two candidates, and
// importing it again where both are already there adds nothing. Cells are trimmed, and runs of
// blanks inside a name become one blank.
struct ImportPlan {
    // A candidate the program already has.
    struct Existing {
        qint64 key = 0; // the store's own identity of the entry
        CandidateFields fields;
        bool won = false;
    };

    // A row of the sheet as it would be written.
    struct Row {
        int number = 0;
        CandidateFields fields;
        QString photo;
    };

    // A row that changes a candidate already there.
    struct Update {
        Row row;
        qint64 key = 0; // Existing::key
    };

    // A name that several ids carry: two people, both kept.
    struct SharedName {
        QString name;
        QStringList ids;
        QList<int> rows;
    };

    ColumnMapping columns;
    QList<Row> toAdd;
    QList<Update> toUpdate;
    // Rows that would change a candidate who has won: the winner stays as recorded.
    QList<Update> keptWinners;
    QList<int> unchanged;
    QList<int> repeatedIds;
    QList<int> blankRows;
    QList<int> withoutName;
    // Rows with a cell longer than a shown text holds; they are imported, the shown text cut.
    QList<int> longCells;
    QList<SharedName> sharedNames;

    // Rows the import leaves out: repeated ids, blank rows and rows without a name.
    int skippedCount() const;

    static ImportPlan check(const QList<QStringList> &rows, const ColumnMapping &columns,
                            const QList<Existing> &existing);
};
