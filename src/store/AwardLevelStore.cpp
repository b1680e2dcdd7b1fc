/*
 * Keeps award levels in table jxmc and each level's extras in level_settings, joined on
 * level_settings.level_id = jxmc.id. levelsInOrder() is the central read: placed levels come by
 * stored position then id, then levels without a position in the order nameOrder() gives the
 * database's descending names. levelNamesInOrder() and level() build on that read, and
 * addAwardLevel() uses it to number every level afresh. Writes to level_settings are upserts, so
 * setOrder() and setSettings() each change only their own columns. Each list rule is stored as one
 * text column, with a name per line.
 */
#include "store/AwardLevelStore.h"

#include "store/BoundStatement.h"
#include "store/DrawStore.h"
#include "store/StoreQuery.h"

#include <QHash>
#include <algorithm>
#include <tuple>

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
// Columns 0 to 2 come from jxmc, 3 is the position and 4 to 10 are the settings. For a level with
// no level_settings row, the left join gives NULL in 3 to 10, which reads as no position and
// empty, switched-off settings.
const QString inOrder = QStringLiteral(
    "select j.id,j.name,j.amount,s.position,s.picture,s.description,s.only_groups,s.not_groups,"
    "s.excluded,s.repeat_winners,s.present_only from jxmc j "
    "left join level_settings s on s.level_id=j.id order by j.name desc");
// The on conflict clause needs level_id to be unique in level_settings. On conflict, only position
// is updated.
const QString place =
    QStringLiteral("insert into level_settings(level_id,position) values(?,?) "
                   "on conflict(level_id) do update set position=excluded.position");
const QString settings = QStringLiteral(
    "insert into level_settings(level_id,picture,description,only_groups,not_groups,excluded,"
    "repeat_winners,present_only) values(?,?,?,?,?,?,?,?) on conflict(level_id) do update set "
    "picture=excluded.picture,description=excluded.description,"
    "only_groups=excluded.only_groups,not_groups=excluded.not_groups,"
    "excluded=excluded.excluded,repeat_winners=excluded.repeat_winners,"
    "present_only=excluded.present_only");
} // namespace sql

// A list of names as one column holds it: a line each.
QString joined(const QStringList &names)
{
    // An empty list becomes the empty text.
    return names.join(QLatin1Char('\n'));
}

QStringList split(const QVariant &column)
{
    // SkipEmptyParts turns an empty or NULL column into an empty list and drops blank lines, so
    // joined() and split() round-trip any list without empty names.
    return column.toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The number a name starts with in Chinese numerals (一 to 九十九) and the rest of the name;
// nullopt when it starts with none.
std::optional<std::pair<int, QString>> leadingChineseNumber(const QString &name)
{
    // Only the first three characters are read, which covers the longest form: ninety-nine written
    // as three numerals.
    static const QString digits = QStringLiteral("一二三四五六七八九");
    static const QChar ten(0x5341); // 十
    // value holds the tens once a ten has been read; pending holds a digit not yet added.
    int value = 0;
    int pending = 0;
    qsizetype at = 0;
    for (; at < name.size() && at < 3; ++at) {
        const QChar c = name.at(at);
        // A digit is taken only when no digit is pending, so two digits in a row stop the scan.
        if (const qsizetype digit = digits.indexOf(c); digit >= 0 && pending == 0) {
            pending = int(digit) + 1;
        } else if (c == ten && value == 0) {
            // A ten with no digit before it counts as 10. A second ten stops the scan, because
            // value is then non-zero. Traces: 十二 gives 10 then 12; 二十三 gives 20 then 23; 三等奖 stops
            // at its second character and gives (3, 等奖).
            value = (pending == 0 ? 1 : pending) * 10;
            pending = 0;
        } else {
            break;
        }
    }
    // at is 0 only when the first character is no numeral.
    if (at == 0)
        return std::nullopt;
    return std::make_pair(value + pending, name.mid(at));
}

// A level read together with its stored position, which is nullopt for a level never placed.
struct PlacedLevel {
    AwardLevelStore::Level level;
    std::optional<qint64> position;
};

// A NULL column reads as nullopt, not as 0.
std::optional<qint64> amountAt(const QSqlQuery &q, int column)
{
    return q.isNull(column) ? std::nullopt : std::optional<qint64>(q.value(column).toLongLong());
}

// nullopt binds as a null QVariant of type qint64, so the column gets NULL.
QVariant amountValue(std::optional<qint64> amount)
{
    return amount ? QVariant(*amount) : QVariant(QMetaType::fromType<qint64>());
}
} // namespace

// For example, given 二等奖, 三等奖, 一等奖 in that order, all three share the rest 等奖 and hold places 0,
// 1, 2. Sorted by number 3, 2, 1, they become 三等奖, 二等奖, 一等奖. Names without a numeral stay where
// they were.
QStringList AwardLevelStore::nameOrder(const QStringList &descending)
{
    // Names that share what follows their numeral keep the places they hold in the list and
    // swap among them by number.
    QStringList ordered = descending;
    QHash<QString, QList<qsizetype>> placesByRest;
    for (qsizetype i = 0; i < descending.size(); ++i) {
        if (const auto number = leadingChineseNumber(descending.at(i)))
            placesByRest[number->second].append(i);
    }
    // No two groups share a place, so the hash's iteration order does not change the result.
    for (const QList<qsizetype> &places : std::as_const(placesByRest)) {
        QList<std::pair<int, QString>> names;
        for (const qsizetype place : places)
            names.append({leadingChineseNumber(descending.at(place))->first, descending.at(place)});
        // stable_sort keeps names with equal numbers in their list order.
        std::stable_sort(names.begin(), names.end(),
                         [](const auto &a, const auto &b) { return a.first > b.first; });
        for (qsizetype i = 0; i < places.size(); ++i)
            ordered[places.at(i)] = names.at(i).second;
    }
    return ordered;
}

StoreResult<QList<AwardLevelStore::Level>> AwardLevelStore::levelsInOrder()
{
    auto read =
        StoreQuery::rows<PlacedLevel>(m_store.database(), sql::inOrder, {}, [](const QSqlQuery &q) {
            // repeat_winners and present_only count as on for any non-zero value.
            LevelSettings settings{q.value(4).toString(),    q.value(5).toString(),
                                   split(q.value(6)),        split(q.value(7)),
                                   split(q.value(8)),        q.value(9).toInt() != 0,
                                   q.value(10).toInt() != 0, QString()};
            return PlacedLevel{
                {q.value(0).toLongLong(), q.value(1).toString(), amountAt(q, 2), settings},
                amountAt(q, 3)};
        });
    if (!read)
        return read.error();
    QList<PlacedLevel> placed;
    QStringList unplacedNames; // as the database sorts them, descending
    QHash<QString, Level> unplaced;
    // Rows arrive in the query's descending name order, so unplacedNames needs no sort of its own.
    for (PlacedLevel &row : read.value()) {
        if (row.position) {
            placed.append(std::move(row));
        } else {
            unplacedNames.append(row.level.name);
            unplaced.insert(row.level.name, row.level);
        }
    }
    // Equal positions are ordered by id: (position 0, id 5) and (position 0, id 2) give id 2
    // first.
    std::stable_sort(placed.begin(), placed.end(), [](const PlacedLevel &a, const PlacedLevel &b) {
        return std::tie(*a.position, a.level.id) < std::tie(*b.position, b.level.id);
    });
    QList<Level> levels;
    for (PlacedLevel &row : placed)
        levels.append(std::move(row.level));
    // Unplaced levels always follow every placed one.
    for (const QString &name : nameOrder(unplacedNames))
        levels.append(unplaced.value(name));
    return levels;
}

StoreResult<QStringList> AwardLevelStore::levelNamesInOrder()
{
    StoreResult<QList<Level>> levels = levelsInOrder();
    if (!levels)
        return levels.error();
    QStringList names;
    for (const Level &level : levels.value())
        names.append(level.name);
    return names;
}

// Positions are written 0, 1, 2, … in the order of ids, through one statement prepared once. The
// first failing write stops the loop and returns its error; the later ids are not written.
StoreStatus AwardLevelStore::setOrder(const QList<qint64> &ids)
{
    BoundStatement statement(m_store.database(), sql::place);
    for (qsizetype position = 0; position < ids.size(); ++position) {
        if (StoreStatus status = statement.execWith({ids.at(position), qint64(position)}); !status)
            return status;
    }
    return storeSuccess();
}

StoreStatus AwardLevelStore::setSettings(qint64 id, const LevelSettings &settings)
{
    return StoreQuery::run(m_store.database(), sql::settings,
                           {id, settings.picture, settings.description, joined(settings.onlyGroups),
                            joined(settings.notGroups), joined(settings.excluded),
                            settings.repeatWinners ? 1 : 0, settings.presentOnly ? 1 : 0});
}

// Names match without regard to case, and the first match in the operator's order wins.
StoreResult<std::optional<AwardLevelStore::Level>> AwardLevelStore::level(const QString &name)
{
    StoreResult<QList<Level>> levels = levelsInOrder();
    if (!levels)
        return levels.error();
    for (const Level &level : levels.value()) {
        if (QString::compare(level.name, name, Qt::CaseInsensitive) == 0)
            return std::optional(level);
    }
    return std::optional<Level>();
}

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
    // Only the first row counts; no row gives nullopt, as a NULL amount does.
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
    // The levels there are keep their places; the new one comes last.
    StoreResult<QList<Level>> before = levelsInOrder();
    if (!before)
        return before.error();
    // The order was read before this insert, so the new id is not yet in it and can be appended
    // last.
    BoundStatement statement(m_store.database(), sql::add, {name, amountValue(amount)});
    if (StoreStatus status = statement.exec(); !status)
        return status.error();
    const qint64 id = statement.query().lastInsertId().toLongLong();
    QList<qint64> order;
    for (const Level &level : before.value())
        order.append(level.id);
    order.append(id);
    // Every level now gets an explicit position, including one that had none. For example, three
    // existing levels and the new one get positions 0 to 3. A failure here returns the error
    // instead of the id.
    if (StoreStatus placed = setOrder(order); !placed)
        return placed.error();
    return id;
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

// The row whose id is exceptId is never counted.
StoreResult<qint64> AwardLevelStore::countAwardLevelsNamed(const QString &name, qint64 exceptId)
{
    return StoreQuery::count(m_store.database(), sql::countNamed, {name, exceptId});
}
