#pragma once

#include <QSqlTableModel>

class DrawStore;
class GridRowWriter;

// The tables the option windows edit in grids, as the store lays them out. The windows ask for a
// model and for the column that holds a kind of value; table and column names stay here.
class GridTable {
public:
    enum class Kind { Photos, Texts, PhotoPresets, TextPresets };
    enum class Column { Id, Name, File, Md5, Picture, Text, Level, Date, Done };

    // A model on the store's connection, not yet bound to a table; it reads every row when it
    // selects, and hands every posted row to `writer` (see WholeTableModel).
    static QSqlTableModel *makeModel(DrawStore &store, GridRowWriter &writer, QObject *parent);
    // Binds the model to the kind's table, ordered as entered, and selects nothing yet.
    static void bind(QSqlTableModel *model, Kind kind);
    // The model's column that holds this kind of value; -1 where its table has none.
    static int column(const QSqlTableModel *model, Column column);
    // The name of that column in the model's table; empty where it has none.
    static QString fieldName(const QSqlTableModel *model, Column column);
};
