#include "reports/TablePrinter.h"

#include "base/VisibleText.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <numeric>

TablePrinter::TablePrinter(const QAbstractItemModel &model, QList<int> columns, QList<int> widths)
    : m_model(model), m_columns(std::move(columns)), m_widths(std::move(widths))
{
    m_widths.resize(m_columns.size(), 100);
}

std::unique_ptr<QTextDocument> TablePrinter::document(qreal pageWidthInches) const
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    if (m_columns.isEmpty())
        return document;

    const int rows = m_model.rowCount();
    // A little room per column for the cell padding, which the grid's widths do not hold, and
    // for print glyphs that come out a shade wider than the hinted screen ones.
    QList<int> widths = m_widths;
    for (int &width : widths)
        width += 10;
    const int total = std::max(1, std::accumulate(widths.cbegin(), widths.cend(), 0));
    // Columns keep the size they have on screen (the text prints at the size it is shown in),
    // all shrunk together when they would not fit across the page.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal screenDpi = screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
    const qreal pageWidth = std::max<qreal>(1.0, pageWidthInches * screenDpi);

    QTextTableFormat tableFormat;
    tableFormat.setHeaderRowCount(1); // repeated at the top of every page
    tableFormat.setCellSpacing(0);
    tableFormat.setCellPadding(3);
    tableFormat.setBorder(0.5);
    tableFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tableFormat.setBorderBrush(QBrush(Qt::gray));
    tableFormat.setBorderCollapse(true);
    // The table takes the share of the page the columns took of the grid; each column its
    // share of the table.
    QList<QTextLength> constraints;
    for (int width : widths)
        constraints.append(QTextLength(QTextLength::PercentageLength, width * 100.0 / total));
    tableFormat.setColumnWidthConstraints(constraints);
    tableFormat.setWidth(QTextLength(QTextLength::PercentageLength,
                                     std::min<qreal>(100.0, total * 100.0 / pageWidth)));
    tableFormat.setAlignment(Qt::AlignLeft);

    QTextCursor cursor(document.get());
    QTextTable *table = cursor.insertTable(rows + 1, int(m_columns.size()), tableFormat);

    const QTextCharFormat titleFormat; // as on screen: a bold title would not fit its width
    QTextTableCellFormat titleCell;
    titleCell.setBackground(QColor(224, 224, 224));
    for (int i = 0; i < m_columns.size(); ++i) {
        QTextTableCell cell = table->cellAt(0, i);
        cell.setFormat(titleCell);
        QTextCursor at = cell.firstCursorPosition();
        const QString title =
            m_model.headerData(m_columns.at(i), Qt::Horizontal, Qt::DisplayRole).toString();
        const QStringList lines = title.split(QLatin1Char('\n'));
        for (int line = 0; line < lines.size(); ++line) {
            if (line > 0)
                at.insertBlock();
            at.insertText(lines.at(line), titleFormat);
        }
    }

    const QTextCharFormat plain;
    for (int row = 0; row < rows; ++row) {
        for (int i = 0; i < m_columns.size(); ++i) {
            const QModelIndex index = m_model.index(row, m_columns.at(i));
            QTextTableCell cell = table->cellAt(row + 1, i);
            const QVariant background = index.data(Qt::BackgroundRole);
            if (background.isValid()) {
                QTextTableCellFormat cellFormat;
                cellFormat.setBackground(background.value<QColor>());
                cell.setFormat(cellFormat);
            }
            // On paper as on screen: a name's hidden characters show, and it cannot reorder.
            QString text = index.data(Qt::DisplayRole).toString();
            text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            cell.firstCursorPosition().insertText(VisibleText::of(text), plain);
        }
    }
    return document;
}

void TablePrinter::print(QPagedPaintDevice *device) const
{
    // The document keeps 2 cm margins on each side of the printable area when it prints.
    const qreal margins = 2 * 2 / 2.54;
    const qreal width = device->pageLayout().paintRect(QPageLayout::Inch).width() - margins;
    document(width)->print(device);
}
