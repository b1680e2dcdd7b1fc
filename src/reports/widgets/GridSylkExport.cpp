/*
 * Collects a ListGrid's shown columns in visual order and passes them to SylkWriter with every
 * model row's display texts. Each column gets a caption, taken from fileCaptionRole when the model
 * gives one and from the displayed title otherwise, and a width in characters. On failure the
 * error is shown and an empty string is returned; on success the file is opened.
 */
#include "reports/widgets/GridSylkExport.h"

#include "base/widgets/Prompter.h"
#include "reports/SylkWriter.h"
#include "reports/widgets/ListGrid.h"

#include <QHeaderView>
#include <QUrl>

QString GridSylkExport::exportGridToSylk(const ListGrid &grid, const QString &title,
                                         const QString &fileName, Prompter &prompter,
                                         QWidget *parent)
{
    QString file = SylkWriter::exportFileName(fileName);
    const QAbstractItemModel *model = grid.model();
    const QHeaderView *header = grid.horizontalHeader();

    QList<int> columns;
    QList<SylkWriter::Column> titles;
    // A grid with no model yields no columns and no rows, which are still passed to the writer.
    for (int visual = 0; model != nullptr && visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (grid.isColumnHidden(logical))
            continue;
        columns.append(logical);
        const QVariant fileCaption =
            model->headerData(logical, Qt::Horizontal, GridSylkExport::fileCaptionRole);
        const QVariant caption =
            fileCaption.isValid() ? fileCaption : model->headerData(logical, Qt::Horizontal);
        titles.append({caption.toString(), grid.columnChars(logical)});
    }
    QList<QStringList> rows;
    for (int row = 0; model != nullptr && row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column : columns)
            cells.append(model->index(row, column).data().toString());
        rows.append(cells);
    }

    QString error;
    if (!SylkWriter::write(file, title, titles, rows, &error)) {
        prompter.show(parent, Message::error(error));
        return {};
    }
    prompter.openUrl(QUrl::fromLocalFile(file));
    return file;
}
