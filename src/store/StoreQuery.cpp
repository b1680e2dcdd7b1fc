/*
 * Helpers that each run one bound statement; the readers map every row through rows<T> and read
 * the first column.
 */
#include "store/StoreQuery.h"

#include <QCoreApplication>

StoreStatus StoreQuery::run(const QSqlDatabase &database, const QString &sql,
                            const QVariantList &values)
{
    return BoundStatement(database, sql, values).exec();
}

StoreResult<QStringList> StoreQuery::texts(const QSqlDatabase &database, const QString &sql,
                                           const QVariantList &values)
{
    auto found = rows<QString>(database, sql, values,
                               [](const QSqlQuery &q) { return q.value(0).toString(); });
    if (!found)
        return found.error();
    return QStringList(found.value());
}

StoreResult<qint64> StoreQuery::count(const QSqlDatabase &database, const QString &sql,
                                      const QVariantList &values)
{
    auto found = ids(database, sql, values);
    if (!found)
        return found.error();
    // The first column of the first row, or 0 when no row comes back.
    return found.value().isEmpty() ? qint64(0) : found.value().constFirst();
}

StoreResult<std::optional<QString>>
StoreQuery::firstText(const QSqlDatabase &database, const QString &sql, const QVariantList &values)
{
    auto found = texts(database, sql, values);
    if (!found)
        return found.error();
    // nullopt when no row came back; otherwise the first row's text.
    return found.value().isEmpty() ? std::nullopt
                                   : std::optional<QString>(found.value().constFirst());
}

StoreResult<QList<qint64>> StoreQuery::ids(const QSqlDatabase &database, const QString &sql,
                                           const QVariantList &values)
{
    return rows<qint64>(database, sql, values,
                        [](const QSqlQuery &q) { return q.value(0).toLongLong(); });
}

// One comma-separated placeholder per value: 3 gives ?,?,? and 0 gives the empty text. The reserve
// counts two characters each.
QString StoreQuery::placeholders(qsizetype count)
{
    QString list;
    list.reserve(2 * count);
    for (qsizetype i = 0; i < count; ++i)
        list += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    return list;
}

// Turns ids into bound values in the same order, to follow a statement's other values.
QVariantList StoreQuery::idValues(const QList<qint64> &ids)
{
    QVariantList values;
    values.reserve(ids.size());
    for (const qint64 id : ids)
        values.append(id);
    return values;
}

QString StoreQuery::tr(const char *text)
{
    // Texts are translated under the StoreQuery context.
    return QCoreApplication::translate("StoreQuery", text);
}
