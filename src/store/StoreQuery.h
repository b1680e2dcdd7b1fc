#pragma once

#include "store/BoundStatement.h"
#include "store/StoreResult.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// The ways the stores run their statements: one with no rows, rows read into values, a list of
// texts, a count. Every value is bound as a parameter (see BoundStatement).
class StoreQuery {
public:
    // Runs a statement that yields no rows.
    static StoreStatus run(const QSqlDatabase &database, const QString &sql,
                           const QVariantList &values = {});

    // Runs a query and turns each row into a T with `read`.
    template <typename T, typename Read>
    static StoreResult<QList<T>> rows(const QSqlDatabase &database, const QString &sql,
                                      const QVariantList &values, Read read);

    static StoreResult<QStringList> texts(const QSqlDatabase &database, const QString &sql,
                                          const QVariantList &values = {});
    // The first column of the first row as a number; 0 when there is no row.
    static StoreResult<qint64> count(const QSqlDatabase &database, const QString &sql,
                                     const QVariantList &values = {});
    // The first column of the first row as a text; nullopt when there is no row.
    static StoreResult<std::optional<QString>>
    firstText(const QSqlDatabase &database, const QString &sql, const QVariantList &values = {});
    static StoreResult<QList<qint64>> ids(const QSqlDatabase &database, const QString &sql,
                                          const QVariantList &values = {});

    // "?,?,?" for an in-list of `count` bound values.
    static QString placeholders(qsizetype count);
    static QVariantList idValues(const QList<qint64> &ids);

    // `rows` (each with its id) put in the order of `ids`; an id without a row is left out.
    template <typename T, typename IdOf>
    static QList<T> inIdOrder(const QList<qint64> &ids, const QList<T> &rows, IdOf idOf);

    // A store's message, looked up in the context lupdate files `StoreQuery::tr` texts under.
    static QString tr(const char *text);
};

template <typename T, typename Read>
StoreResult<QList<T>> StoreQuery::rows(const QSqlDatabase &database, const QString &sql,
                                       const QVariantList &values, Read read)
{
    BoundStatement statement(database, sql, values);
    if (StoreStatus status = statement.exec(); !status)
        return status.error();
    QList<T> rows;
    QSqlQuery &query = statement.query();
    while (query.next())
        rows.append(read(query));
    // A damaged page can stop the walk half-way; that is a failure, not a short list.
    if (query.lastError().isValid())
        return statement.error(query.lastError());
    return rows;
}

template <typename T, typename IdOf>
QList<T> StoreQuery::inIdOrder(const QList<qint64> &ids, const QList<T> &rows, IdOf idOf)
{
    QHash<qint64, qsizetype> rowOf;
    rowOf.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        rowOf.insert(idOf(rows.at(i)), i);
    QList<T> ordered;
    ordered.reserve(ids.size());
    for (const qint64 id : ids) {
        if (const auto found = rowOf.constFind(id); found != rowOf.cend())
            ordered.append(rows.at(found.value()));
    }
    return ordered;
}
