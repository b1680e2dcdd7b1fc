#include "store/AwardLevelStore.h"

#include "store/DrawStore.h"
#include "store/StoreQuery.h"

namespace {
namespace sql {
const QString awardLevelsDescending = QStringLiteral("select name from jxmc order by name desc");
const QString awardQuota = QStringLiteral("select amount from jxmc where name=?");
const QString awardLevels = QStringLiteral("select name from jxmc");
const QString rows = QStringLiteral("select id,name,amount from jxmc order by id");
const QString add = QStringLiteral("insert into jxmc(name,amount) values(?,?)");
const QString rename = QStringLiteral("update jxmc set name=? where id=?");
const QString quota = QStringLiteral("update jxmc set amount=? where id=?");
const QString remove = QStringLiteral("delete from jxmc where id=?");
const QString countNamed = QStringLiteral("select count(*) from jxmc where name=? and id<>?");
} // namespace sql

std::optional<qint64> amountAt(const QSqlQuery &q, int column)
{
    return q.isNull(column) ? std::nullopt : std::optional<qint64>(q.value(column).toLongLong());
}

QVariant amountValue(std::optional<qint64> amount)
{
    return amount ? QVariant(*amount) : QVariant(QMetaType::fromType<qint64>());
}
} // namespace

StoreResult<QStringList> AwardLevelStore::awardLevelsDescending()
{
    return StoreQuery::texts(m_store.database(), sql::awardLevelsDescending);
}

StoreResult<std::optional<qint64>> AwardLevelStore::awardQuota(const QString &level)
{
    auto rows =
        StoreQuery::rows<std::optional<qint64>>(m_store.database(), sql::awardQuota, {level},
                                                [](const QSqlQuery &q) { return amountAt(q, 0); });
    if (!rows)
        return rows.error();
    return rows.value().isEmpty() ? std::nullopt : rows.value().constFirst();
}

StoreResult<QStringList> AwardLevelStore::awardLevels()
{
    return StoreQuery::texts(m_store.database(), sql::awardLevels);
}

StoreResult<QList<AwardLevelStore::AwardLevelRow>> AwardLevelStore::awardLevelRows()
{
    return StoreQuery::rows<AwardLevelRow>(
        m_store.database(), sql::rows, {}, [](const QSqlQuery &q) {
            return AwardLevelRow{q.value(0).toLongLong(), q.value(1).toString(), amountAt(q, 2)};
        });
}

StoreResult<qint64> AwardLevelStore::addAwardLevel(const QString &name,
                                                   std::optional<qint64> amount)
{
    BoundStatement statement(m_store.database(), sql::add, {name, amountValue(amount)});
    if (StoreStatus status = statement.exec(); !status)
        return status.error();
    return statement.query().lastInsertId().toLongLong();
}

StoreStatus AwardLevelStore::renameAwardLevel(qint64 id, const QString &name)
{
    return StoreQuery::run(m_store.database(), sql::rename, {name, id});
}

StoreStatus AwardLevelStore::setAwardLevelQuota(qint64 id, std::optional<qint64> amount)
{
    return StoreQuery::run(m_store.database(), sql::quota, {amountValue(amount), id});
}

StoreStatus AwardLevelStore::deleteAwardLevel(qint64 id)
{
    return StoreQuery::run(m_store.database(), sql::remove, {id});
}

StoreResult<qint64> AwardLevelStore::countAwardLevelsNamed(const QString &name, qint64 exceptId)
{
    return StoreQuery::count(m_store.database(), sql::countNamed, {name, exceptId});
}
