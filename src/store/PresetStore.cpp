/*
 * Reads and changes the preset winners: photo rows in zb and text rows in zb1. A row is pending
 * while its done column is 0. The mark calls set it to 1 by path or by text, and the reset calls
 * set every row of the table back to 0. Each method runs one bound statement. presetById and
 * deletePresetById pick the table from the pool kind.
 */
#include "store/PresetStore.h"

#include "store/StoreQuery.h"

namespace {
namespace sql {
const QString pendingPresetPhotos =
    QStringLiteral("select filename,md5 from zb where class=? and done=0");
const QString markPresetPhotoDone = QStringLiteral("update zb set done=1 where filename=?");
const QString resetPresetPhotos = QStringLiteral("update zb set done=0");
const QString presetPhotoFilenames = QStringLiteral("select filename from zb");
const QString insertPresetPhoto =
    QStringLiteral("insert into zb(filename,class,md5) values(?,?,?)");
const QString presetPhotoMd5s = QStringLiteral("select md5 from zb where md5 is not null");

const QString nextPendingPresetText =
    QStringLiteral("select wz from zb1 where prize=? and done=0 limit 1");
const QString markPresetTextDone = QStringLiteral("update zb1 set done=1 where wz=?");
const QString presetTexts = QStringLiteral("select wz from zb1");
const QString resetPresetTexts = QStringLiteral("update zb1 set done=0");
const QString insertPresetText = QStringLiteral("insert into zb1(wz,prize) values(?,?)");
const QString changePresetText = QStringLiteral("update zb1 set wz=?,prize=? where id=?");
const QString changePresetPhoto =
    QStringLiteral("update zb set filename=?,class=?,md5=? where id=?");
const QString setPresetPhotoDate = QStringLiteral("update zb set rq=? where id=?");

const QString photoById = QStringLiteral("select filename, md5, class from zb where id = ?");
const QString textById = QStringLiteral("select wz, '', prize from zb1 where id = ?");
const QString deletePhotoById = QStringLiteral("delete from zb where id = ?");
const QString deleteTextById = QStringLiteral("delete from zb1 where id = ?");
} // namespace sql
} // namespace

// Only rows of this level (column class) that are not yet revealed; each gives its path and md5.
StoreResult<QList<PresetPhoto>> PresetStore::pendingPresetPhotos(const QString &level)
{
    return StoreQuery::rows<PresetPhoto>(
        m_store.database(), sql::pendingPresetPhotos, {level}, [](const QSqlQuery &q) {
            return PresetPhoto{q.value(0).toString(), q.value(1).toString()};
        });
}

// Matches by path, so every row with this filename is marked, whatever its level.
StoreStatus PresetStore::markPresetPhotoDone(const QString &path)
{
    return StoreQuery::run(m_store.database(), sql::markPresetPhotoDone, {path});
}

StoreStatus PresetStore::resetPresetPhotos()
{
    return StoreQuery::run(m_store.database(), sql::resetPresetPhotos);
}

StoreResult<QStringList> PresetStore::presetPhotoFilenames()
{
    return StoreQuery::texts(m_store.database(), sql::presetPhotoFilenames);
}

StoreStatus PresetStore::insertPresetPhoto(const QString &path, const QVariant &level,
                                           const QString &md5)
{
    return StoreQuery::run(m_store.database(), sql::insertPresetPhoto, {path, level, md5});
}

StoreStatus PresetStore::changePresetPhoto(qint64 id, const QString &path, const QVariant &level,
                                           const QString &md5)
{
    return StoreQuery::run(m_store.database(), sql::changePresetPhoto, {path, level, md5, id});
}

StoreStatus PresetStore::setPresetPhotoDate(qint64 id, const QVariant &date)
{
    return StoreQuery::run(m_store.database(), sql::setPresetPhotoDate, {date, id});
}

// Rows whose md5 is null are skipped.
StoreResult<QStringList> PresetStore::presetPhotoMd5s()
{
    return StoreQuery::texts(m_store.database(), sql::presetPhotoMd5s);
}

// Gives one pending text of the level, or nullopt when none is left. The statement has no order
// by, so it does not fix which of several pending texts comes back.
StoreResult<std::optional<QString>> PresetStore::nextPendingPresetText(const QString &level)
{
    return StoreQuery::firstText(m_store.database(), sql::nextPendingPresetText, {level});
}

// Matches by text, so each row with the same text is marked, at any level.
StoreStatus PresetStore::markPresetTextDone(const QString &text)
{
    return StoreQuery::run(m_store.database(), sql::markPresetTextDone, {text});
}

StoreResult<QStringList> PresetStore::presetTexts()
{
    return StoreQuery::texts(m_store.database(), sql::presetTexts);
}

StoreStatus PresetStore::resetPresetTexts()
{
    return StoreQuery::run(m_store.database(), sql::resetPresetTexts);
}

// Values are bound as given, so a null QVariant stores NULL.
StoreStatus PresetStore::insertPresetText(const QVariant &text, const QVariant &level)
{
    return StoreQuery::run(m_store.database(), sql::insertPresetText, {text, level});
}

StoreStatus PresetStore::changePresetText(qint64 id, const QVariant &text, const QVariant &level)
{
    return StoreQuery::run(m_store.database(), sql::changePresetText, {text, level, id});
}

StoreResult<std::optional<PresetStore::StoredPreset>> PresetStore::presetById(PoolKind pool,
                                                                              qint64 id)
{
    // Any kind other than Photos reads zb1. The text statement selects '' as its second column, so
    // both statements give three columns and one mapper serves both. A text preset therefore comes
    // back with an empty md5.
    const QString &statement = pool == PoolKind::Photos ? sql::photoById : sql::textById;
    auto rows =
        StoreQuery::rows<StoredPreset>(m_store.database(), statement, {id}, [](const QSqlQuery &q) {
            // The level stays a QVariant, so a null class or prize stays missing instead of
            // becoming empty text.
            return StoredPreset{q.value(0).toString(), q.value(1).toString(), q.value(2)};
        });
    if (!rows)
        return rows.error();
    // No row for the id gives an empty optional; otherwise the first row is returned.
    if (rows.value().isEmpty())
        return std::optional<StoredPreset>();
    return std::optional<StoredPreset>(rows.value().first());
}

StoreStatus PresetStore::deletePresetById(PoolKind pool, qint64 id)
{
    // Same choice of table as presetById.
    return StoreQuery::run(m_store.database(),
                           pool == PoolKind::Photos ? sql::deletePhotoById : sql::deleteTextById,
                           {id});
}
