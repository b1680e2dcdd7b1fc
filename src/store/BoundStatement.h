#pragma once

#include "store/StoreResult.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class QSqlError;

// One statement on the store's connection with its `?` placeholders bound in order. When the
// engine refuses it, the error shows the statement with the values in place, as the operator
// would type it.
class BoundStatement {
public:
    BoundStatement(const QSqlDatabase &database, const QString &sql,
                   const QVariantList &values = {});

    // Prepares, binds and runs the statement. Rows, if any, are then read through query().
    StoreStatus exec();
    // Runs the statement again with other values, prepared only the first time: for many rows
    // written one after the other.
    StoreStatus execWith(const QVariantList &values);
    QSqlQuery &query() { return m_query; }

    // The error for a failure of this statement (also one met while walking its rows). Inside
    // a transaction, the failure ends the transaction's whole unit of work.
    SqlError error(const QSqlError &engineError) const;
    QString rendered() const { return render(m_sql, m_values); }

    // `sql` with each placeholder replaced by its value: texts quoted with inner quotes
    // doubled, numbers in decimal, NULL as null.
    static QString render(const QString &sql, const QVariantList &values);
    static QString literal(const QVariant &value);

private:
    QString m_sql;
    QVariantList m_values;
    QString m_connectionName;
    QSqlQuery m_query;
    bool m_connectionOpen = false;
    bool m_keepPrepared = false; // run again with other values
    bool m_prepared = false;
};
