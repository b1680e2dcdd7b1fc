#pragma once

#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/graphic/XGraphicProvider.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <memory>
#include <optional>

class OfficePicturePlacer;

// One sheet of an open workbook, addressed with 1-based rows and columns. Office errors are
// raised as the office's exceptions; the engine catches them.
class OfficeSheet {
public:
    using Sheet = com::sun::star::uno::Reference<com::sun::star::sheet::XSpreadsheet>;
    using Document = com::sun::star::uno::Reference<com::sun::star::lang::XComponent>;

    OfficeSheet(const Sheet &sheet, const Document &document);

    QString name() const;
    void setName(const QString &name);
    int index() const;

    // The last used row and column (0 and 0 for an empty sheet).
    int lastRow() const;
    int lastColumn() const;

    // The stored value as text (numbers in their plain decimal form); nullopt for an error value.
    std::optional<QString> cellText(int row, int column) const;
    // The texts of rows first..last, columns 1..columns, read in one go: a text cell's (or a
    // formula's text result) as it is, nothing for numbers and empty cells.
    QList<QStringList> texts(int firstRow, int lastRow, int columns) const;
    // Always plain text: a value that looks like a formula stays text.
    void setCellText(int row, int column, const QString &text);
    // The formula of a formula cell ("=..."); nullopt for any other cell.
    std::optional<QString> formula(int row, int column) const;
    void setFormula(int row, int column, const QString &formula);
    QString numberFormat(int row, int column) const;
    void setNumberFormat(int row, int column, const QString &format);

    void deleteFirstColumn();
    // Empties the cells of rows first..last, columns 1..columns; formats stay.
    void clearContents(int firstRow, int lastRow, int columns);
    void insertRows(int beforeRow, int count);
    // Copies rows first..last (columns 1..columns) with formats and merged cells to `target`
    // (a cell of any sheet of the same workbook).
    void copyRows(int first, int last, int columns, const OfficeSheet &target, int targetRow) const;
    int rowHeight(int row) const; // 1/100 mm
    void setRowHeight(int row, int height);
    // Rows first..last all get `height` (1/100 mm) at once.
    void setRowHeights(int first, int last, int height);
    // Plain texts (never formulas) down the column from `firstRow`, in one go; the cells'
    // earlier contents go.
    void setColumnTexts(int column, int firstRow, const QStringList &texts);
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    void setPageBreakAbove(int row);
    void merge(int column, int first, int last);
    // The cell's merged area (the cell itself when it is not merged), in 1/100 mm.
    QRect mergedArea(int row, int column) const;

    // A picture for the sheet: the file at `path`, kept compressed until it is drawn when
    // `compressedOnly` (pictures already made to the cell's measure). Pictures with the same
    // key share one graphic in the office.
    struct Picture {
        QString key;
        QString path;
        bool compressedOnly = false;
    };
    // A picture goes in over the merged area of `size` (1/100 mm) that the cell begins,
    // stretched to it, in two steps: preparePicture makes its shape, placed and sized (from any
    // thread, several at once; nullopt when the picture cannot be shown); placePicture puts it
    // on the sheet and anchors it to its cell (in the order the pictures are to be drawn; false
    // when that fails).
    struct PreparedPicture {
        com::sun::star::uno::Reference<com::sun::star::drawing::XShape> shape;
        com::sun::star::uno::Reference<com::sun::star::beans::XPropertySet> properties;
        com::sun::star::uno::Reference<com::sun::star::table::XCell> cell;
    };
    std::optional<PreparedPicture>
    preparePicture(int row, int column, const QSize &size, const Picture &picture,
                   const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext>
                       &context) const;
    bool placePicture(const PreparedPicture &prepared);
    // Many pictures at once through the placer that runs inside the office, each put as
    // preparePicture and placePicture would put it: `file` indexes `files`. Whether each went
    // in; raises the office's exception when the call fails as a whole.
    struct PictureSpot {
        int row = 0;
        int column = 0;
        QSize size; // of the merged area the cell begins, 1/100 mm
        int file = 0;
    };
    QList<bool> placePictures(const OfficePicturePlacer &placer, const QStringList &files,
                              bool compressedOnly, const QList<PictureSpot> &spots) const;
    void protect(const QString &password);

    // Where a picture sits: the cell it is anchored to and its offset from that cell's corner.
    struct PicturePlace {
        int row = 0;
        int column = 0;
        QPoint offset; // 1/100 mm
    };
    // The pictures on the sheet, in drawing order.
    QList<PicturePlace> picturePlaces() const;
    int pictureCount() const;
    // Puts the pictures from drawing index `first` on over the cells of `places` moved down by
    // `rows` rows, one place per picture in order.
    void placePictures(int first, const QList<PicturePlace> &places, int rows);

    Sheet sheet() const { return m_sheet; }

private:
    struct PictureState;

    PictureState &pictureState() const;
    com::sun::star::uno::Reference<com::sun::star::graphic::XGraphic>
    graphicFor(const Picture &picture,
               const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext>
                   &context) const;

    Sheet m_sheet;
    Document m_document;
    // Shared by the copies of this sheet.
    std::shared_ptr<PictureState> m_pictures;
};
