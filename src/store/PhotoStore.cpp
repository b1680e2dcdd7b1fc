#include "store/PhotoStore.h"

#include "store/BoundStatement.h"
#include "store/DrawStore.h"
#include "store/StoreQuery.h"

namespace {
namespace sql {
const QString countPhotoPool = QStringLiteral("select count(*) from photo where class is null");
const QString randomPoolPhotos = QStringLiteral(
    "select id,filename,xm from photo where class is null order by random() limit ?");
const QString photosByFilename = QStringLiteral("select id,xm from photo where filename=?");
const QString photoIdsByFilename = QStringLiteral("select id from photo where filename=?");
const QString deletePhotosByFilename = QStringLiteral("delete from photo where filename=?");
const QString insertPhoto = QStringLiteral("insert into photo(xm,filename,md5) values(?,?,?)");
const QString photoFilenames = QStringLiteral("select filename from photo");
const QString deleteAllPhotos = QStringLiteral("delete from photo");
const QString photoPoolIds = QStringLiteral("select id from photo where class is null");
const QString photosByIds = QStringLiteral("select id,filename,xm from photo where id in (%1)");
const QString countPhotos = QStringLiteral("select count(*) from photo");
const QString entries = QStringLiteral("select id,xm,filename,md5 from photo order by id");
const QString filenameById = QStringLiteral("select filename from photo where id=?");
const QString deleteById = QStringLiteral("delete from photo where id=?");
const QString renameById = QStringLiteral("update photo set xm=? where id=?");
const QString deletePoolPhotos = QStringLiteral("delete from photo where md5=? and class is null");
} // namespace sql

PhotoRow photoRow(const QSqlQuery &q)
{
    return PhotoRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
}
} // namespace

StoreResult<qint64> PhotoStore::countPhotoPool()
{
    return StoreQuery::count(m_store.database(), sql::countPhotoPool);
}

StoreResult<QList<PhotoRow>> PhotoStore::randomPoolPhotos(int count)
{
    // A negative limit means "no limit" to the engine; no rows is the honest answer.
    return StoreQuery::rows<PhotoRow>(m_store.database(), sql::randomPoolPhotos, {qMax(count, 0)},
                                      photoRow);
}

StoreResult<QList<PhotoIdName>> PhotoStore::photosByFilename(const QString &path)
{
    return StoreQuery::rows<PhotoIdName>(
        m_store.database(), sql::photosByFilename, {path}, [](const QSqlQuery &q) {
            return PhotoIdName{q.value(0).toLongLong(), q.value(1).toString()};
        });
}

StoreResult<QList<qint64>> PhotoStore::photoIdsByFilename(const QString &path)
{
    return StoreQuery::ids(m_store.database(), sql::photoIdsByFilename, {path});
}

StoreStatus PhotoStore::deletePhotosByFilename(const QString &path)
{
    return StoreQuery::run(m_store.database(), sql::deletePhotosByFilename, {path});
}

StoreStatus PhotoStore::insertPhoto(const QString &name, const QString &filename,
                                    const QString &md5)
{
    return StoreQuery::run(m_store.database(), sql::insertPhoto, {name, filename, md5});
}

StoreResult<qint64> PhotoStore::addPhoto(const QString &name, const QString &filename,
                                         const QString &md5)
{
    BoundStatement insert(m_store.database(), sql::insertPhoto, {name, filename, md5});
    if (StoreStatus inserted = insert.exec(); !inserted)
        return inserted.error();
    return insert.query().lastInsertId().toLongLong();
}

StoreResult<QStringList> PhotoStore::photoFilenames()
{
    return StoreQuery::texts(m_store.database(), sql::photoFilenames);
}

StoreStatus PhotoStore::deleteAllPhotos()
{
    return StoreQuery::run(m_store.database(), sql::deleteAllPhotos);
}

StoreResult<QList<qint64>> PhotoStore::photoPoolIds()
{
    return StoreQuery::ids(m_store.database(), sql::photoPoolIds);
}

const QString &PhotoStore::poolIdsStatement()
{
    return sql::photoPoolIds;
}

StoreResult<QList<PhotoRow>> PhotoStore::photosByIds(const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return QList<PhotoRow>();
    auto rows = StoreQuery::rows<PhotoRow>(
        m_store.database(), sql::photosByIds.arg(StoreQuery::placeholders(ids.size())),
        StoreQuery::idValues(ids), photoRow);
    if (!rows)
        return rows.error();
    return StoreQuery::inIdOrder(ids, rows.value(), [](const PhotoRow &row) { return row.id; });
}

StoreResult<qint64> PhotoStore::countPhotos()
{
    return StoreQuery::count(m_store.database(), sql::countPhotos);
}

StoreResult<QList<PhotoStore::PhotoEntry>> PhotoStore::photoEntries()
{
    return StoreQuery::rows<PhotoEntry>(
        m_store.database(), sql::entries, {}, [](const QSqlQuery &q) {
            return PhotoEntry{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString()};
        });
}

StoreResult<std::optional<QString>> PhotoStore::photoFilenameById(qint64 id)
{
    return StoreQuery::firstText(m_store.database(), sql::filenameById, {id});
}

StoreStatus PhotoStore::deletePhotoById(qint64 id)
{
    return StoreQuery::run(m_store.database(), sql::deleteById, {id});
}

StoreStatus PhotoStore::renamePhoto(qint64 id, const QString &name)
{
    return StoreQuery::run(m_store.database(), sql::renameById, {name, id});
}

StoreStatus PhotoStore::deletePoolPhotosByMd5(const QString &md5)
{
    return StoreQuery::run(m_store.database(), sql::deletePoolPhotos, {md5});
}
