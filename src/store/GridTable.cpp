#include "store/GridTable.h"

#include "store/DrawStore.h"
#include "store/WholeTableModel.h"

#include <array>
#include <utility>

namespace {

struct Layout {
    GridTable::Kind kind;
    const char *table;
    std::array<std::pair<GridTable::Column, const char *>, 6> fields;
};

using C = GridTable::Column;
constexpr std::array layouts{
    Layout{GridTable::Kind::Photos,
           "photo",
           {{{C::Id, "id"},
             {C::Name, "xm"},
             {C::Level, "class"},
             {C::Picture, "photo"},
             {C::File, "filename"},
             {C::Md5, "md5"}}}},
    Layout{GridTable::Kind::Texts, "wz", {{{C::Id, "id"}, {C::Text, "wz"}, {C::Level, "prize"}}}},
    Layout{GridTable::Kind::PhotoPresets,
           "zb",
           {{{C::Id, "id"},
             {C::File, "filename"},
             {C::Level, "class"},
             {C::Md5, "md5"},
             {C::Date, "rq"},
             {C::Done, "done"}}}},
    Layout{GridTable::Kind::TextPresets,
           "zb1",
           {{{C::Id, "id"}, {C::Text, "wz"}, {C::Level, "prize"}, {C::Done, "done"}}}},
};

const Layout &layoutOf(GridTable::Kind kind)
{
    for (const Layout &layout : layouts) {
        if (layout.kind == kind)
            return layout;
    }
    Q_UNREACHABLE();
}

} // namespace

QSqlTableModel *GridTable::makeModel(DrawStore &store, GridRowWriter &writer, QObject *parent)
{
    auto *model = new WholeTableModel(parent, store.database(), writer);
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    return model;
}

void GridTable::bind(QSqlTableModel *model, Kind kind)
{
    model->setTable(QString::fromLatin1(layoutOf(kind).table));
    model->setSort(column(model, Column::Id), Qt::AscendingOrder);
}

int GridTable::column(const QSqlTableModel *model, Column wanted)
{
    const QString name = fieldName(model, wanted);
    return name.isEmpty() ? -1 : model->fieldIndex(name);
}

QString GridTable::fieldName(const QSqlTableModel *model, Column wanted)
{
    for (const Layout &layout : layouts) {
        if (model->tableName() != QLatin1String(layout.table))
            continue;
        for (const auto &[kind, field] : layout.fields) {
            if (field != nullptr && kind == wanted)
                return QString::fromLatin1(field);
        }
    }
    return {};
}
