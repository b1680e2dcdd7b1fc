#pragma once

#include <QTableView>

class QStandardItemModel;

// A read-only grid of the winners lists: whole rows selected, widths given in characters.
class ListGrid : public QTableView {
    Q_OBJECT

public:
    explicit ListGrid(QWidget *parent = nullptr);

    // Columns titled in order; each width is a number of average characters of the grid font.
    void setColumns(const QStringList &titles, const QList<int> &widthsInChars);
    void setColumnChars(int column, int chars);
    int columnChars(int column) const;
    // Widens each column to what its title and its values need; a column never narrows.
    void fitColumns(const QList<int> &columns);
    // The width the grid needs to show these columns whole, with its frame, its row numbers
    // and room for a vertical scroll bar.
    int widthShowing(const QList<int> &columns) const;
};
