#pragma once

#include <QColor>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QStringList>

// What the grid viewer shows of its table: the rows that pass every column's filter, painted
// white, or with every second shown row green when the cross colour is on.
class ReportFilterModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    static QColor crossColor() { return QColor(192, 220, 192); }

    explicit ReportFilterModel(QObject *parent = nullptr);

    // A filter text that is one of the column's values keeps the rows with exactly that value;
    // any other text keeps the rows that contain it, without regard to case. Empty: no filter.
    void setColumnFilter(int column, const QString &text);
    // The column's distinct values in the whole result, sorted: what its filter offers. Names
    // of award levels come first, in the operator's order; the other values as text.
    QStringList columnValues(int column) const;
    void setLevelOrder(const QStringList &levels) { m_levelOrder = levels; }

    bool crossColorOn() const { return m_crossColor; }
    void setCrossColorOn(bool on);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    void repaintAll();

    QHash<int, QString> m_filters;
    QHash<int, bool> m_exact;
    bool m_crossColor = false;
    QStringList m_levelOrder;
};
