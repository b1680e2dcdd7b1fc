#pragma once

#include "store/QueryTable.h"

#include <QAbstractTableModel>

// A statement's result as a read-only table. A "_" in a column name splits its title into an
// upper and a lower line (Award_Level shows "Award" above "Level").
class ReportTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ReportTableModel(QueryTable table, QObject *parent = nullptr);

    static QString twoLineTitle(const QString &columnName);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const QueryTable &table() const { return m_table; }

private:
    QueryTable m_table;
};
