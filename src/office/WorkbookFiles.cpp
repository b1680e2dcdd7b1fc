/*
 * Writes a Workbook into a new hidden spreadsheet document and stores it as a file, and loads a
 * file hidden and read-only to turn it back into a Workbook, both through the office's C++
 * binding. write starts the office, creates a blank spreadsheet, adds sheets until there are as
 * many as the workbook lists, fills each with writeSheet and stores it with the filter that
 * filterFor picks from the extension. read passes every sheet through readSheet, which gathers
 * texts, text formats, row heights, merged areas, manual row breaks, pictures and protection.
 * Workbook positions count from 1 and are shifted to the office's 0-based ones at each call. An
 * office exception ends either call with the document closed.
 */
#include "office/WorkbookFiles.h"

#include "office/OfficeProcess.h"
#include "office/OfficeSheet.h"
#include "office/Uno.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/XCellAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetPageBreak.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/util/XProtectable.hpp>

using namespace com::sun::star;

namespace {
using Document = uno::Reference<lang::XComponent>;

// The suffix is compared in lower case, so "Report.XLSX" is stored with the 2007 XML filter; any
// other suffix, or none, falls back to the 97 binary filter.
rtl::OUString filterFor(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("ods"))
        return "calc8";
    if (suffix == QLatin1String("xlsx"))
        return "Calc MS Excel 2007 XML";
    return "MS Excel 97";
}

// UNO_QUERY_THROW raises a uno exception when the component is not a spreadsheet document, and the
// callers' catch blocks turn that into a failed write or read.
uno::Reference<container::XIndexAccess> sheetsOf(const Document &document)
{
    return uno::Reference<container::XIndexAccess>(
        uno::Reference<sheet::XSpreadsheetDocument>(document, uno::UNO_QUERY_THROW)->getSheets(),
        uno::UNO_QUERY_THROW);
}

OfficeSheet sheetAt(const Document &document, sal_Int32 index)
{
    return OfficeSheet(uno::Reference<sheet::XSpreadsheet>(sheetsOf(document)->getByIndex(index),
                                                           uno::UNO_QUERY_THROW),
                       document);
}

// Errors are swallowed so that cleanup after a failure cannot replace the first error; when
// loading threw, the reference is empty, the query throws, and the exception is caught here.
void close(const Document &document)
{
    try {
        uno::Reference<util::XCloseable>(document, uno::UNO_QUERY_THROW)->close(true);
    } catch (const uno::Exception &) {
    }
}

// Texts are set first and formulas after them, so a formula given for a filled cell replaces its
// text; empty texts are skipped. A formula at QPoint(2, 3), cell B3, goes to getCellByPosition(1,
// 2). QRect's right and bottom are inclusive, so QRect(QPoint(1, 1), QPoint(2, 3)) merges the
// range (0, 0) to (1, 2), which is A1:B3.
void writeSheet(OfficeSheet &target, const WorkbookSheet &sheet)
{
    target.setName(sheet.name);
    for (int row = 1; row <= sheet.cells.size(); ++row) {
        for (int column = 1; column <= sheet.cells[row - 1].size(); ++column) {
            if (!sheet.cells[row - 1][column - 1].isEmpty())
                target.setCellText(row, column, sheet.cells[row - 1][column - 1]);
        }
    }
    for (const auto &[cell, formula] : sheet.formulas)
        target.sheet()
            ->getCellByPosition(cell.x() - 1, cell.y() - 1)
            ->setFormula(Uno::str(formula));
    // setNumberFormat takes the row before the column, the reverse of QPoint's order.
    for (const QPoint &cell : sheet.textFormatted)
        target.setNumberFormat(cell.y(), cell.x(), QStringLiteral("@"));
    for (const QRect &area : sheet.merged)
        uno::Reference<util::XMergeable>(
            target.sheet()->getCellRangeByPosition(area.left() - 1, area.top() - 1,
                                                   area.right() - 1, area.bottom() - 1),
            uno::UNO_QUERY_THROW)
            ->merge(true);
    for (auto it = sheet.rowHeights.cbegin(); it != sheet.rowHeights.cend(); ++it)
        target.setRowHeight(it.key(), it.value());
}

// Finds merged areas by giving every cell in the first rows × columns its own cursor and expanding
// that cursor to the merged area around the cell. An area is kept only when it is reached from its
// own top-left cell, so each is listed once, and unmerged cells, which stay single, are never
// listed. With B2:C3 merged, cell (2, 2) expands to start row 1 and column 1, equal to row - 1 and
// column - 1, giving QRect((2, 2), (3, 3)); cell (3, 2) reaches the same area but is skipped.
QList<QRect> mergedAreas(const OfficeSheet &sheet, int rows, int columns)
{
    QList<QRect> areas;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const uno::Reference<sheet::XSheetCellCursor> cursor =
                sheet.sheet()->createCursorByRange(uno::Reference<sheet::XSheetCellRange>(
                    sheet.sheet()->getCellRangeByPosition(column - 1, row - 1, column - 1, row - 1),
                    uno::UNO_QUERY_THROW));
            cursor->collapseToMergedArea();
            const table::CellRangeAddress area =
                uno::Reference<sheet::XCellRangeAddressable>(cursor, uno::UNO_QUERY_THROW)
                    ->getRangeAddress();
            const bool single = area.StartRow == area.EndRow && area.StartColumn == area.EndColumn;
            if (!single && area.StartRow == row - 1 && area.StartColumn == column - 1)
                areas.append(QRect(QPoint(area.StartColumn + 1, area.StartRow + 1),
                                   QPoint(area.EndColumn + 1, area.EndRow + 1)));
        }
    }
    return areas;
}

// Lists every shape on the sheet's draw page in the page's order. Anchor and Graphic are queried
// without throwing: a shape not anchored to a cell keeps anchor (0, 0), and one with no graphic or
// no pixel size keeps an invalid QSize.
QList<WorkbookSheet::Picture> pictures(const OfficeSheet &sheet)
{
    const uno::Reference<container::XIndexAccess> page(
        uno::Reference<drawing::XDrawPageSupplier>(sheet.sheet(), uno::UNO_QUERY_THROW)
            ->getDrawPage(),
        uno::UNO_QUERY_THROW);
    QList<WorkbookSheet::Picture> result;
    for (sal_Int32 index = 0; index < page->getCount(); ++index) {
        const uno::Reference<drawing::XShape> shape(page->getByIndex(index), uno::UNO_QUERY_THROW);
        WorkbookSheet::Picture picture;
        uno::Reference<sheet::XCellAddressable> anchor(
            uno::Reference<beans::XPropertySet>(shape, uno::UNO_QUERY_THROW)
                ->getPropertyValue("Anchor"),
            uno::UNO_QUERY);
        if (anchor.is()) {
            const table::CellAddress address = anchor->getCellAddress();
            picture.anchor = QPoint(address.Column + 1, address.Row + 1);
        }
        const awt::Point position = shape->getPosition();
        const awt::Size size = shape->getSize();
        picture.bounds = QRect(position.X, position.Y, size.Width, size.Height);
        const uno::Reference<beans::XPropertySet> graphic(
            uno::Reference<beans::XPropertySet>(shape, uno::UNO_QUERY_THROW)
                ->getPropertyValue("Graphic"),
            uno::UNO_QUERY);
        awt::Size pixels;
        if (graphic.is() && (graphic->getPropertyValue("SizePixel") >>= pixels))
            picture.pixels = QSize(pixels.Width, pixels.Height);
        result.append(picture);
    }
    return result;
}

// Reads the rectangle from row 1, column 1 to the sheet's last used row and column, so every row's
// text list has the same length and every row gets a recorded height. A cell whose text cellText
// cannot give is stored as "#ERROR".
WorkbookSheet readSheet(const OfficeSheet &sheet)
{
    WorkbookSheet result;
    result.name = sheet.name();
    const int rows = sheet.lastRow();
    const int columns = sheet.lastColumn();
    for (int row = 1; row <= rows; ++row) {
        QStringList texts;
        for (int column = 1; column <= columns; ++column) {
            texts.append(sheet.cellText(row, column).value_or(QStringLiteral("#ERROR")));
            if (sheet.numberFormat(row, column).startsWith(QLatin1Char('@')))
                result.textFormatted.append(QPoint(column, row));
        }
        result.cells.append(texts);
        result.rowHeights.insert(row, sheet.rowHeight(row));
    }
    result.merged = mergedAreas(sheet, rows, columns);
    const uno::Sequence<sheet::TablePageBreakData> breaks =
        uno::Reference<sheet::XSheetPageBreak>(sheet.sheet(), uno::UNO_QUERY_THROW)
            ->getRowPageBreaks();
    // Only manual breaks are kept; the 0-based Position becomes a row counted from 1, so a break
    // at position 9 is stored as row 10.
    for (const sheet::TablePageBreakData &pageBreak : breaks) {
        if (pageBreak.ManualBreak)
            result.rowBreaks.append(pageBreak.Position + 1);
    }
    result.pictures = pictures(sheet);
    result.isProtected =
        uno::Reference<util::XProtectable>(sheet.sheet(), uno::UNO_QUERY_THROW)->isProtected();
    return result;
}
} // namespace

// Holds the office by reference, so the office must outlive this object.
WorkbookFiles::WorkbookFiles(OfficeProcess &office) : m_office(office)
{
}

WorkbookWrite WorkbookFiles::write(const QString &path, const Workbook &workbook)
{
    if (!m_office.start())
        return {QCoreApplication::translate("WorkbookFiles", "The office cannot be started.")};
    Document document;
    try {
        // The scalc factory URL creates a new empty spreadsheet, and Hidden keeps its window from
        // showing.
        document = uno::Reference<frame::XComponentLoader>(m_office.desktop(), uno::UNO_QUERY_THROW)
                       ->loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                              Uno::props({{"Hidden", uno::Any(true)}}));
        const uno::Reference<sheet::XSpreadsheets> sheets =
            uno::Reference<sheet::XSpreadsheetDocument>(document, uno::UNO_QUERY_THROW)
                ->getSheets();
        // Sheets are added at the end, named Extra<index>, until the count matches; writeSheet
        // renames each one afterwards. The new document's own sheets are reused from index 0, and
        // any sheets beyond the workbook's count remain in the file.
        for (int index = sheetsOf(document)->getCount(); index < workbook.sheets.size(); ++index)
            sheets->insertNewByName(Uno::str(QStringLiteral("Extra%1").arg(index)),
                                    static_cast<sal_Int16>(index));
        for (int index = 0; index < workbook.sheets.size(); ++index) {
            OfficeSheet sheet = sheetAt(document, index);
            writeSheet(sheet, workbook.sheets[index]);
        }
        // storeToURL writes a copy with the chosen filter and leaves the document's own location
        // unchanged; Overwrite replaces any existing file at path.
        uno::Reference<frame::XStorable>(document, uno::UNO_QUERY_THROW)
            ->storeToURL(Uno::fileUrl(path), Uno::props({{"FilterName", uno::Any(filterFor(path))},
                                                         {"Overwrite", uno::Any(true)}}));
    } catch (const uno::Exception &error) {
        // The document is closed before returning so that no hidden document stays open in the
        // office after a failed step.
        close(document);
        return {Uno::errorText(error)};
    }
    close(document);
    return {};
}

// Gives none when the office cannot start, the file does not load, or reading any sheet throws;
// each of these paths that loaded a document closes it.
std::optional<Workbook> WorkbookFiles::read(const QString &path)
{
    if (!m_office.start())
        return std::nullopt;
    Document document;
    try {
        document = uno::Reference<frame::XComponentLoader>(m_office.desktop(), uno::UNO_QUERY_THROW)
                       ->loadComponentFromURL(
                           Uno::fileUrl(path), "_blank", 0,
                           Uno::props({{"Hidden", uno::Any(true)}, {"ReadOnly", uno::Any(true)}}));
        if (!document.is())
            return std::nullopt;
        Workbook workbook;
        for (sal_Int32 index = 0; index < sheetsOf(document)->getCount(); ++index)
            workbook.sheets.append(readSheet(sheetAt(document, index)));
        close(document);
        return workbook;
    } catch (const uno::Exception &) {
        close(document);
        return std::nullopt;
    }
}
