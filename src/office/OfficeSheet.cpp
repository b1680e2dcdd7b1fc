#include "office/OfficeSheet.h"

#include "office/OfficePicturePlacer.h"
#include "office/Uno.h"

#include <QFileInfo>
#include <QMutex>
#include <cmath>
#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/graphic/XGraphicProvider.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeMovement.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <com/sun/star/util/XProtectable.hpp>

using namespace com::sun::star;

namespace {
// A picture exactly the size of its cell spills into the next column: keep it just inside.
constexpr sal_Int32 pictureInset = 10; // 1/100 mm

QString numberText(double value)
{
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

uno::Reference<beans::XPropertySet> properties(const uno::Reference<uno::XInterface> &object)
{
    return uno::Reference<beans::XPropertySet>(object, uno::UNO_QUERY_THROW);
}

// A picture over a cell's area, kept just inside it.
QSize shapeSize(const QSize &area)
{
    return {std::max(area.width() - 2 * pictureInset, 1),
            std::max(area.height() - 2 * pictureInset, 1)};
}

uno::Reference<beans::XPropertySet> properties(const uno::Any &object)
{
    return uno::Reference<beans::XPropertySet>(object, uno::UNO_QUERY_THROW);
}
} // namespace

OfficeSheet::OfficeSheet(const Sheet &sheet, const Document &document)
    : m_sheet(sheet), m_document(document), m_pictures(std::make_shared<PictureState>())
{
}

QString OfficeSheet::name() const
{
    return Uno::str(uno::Reference<container::XNamed>(m_sheet, uno::UNO_QUERY_THROW)->getName());
}

void OfficeSheet::setName(const QString &name)
{
    uno::Reference<container::XNamed>(m_sheet, uno::UNO_QUERY_THROW)->setName(Uno::str(name));
}

int OfficeSheet::index() const
{
    return uno::Reference<sheet::XCellRangeAddressable>(m_sheet, uno::UNO_QUERY_THROW)
        ->getRangeAddress()
        .Sheet;
}

namespace {
table::CellRangeAddress usedArea(const OfficeSheet::Sheet &sheet)
{
    const uno::Reference<sheet::XSheetCellCursor> cursor = sheet->createCursor();
    const uno::Reference<sheet::XUsedAreaCursor> used(cursor, uno::UNO_QUERY_THROW);
    used->gotoStartOfUsedArea(false);
    used->gotoEndOfUsedArea(true);
    return uno::Reference<sheet::XCellRangeAddressable>(cursor, uno::UNO_QUERY_THROW)
        ->getRangeAddress();
}

bool isEmpty(const OfficeSheet::Sheet &sheet, const table::CellRangeAddress &area)
{
    return area.EndRow == 0 && area.EndColumn == 0 &&
           sheet->getCellByPosition(0, 0)->getType() == table::CellContentType_EMPTY;
}
} // namespace

int OfficeSheet::lastRow() const
{
    const table::CellRangeAddress area = usedArea(m_sheet);
    return isEmpty(m_sheet, area) ? 0 : area.EndRow + 1;
}

int OfficeSheet::lastColumn() const
{
    const table::CellRangeAddress area = usedArea(m_sheet);
    return isEmpty(m_sheet, area) ? 0 : area.EndColumn + 1;
}

std::optional<QString> OfficeSheet::cellText(int row, int column) const
{
    const uno::Reference<table::XCell> cell = m_sheet->getCellByPosition(column - 1, row - 1);
    switch (cell->getType()) {
    case table::CellContentType_EMPTY:
        return QString();
    case table::CellContentType_VALUE:
        return numberText(cell->getValue());
    case table::CellContentType_TEXT:
        return Uno::str(uno::Reference<text::XText>(cell, uno::UNO_QUERY_THROW)->getString());
    default:
        break;
    }
    if (cell->getError() != 0)
        return std::nullopt;
    sal_Int32 resultType = 0;
    properties(cell)->getPropertyValue("FormulaResultType2") >>= resultType;
    if (resultType == 1) // a number
        return numberText(cell->getValue());
    return Uno::str(uno::Reference<text::XText>(cell, uno::UNO_QUERY_THROW)->getString());
}

QList<QStringList> OfficeSheet::texts(int firstRow, int lastRow, int columns) const
{
    QList<QStringList> result;
    if (lastRow < firstRow || columns < 1)
        return result;
    const uno::Sequence<uno::Sequence<uno::Any>> data =
        uno::Reference<sheet::XCellRangeData>(
            m_sheet->getCellRangeByPosition(0, firstRow - 1, columns - 1, lastRow - 1),
            uno::UNO_QUERY_THROW)
            ->getDataArray();
    for (const uno::Sequence<uno::Any> &row : data) {
        QStringList cells;
        for (const uno::Any &value : row) {
            rtl::OUString text;
            cells.append((value >>= text) ? Uno::str(text) : QString());
        }
        result.append(cells);
    }
    return result;
}

void OfficeSheet::setCellText(int row, int column, const QString &text)
{
    uno::Reference<text::XText>(m_sheet->getCellByPosition(column - 1, row - 1),
                                uno::UNO_QUERY_THROW)
        ->setString(Uno::str(text));
}

std::optional<QString> OfficeSheet::formula(int row, int column) const
{
    const uno::Reference<table::XCell> cell = m_sheet->getCellByPosition(column - 1, row - 1);
    if (cell->getType() != table::CellContentType_FORMULA)
        return std::nullopt;
    return Uno::str(cell->getFormula());
}

void OfficeSheet::setFormula(int row, int column, const QString &formula)
{
    m_sheet->getCellByPosition(column - 1, row - 1)->setFormula(Uno::str(formula));
}

QString OfficeSheet::numberFormat(int row, int column) const
{
    sal_Int32 key = 0;
    properties(m_sheet->getCellByPosition(column - 1, row - 1))
        ->getPropertyValue("NumberFormat") >>= key;
    const uno::Reference<util::XNumberFormats> formats =
        uno::Reference<util::XNumberFormatsSupplier>(m_document, uno::UNO_QUERY_THROW)
            ->getNumberFormats();
    rtl::OUString format;
    formats->getByKey(key)->getPropertyValue("FormatString") >>= format;
    return Uno::str(format);
}

void OfficeSheet::setNumberFormat(int row, int column, const QString &format)
{
    const uno::Reference<util::XNumberFormats> formats =
        uno::Reference<util::XNumberFormatsSupplier>(m_document, uno::UNO_QUERY_THROW)
            ->getNumberFormats();
    const lang::Locale locale;
    sal_Int32 key = formats->queryKey(Uno::str(format), locale, false);
    if (key < 0)
        key = formats->addNew(Uno::str(format), locale);
    properties(m_sheet->getCellByPosition(column - 1, row - 1))
        ->setPropertyValue("NumberFormat", uno::Any(key));
}

namespace {
uno::Reference<table::XTableRows> rowsOf(const OfficeSheet::Sheet &sheet)
{
    return uno::Reference<table::XColumnRowRange>(sheet, uno::UNO_QUERY_THROW)->getRows();
}

uno::Reference<table::XTableColumns> columnsOf(const OfficeSheet::Sheet &sheet)
{
    return uno::Reference<table::XColumnRowRange>(sheet, uno::UNO_QUERY_THROW)->getColumns();
}
} // namespace

void OfficeSheet::deleteFirstColumn()
{
    columnsOf(m_sheet)->removeByIndex(0, 1);
}

void OfficeSheet::clearContents(int firstRow, int lastRow, int columns)
{
    if (lastRow < firstRow || columns < 1)
        return;
    uno::Reference<sheet::XSheetOperation>(
        m_sheet->getCellRangeByPosition(0, firstRow - 1, columns - 1, lastRow - 1),
        uno::UNO_QUERY_THROW)
        ->clearContents(sheet::CellFlags::VALUE | sheet::CellFlags::DATETIME |
                        sheet::CellFlags::STRING | sheet::CellFlags::FORMULA);
}

void OfficeSheet::insertRows(int beforeRow, int count)
{
    if (count > 0)
        rowsOf(m_sheet)->insertByIndex(beforeRow - 1, count);
}

void OfficeSheet::copyRows(int first, int last, int columns, const OfficeSheet &target,
                           int targetRow) const
{
    const table::CellRangeAddress source(static_cast<sal_Int16>(index()), 0, first - 1,
                                         std::max(columns, 1) - 1, last - 1);
    const table::CellAddress destination(static_cast<sal_Int16>(target.index()), 0, targetRow - 1);
    uno::Reference<sheet::XCellRangeMovement>(m_sheet, uno::UNO_QUERY_THROW)
        ->copyRange(destination, source);
}

int OfficeSheet::rowHeight(int row) const
{
    sal_Int32 height = 0;
    properties(rowsOf(m_sheet)->getByIndex(row - 1))->getPropertyValue("Height") >>= height;
    return height;
}

void OfficeSheet::setRowHeight(int row, int height)
{
    properties(rowsOf(m_sheet)->getByIndex(row - 1))
        ->setPropertyValue("Height", uno::Any(static_cast<sal_Int32>(height)));
}

void OfficeSheet::setRowHeights(int first, int last, int height)
{
    if (last < first)
        return;
    properties(uno::Reference<table::XColumnRowRange>(
                   m_sheet->getCellRangeByPosition(0, first - 1, 0, last - 1), uno::UNO_QUERY_THROW)
                   ->getRows())
        ->setPropertyValue("Height", uno::Any(static_cast<sal_Int32>(height)));
}

void OfficeSheet::setColumnTexts(int column, int firstRow, const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    uno::Sequence<uno::Sequence<uno::Any>> data(static_cast<sal_Int32>(texts.size()));
    uno::Sequence<uno::Any> *rows = data.getArray();
    for (qsizetype row = 0; row < texts.size(); ++row) {
        rows[row] = uno::Sequence<uno::Any>(1);
        rows[row].getArray()[0] <<= Uno::str(texts[row]);
    }
    // Texts in a data array are stored as texts, without being read as formulas or numbers.
    uno::Reference<sheet::XCellRangeData>(
        m_sheet->getCellRangeByPosition(column - 1, firstRow - 1, column - 1,
                                        firstRow - 1 + static_cast<int>(texts.size()) - 1),
        uno::UNO_QUERY_THROW)
        ->setDataArray(data);
}

int OfficeSheet::columnWidth(int column) const
{
    sal_Int32 width = 0;
    properties(columnsOf(m_sheet)->getByIndex(column - 1))->getPropertyValue("Width") >>= width;
    return width;
}

void OfficeSheet::setColumnWidth(int column, int width)
{
    properties(columnsOf(m_sheet)->getByIndex(column - 1))
        ->setPropertyValue("Width", uno::Any(static_cast<sal_Int32>(width)));
}

void OfficeSheet::setPageBreakAbove(int row)
{
    properties(rowsOf(m_sheet)->getByIndex(row - 1))
        ->setPropertyValue("IsStartOfNewPage", uno::Any(true));
}

void OfficeSheet::merge(int column, int first, int last)
{
    // The merged cell keeps the top value only.
    for (int row = first + 1; row <= last; ++row)
        setCellText(row, column, QString());
    uno::Reference<util::XMergeable>(
        m_sheet->getCellRangeByPosition(column - 1, first - 1, column - 1, last - 1),
        uno::UNO_QUERY_THROW)
        ->merge(true);
}

QRect OfficeSheet::mergedArea(int row, int column) const
{
    const uno::Reference<sheet::XSheetCellCursor> cursor =
        m_sheet->createCursorByRange(uno::Reference<sheet::XSheetCellRange>(
            m_sheet->getCellRangeByPosition(column - 1, row - 1, column - 1, row - 1),
            uno::UNO_QUERY_THROW));
    cursor->collapseToMergedArea();
    const uno::Reference<beans::XPropertySet> area = properties(cursor);
    awt::Point position;
    awt::Size size;
    area->getPropertyValue("Position") >>= position;
    area->getPropertyValue("Size") >>= size;
    return QRect(position.X, position.Y, size.Width, size.Height);
}

// What the pictures of one sheet share: the interfaces they need, looked up once, and the
// graphics by key. Pictures are made ready on several threads at once.
struct OfficeSheet::PictureState {
    QMutex mutex;
    QHash<QString, uno::Reference<graphic::XGraphic>> graphics;
    uno::Reference<graphic::XGraphicProvider> provider;
    uno::Reference<lang::XMultiServiceFactory> shapeFactory;
    uno::Reference<drawing::XShapes> shapes;
};

// Every remote call costs a round trip to the office, about ten here: callers run several of
// these at once, so that the round trips overlap.
std::optional<OfficeSheet::PreparedPicture>
OfficeSheet::preparePicture(int row, int column, const QSize &size, const Picture &picture,
                            const uno::Reference<uno::XComponentContext> &context) const
{
    try {
        const uno::Reference<graphic::XGraphic> graphic = graphicFor(picture, context);
        if (!graphic.is())
            return std::nullopt;
        PreparedPicture prepared;
        prepared.cell = m_sheet->getCellByPosition(column - 1, row - 1);
        awt::Point corner;
        properties(prepared.cell)->getPropertyValue("Position") >>= corner;
        prepared.shape.set(
            pictureState().shapeFactory->createInstance("com.sun.star.drawing.GraphicObjectShape"),
            uno::UNO_QUERY_THROW);
        prepared.properties = properties(prepared.shape);
        // Placed and sized before it goes on the page, where the office sets it up once.
        prepared.shape->setPosition(awt::Point(corner.X + pictureInset, corner.Y + pictureInset));
        const QSize shape = shapeSize(size);
        prepared.shape->setSize(awt::Size(shape.width(), shape.height()));
        prepared.properties->setPropertyValue("Graphic", uno::Any(graphic));
        return prepared;
    } catch (const uno::Exception &) {
        return std::nullopt;
    }
}

QList<bool> OfficeSheet::placePictures(const OfficePicturePlacer &placer, const QStringList &files,
                                       bool compressedOnly, const QList<PictureSpot> &spots) const
{
    QList<OfficePicturePlacer::Place> places;
    places.reserve(spots.size());
    for (const PictureSpot &spot : spots)
        places.append({spot.row, spot.column, shapeSize(spot.size), spot.file});
    return placer.place(m_document, m_sheet, files, compressedOnly, places, pictureInset);
}

bool OfficeSheet::placePicture(const PreparedPicture &prepared)
{
    try {
        pictureState().shapes->add(prepared.shape);
        // Anchored once it is on the page: the anchor keeps the shape's place in its cell.
        prepared.properties->setPropertyValue(
            "Anchor", uno::Any(uno::Reference<uno::XInterface>(prepared.cell)));
        return true;
    } catch (const uno::Exception &) {
        return false;
    }
}

OfficeSheet::PictureState &OfficeSheet::pictureState() const
{
    PictureState &state = *m_pictures;
    const QMutexLocker lock(&state.mutex);
    if (!state.shapes.is()) {
        state.shapeFactory.set(m_document, uno::UNO_QUERY_THROW);
        state.shapes.set(uno::Reference<drawing::XDrawPageSupplier>(m_sheet, uno::UNO_QUERY_THROW)
                             ->getDrawPage(),
                         uno::UNO_QUERY_THROW);
    }
    return state;
}

uno::Reference<graphic::XGraphic>
OfficeSheet::graphicFor(const Picture &picture,
                        const uno::Reference<uno::XComponentContext> &context) const
{
    PictureState &state = *m_pictures;
    uno::Reference<graphic::XGraphicProvider> provider;
    {
        const QMutexLocker lock(&state.mutex);
        if (const auto known = state.graphics.constFind(picture.key);
            known != state.graphics.cend())
            return *known;
        if (!state.provider.is())
            state.provider = graphic::GraphicProvider::create(context);
        provider = state.provider;
    }
    // LazyRead: the office keeps the compressed bytes and decodes only to draw, so thousands
    // of pictures do not sit in its memory as bitmaps. Files the office reads itself spare
    // the calls that would make a stream of each picture.
    const uno::Any url(Uno::fileUrl(picture.path));
    const uno::Reference<graphic::XGraphic> graphic = provider->queryGraphic(
        picture.compressedOnly ? Uno::props({{"URL", url}, {"LazyRead", uno::Any(true)}})
                               : Uno::props({{"URL", url}}));
    if (!graphic.is())
        return graphic;
    // Another thread may have made the same picture meanwhile: all use the first one.
    const QMutexLocker lock(&state.mutex);
    uno::Reference<graphic::XGraphic> &shared = state.graphics[picture.key];
    if (!shared.is())
        shared = graphic;
    return shared;
}

void OfficeSheet::protect(const QString &password)
{
    uno::Reference<util::XProtectable>(m_sheet, uno::UNO_QUERY_THROW)->protect(Uno::str(password));
}

namespace {
uno::Reference<container::XIndexAccess> drawPage(const OfficeSheet::Sheet &sheet)
{
    return uno::Reference<container::XIndexAccess>(
        uno::Reference<drawing::XDrawPageSupplier>(sheet, uno::UNO_QUERY_THROW)->getDrawPage(),
        uno::UNO_QUERY_THROW);
}

awt::Point cellPosition(const OfficeSheet::Sheet &sheet, int row, int column)
{
    awt::Point position;
    properties(sheet->getCellByPosition(column - 1, row - 1))->getPropertyValue("Position") >>=
        position;
    return position;
}
} // namespace

QList<OfficeSheet::PicturePlace> OfficeSheet::picturePlaces() const
{
    const uno::Reference<container::XIndexAccess> page = drawPage(m_sheet);
    QList<PicturePlace> places;
    for (sal_Int32 index = 0; index < page->getCount(); ++index) {
        const uno::Reference<drawing::XShape> shape(page->getByIndex(index), uno::UNO_QUERY_THROW);
        PicturePlace place;
        const uno::Reference<sheet::XCellAddressable> anchor(
            properties(shape)->getPropertyValue("Anchor"), uno::UNO_QUERY);
        if (anchor.is()) {
            const table::CellAddress address = anchor->getCellAddress();
            place.row = address.Row + 1;
            place.column = address.Column + 1;
            const awt::Point corner = cellPosition(m_sheet, place.row, place.column);
            const awt::Point position = shape->getPosition();
            place.offset = QPoint(position.X - corner.X, position.Y - corner.Y);
        }
        places.append(place);
    }
    return places;
}

int OfficeSheet::pictureCount() const
{
    return drawPage(m_sheet)->getCount();
}

void OfficeSheet::placePictures(int first, const QList<PicturePlace> &places, int rows)
{
    const uno::Reference<container::XIndexAccess> page = drawPage(m_sheet);
    for (int index = 0; index < places.size() && first + index < page->getCount(); ++index) {
        const PicturePlace &place = places[index];
        if (place.row == 0)
            continue; // anchored to the page, not to a cell
        const uno::Reference<drawing::XShape> shape(page->getByIndex(first + index),
                                                    uno::UNO_QUERY_THROW);
        const awt::Point corner = cellPosition(m_sheet, place.row + rows, place.column);
        shape->setPosition(awt::Point(corner.X + place.offset.x(), corner.Y + place.offset.y()));
        properties(shape)->setPropertyValue(
            "Anchor", uno::Any(uno::Reference<uno::XInterface>(
                          m_sheet->getCellByPosition(place.column - 1, place.row + rows - 1),
                          uno::UNO_QUERY)));
    }
}
