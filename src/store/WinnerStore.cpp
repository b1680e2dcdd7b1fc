/*
 * Reads and writes the winning level of photo and text entries, and lists winners and per-level
 * counts, all through StoreQuery helpers on the DrawStore's database. A photo's level is held in
 * photo.class and a text's in wz.prize; a null there means the entry is still in the pool. Counts
 * and print lists leave out entries with an open void (voids.returned=0). The full winner lists
 * mark such entries and add, from their void rows, those that went back to the pool. Every list is
 * re-sorted by inLevelOrder into the level store's order, so a failure reading that order fails
 * the list as well.
 */
#include "store/WinnerStore.h"

#include "store/AwardLevelStore.h"
#include "store/DrawStore.h"
#include "store/StoreQuery.h"

#include <QSqlRecord>
#include <algorithm>

namespace {
namespace sql {
// Only the head of the statement: recordPhotoWinners appends one id test per id after the where.
const QString recordPhotoWinners = QStringLiteral("update photo set class=? where ");
const QString insertWinnerPhoto =
    QStringLiteral("insert into photo(xm,class,md5,filename) values(?,?,?,?)");
const QString setPhotoLevelByFilename = QStringLiteral("update photo set class=? where filename=?");
// An entry with an open void still holds its level in class but no longer counts toward it.
const QString countPhotoWinners =
    QStringLiteral("select count(*) from photo where class=? and id not in (select entry_id "
                   "from voids where mode='photo' and returned=0)");
// Clears the level of every photo, sending all photo entries back to the pool.
const QString resetPhotoWinners = QStringLiteral("update photo set class=null");
// A voided winner keeps its level but not its place: the counts leave it out. One that went
// back to the pool is listed from its void.
const QString photoWinners = QStringLiteral(
    "select p.xm,p.class,p.photo,p.filename,p.id,v.id is not null,coalesce(v.reason,'') "
    "from photo p left join voids v on v.mode='photo' and v.returned=0 and v.entry_id=p.id "
    "where p.class is not null "
    "union all select v.name,v.level,null,coalesce(p.filename,''),v.entry_id,1,v.reason "
    "from voids v left join photo p on p.id=v.entry_id where v.mode='photo' and v.returned=1 "
    "order by 2");
const QString photoWinnersPerLevel =
    QStringLiteral("select class,count(*) as winners from photo where class is not null and id "
                   "not in (select entry_id from voids where mode='photo' and returned=0) group "
                   "by class  order by class");

const QString setTextLevel = QStringLiteral("update wz set prize=? where wz=?");
const QString insertWinnerText = QStringLiteral("insert into wz(wz,prize) values(?,?)");
const QString countTextWinners =
    QStringLiteral("select count(*) from wz where prize=? and id not in (select entry_id from "
                   "voids where mode='text' and returned=0)");
// Unlike the photo reset, only rows that hold a prize are written.
const QString resetTextWinners = QStringLiteral("update wz set prize=null where prize is not null");
// Columns are id, text, level, voided flag and reason. A returned void supplies its own stored
// name and level, because its wz row no longer holds the prize. order by 3 sorts by level before
// inLevelOrder reorders the rows.
const QString textWinners = QStringLiteral(
    "select w.id,w.wz,w.prize,v.id is not null,coalesce(v.reason,'') from wz w left join voids "
    "v on v.mode='text' and v.returned=0 and v.entry_id=w.id where w.prize is not null "
    "union all select entry_id,name,level,1,reason from voids where mode='text' and returned=1 "
    "order by 3");
// The winners list binds the count by the name the old engine gave an unnamed aggregate.
const QString textWinnersPerLevel =
    QStringLiteral("select prize,count(*) as Expr1001 from wz where prize is not null and id not "
                   "in (select entry_id from voids where mode='text' and returned=0) group by "
                   "prize order by prize");

// %1 takes one placeholder per id. The class is null guard skips entries that won in the meantime,
// and that difference shows in the affected-row count.
const QString recordPoolPhotos =
    QStringLiteral("update photo set class=? where class is null and id in (%1)");
const QString recordPoolTexts =
    QStringLiteral("update wz set prize=? where prize is null and id in (%1)");

// Matches by picture content, so a winning copy under another file name is found as well; with
// several matches, limit 1 takes whichever row comes first.
const QString photoWonLevel =
    QStringLiteral("select class from photo where md5=? and class is not null limit 1");
// The text must match exactly.
const QString textWonLevel =
    QStringLiteral("select prize from wz where wz=? and prize is not null limit 1");
} // namespace sql

// The columns that name the level in the fixed statements the grid viewer and the reports run.
const QStringList levelColumns = {QStringLiteral("class"), QStringLiteral("prize"),
                                  QStringLiteral("AwardLevel")};

// Puts `rows` in the operator's order of their levels. The sort is stable, so a level's rows
// keep the order the statement gave them; levels no longer listed (a winner of a level since
// deleted) come last, as the statement ordered them.
template <typename T, typename LevelOf>
StoreResult<QList<T>> inLevelOrder(DrawStore &store, StoreResult<QList<T>> rows, LevelOf levelOf)
{
    // An error from the row statement passes through unchanged, before the level order is read.
    if (!rows)
        return rows;
    const StoreResult<QStringList> order = store.levels().levelNamesInOrder();
    if (!order)
        return order.error();
    // Unknown levels rank at size(), after every listed level. For example, with order [Gold,
    // Silver], Gold ranks 0, Silver 1 and a deleted Bronze 2.
    const auto rank = [&](const T &row) {
        const qsizetype at = order.value().indexOf(levelOf(row));
        return at < 0 ? order.value().size() : at;
    };
    QList<T> sorted = rows.value();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const T &a, const T &b) { return rank(a) < rank(b); });
    return sorted;
}

// Binds the level first and then each id, matching the statement's level placeholder ahead of the
// %1 list. An empty id list reports 0 changes without touching the database.
StoreResult<qint64> recordPoolEntries(const QSqlDatabase &database, const QString &statement,
                                      const QString &level, const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return qint64(0);
    QVariantList values{level};
    values += StoreQuery::idValues(ids);
    BoundStatement update(database, statement.arg(StoreQuery::placeholders(ids.size())), values);
    if (StoreStatus done = update.exec(); !done)
        return done.error();
    // Counts only the rows the null guard let through. With ids {4,7}, where 7 already holds a
    // level, the result is 1.
    return qint64(update.query().numRowsAffected());
}
} // namespace

// --- photo winners -------------------------------------------------------------------------

StoreStatus WinnerStore::recordPhotoWinners(const QString &level, const QList<qint64> &ids)
{
    // No ids means nothing to do; without this return the statement would end in a bare where.
    if (ids.isEmpty())
        return storeSuccess();
    QString statement = sql::recordPhotoWinners;
    QVariantList values{level};
    // Ids {3,9} give "update photo set class=? where id=? or id=?" bound to the level, 3 and 9.
    // Unlike recordPoolPhotos, this overwrites any level the entry already holds.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        statement += i == 0 ? QStringLiteral("id=?") : QStringLiteral(" or id=?");
        values.append(ids.at(i));
    }
    return StoreQuery::run(m_store.database(), statement, values);
}

StoreStatus WinnerStore::insertWinnerPhoto(const QString &name, const QString &level,
                                           const QString &md5, const QString &path)
{
    // Values are bound in the column list's order: xm, class, md5, filename.
    return StoreQuery::run(m_store.database(), sql::insertWinnerPhoto, {name, level, md5, path});
}

StoreStatus WinnerStore::setPhotoLevelByFilename(const QString &level, const QString &path)
{
    // Every photo row with this filename receives the level.
    return StoreQuery::run(m_store.database(), sql::setPhotoLevelByFilename, {level, path});
}

StoreResult<qint64> WinnerStore::countPhotoWinners(const QString &level)
{
    return StoreQuery::count(m_store.database(), sql::countPhotoWinners, {level});
}

StoreStatus WinnerStore::resetPhotoWinners()
{
    return StoreQuery::run(m_store.database(), sql::resetPhotoWinners);
}

StoreResult<QList<PhotoWinner>> WinnerStore::photoWinners()
{
    return inLevelOrder(m_store,
                        StoreQuery::rows<PhotoWinner>(
                            m_store.database(), sql::photoWinners, {},
                            [](const QSqlQuery &q) {
                                // Maps name, level, filename, id, voided flag and reason, skipping
                                // column 2. For rows taken from returned voids, the flag is the
                                // constant 1 in the union.
                                return PhotoWinner{q.value(0).toString(),   q.value(1).toString(),
                                                   q.value(3).toString(),   q.value(4).toLongLong(),
                                                   q.value(5).toInt() != 0, q.value(6).toString()};
                            }),
                        [](const PhotoWinner &winner) { return winner.level; });
}

StoreResult<QList<LevelCount>> WinnerStore::photoWinnersPerLevel()
{
    return inLevelOrder(m_store,
                        StoreQuery::rows<LevelCount>(
                            m_store.database(), sql::photoWinnersPerLevel, {},
                            [](const QSqlQuery &q) {
                                // The count is read by its alias winners rather than by position.
                                return LevelCount{q.value(0).toString(),
                                                  q.value(QStringLiteral("winners")).toLongLong()};
                            }),
                        [](const LevelCount &count) { return count.level; });
}

// --- text winners --------------------------------------------------------------------------

StoreStatus WinnerStore::setTextLevel(const QString &level, const QString &text)
{
    // Sets the level on every wz row whose text equals the argument.
    return StoreQuery::run(m_store.database(), sql::setTextLevel, {level, text});
}

StoreStatus WinnerStore::insertWinnerText(const QString &text, const QString &level)
{
    return StoreQuery::run(m_store.database(), sql::insertWinnerText, {text, level});
}

StoreResult<qint64> WinnerStore::countTextWinners(const QString &level)
{
    // Open voids are excluded here, as in the photo count.
    return StoreQuery::count(m_store.database(), sql::countTextWinners, {level});
}

StoreStatus WinnerStore::resetTextWinners()
{
    // Clears every text winner's level, which empties all text levels at once.
    return StoreQuery::run(m_store.database(), sql::resetTextWinners);
}

StoreResult<QList<TextWinner>> WinnerStore::textWinners()
{
    return inLevelOrder(m_store,
                        StoreQuery::rows<TextWinner>(m_store.database(), sql::textWinners, {},
                                                     [](const QSqlQuery &q) {
                                                         return TextWinner{q.value(0).toLongLong(),
                                                                           q.value(1).toString(),
                                                                           q.value(2).toString(),
                                                                           q.value(3).toInt() != 0,
                                                                           q.value(4).toString()};
                                                     }),
                        [](const TextWinner &winner) { return winner.level; });
}

StoreResult<QList<LevelCount>> WinnerStore::textWinnersPerLevel()
{
    return inLevelOrder(m_store,
                        StoreQuery::rows<LevelCount>(
                            m_store.database(), sql::textWinnersPerLevel, {},
                            [](const QSqlQuery &q) {
                                return LevelCount{q.value(0).toString(),
                                                  q.value(QStringLiteral("Expr1001")).toLongLong()};
                            }),
                        [](const LevelCount &count) { return count.level; });
}

// --- recording a stop ----------------------------------------------------------------------

StoreResult<qint64> WinnerStore::recordPoolPhotos(const QString &level, const QList<qint64> &ids)
{
    return recordPoolEntries(m_store.database(), sql::recordPoolPhotos, level, ids);
}

StoreResult<qint64> WinnerStore::recordPoolTexts(const QString &level, const QList<qint64> &ids)
{
    return recordPoolEntries(m_store.database(), sql::recordPoolTexts, level, ids);
}

// --- winners a preset must leave alone -----------------------------------------------------

StoreResult<std::optional<QString>> WinnerStore::photoWonLevelByMd5(const QString &md5)
{
    return StoreQuery::firstText(m_store.database(), sql::photoWonLevel, {md5});
}

StoreResult<std::optional<QString>> WinnerStore::textWonLevel(const QString &text)
{
    return StoreQuery::firstText(m_store.database(), sql::textWonLevel, {text});
}

// --- grid viewer statements ----------------------------------------------------------------

QString WinnerStore::photoPrintListStatement()
{
    // A printed list is for handing out prizes: voided winners are left out.
    return QStringLiteral("select class as AwardLevel,xm as WinnerName from photo where class "
                          "is not null and id not in (select entry_id from voids where "
                          "mode='photo' and returned=0) order by class");
}

// Leaves out open voids, as the photo print list does. Its prize column is one of levelColumns, so
// queryTable reorders the rows by it.
QString WinnerStore::textPrintListStatement()
{
    return QStringLiteral("select wz as winner,prize from wz where prize is not null and id not "
                          "in (select entry_id from voids where mode='text' and returned=0) order "
                          "by prize");
}

// With voided winners, every row holding a class is kept, open voids included, and entries
// returned to the pool are added from their void rows. order by 1 sorts by level.
QString WinnerStore::photoExportStatement(bool withVoided)
{
    if (withVoided)
        return QStringLiteral("select class,xm as name,filename from photo where class is not "
                              "null union all select v.level,v.name,coalesce(p.filename,'') from "
                              "voids v left join photo p on p.id=v.entry_id where v.mode='photo' "
                              "and v.returned=1 order by 1");
    return QStringLiteral("select class,xm as name,filename from photo where class is not null "
                          "and id not in (select entry_id from voids where mode='photo' and "
                          "returned=0) order by class");
}

StoreResult<QueryTable> WinnerStore::queryTable(const QString &statement)
{
    // The statement carries no bound values and runs as given.
    BoundStatement bound(m_store.database(), statement);
    if (StoreStatus status = bound.exec(); !status)
        return status.error();
    QSqlQuery &query = bound.query();
    QueryTable table;
    // Column names come from the result's record before any row is read, so an empty result still
    // reports its columns.
    const QSqlRecord record = query.record();
    for (int column = 0; column < record.count(); ++column)
        table.columns.append(record.fieldName(column));
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int column = 0; column < record.count(); ++column)
            row.append(query.value(column));
        table.rows.append(row);
    }
    // next() returning false can mean an error as well as the end of the rows, so the error is
    // checked after the loop.
    if (query.lastError().isValid())
        return bound.error(query.lastError());
    // The first column named class, prize or AwardLevel, in any letter case, decides the order;
    // the photo print list matches on AwardLevel. Without such a column the rows keep the
    // statement's order.
    const auto level =
        std::find_if(table.columns.cbegin(), table.columns.cend(), [](const QString &name) {
            return levelColumns.contains(name, Qt::CaseInsensitive);
        });
    if (level == table.columns.cend())
        return table;
    const qsizetype column = level - table.columns.cbegin();
    // Rows are ranked by that column's text, the same way as the winner lists.
    StoreResult<QList<QVariantList>> rows =
        inLevelOrder(m_store, StoreResult<QList<QVariantList>>(table.rows),
                     [column](const QVariantList &row) { return row.at(column).toString(); });
    if (!rows)
        return rows.error();
    table.rows = rows.value();
    return table;
}
