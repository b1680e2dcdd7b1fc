#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// What a workbook holds, as far as reports care: written to make templates, read back to see
// what a run produced. Rows and columns count from 1; a QPoint is (column, row).
struct WorkbookSheet {
    struct Picture {
        QPoint anchor; // the cell it is anchored to
        QRect bounds;  // 1/100 mm
        QSize pixels;  // of the picture as stored (read back only)
    };

    QString name;
    QList<QStringList> cells;               // texts (numbers in plain decimal form), from A1
    QList<QPair<QPoint, QString>> formulas; // written as formulas; read back as their results
    QList<QPoint> textFormatted;            // cells with the text number format "@"
    QList<QRect> merged;                    // merged areas
    QMap<int, int> rowHeights;              // 1/100 mm
    QList<int> rowBreaks;                   // rows with a manual page break above
    QList<Picture> pictures;
    bool isProtected = false;

    QString text(int row, int column) const
    {
        return row >= 1 && row <= cells.size() && column >= 1 && column <= cells[row - 1].size()
                   ? cells[row - 1][column - 1]
                   : QString();
    }
};

// What writing a workbook came to: written, or the office's reason why not.
struct WorkbookWrite {
    std::optional<QString> error;
    bool ok() const { return !error; }
};

struct Workbook {
    QList<WorkbookSheet> sheets;
    const WorkbookSheet *sheet(const QString &name) const
    {
        for (const WorkbookSheet &sheet : sheets) {
            if (sheet.name == name)
                return &sheet;
        }
        return nullptr;
    }
};
