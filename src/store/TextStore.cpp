#include "store/TextStore.h"

#include "store/DrawStore.h"
#include "store/StoreQuery.h"

#include <utility>

namespace {
namespace sql {
const QString countTextPool = QStringLiteral("select count(*) from wz where prize is null");
const QString countTexts = QStringLiteral("select count(*) from wz where wz=?");
const QString countAllTexts = QStringLiteral("select count(*) from wz");
const QString deleteTexts = QStringLiteral("delete from wz where wz=?");
const QString deletePoolTexts = QStringLiteral("delete from wz where wz=? and prize is null");
const QString insertText = QStringLiteral("insert into wz(wz) values(?)");
const QString deleteAllTexts = QStringLiteral("delete from wz");
const QString renameText = QStringLiteral("update wz set wz=? where id=?");
const QString deleteTextById = QStringLiteral("delete from wz where id=?");
const QString textPoolIds = QStringLiteral("select id from wz where prize is null");
const QString textsByIds = QStringLiteral("select id,wz from wz where id in (%1)");

// Views wz1..wz9 serve 1..9 lines per draw; any other count reads wz10.
const QString &randomPoolTexts(int count)
{
    static const QString byView[] = {
        QStringLiteral("select wz from wz10"), QStringLiteral("select wz from wz1"),
        QStringLiteral("select wz from wz2"),  QStringLiteral("select wz from wz3"),
        QStringLiteral("select wz from wz4"),  QStringLiteral("select wz from wz5"),
        QStringLiteral("select wz from wz6"),  QStringLiteral("select wz from wz7"),
        QStringLiteral("select wz from wz8"),  QStringLiteral("select wz from wz9"),
    };
    return byView[count >= 1 && count <= 9 ? count : 0];
}
} // namespace sql
} // namespace

StoreResult<qint64> TextStore::countTextPool()
{
    return StoreQuery::count(m_store.database(), sql::countTextPool);
}

StoreResult<QStringList> TextStore::randomPoolTexts(int count)
{
    return StoreQuery::texts(m_store.database(), sql::randomPoolTexts(count));
}

StoreResult<qint64> TextStore::countTexts(const QString &text)
{
    return StoreQuery::count(m_store.database(), sql::countTexts, {text});
}

StoreResult<qint64> TextStore::countAllTexts()
{
    return StoreQuery::count(m_store.database(), sql::countAllTexts);
}

StoreStatus TextStore::deleteTexts(const QString &text)
{
    return StoreQuery::run(m_store.database(), sql::deleteTexts, {text});
}

StoreStatus TextStore::deletePoolTexts(const QString &text)
{
    return StoreQuery::run(m_store.database(), sql::deletePoolTexts, {text});
}

StoreStatus TextStore::insertText(const QString &text)
{
    return StoreQuery::run(m_store.database(), sql::insertText, {text});
}

StoreResult<qint64> TextStore::addText(const QVariant &text)
{
    BoundStatement insert(m_store.database(), sql::insertText, {text});
    if (StoreStatus inserted = insert.exec(); !inserted)
        return inserted.error();
    return insert.query().lastInsertId().toLongLong();
}

StoreStatus TextStore::renameText(qint64 id, const QVariant &text)
{
    return StoreQuery::run(m_store.database(), sql::renameText, {text, id});
}

StoreStatus TextStore::deleteTextById(qint64 id)
{
    return StoreQuery::run(m_store.database(), sql::deleteTextById, {id});
}

StoreStatus TextStore::deleteAllTexts()
{
    return StoreQuery::run(m_store.database(), sql::deleteAllTexts);
}

StoreResult<QList<qint64>> TextStore::textPoolIds()
{
    return StoreQuery::ids(m_store.database(), sql::textPoolIds);
}

const QString &TextStore::poolIdsStatement()
{
    return sql::textPoolIds;
}

StoreResult<QStringList> TextStore::textsByIds(const QList<qint64> &ids)
{
    auto rows = textRowsByIds(ids);
    if (!rows)
        return rows.error();
    QStringList texts;
    texts.reserve(rows.value().size());
    for (const TextRow &row : std::as_const(rows.value()))
        texts.append(row.text);
    return texts;
}

StoreResult<QList<TextRow>> TextStore::textRowsByIds(const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return QList<TextRow>();
    auto rows = StoreQuery::rows<TextRow>(
        m_store.database(), sql::textsByIds.arg(StoreQuery::placeholders(ids.size())),
        StoreQuery::idValues(ids), [](const QSqlQuery &q) {
            return TextRow{q.value(0).toLongLong(), q.value(1).toString()};
        });
    if (!rows)
        return rows.error();
    return StoreQuery::inIdOrder(ids, rows.value(), [](const TextRow &row) { return row.id; });
}
