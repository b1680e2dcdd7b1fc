#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

// The whole result of a statement shown as a table: its column names and its rows, read at
// once so that the window showing it keeps no statement open.
struct QueryTable {
    QStringList columns;
    QList<QVariantList> rows;
    bool operator==(const QueryTable &) const = default;
};
