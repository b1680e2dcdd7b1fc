#include "store/CheckinStore.h"

#include "store/BoundStatement.h"
#include "store/DrawJournal.h"
#include "store/StoreQuery.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

const QString CheckinStore::arrived = QStringLiteral("in");
const QString CheckinStore::left = QStringLiteral("out");
const QString CheckinStore::undone = QStringLiteral("undo");
const QString CheckinStore::byPage = QStringLiteral("page");
const QString CheckinStore::byOperator = QStringLiteral("operator");
const QString CheckinStore::byCommandLine = QStringLiteral("command line");

namespace {

namespace sql {
// A candidate's own entries with what the lists call them; a repeat win's copy is nobody.
QString people(PoolKind pool)
{
    const bool texts = pool == PoolKind::Texts;
    return QStringLiteral(
               "select e.id, %1, coalesce(c.staff_id,''), coalesce(nullif(c.name,''), %1), "
               "p.entry_id is not null, coalesce(k.utc,''), coalesce(k.via,'') from %2 e "
               "left join candidate_fields c on c.mode=? and c.entry_id=e.id "
               "left join present p on p.mode=? and p.entry_id=e.id "
               "left join checkins k on k.seq=p.since_seq "
               "where e.id not in (select entry_id from repeat_wins where mode=?)")
        .arg(texts ? QStringLiteral("e.wz") : QStringLiteral("e.xm"),
             texts ? QStringLiteral("wz") : QStringLiteral("photo"));
}
const QString last = QStringLiteral("select seq, hash from checkins order by seq desc limit 1");
const QString insert =
    QStringLiteral("insert into checkins(seq,utc,mode,entry_id,action,via,device,prev_hash,hash) "
                   "values(?,?,?,?,?,?,?,?,?)");
const QString isPresent =
    QStringLiteral("select count(*) from present where mode=? and entry_id=?");
const QString addPresent =
    QStringLiteral("insert into present(mode,entry_id,since_seq,device) values(?,?,?,?)");
const QString removePresent = QStringLiteral("delete from present where mode=? and entry_id=?");
const QString count = QStringLiteral("select count(*) from present where mode=?");
const QString used =
    QStringLiteral("select count(*) from (select 1 from checkins where mode=? limit 1)");
const QString presentIds =
    QStringLiteral("select entry_id from present where mode=? order by entry_id");
const QString log =
    QStringLiteral("select seq,utc,mode,entry_id,action,via,device,prev_hash,hash from checkins "
                   "order by seq");
} // namespace sql

// The values of people()'s three places for the mode, then the caller's.
QVariantList withMode(PoolKind pool, const QVariantList &more = {})
{
    const QString mode = DrawJournal::modeName(pool);
    return QVariantList{mode, mode, mode} + more;
}

CheckinPerson readPerson(const QSqlQuery &q)
{
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(),   q.value(4).toBool(),   q.value(5).toString(),
            q.value(6).toString()};
}

QString folded(const QString &text)
{
    return text.trimmed().toCaseFolded();
}

} // namespace

StoreResult<CheckinStore::Found> CheckinStore::find(PoolKind pool, const QString &typed)
{
    const QString wanted = typed.trimmed();
    Found found;
    if (wanted.isEmpty())
        return found;
    // An employee id as typed takes the index; then ids and names regardless of letter case
    // (SQLite folds ASCII only: Qt's folding confirms what it found).
    const QString shown = pool == PoolKind::Texts ? QStringLiteral("e.wz") : QStringLiteral("e.xm");
    const StoreResult<QList<CheckinPerson>> byId = StoreQuery::rows<CheckinPerson>(
        m_store.database(), sql::people(pool) + QStringLiteral(" and c.staff_id=? limit 1"),
        withMode(pool, {wanted}), readPerson);
    if (!byId)
        return byId.error();
    if (!byId.value().isEmpty())
        return Found{Found::Outcome::One, byId.value().constFirst()};
    const StoreResult<QList<CheckinPerson>> alike = StoreQuery::rows<CheckinPerson>(
        m_store.database(),
        sql::people(pool) + QStringLiteral(" and (c.staff_id=? collate nocase or c.name=? "
                                           "collate nocase or %1=? collate nocase)")
                                .arg(shown),
        withMode(pool, {wanted, wanted, wanted}), readPerson);
    if (!alike)
        return alike.error();
    const QString key = folded(wanted);
    QList<CheckinPerson> byName;
    for (const CheckinPerson &person : alike.value()) {
        if (!person.staffId.isEmpty() && folded(person.staffId) == key)
            return Found{Found::Outcome::One, person};
        if (folded(person.name) == key || folded(person.shown) == key)
            byName.append(person);
    }
    if (byName.size() == 1)
        return Found{Found::Outcome::One, byName.constFirst()};
    found.outcome = byName.isEmpty() ? Found::Outcome::None : Found::Outcome::Several;
    return found;
}

StoreResult<std::optional<CheckinPerson>> CheckinStore::person(PoolKind pool, qint64 entryId)
{
    const StoreResult<QList<CheckinPerson>> rows = StoreQuery::rows<CheckinPerson>(
        m_store.database(), sql::people(pool) + QStringLiteral(" and e.id=?"),
        withMode(pool, {entryId}), readPerson);
    if (!rows)
        return rows.error();
    if (rows.value().isEmpty())
        return std::optional<CheckinPerson>();
    return std::optional<CheckinPerson>(rows.value().constFirst());
}

StoreResult<bool> CheckinStore::checkIn(PoolKind pool, qint64 entryId, const QString &via,
                                        const QString &device)
{
    return change(pool, entryId, arrived, via, device);
}

StoreResult<bool> CheckinStore::checkOut(PoolKind pool, qint64 entryId, const QString &via)
{
    return change(pool, entryId, left, via, {});
}

StoreResult<bool> CheckinStore::undo(PoolKind pool, qint64 entryId, const QString &via)
{
    return change(pool, entryId, undone, via, {});
}

StoreResult<bool> CheckinStore::change(PoolKind pool, qint64 entryId, const QString &action,
                                       const QString &via, const QString &device)
{
    const QString mode = DrawJournal::modeName(pool);
    DrawStore::Transaction transaction(m_store);
    const StoreResult<std::optional<CheckinPerson>> who = person(pool, entryId);
    if (!who)
        return who.error();
    if (!who.value())
        return false;
    if (who.value()->present == (action == arrived))
        return false;
    CheckinRow row{0, {}, mode, entryId, action, via, device, {}, {}};
    if (StoreStatus appended = append(row); !appended)
        return appended.error();
    const StoreStatus moved =
        action == arrived
            ? StoreQuery::run(m_store.database(), sql::addPresent, {mode, entryId, row.seq, device})
            : StoreQuery::run(m_store.database(), sql::removePresent, {mode, entryId});
    if (!moved)
        return moved.error();
    if (StoreStatus committed = transaction.commit(); !committed)
        return committed.error();
    return true;
}

StoreStatus CheckinStore::append(CheckinRow &row)
{
    BoundStatement previous(m_store.database(), sql::last);
    if (StoreStatus read = previous.exec(); !read)
        return read;
    if (previous.query().next()) {
        row.seq = previous.query().value(0).toLongLong() + 1;
        row.prevHash = previous.query().value(1).toString();
    } else {
        row.seq = 1;
    }
    row.utc = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    row.hash = hashOf(row);
    return StoreQuery::run(m_store.database(), sql::insert,
                           {row.seq, row.utc, row.mode, row.entryId, row.action, row.via,
                            row.device, row.prevHash, row.hash});
}

StoreResult<std::optional<CheckinPerson>> CheckinStore::deviceGuest(PoolKind pool,
                                                                    const QString &device)
{
    if (device.isEmpty())
        return std::optional<CheckinPerson>();
    const StoreResult<QList<CheckinPerson>> rows = StoreQuery::rows<CheckinPerson>(
        m_store.database(),
        sql::people(pool) + QStringLiteral(" and p.device=? order by p.since_seq desc limit 1"),
        withMode(pool, {device}), readPerson);
    if (!rows)
        return rows.error();
    if (rows.value().isEmpty())
        return std::optional<CheckinPerson>();
    return std::optional<CheckinPerson>(rows.value().constFirst());
}

StoreResult<qint64> CheckinStore::presentCount(PoolKind pool)
{
    // Only people who are still candidates: an entry deleted after arriving is nobody.
    return StoreQuery::count(m_store.database(),
                             QStringLiteral("select count(*) from (%1 and p.entry_id is not null)")
                                 .arg(sql::people(pool)),
                             withMode(pool));
}

StoreResult<bool> CheckinStore::used(PoolKind pool)
{
    const StoreResult<qint64> rows =
        StoreQuery::count(m_store.database(), sql::used, {DrawJournal::modeName(pool)});
    if (!rows)
        return rows.error();
    return rows.value() > 0;
}

StoreResult<QList<CheckinPerson>> CheckinStore::roster(PoolKind pool)
{
    return StoreQuery::rows<CheckinPerson>(m_store.database(),
                                           sql::people(pool) + QStringLiteral(" order by e.id"),
                                           withMode(pool), readPerson);
}

StoreResult<QList<CheckinPerson>> CheckinStore::arrivals(PoolKind pool, int limit)
{
    return StoreQuery::rows<CheckinPerson>(
        m_store.database(),
        sql::people(pool) +
            QStringLiteral(" and p.entry_id is not null order by p.since_seq desc limit ?"),
        withMode(pool, {limit}), readPerson);
}

StoreResult<QList<CheckinRow>> CheckinStore::log()
{
    return StoreQuery::rows<CheckinRow>(m_store.database(), sql::log, {}, [](const QSqlQuery &q) {
        return CheckinRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toLongLong(), q.value(4).toString(), q.value(5).toString(),
                          q.value(6).toString(),   q.value(7).toString(), q.value(8).toString()};
    });
}

StoreResult<PresentSet> CheckinStore::presentSet(const QSqlDatabase &database, PoolKind pool)
{
    const StoreResult<QList<qint64>> ids =
        StoreQuery::ids(database, sql::presentIds, {DrawJournal::modeName(pool)});
    if (!ids)
        return ids.error();
    BoundStatement previous(database, sql::last);
    if (StoreStatus read = previous.exec(); !read)
        return read.error();
    PresentSet set{ids.value().size(), digestOf(ids.value()), 0, {}};
    if (previous.query().next()) {
        set.logSeq = previous.query().value(0).toLongLong();
        set.logHash = previous.query().value(1).toString();
    }
    return set;
}

PresentSet CheckinStore::replay(const QList<CheckinRow> &rows, const QString &mode, qint64 upToSeq)
{
    QSet<qint64> present;
    PresentSet set;
    for (const CheckinRow &row : rows) {
        if (row.seq > upToSeq)
            break;
        set.logSeq = row.seq;
        set.logHash = row.hash;
        if (row.mode != mode)
            continue;
        if (row.action == arrived)
            present.insert(row.entryId);
        else
            present.remove(row.entryId);
    }
    set.count = present.size();
    set.sha256 = digestOf(QList<qint64>(present.cbegin(), present.cend()));
    return set;
}

QString CheckinStore::digestOf(QList<qint64> ids)
{
    std::sort(ids.begin(), ids.end());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const qint64 id : ids)
        hash.addData(DrawJournal::field(QByteArray::number(id)));
    return QString::fromLatin1(hash.result().toHex());
}

QByteArray CheckinStore::canonical(const CheckinRow &row)
{
    QByteArray bytes;
    for (const QString &text :
         {QString::number(row.seq), row.utc, row.mode, QString::number(row.entryId), row.action,
          row.via, row.device, row.prevHash})
        bytes += DrawJournal::field(text.toUtf8());
    return bytes;
}

QString CheckinStore::hashOf(const CheckinRow &row)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(canonical(row), QCryptographicHash::Sha256).toHex());
}

QString CheckinStore::noteOf(const PresentSet &set)
{
    return QStringLiteral("present %1 %2; check-ins %3 %4")
        .arg(QString::number(set.count), set.sha256, QString::number(set.logSeq),
             set.logHash.isEmpty() ? QStringLiteral("none") : set.logHash);
}

std::optional<PresentSet> CheckinStore::fromNote(const QString &note)
{
    static const QRegularExpression words(
        QStringLiteral("present (\\d+) ([0-9a-f]{64}); check-ins (\\d+) ([0-9a-f]{64}|none)"));
    const QRegularExpressionMatch match = words.match(note);
    if (!match.hasMatch())
        return std::nullopt;
    const QString head = match.captured(4);
    return PresentSet{match.captured(1).toLongLong(), match.captured(2),
                      match.captured(3).toLongLong(),
                      head == QLatin1String("none") ? QString() : head};
}
