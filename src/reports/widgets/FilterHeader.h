#pragma once

#include <QHeaderView>
#include <QList>

class QComboBox;

// Column titles with a filter row under them: one editable box per column offering that
// column's values. The row starts hidden.
class FilterHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit FilterHeader(QWidget *parent = nullptr);

    bool filtersVisible() const { return m_filtersVisible; }
    void setFiltersVisible(bool visible);
    // One box per logical column; `values` are what the box offers under its empty entry.
    void setFilterValues(const QList<QStringList> &values);
    QComboBox *filterBox(int logicalIndex) const;

    QSize sizeHint() const override;

public Q_SLOTS:
    void placeFilterBoxes();

Q_SIGNALS:
    void filterChanged(int logicalIndex, const QString &text);

protected:
    void updateGeometries() override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    int filterHeight() const;

    QList<QComboBox *> m_boxes;
    bool m_filtersVisible = false;
};
