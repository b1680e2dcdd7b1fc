#pragma once

#include <QGroupBox>
#include <QList>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QLayout;
class QRadioButton;

// A captioned choice of one item among many, laid out in columns (filled row by row) with room
// between neighbours. Positions count from 0 in the order the captions were given.
class CatalogueChoice : public QGroupBox {
    Q_OBJECT

public:
    CatalogueChoice(const QString &caption, const QStringList &items, int columns,
                    QWidget *parent = nullptr);

    int count() const { return int(m_buttons.size()); }
    int columns() const { return m_columns; }
    int currentIndex() const;
    // Out of range positions select the first item.
    void setCurrentIndex(int position);
    QRadioButton *button(int position) const { return m_buttons.value(position); }
    // A row of the caller's own below the items, across all columns.
    void addRowBelow(QLayout *row);
    int rowCount() const { return (count() + m_columns - 1) / m_columns; }
    // Lays the items out again in this many columns (at least one), the caller's rows below.
    void setColumns(int columns);

Q_SIGNALS:
    // The operator clicked an item (also the one already chosen); not sent for setCurrentIndex.
    void itemClicked(int position);

private:
    void placeItems();

    QButtonGroup *m_group = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<QRadioButton *> m_buttons;
    QList<QLayout *> m_rowsBelow;
    int m_columns = 1;
};
