/*
 * Runs one SQL statement on a named connection through QSqlQuery with positional bindings. Values
 * pass through textOrValue() both in the constructor and in execWith(), so a null text is bound as
 * an empty one. exec() refuses to run if the connection was closed at construction, or while an
 * open UnitOfWork on that connection has failed. Any engine failure goes through error(), which
 * builds the message from the rendered statement and fails that unit. render() and literal() only
 * build text for messages; the statement itself is always bound.
 */
#include "store/BoundStatement.h"

#include "store/UnitOfWork.h"

#include <QCoreApplication>
#include <QSqlError>

namespace {

// A null QString would reach the engine as NULL; a text argument always means a text, so an
// empty level (an empty award list) is stored as the empty text and still marks a winner.
QVariant textOrValue(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QString && value.toString().isNull())
        return QVariant(QStringLiteral(""));
    return value;
}

// Numeric types render bare in literal(); every other type is quoted.
bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

// Whether the connection is open is read once here, so exec() on this object keeps refusing even
// if the connection opens later. Forward-only suits reading the rows once, in order.
BoundStatement::BoundStatement(const QSqlDatabase &database, const QString &sql,
                               const QVariantList &values)
    : m_sql(sql), m_connectionName(database.connectionName()), m_query(database),
      m_connectionOpen(database.isOpen())
{
    m_values.reserve(values.size());
    for (const QVariant &value : values)
        m_values.append(textOrValue(value));
    m_query.setForwardOnly(true);
}

StoreStatus BoundStatement::exec()
{
    if (!m_connectionOpen)
        return SqlError{QCoreApplication::translate("DrawStore", "The database is not open."),
                        rendered()};
    // After a failure inside a transaction nothing more may run: it would run on its own.
    if (const UnitOfWork *unit = UnitOfWork::openOn(m_connectionName); unit && unit->failure())
        return unit->refusal(rendered());
    // A plain exec() prepares on every call. Only after execWith() is the prepared form kept:
    // setOrder() with five ids prepares once and runs five times.
    if (!m_prepared) {
        if (!m_query.prepare(m_sql))
            return error(m_query.lastError());
        m_prepared = m_keepPrepared;
    }
    for (qsizetype i = 0; i < m_values.size(); ++i)
        m_query.bindValue(int(i), m_values.at(i));
    if (!m_query.exec())
        return error(m_query.lastError());
    return storeSuccess();
}

StoreStatus BoundStatement::execWith(const QVariantList &values)
{
    m_values.clear();
    for (const QVariant &value : values)
        m_values.append(textOrValue(value));
    m_keepPrepared = true;
    return exec();
}

// Failing the open unit here means exec() refuses every later statement in the same transaction.
SqlError BoundStatement::error(const QSqlError &engineError) const
{
    // The engine's own words when it gave any; the driver's summary otherwise.
    QString text = engineError.databaseText();
    if (text.isEmpty())
        text = engineError.text();
    if (text.isEmpty())
        text = QCoreApplication::translate("DrawStore", "Unknown database error");
    SqlError failure{text, rendered()};
    if (UnitOfWork *unit = UnitOfWork::openOn(m_connectionName))
        unit->fail(failure);
    return failure;
}

// Each ? in order takes the next value, including a ? inside quoted text in the SQL; any ? beyond
// the values stays as it is. For example, update jxmc set name=? where id=? with A'B and 7 gives
// update jxmc set name='A''B' where id=7.
QString BoundStatement::render(const QString &sql, const QVariantList &values)
{
    QString out;
    out.reserve(sql.size() + 16 * values.size());
    qsizetype next = 0;
    for (const QChar c : sql) {
        if (c == u'?' && next < values.size())
            out += literal(values.at(next++));
        else
            out += c;
    }
    return out;
}

// An invalid or null value, including a null text, prints as null.
QString BoundStatement::literal(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    if (value.metaType().id() == QMetaType::QString && value.toString().isNull())
        return QStringLiteral("null");
    if (isNumber(value))
        return value.toString();
    QString text = value.toString();
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}
