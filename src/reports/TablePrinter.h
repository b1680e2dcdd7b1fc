#pragma once

#include <QList>
#include <memory>

class QAbstractItemModel;
class QPagedPaintDevice;
class QTextDocument;

// Lays a table out as text for printing: the column titles on top of every page, the rows
// below in the model's order, each cell with the background the model gives it. Columns come
// in the order and with the relative widths given, as the grid shows them.
class TablePrinter {
public:
    // `columns` are the model's columns to print, in order; `widths` their shown widths in
    // screen pixels.
    TablePrinter(const QAbstractItemModel &model, QList<int> columns, QList<int> widths);

    // The table laid out for a page whose printable width is `pageWidthInches`.
    std::unique_ptr<QTextDocument> document(qreal pageWidthInches) const;
    // Prints every page onto `device` (a printer, the print preview or a PDF writer).
    void print(QPagedPaintDevice *device) const;

private:
    const QAbstractItemModel &m_model;
    QList<int> m_columns;
    QList<int> m_widths;
};
