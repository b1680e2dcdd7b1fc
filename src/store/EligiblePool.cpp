#include "store/EligiblePool.h"

#include "store/PhotoEntryName.h"
#include "store/StoreQuery.h"

#include <QFileInfo>
#include <QSqlError>
#include <atomic>

namespace {

std::atomic<quint64> readerCounter{0};

QStringList cleaned(const QStringList &names)
{
    QStringList kept;
    for (const QString &name : names) {
        if (const QString trimmed = name.trimmed(); !trimmed.isEmpty() && !kept.contains(trimmed))
            kept.append(trimmed);
    }
    return kept;
}

// Which entries a statement walks: the pool, every entry, or those of one text or picture file.
enum class Scope { Pool, All, Named };

struct Statement {
    QString sql;
    QVariantList values;
};

// A repeat rule's pool: every candidate's own entry (never a repeat win's copy) that is in the
// pool or holds another level, less those who hold this level already, by their entry or by a
// copy. A winner voided and kept out of the pool stays out, as for any level.
void addRepeatPool(Statement &s, PoolKind pool, const EligiblePool::Rule &rule, const QString &won)
{
    const QString table = pool == PoolKind::Texts ? QStringLiteral("wz") : QStringLiteral("photo");
    const QString mode = DrawJournal::modeName(pool);
    s.sql += QStringLiteral(
                 " and e.id not in (select entry_id from repeat_wins where mode=?) and (%1 is null "
                 "or (%1<>? and e.id not in (select entry_id from voids where mode=? and "
                 "returned=0))) and not exists (select 1 from repeat_wins r join %2 w on "
                 "w.id=r.entry_id where r.mode=? and r.of_entry=e.id and w.%3=?)")
                 .arg(won, table, won.mid(2));
    s.values << mode << rule.ownLevel << mode << mode << rule.ownLevel;
}

Statement statementFor(PoolKind pool, const EligiblePool::Rule &rule, Scope scope, bool withNames,
                       const QString &named = {})
{
    const bool texts = pool == PoolKind::Texts;
    const QString table = texts ? QStringLiteral("wz") : QStringLiteral("photo");
    const QString name = texts ? QStringLiteral("e.wz") : QStringLiteral("e.xm");
    const QString won = texts ? QStringLiteral("e.prize") : QStringLiteral("e.class");
    Statement s;
    s.sql = QStringLiteral("select e.id%1 from %2 e left join candidate_fields c on c.mode=? and "
                           "c.entry_id=e.id where 1")
                .arg(withNames ? QLatin1String(",") + name : QString(), table);
    s.values.append(DrawJournal::modeName(pool));
    if (scope == Scope::Pool && rule.repeatWinners)
        addRepeatPool(s, pool, rule, won);
    else if (scope == Scope::Pool)
        s.sql += QStringLiteral(" and %1 is null").arg(won);
    if (scope == Scope::Named) {
        s.sql += texts ? QStringLiteral(" and e.wz=?") : QStringLiteral(" and e.filename=?");
        s.values.append(named);
    }
    const QStringList only = cleaned(rule.onlyGroups);
    if (!only.isEmpty()) {
        // Without fields the group is null, which no list contains.
        s.sql += QStringLiteral(" and c.grp in (%1)").arg(StoreQuery::placeholders(only.size()));
        for (const QString &group : only)
            s.values.append(group);
    }
    const QStringList notGroups = cleaned(rule.notGroups);
    if (!notGroups.isEmpty()) {
        s.sql += QStringLiteral(" and (c.grp is null or c.grp not in (%1))")
                     .arg(StoreQuery::placeholders(notGroups.size()));
        for (const QString &group : notGroups)
            s.values.append(group);
    }
    const QStringList excluded = cleaned(rule.excluded);
    if (!excluded.isEmpty()) {
        const QString in = StoreQuery::placeholders(excluded.size());
        s.sql += QStringLiteral(" and coalesce(%1,'') not in (%2) and coalesce(c.name,'') not in "
                                "(%2) and coalesce(c.staff_id,'') not in (%2)")
                     .arg(name, in);
        for (int i = 0; i < 3; ++i) {
            for (const QString &one : excluded)
                s.values.append(one);
        }
    }
    if (rule.presentOnly) {
        s.sql += QStringLiteral(" and e.id in (select entry_id from present where mode=?)");
        s.values.append(DrawJournal::modeName(pool));
    }
    s.sql += QStringLiteral(" order by e.id");
    return s;
}

template <typename Result, typename Read>
Result onOwnConnection(const QString &databaseFile, Read read)
{
    const QString connection = QStringLiteral("EligibleReader-%1").arg(++readerCounter);
    Result result = SqlError{};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databaseFile);
        // Read only: this connection must never create the file or take a write lock.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1")
                                 .arg(DrawStore::busyTimeoutMs));
        if (!db.open()) {
            result = SqlError{
                StoreQuery::tr("The database file %1 cannot be opened: %2")
                    .arg(QFileInfo(databaseFile).absoluteFilePath(), db.lastError().text()),
                QString()};
        } else {
            result = read(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

StoreResult<QSet<qint64>> asSet(const StoreResult<QList<qint64>> &ids)
{
    if (!ids)
        return ids.error();
    return QSet<qint64>(ids.value().cbegin(), ids.value().cend());
}

} // namespace

EligiblePool::Rule EligiblePool::ruleOf(const Rule &settings)
{
    Rule rule;
    rule.onlyGroups = cleaned(settings.onlyGroups);
    rule.notGroups = cleaned(settings.notGroups);
    rule.excluded = cleaned(settings.excluded);
    rule.presentOnly = settings.presentOnly;
    rule.repeatWinners = settings.repeatWinners;
    if (rule.repeatWinners)
        rule.ownLevel = settings.ownLevel;
    return rule;
}

bool EligiblePool::narrows(const Rule &rule)
{
    return ruleOf(rule).hasRule();
}

StoreResult<QList<qint64>> EligiblePool::ids(const QSqlDatabase &database, PoolKind pool,
                                             const Rule &rule)
{
    const Statement s = statementFor(pool, rule, Scope::Pool, false);
    return StoreQuery::ids(database, s.sql, s.values);
}

StoreResult<QList<qint64>> EligiblePool::readIds(const QString &databaseFile, PoolKind pool,
                                                 const Rule &rule)
{
    return onOwnConnection<StoreResult<QList<qint64>>>(
        databaseFile, [&](const QSqlDatabase &db) { return ids(db, pool, rule); });
}

StoreResult<PoolDigest> EligiblePool::digest(const QSqlDatabase &database, PoolKind pool,
                                             const Rule &rule)
{
    const Statement s = statementFor(pool, rule, Scope::Pool, true);
    return DrawJournal::digestOf(database, s.sql, s.values);
}

StoreResult<PoolDigest> EligiblePool::readDigest(const QString &databaseFile, PoolKind pool,
                                                 const Rule &rule)
{
    return onOwnConnection<StoreResult<PoolDigest>>(
        databaseFile, [&](const QSqlDatabase &db) { return digest(db, pool, rule); });
}

StoreResult<qint64> EligiblePool::candidateCount(const QSqlDatabase &database, PoolKind pool)
{
    const QString sql =
        QStringLiteral("select count(*) from %1 where id not in (select entry_id from repeat_wins "
                       "where mode=?)")
            .arg(pool == PoolKind::Texts ? QStringLiteral("wz") : QStringLiteral("photo"));
    return StoreQuery::count(database, sql, {DrawJournal::modeName(pool)});
}

StoreResult<QSet<qint64>> EligiblePool::allowedEntries(const QSqlDatabase &database, PoolKind pool,
                                                       const Rule &rule)
{
    const Statement s = statementFor(pool, rule, Scope::All, false);
    return asSet(StoreQuery::ids(database, s.sql, s.values));
}

StoreResult<bool> EligiblePool::allowsPreset(const QSqlDatabase &database, PoolKind pool,
                                             const Rule &rule, const QString &textOrFile,
                                             Unlisted unlisted)
{
    const Statement all = statementFor(pool, Rule(), Scope::Named, false, textOrFile);
    const StoreResult<QList<qint64>> entries = StoreQuery::ids(database, all.sql, all.values);
    if (!entries)
        return entries.error();
    if (entries.value().isEmpty()) {
        return allowsUnlisted(
            rule, pool == PoolKind::Texts ? textOrFile : PhotoEntryName::fromPath(textOrFile),
            unlisted);
    }
    const Statement s = statementFor(pool, rule, Scope::Named, false, textOrFile);
    const StoreResult<QList<qint64>> allowed = StoreQuery::ids(database, s.sql, s.values);
    if (!allowed)
        return allowed.error();
    return allowed.value().size() == entries.value().size();
}

bool EligiblePool::allowsUnlisted(const Rule &rule, const QString &name, Unlisted unlisted)
{
    const Rule narrowed = ruleOf(rule);
    if (unlisted == Unlisted::NoGroup && !narrowed.onlyGroups.isEmpty())
        return false;
    return !narrowed.presentOnly && !narrowed.excluded.contains(name.trimmed());
}
