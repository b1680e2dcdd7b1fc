/*
 * Reads and writes the candidates of the two pools, the text pool in table wz and the photo pool
 * in table photo, together with the extra fields each entry may have in candidate_fields, keyed by
 * mode and entry id. The read methods run their statement through StoreQuery and turn rows into
 * records or into hashes keyed by entry id. DrawJournal::modeName() gives the mode text bound for
 * a pool. photoReportStatement() and printListStatement() only assemble SQL text with their
 * %-arguments filled in, for callers to run.
 */
#include "store/CandidateStore.h"

#include "store/DrawJournal.h"
#include "store/StoreQuery.h"

namespace {
namespace sql {
// The left join keeps an entry that has no candidate_fields row, with its fields empty. Entries
// listed in repeat_wins for the pool are left out.
const QString textCandidates = QStringLiteral(
    "select wz.id, wz.wz, wz.prize, c.staff_id, c.name, c.grp, c.phone, c.photo, c.masked "
    "from wz "
    "left join candidate_fields c on c.mode='text' and c.entry_id=wz.id where wz.id not in "
    "(select entry_id from repeat_wins where mode='text') order by wz.id");
const QString photoCandidates = QStringLiteral(
    "select photo.id, photo.xm, photo.class, c.staff_id, c.name, c.grp, c.phone, c.photo, "
    "c.masked "
    "from photo left join candidate_fields c on c.mode='photo' and c.entry_id=photo.id "
    "where photo.id not in (select entry_id from repeat_wins where mode='photo') "
    "order by photo.id");
// One row per entry of the pool that has fields; entries without fields are absent from the
// result.
const QString fieldsByEntry = QStringLiteral(
    "select entry_id, staff_id, name, grp, phone from candidate_fields where mode=?");
// Winners here are entries with a level set or with a void record, so an entry with a void record
// is included even when its prize is NULL. The mode is bound twice, once per placeholder.
const QString textWinnerFields = QStringLiteral(
    "select entry_id, staff_id, name, grp, phone from candidate_fields where mode=? and "
    "(entry_id in (select id from wz where prize is not null) or entry_id in (select entry_id "
    "from voids where mode=?))");
const QString photoWinnerFields = QStringLiteral(
    "select entry_id, staff_id, name, grp, phone from candidate_fields where mode=? and "
    "(entry_id in (select id from photo where class is not null) or entry_id in (select "
    "entry_id from voids where mode=?))");
// A report's template names its fields by these columns; "group" is quoted as it is a keyword.
const QString reportFields = QStringLiteral(
    "coalesce(c.staff_id,'') as id,coalesce(c.grp,'') as \"group\",coalesce(c.phone,'') as phone");
// And the prize of the level (%1) the winner won.
const QString reportDescription = QStringLiteral(
    "coalesce((select s.description from jxmc j join level_settings s on s.level_id=j.id where "
    "j.name=%1 limit 1),'') as description");
// Entries whose void record still has returned=0 are left out. All other entries that hold a class
// are listed, with missing fields coalesced to the empty text.
const QString photoReport = QStringLiteral(
    "select p.class as class,p.xm as name,p.filename as filename,%1,%2 from photo p left join "
    "candidate_fields c on c.mode='photo' and c.entry_id=p.id where p.class is not null and "
    "p.id not in (select entry_id from voids where mode='photo' and returned=0) order by p.class");
// Voided winners too: those still holding their level and those gone back to the pool.
const QString photoReportWithVoided = QStringLiteral(
    "select p.class as class,p.xm as name,p.filename as filename,%1,%2 from photo p left join "
    "candidate_fields c on c.mode='photo' and c.entry_id=p.id where p.class is not null "
    "union all select v.level,v.name,coalesce(p.filename,''),%1,%3 from voids v left join photo p "
    "on p.id=v.entry_id left join candidate_fields c on c.mode='photo' and c.entry_id=v.entry_id "
    "where v.mode='photo' and v.returned=1 order by 1");
// %1 takes the optional columns from printListId and printListGroup, or nothing.
const QString textPrintList = QStringLiteral(
    "select w.wz as winner,w.prize as prize%1 from wz w left join candidate_fields c on "
    "c.mode='text' and c.entry_id=w.id where w.prize is not null and w.id not in (select "
    "entry_id from voids where mode='text' and returned=0) order by w.prize");
const QString photoPrintList = QStringLiteral(
    "select p.class as AwardLevel,p.xm as WinnerName%1 from photo p left join candidate_fields "
    "c on c.mode='photo' and c.entry_id=p.id where p.class is not null and p.id not in (select "
    "entry_id from voids where mode='photo' and returned=0) order by p.class");
// Each of these starts with a comma so it can follow the prize column directly.
const QString printListId = QStringLiteral(",coalesce(c.staff_id,'') as EmployeeId");
const QString printListGroup = QStringLiteral(",coalesce(c.grp,'') as Department");
// trim() only decides which groups count as blank; the names come back as stored.
const QString groups =
    QStringLiteral("select distinct grp from candidate_fields where trim(grp)<>'' order by grp");
// masked<>'' leaves out both empty and NULL masked texts. %1 takes one placeholder per id.
const QString maskedTexts = QStringLiteral(
    "select entry_id, masked from candidate_fields where mode=? and masked<>'' and entry_id in "
    "(%1)");
} // namespace sql

// Reads four consecutive columns starting at first, in the order staff id, name, group, phone,
// matching every select list here.
CandidateFields fieldsAt(const QSqlQuery &query, int first)
{
    return {query.value(first).toString(), query.value(first + 1).toString(),
            query.value(first + 2).toString(), query.value(first + 3).toString()};
}
} // namespace

StoreResult<QList<CandidateRecord>> CandidateStore::candidates(PoolKind pool)
{
    const QString &statement = pool == PoolKind::Texts ? sql::textCandidates : sql::photoCandidates;
    return StoreQuery::rows<CandidateRecord>(m_store.database(), statement, {},
                                             [](const QSqlQuery &query) {
                                                 CandidateRecord record;
                                                 record.entryId = query.value(0).toLongLong();
                                                 record.shown = query.value(1).toString();
                                                 // won depends only on whether the level column is
                                                 // NULL, so an entry whose level is the empty text
                                                 // still counts as won. Column 2 is prize for texts
                                                 // and class for photos.
                                                 record.won = !query.value(2).isNull();
                                                 record.level = query.value(2).toString();
                                                 record.fields = fieldsAt(query, 3);
                                                 record.photo = query.value(7).toString();
                                                 record.masked = query.value(8).toString();
                                                 return record;
                                             });
}

// A later row with the same entry id replaces an earlier one in the hash.
StoreResult<QHash<qint64, CandidateFields>> CandidateStore::fieldsByEntry(PoolKind pool)
{
    struct Row {
        qint64 entryId;
        CandidateFields fields;
    };
    const StoreResult<QList<Row>> rows =
        StoreQuery::rows<Row>(m_store.database(), sql::fieldsByEntry, {DrawJournal::modeName(pool)},
                              [](const QSqlQuery &query) {
                                  return Row{query.value(0).toLongLong(), fieldsAt(query, 1)};
                              });
    if (!rows)
        return rows.error();
    QHash<qint64, CandidateFields> byEntry;
    byEntry.reserve(rows.value().size());
    for (const Row &row : rows.value())
        byEntry.insert(row.entryId, row.fields);
    return byEntry;
}

StoreResult<QHash<qint64, CandidateFields>> CandidateStore::winnerFields(PoolKind pool)
{
    const QString mode = DrawJournal::modeName(pool);
    const StoreResult<QList<std::pair<qint64, CandidateFields>>> rows =
        StoreQuery::rows<std::pair<qint64, CandidateFields>>(
            m_store.database(),
            pool == PoolKind::Texts ? sql::textWinnerFields : sql::photoWinnerFields, {mode, mode},
            [](const QSqlQuery &query) {
                return std::pair{query.value(0).toLongLong(), fieldsAt(query, 1)};
            });
    if (!rows)
        return rows.error();
    QHash<qint64, CandidateFields> byEntry;
    for (const auto &[entryId, fields] : rows.value())
        byEntry.insert(entryId, fields);
    return byEntry;
}

StoreResult<QStringList> CandidateStore::groups()
{
    return StoreQuery::texts(m_store.database(), sql::groups);
}

// No ids gives an empty hash without running a query. Ids with no row or no masked text are absent
// from the result.
StoreResult<QHash<qint64, QString>> CandidateStore::maskedTexts(PoolKind pool,
                                                                const QList<qint64> &ids)
{
    QHash<qint64, QString> byEntry;
    if (ids.isEmpty())
        return byEntry;
    // The mode goes first, matching its placeholder ahead of the in list.
    QVariantList values{DrawJournal::modeName(pool)};
    values += StoreQuery::idValues(ids);
    const StoreResult<QList<std::pair<qint64, QString>>> rows =
        StoreQuery::rows<std::pair<qint64, QString>>(
            m_store.database(), sql::maskedTexts.arg(StoreQuery::placeholders(ids.size())), values,
            [](const QSqlQuery &query) {
                return std::pair{query.value(0).toLongLong(), query.value(1).toString()};
            });
    if (!rows)
        return rows.error();
    for (const auto &[id, masked] : rows.value())
        byEntry.insert(id, masked);
    return byEntry;
}

const QString &CandidateStore::setFieldsStatement()
{
    // On a uniqueness clash, SQLite's insert or replace deletes the old row and inserts this one,
    // so every column is overwritten and none is kept.
    static const QString statement = QStringLiteral(
        "insert or replace into candidate_fields(mode, entry_id, staff_id, name, grp, "
        "phone, photo, masked) values(?, ?, ?, ?, ?, ?, ?, ?)");
    return statement;
}

StoreStatus CandidateStore::setFields(PoolKind pool, qint64 entryId, const CandidateFields &fields,
                                      const QString &photo, const QString &masked)
{
    // The values follow the column order of setFieldsStatement().
    return StoreQuery::run(m_store.database(), setFieldsStatement(),
                           {DrawJournal::modeName(pool), entryId, fields.id, fields.name,
                            fields.group, fields.phone, photo, masked});
}

QString CandidateStore::photoReportStatement(bool withVoided)
{
    // Current winners look up their description by their class.
    const QString won = sql::reportDescription.arg(QStringLiteral("p.class"));
    if (!withVoided)
        return sql::photoReport.arg(sql::reportFields, won);
    // Voided rows that went back to the pool look up theirs by the level on the void record,
    // passed as %3.
    return sql::photoReportWithVoided.arg(sql::reportFields, won,
                                          sql::reportDescription.arg(QStringLiteral("v.level")));
}

// For example, pool Texts with withId only gives select w.wz as winner,w.prize as
// prize,coalesce(c.staff_id,'') as EmployeeId from …. With neither flag, only the two base columns
// remain.
QString CandidateStore::printListStatement(PoolKind pool, bool withId, bool withGroup)
{
    const QString fields =
        (withId ? sql::printListId : QString()) + (withGroup ? sql::printListGroup : QString());
    return (pool == PoolKind::Texts ? sql::textPrintList : sql::photoPrintList).arg(fields);
}
