#pragma once

#include <QGroupBox>
#include <QList>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QRadioButton;

// A captioned choice of one item among many, laid out in a fixed number of columns (filled row
// by row). Positions count from 0 in the order the captions were given.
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
    // Where a caller adds its own row below the items.
    QGridLayout *grid() const { return m_grid; }
    int rowCount() const { return (count() + m_columns - 1) / m_columns; }

Q_SIGNALS:
    // The operator clicked an item (also the one already chosen); not sent for setCurrentIndex.
    void itemClicked(int position);

private:
    QButtonGroup *m_group = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<QRadioButton *> m_buttons;
    int m_columns = 1;
};
