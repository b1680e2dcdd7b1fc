#pragma once

#include <QString>
#include <Qt>

class Prompter;
class ListGrid;
class QWidget;

// Writes a grid's rows and visible columns, in the grid's order and under its column titles, to
// a SYLK file, then opens that file with the desktop's default program.
class GridSylkExport {
public:
    // A column's caption in the file, when it differs from the one the grid shows.
    static constexpr int fileCaptionRole = Qt::UserRole + 1;

    // Returns the file written (the ".xls" rule applied to `fileName`), or an empty text when
    // writing failed (the operator has been told why).
    static QString exportGridToSylk(const ListGrid &grid, const QString &title,
                                    const QString &fileName, Prompter &prompter,
                                    QWidget *parent = nullptr);
};
