#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <optional>

// Puts many pictures on a sheet with one call: the program's small library that runs inside the
// office (reports/inoffice) makes, places and anchors each shape there, where a call costs a
// function call instead of a round trip between the processes.
class OfficePicturePlacer {
public:
    struct Place {
        int row = 0;    // 1-based
        int column = 0; // 1-based
        QSize size;     // of the picture, 1/100 mm
        int file = 0;   // index into the files
    };

    // Loads the library into the office; isReady() is false when it cannot be loaded there (a
    // program folder without it), and the pictures then go in call by call.
    explicit OfficePicturePlacer(
        const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> &context);
    bool isReady() const { return m_placer.is(); }

    // Each picture at its place, `inset` (1/100 mm) inside its cell's corner and anchored to
    // the cell; with `compressedOnly` the office keeps a file compressed and decodes it only to
    // draw it. Whether each went in (an empty file name never does); raises the office's
    // exception when the call fails as a whole.
    QList<bool>
    place(const com::sun::star::uno::Reference<com::sun::star::lang::XComponent> &document,
          const com::sun::star::uno::Reference<com::sun::star::sheet::XSpreadsheet> &sheet,
          const QStringList &files, bool compressedOnly, const QList<Place> &places,
          int inset) const;

    // Where the library is: beside the program, else where the build made it.
    static QString libraryPath();

private:
    com::sun::star::uno::Reference<com::sun::star::task::XJob> m_placer;
};
